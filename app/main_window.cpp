// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main_window.h"

#include "accessibility.h"
#include "form.h"
#include "platform/messages.h"
#include "platform/photo_loader.h"
#include "platform/photo_shown.h"
#include "platform/random.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QtMath>
#include <utility>

// Builds the program's one window, routes its menu actions, buttons and timers to their handlers,
// and keeps the photo area and the record of the photo on display in step. Apart from Exit, a
// wired handler runs only while no photo is awaited. For a photo still being decoded ahead,
// AwaitPhoto keeps a continuation and filters the input of the whole application; the worker's
// notice then reaches PhotoDecoded, which ends the wait and runs the continuation. SetPhoto and
// ClearPhoto change the picture, its path and its title together, and ShowPicture replaces the
// pixels alone.
TfVantrelle* fVantrelle = nullptr;

namespace {

// Draws the photo area's picture offset by half the difference of the sizes in device pixels,
// rounded toward zero; QLabel's centring halves each size first and so lands one pixel further.
class TPhotoPlacement : public QObject
{
public:
    explicit TPhotoPlacement(QLabel* area)
        : QObject(area)
    {
        area->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* area = qobject_cast<QLabel*>(watched);
        if (event->type() != QEvent::Paint || area == nullptr || area->pixmap().isNull())
            return QObject::eventFilter(watched, event);
        const QPixmap picture = area->pixmap();
        const qreal ratio = picture.devicePixelRatio();
        // One halving of the whole difference: at ratio 1, an area 400 wide and a picture 301 wide
        // give 99 / 2 = 49, where halving each first gives 200 - 150 = 50. A picture 600 wide
        // gives -100, so its middle shows and both sides are cut off.
        const int x = (qCeil(area->width() * ratio) - picture.width()) / 2;
        const int y = (qCeil(area->height() * ratio) - picture.height()) / 2;
        // The painter works in logical units, so the offset is divided by the ratio again; 49
        // device pixels at ratio 2 are 24.5, hence QPointF.
        QPainter(area).drawPixmap(QPointF(x / ratio, y / ratio), picture);
        // Ends the event here, or QLabel would paint the picture again at its own offset.
        return true;
    }
};

} // namespace

TfVantrelle::TfVantrelle(TWindowHooks hooks, bool fitPhotos)
    : bFitPhotos(fitPhotos)
    , bDecodeAhead(hooks.DecodeAhead)
    , fnWholePhotoHold(std::move(hooks.WholePhotoDecoding))
    , pfNextPhoto(std::move(hooks.PrefetchEvents), [this] {
        // Queued, so that PhotoDecoded runs from the event loop in the window's thread and not
        // inside the worker's call.
        QMetaObject::invokeMethod(
            this, [this] { Guarded([this] { PhotoDecoded(); }); }, Qt::QueuedConnection);
    })
{
    BuildForm(this, *this);
    // setChecked does not emit triggered, so setting the mark runs no Fit handler.
    mOptionsFit->setChecked(bFitPhotos);
    InstallReadOnlyEditAccessibility(this);

    tiRQ.SetInterval(1500);
    SetMessageParent(this);
    // Must come before FormCreate, whose trigger of New quiz would otherwise reach no handler.
    WireHandlers();
    ::fVantrelle = this;

    // Without a castle list nothing can be asked or shown; Help and Exit stay available.
    if (!Guarded([this] { FormCreate(this); })) {
        btStart->setEnabled(false);
        for (QAction* a : { mFileNew, mFileSlideshow, mSettingsPlayers1, mSettingsPlayers2 })
            a->setEnabled(false);
    }
    InstallKeyboardPlay();
    InstallWholePhoto();
    new TPhotoPlacement(imCastle);
}

TfVantrelle::~TfVantrelle()
{
    EndAwait();
    // Cleared only when it still points here, so that a window built later keeps its own entry.
    if (::fVantrelle == this)
        ::fVantrelle = nullptr;
}

