#include "main_window.h"

#include "accessibility.h"
#include "application.h"
#include "form.h"
#include "platform/messages.h"
#include "platform/photo_loader.h"
#include "platform/random.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QtMath>
#include <utility>

TfVantrelle* fVantrelle = nullptr;

TfVantrelle::TfVantrelle(TWindowHooks hooks)
    : bDecodeAhead(hooks.DecodeAhead)
    , pfNextPhoto(std::move(hooks.PrefetchEvents))
{
    BuildForm(this, *this);
    InstallReadOnlyEditAccessibility(this);

    tiRQ.SetInterval(1500);
    SetMessageParent(this);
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
}

TfVantrelle::~TfVantrelle()
{
    if (::fVantrelle == this)
        ::fVantrelle = nullptr;
}

void TfVantrelle::WireHandlers()
{
    auto on = [this](QAction* action, void (TfVantrelle::*handler)(QObject*)) {
        connect(action, &QAction::triggered, this,
            [this, action, handler] { Guarded([&] { (this->*handler)(action); }); });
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
    on(mSettingsSlideshow1, &TfVantrelle::mSettingsSlideshow1Click);
    on(mSettingsSlideshow2, &TfVantrelle::mSettingsSlideshow2Click);
    on(mSettingsSlideshow3, &TfVantrelle::mSettingsSlideshow3Click);
    on(mSettingsSlideshow4, &TfVantrelle::mSettingsSlideshow4Click);
    on(mHelpHelp, &TfVantrelle::mHelpHelpClick);
    on(mHelpAbout, &TfVantrelle::mHelpAboutClick);
    on(mHelpPhotos, &TfVantrelle::mHelpPhotosClick);
    connect(btStart, &QPushButton::clicked, this,
        [this] { Guarded([this] { btStartClick(btStart); }); });
    connect(btPause, &QPushButton::clicked, this,
        [this] { Guarded([this] { btPauseClick(btPause); }); });
    tiRQ.OnTimer = [this] { Guarded([this] { tiVQTimer(nullptr); }); };
    tiAhead.setSingleShot(true);
    tiAhead.setInterval(0);
    connect(
        &tiAhead, &QTimer::timeout, this, [this] { Guarded([this] { DecodeQuestionAhead(); }); });
    // The first round's first photo waits for the window's first picture (see tiAhead).
    AfterFirstPaint(this, [this] {
        bPainted = true;
        Guarded([this] { DecodeQuestionAhead(); });
    });
}

void TfVantrelle::FormCreate(QObject*)
{
    rbAnswers = { rbAnswer1, rbAnswer2, rbAnswer3, rbAnswer4, rbAnswer5, rbAnswer6 };
    ReadCastles(aCastlesSCO, aCastlesENG, aCastlesNWEUR1, aCastlesNWEUR2);
    iPlayers = 1;
    sRegionOption = kRegionNWEUR1;
    iAnswersOption = 5;
    bNoAnswerOption = true;
    Randomize();
    mFileNew->trigger();
}

void TfVantrelle::mFileExitClick(QObject*)
{
    close();
}

namespace {

// Draws the photo area's picture offset by half the difference of the sizes in device pixels,
// rounded toward zero; QLabel's centring halves each size first and so lands one pixel further.
class TPhotoPlacement : public QObject
{
public:
    static constexpr char kName[] = "photoPlacement";

    explicit TPhotoPlacement(QLabel* area)
        : QObject(area)
    {
        setObjectName(QLatin1String(kName));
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
        const int x = (qCeil(area->width() * ratio) - picture.width()) / 2;
        const int y = (qCeil(area->height() * ratio) - picture.height()) / 2;
        QPainter(area).drawPixmap(QPointF(x / ratio, y / ratio), picture);
        return true;
    }
};

} // namespace

QSize TfVantrelle::PhotoArea() const
{
    const qreal ratio = imCastle->devicePixelRatioF();
    return { qCeil(kPhotoAreaWidth * ratio), qCeil(kPhotoAreaHeight * ratio) };
}

void TfVantrelle::SetPhoto(QImage picture, const std::string& path)
{
    if (!imCastle->findChild<QObject*>(
            QLatin1String(TPhotoPlacement::kName), Qt::FindDirectChildrenOnly))
        new TPhotoPlacement(imCastle);
    picture.setDevicePixelRatio(imCastle->devicePixelRatioF());
    imCastle->setPixmap(QPixmap::fromImage(std::move(picture)));
    NameCastleBehindPhoto(QString());
    sShownPhoto = path;
    sShownTitle = QStringLiteral("Photo");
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
    NameCastleBehindPhoto(QString());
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
    const QSize area = PhotoArea();
    SetPhoto(LoadPhoto(path, area.width(), area.height()), path);
}
