// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "whole_photo.h"

#include "controls.h"
#include "main_window.h"
#include "platform/messages.h"
#include "platform/photo_header.h"
#include "platform/photo_path.h"
#include "platform/photo_scaled.h"
#include "window_place.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QWindow>
#include <atomic>
#include <memory>
#include <mutex>

namespace {

// Of the screen's available area: room is left for the window's frame and the desktop's panels.
constexpr qreal kScreenShare = 0.9;
const QString kViewName = QStringLiteral("fWholePhoto");
const QColor kPlaceholder(208, 208, 208);

// What the view and its decode share: the decode only tells a view still open, and the view
// stops the decode when it closes, without waiting for it.
struct TWholeDecode
{
    std::atomic<bool> stop = false;
    std::mutex mutex;
    QObject* view = nullptr; // guarded by mutex; null once the view has gone
};

// Closes on Escape (as every dialog does), F11 or a click. F11 is also the main window's key
// for opening the view: claimed at the shortcut stage, it stays with the view.
class TWholePhotoView : public QDialog
{
public:
    TWholePhotoView(QWidget* parent, std::shared_ptr<TWholeDecode> decode)
        : QDialog(parent)
        , decoding(std::move(decode))
    {
        decoding->view = this;
        connect(this, &QDialog::finished, this, [this] { decoding->stop = true; });
    }
    ~TWholePhotoView() override
    {
        decoding->stop = true;
        const std::lock_guard lock(decoding->mutex);
        decoding->view = nullptr;
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F11) {
            event->accept();
            return true;
        }
        return QDialog::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_F11)
            reject();
        else
            QDialog::keyPressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            reject();
    }

private:
    std::shared_ptr<TWholeDecode> decoding;
};

// Runs action on a click with the left button on the watched widget.
class TClickFilter : public QObject
{
public:
    TClickFilter(QObject* parent, std::function<void()> action)
        : QObject(parent)
        , onClick(std::move(action))
    { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            onClick();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onClick;
};

} // namespace

QSize FitOnScreen(const QWidget* near, QSize wanted)
{
    const QScreen* screen = near != nullptr ? near->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return wanted;
    // A window's frame is known once it is framed; the window near, shown already, has one alike.
    const QWindow* handle = near != nullptr ? near->window()->windowHandle() : nullptr;
    const QMargins frame = handle != nullptr ? handle->frameMargins() : QMargins();
    const QRect area = screen->availableGeometry();
    const TScreenSize fit = FitInArea({ area.x(), area.y(), area.width(), area.height() },
        { wanted.width(), wanted.height() },
        { frame.left() + frame.right(), frame.top() + frame.bottom() });
    return { fit.Width, fit.Height };
}

TWholePhotoFit WholePhotoFit(const QWidget* near)
{
    const QScreen* screen = near != nullptr ? near->screen() : QGuiApplication::primaryScreen();
    const QSize available
        = screen != nullptr ? screen->availableGeometry().size() : QSize(1024, 768);
    const qreal ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    // The frame too must fit; on a small screen it may need more than the share leaves.
    return {
        (QSizeF(FitOnScreen(near, (QSizeF(available) * kScreenShare).toSize())) * ratio).toSize(),
        ratio
    };
}

void ShowWholePhoto(QWidget* parent, const std::string& path, const QString& title,
    const QImage& shown, TDecodeHold hold, const QImage& made)
{
    const auto [fit, ratio] = WholePhotoFit(parent);
    QImage first;
    if (!made.isNull()) {
        first = made;
    } else {
        TPhotoHeader header;
        if (!ReadPhotoHeader(path, &header)) {
            // Bytes with no readable header fail at once: the decode words the error.
            QImage picture = DecodePhotoScaled(path, fit);
            header.Stored = picture.size();
        }
        const QSize size = ScaledPhotoSize(header, fit);
        const QSize upright = UprightPhotoSize(header);
        if (!shown.isNull() && shown.size() == size && upright == size) {
            first = shown.convertToFormat(QImage::Format_RGB32);
        } else {
            first = QImage(size, QImage::Format_RGB32);
            first.fill(kPlaceholder);
        }
    }
    first.setDevicePixelRatio(ratio);

    // One view at a time: a new one takes the place of one still open.
    if (parent != nullptr)
        for (QDialog* open : parent->findChildren<QDialog*>(kViewName, Qt::FindDirectChildrenOnly))
            open->close();
    auto decode = std::make_shared<TWholeDecode>();
    auto* view = new TWholePhotoView(parent, decode);
    view->setObjectName(kViewName);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setWindowModality(Qt::ApplicationModal);
    view->setWindowTitle(title);
    auto* photo = new QLabel(view);
    photo->setObjectName(QStringLiteral("imWhole"));
    photo->setAccessibleName(QCoreApplication::translate("WholePhoto", "Whole photo"));
    photo->setPixmap(QPixmap::fromImage(std::move(first)));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(photo);
    view->show();
    if (!made.isNull())
        return;

    QThreadPool::globalInstance()->start([decode, path, fit, ratio, hold = std::move(hold)] {
        if (hold)
            hold(path, decode->stop);
        QImage picture;
        QString failure;
        try {
            picture = DecodePhotoScaled(path, fit, &decode->stop);
        } catch (const std::exception& e) {
            failure = QString::fromStdString(e.what());
        }
        picture.setDevicePixelRatio(ratio);
        const std::lock_guard lock(decode->mutex);
        if (decode->view == nullptr || decode->stop)
            return;
        // Queued to the view: it is deleted on its own thread, which removes the call with it.
        QMetaObject::invokeMethod(
            decode->view,
            [view = decode->view, picture, failure] {
                auto* dialog = static_cast<QDialog*>(view);
                if (!failure.isEmpty()) {
                    dialog->close();
                    ShowErrorReport(failure);
                    return;
                }
                if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("imWhole")))
                    label->setPixmap(QPixmap::fromImage(picture));
            },
            Qt::QueuedConnection);
    });
}

void TfVantrelle::mFileWholeClick(QObject*)
{
    if (sShownPhoto.empty())
        return;
    const QImage made = pfNextPhoto.WholePicture(sShownPhoto, WholePhotoFit(this).Fit);
    ShowWholePhoto(this, sShownPhoto, sShownTitle,
        made.isNull() ? imCastle->pixmap().toImage() : QImage(), fnWholePhotoHold, made);
}

void TfVantrelle::DecodeWholeAhead()
{
    if (bDecodeAhead && !sShownPhoto.empty())
        pfNextPhoto.PrepareWhole(sShownPhoto, WholePhotoFit(this).Fit);
}

void TfVantrelle::InstallWholePhoto()
{
    imCastle->installEventFilter(new TClickFilter(this, [this] {
        if (mFileWhole->isEnabled())
            mFileWhole->trigger();
    }));
}

void TfVantrelle::NameShownPhoto(const std::string& castleName)
{
    if (!sShownPhoto.empty() && sShownPhoto == PhotoPath(castleName))
        sShownTitle = DisplayText(castleName);
}
