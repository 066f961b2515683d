// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form.h"

#include "window_place.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QWindow>

namespace {
constexpr int kClientWidth = 760;
constexpr int kClientHeight = 482;
constexpr int kFontPixels = 17;
constexpr int kItemHeight = 23;

// Rows of one height, whatever the text: the popup's menu-like delegate of some styles sizes
// its rows from the menu font and ignores the items' size hints.
class TFixedRowHeight : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return { QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight };
    }
};

// Moves the window so that its frame, of those margins around it, lies where the placement rule
// puts it in the available area of its screen.
void Place(QWidget* window, const QMargins& frame)
{
    const QScreen* screen = window->screen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    const QSize outer = window->size().grownBy(frame);
    const TScreenPoint at = PlaceWindow(
        { area.x(), area.y(), area.width(), area.height() }, outer.width(), outer.height());
    // Once the window exists, its handle places the frame's own corner; a move of the widget
    // goes through the client's corner, off by a pixel where a scale factor splits the margins.
    if (QWindow* handle = window->windowHandle())
        handle->setFramePosition({ at.Left, at.Top });
    else
        window->move(at.Left, at.Top);
}

// The frame that a window manager adds is known only once it has framed the shown window. Until
// then the window is placed as if it had none; as soon as the frame is known it is placed once
// more with it, and then left where the user puts it. The frame is looked at after the event that
// may bring it: a show is not complete while its own events are delivered.
class TFirstPlace : public QObject
{
public:
    explicit TFirstPlace(QWidget* window)
        : QObject(window)
        , window(window)
    {
        Place(window, {});
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) && !bQueued) {
            bQueued = true;
            QMetaObject::invokeMethod(this, &TFirstPlace::PlaceInFrame, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void PlaceInFrame()
    {
        bQueued = false;
        const QWindow* handle = window->windowHandle();
        const QMargins frame = handle != nullptr ? handle->frameMargins() : QMargins();
        if (frame.isNull())
            return;
        window->removeEventFilter(this);
        deleteLater();
        Place(window, frame);
    }

    QWidget* window;
    bool bQueued = false;
};
}

void BuildForm(QMainWindow* window, Ui::fVantrelle& form)
{
    QFont font = QApplication::font();
    font.setPixelSize(kFontPixels);
    window->setFont(font);
    form.setupUi(window);
    for (QMenu* menu : window->findChildren<QMenu*>())
        menu->setFont(font);
    for (QRadioButton* button : window->findChildren<QRadioButton*>())
        button->adjustSize();
    form.cobAnswers->setItemDelegate(new TFixedRowHeight(form.cobAnswers));

    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    window->centralWidget()->setMinimumSize(kClientWidth, kClientHeight);
    window->resize(kClientWidth, kClientHeight + form.mMenu->sizeHint().height());
    new TFirstPlace(window);
}