void TfVantrelle::WireHandlers()
{
    // A refused trigger is undone with setChecked, which emits toggled but not triggered, so this
    // lambda is not entered again.
    auto on = [this](QAction* action, void (TfVantrelle::*handler)(QObject*)) {
        connect(action, &QAction::triggered, this, [this, action, handler] {
            if (Idle() || action == mFileExit)
                Guarded([&] { (this->*handler)(action); });
            else if (action->isCheckable())
                action->setChecked(!action->isChecked()); // it toggled itself before the signal
        });
    };
    on(mFileNew, &TfVantrelle::mFileNewClick);
    on(mFileOpen, &TfVantrelle::mFileOpenClick);
    on(mFileSlideshow, &TfVantrelle::mFileSlideshowClick);
    on(mFileWhole, &TfVantrelle::mFileWholeClick);
    on(mFileResults, &TfVantrelle::mFileResultsClick);
    on(mFileExit, &TfVantrelle::mFileExitClick);
    on(mSettingsPlayers1, &TfVantrelle::mSettingsPlayers1Click);
    on(mSettingsPlayers2, &TfVantrelle::mSettingsPlayers2Click);
    on(mSettingsRegionSCO, &TfVantrelle::mSettingsRegionSCOClick);
    on(mSettingsRegionENG, &TfVantrelle::mSettingsRegionENGClick);
    on(mSettingsRegionNWEUR1, &TfVantrelle::mSettingsRegionNWEUR1Click);
    on(mSettingsRegionNWEUR2, &TfVantrelle::mSettingsRegionNWEUR2Click);
    on(mSettingsAnswers5, &TfVantrelle::mSettingsAnswers5Click);
    on(mSettingsAnswers10, &TfVantrelle::mSettingsAnswers10Click);
    on(mSettingsAnswers20, &TfVantrelle::mSettingsAnswers20Click);
    on(mOptionsNoAnswer, &TfVantrelle::mOptionsNoAnswerClick);
    on(mOptionsFit, &TfVantrelle::mOptionsFitClick);
    on(mSettingsSlideshow1, &TfVantrelle::mSettingsSlideshow1Click);
    on(mSettingsSlideshow2, &TfVantrelle::mSettingsSlideshow2Click);
    on(mSettingsSlideshow3, &TfVantrelle::mSettingsSlideshow3Click);
    on(mSettingsSlideshow4, &TfVantrelle::mSettingsSlideshow4Click);
    on(mHelpHelp, &TfVantrelle::mHelpHelpClick);
    on(mHelpAbout, &TfVantrelle::mHelpAboutClick);
    on(mHelpPhotos, &TfVantrelle::mHelpPhotosClick);
    // While a photo is awaited, a programmatic click or trigger is ignored as input is.
    auto idle = [this](void (TfVantrelle::*handler)(QObject*), QObject* sender) {
        return [this, handler, sender] {
            if (Idle())
                Guarded([&] { (this->*handler)(sender); });
        };
    };
    connect(btStart, &QPushButton::clicked, this, idle(&TfVantrelle::btStartClick, btStart));
    connect(btPause, &QPushButton::clicked, this, idle(&TfVantrelle::btPauseClick, btPause));
    // A tick that falls within a wait is dropped, not made up for afterwards.
    tiRQ.OnTimer = idle(&TfVantrelle::tiVQTimer, nullptr);
    tiAhead.setSingleShot(true);
    tiAhead.setInterval(0);
    connect(&tiAhead, &QTimer::timeout, this, [this] {
        if (Idle())
            Guarded([this] { DecodeQuestionAhead(); });
    });
}

void TfVantrelle::FormCreate(QObject*)
{
    rbAnswers = { rbAnswer1, rbAnswer2, rbAnswer3, rbAnswer4, rbAnswer5, rbAnswer6 };
    // A throw here leaves iPlayers at 0, by which mFileOpenClick knows that the defaults, the
    // random seed and the disabled menu items are still to be seen to.
    ReadCastles(aCastlesSCO, aCastlesENG, aCastlesNWEUR1, aCastlesNWEUR2);
    iPlayers = 1;
    sRegionOption = kRegionNWEUR1;
    iAnswersOption = 5;
    bNoAnswerOption = true;
    Randomize();
    mFileNew->trigger();
    // The first photo is decoded while the window is shown and painted, not after.
    tiAhead.stop();
    DecodeQuestionAhead();
}

void TfVantrelle::mFileExitClick(QObject*)
{
    close();
}

void TfVantrelle::closeEvent(QCloseEvent* event)
{
    // Ended before the decodes are dropped: a notice still in the queue then finds no wait and
    // cannot run the continuation in a closing window.
    EndAwait();
    pfNextPhoto.Drop();
    pfNextPhoto.DropWhole();
    pfNextPhoto.DropSmall();
    QMainWindow::closeEvent(event);
}

