// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main_window.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace {

// An open drop-down list confirms its choice on Return or Enter while the key is still being
// offered to shortcuts, then lets it go on: the window's Return would press Start as well. A
// player-name box ends its editing on the key. Claiming the key at that step leaves it to the
// watched control alone.
class TKeepsReturn : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                event->accept();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void TfVantrelle::InstallKeyboardPlay()
{
    // As menu shortcuts, Qt shows them beside the items and follows the items' enabled state.
    mFileNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    mFileResults->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    mFileExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    mHelpHelp->setShortcut(QKeySequence(Qt::Key_F1));
    // F10 opens the menu bar, as on most Linux desktops, so the options are in reach without
    // a mouse; the arrow keys then walk the menus.
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
        [this] { mMenu->setActiveAction(mFile->menuAction()); });

    // Window shortcuts, so no tab stop is added.
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter }) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (btStart->isEnabled())
                btStart->click();
        });
    }
    // P and the Pause key press Pause or Resume. Made the button's own, they count only while
    // it is shown, so P is an ordinary key otherwise; a name box still takes P as a letter.
    for (const Qt::Key key : { Qt::Key_P, Qt::Key_Pause })
        connect(new QShortcut(QKeySequence(key), btPause), &QShortcut::activated, btPause,
            &QPushButton::click);
    // view() first makes the list's popup, with its own filter; a filter installed later runs
    // before it.
    auto* keepsReturn = new TKeepsReturn(this);
    cobAnswers->view()->installEventFilter(keepsReturn);
    // Return in a name box only ends the name: in the "Answer" state it would judge an answer
    // nobody chose. The next Return then presses the button.
    for (QLineEdit* name : { edName1, edName2 }) {
        name->installEventFilter(keepsReturn);
        // A long name then shows its start, as every text the program sets does.
        connect(name, &QLineEdit::editingFinished, name, [name] { name->setCursorPosition(0); });
        connect(name, &QLineEdit::returnPressed, this, [this, name] {
            if (btStart->isEnabled())
                btStart->setFocus(Qt::OtherFocusReason);
            else
                name->clearFocus();
        });
    }

    // The digit of an answer is its number: 1 to 3 down the left column, 4 to 6 down the right.
    const std::array<QRadioButton*, 6> byNumber
        = { rbAnswer1, rbAnswer2, rbAnswer3, rbAnswer4, rbAnswer5, rbAnswer6 };
    for (std::size_t i = 0; i < byNumber.size(); ++i) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::Key_1 + static_cast<int>(i)), this);
        QRadioButton* button = byNumber[i];
        connect(shortcut, &QShortcut::activated, this, [button] {
            if (!button->isHidden() && button->isEnabled())
                button->click();
        });
    }
}