bool TfVantrelle::AwaitPhoto(const std::string& path, std::function<void()> then)
{
    // On false the continuation has not been run and is not kept; the caller runs it at once, as
    // ChooseFit does.
    if (path.empty() || !pfNextPhoto.Decoding(path, PhotoView()))
        return false;
    bAwaitingPhoto = true;
    sAwaitedPhoto = path;
    fnAfterPhoto = std::move(then);
    // Installed on the application because input goes to the child widgets and menus, not to the
    // window itself.
    QCoreApplication::instance()->installEventFilter(this);
    return true;
}

void TfVantrelle::PhotoDecoded()
{
    // The worker tells of every decode that ends; only the photo awaited ends the wait.
    if (!bAwaitingPhoto || pfNextPhoto.Decoding(sAwaitedPhoto, PhotoView()))
        return;
    // Moved out first, since EndAwait clears the member and the continuation may itself begin a
    // new wait that fills it again.
    const std::function<void()> then = std::move(fnAfterPhoto);
    EndAwait();
    then();
}

void TfVantrelle::EndAwait()
{
    // Makes a second call harmless: closeEvent and the destructor both come here, mostly with no
    // wait on.
    if (!bAwaitingPhoto)
        return;
    bAwaitingPhoto = false;
    sAwaitedPhoto.clear();
    fnAfterPhoto = nullptr;
    QCoreApplication::instance()->removeEventFilter(this);
}

namespace {

// Paint, close and timer events are left out, so the window still draws and can be closed during a
// wait.
bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

// In an open menu of the window, the keys that walk the menus without choosing an item.
bool WalksMenu(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

} // namespace

bool TfVantrelle::eventFilter(QObject* watched, QEvent* event)
{
    if (!bAwaitingPhoto || !IsInput(event->type()))
        return QMainWindow::eventFilter(watched, event);
    // Other windows (a message, the Results window) keep their input.
    bool mine = false;
    for (const QObject* o = watched; o != nullptr && !mine; o = o->parent())
        mine = o == this;
    // The Exit action is compared directly because Qt delivers a Shortcut event to the QAction,
    // not to a widget.
    if (!mine || watched == mFileExit || watched == mMenu)
        return false;
    // The menus open and are walked, so that File > Exit can be reached; only Exit is chosen.
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
        if (event->type() == QEvent::MouseButtonRelease) {
            const QAction* item
                = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            // True swallows the release: a plain item or a gap is refused, while Exit and an item
            // that opens a submenu go through.
            return item != mFileExit && (item == nullptr || item->menu() == nullptr);
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const bool chooses
                = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
            // Enter passes on Exit and is swallowed on another item; a letter is swallowed too, so
            // no mnemonic chooses an item.
            return !WalksMenu(key) && !(chooses && menu->activeAction() == mFileExit);
        }
        return event->type() == QEvent::Shortcut;
    }
    return true;
}

TPhotoView TfVantrelle::PhotoView() const
{
    return { imCastle->devicePixelRatioF(), bFitPhotos };
}

void TfVantrelle::ShowPicture(QImage picture)
{
    // At a scale factor of 2, a picture of 800x600 pixels then covers 400x300 logical units, one
    // photo pixel to each device pixel.
    picture.setDevicePixelRatio(imCastle->devicePixelRatioF());
    imCastle->setPixmap(QPixmap::fromImage(std::move(picture)));
}

void TfVantrelle::SetPhoto(QImage picture, const std::string& path)
{
    ShowPicture(std::move(picture));
    // The name of the last castle must go, or the tool tip would describe the new photo with it.
    NameCastleBehindPhoto(QString());
    sShownPhoto = path;
    sShownTitle = tr("Photo");
    mFileWhole->setEnabled(true);
}

void TfVantrelle::NameCastleBehindPhoto(const QString& castle)
{
    imCastle->setToolTip(castle);
    imCastle->setAccessibleDescription(castle);
}

void TfVantrelle::ClearPhoto()
{
    imCastle->clear();
    pfNextPhoto.DropWhole();
    NameCastleBehindPhoto(QString());
    // An empty path tells ChooseFit that there is nothing to redraw.
    sShownPhoto.clear();
    sShownTitle.clear();
    mFileWhole->setEnabled(false);
}

void TfVantrelle::ShowPhoto(const std::string& path, const QImage& ahead, const std::string& failed)
{
    // The same bytes would fail the same way: their error is reported without a second decode.
    if (!failed.empty())
        throw TPhotoDecodeError(failed);
    if (!ahead.isNull()) {
        SetPhoto(ahead, path);
        return;
    }
    // Decodes on the calling thread. The decode comes before SetPhoto is entered, so if it throws,
    // the earlier photo and its path stay.
    SetPhoto(DecodeShownPhoto(path, PhotoView()), path);
}
