// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_fixture.h"
#include "window_test.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <cstdlib>
#include <map>

namespace {
struct TEntry
{
    std::string Code;
    char Mark;
    std::string Name;
    std::string Country; // as the North-West Europe shows name it
};

// 104 castles in file order: 35 of Scotland, 49 of England, then Wales and Ireland with one
// entry each whose code names no country; 50 of them marked for North-West Europe (I). A group
// is a run of castles named "<code> Castle <i>", or one castle of the name given.
const std::vector<TEntry>& Entries()
{
    static const struct
    {
        const char* code;
        int count;
        int marked;
        const char* name;
        const char* country;
    } groups[] = {
        { "SCO", 35, 10, nullptr, "Scotland" },
        { "ENG", 49, 20, nullptr, "England" },
        { "WAL", 9, 9, nullptr, "Wales" },
        { "wal", 1, 1, "Lower Case Keep", "" },
        { "IRL", 9, 9, nullptr, "Ireland" },
        { "FRA", 1, 1, "Ch\xc3\xa2teau Inconnu", "" },
    };
    static const std::vector<TEntry> entries = [] {
        std::vector<TEntry> list;
        for (const auto& g : groups)
            for (int i = 1; i <= g.count; ++i)
                list.push_back({ g.code, i <= g.marked ? '2' : '1',
                    g.name ? g.name : std::string(g.code) + " Castle " + std::to_string(i),
                    g.country });
        return list;
    }();
    return entries;
}

// The entries each show presents, in order, as runs [first, end) of the list above.
const std::map<QString, std::vector<std::pair<std::size_t, std::size_t>>> kShows = {
    { QStringLiteral("Scotland"), { { 0, 35 } } },
    { QStringLiteral("England"), { { 35, 84 } } },
    { QStringLiteral("North-West Europe (I)"), { { 0, 10 }, { 35, 55 }, { 84, 104 } } },
    { QStringLiteral("North-West Europe (II)"), { { 0, 104 } } },
};

// Each photo is filled with its own colour, so the one on display can be told apart.
QRgb PhotoColour(std::size_t index)
{
    const int n = int(index);
    return qRgb(n * 37 % 256, (n * 91 + 50) % 256, (n * 53 + 100) % 256);
}

void WriteSlideWorld(const TTestWorld& world)
{
    TDataSet set;
    for (std::size_t i = 0; i < Entries().size(); ++i) {
        const TEntry& e = Entries()[i];
        set.Add(e.Code, e.Mark, e.Name, TestPhoto(64, 48, PhotoColour(i)));
    }
    set.Write(world.Path());
}

struct TSlide
{
    std::string Name;
    std::string Shown;
    QRgb Colour;
};

// The slides of a region in list order, as the show should present them.
std::vector<TSlide> Slides(const QString& region)
{
    const bool northWest = region.startsWith(QLatin1String("North-West Europe"));
    std::vector<TSlide> slides;
    for (const auto& [first, end] : kShows.at(region))
        for (std::size_t i = first; i < end; ++i) {
            const TEntry& e = Entries()[i];
            slides.push_back(
                { e.Name, northWest ? e.Name + " (" + e.Country + ")" : e.Name, PhotoColour(i) });
        }
    return slides;
}

bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 12 && std::abs(qGreen(a) - qGreen(b)) <= 12
        && std::abs(qBlue(a) - qBlue(b)) <= 12;
}

// A corner pixel, away from the darker middle of the photo.
bool ShowsColour(const TfVantrelle& window, QRgb colour)
{
    const QImage image = Shown(window);
    return !image.isNull() && Near(image.pixel(2, 2), colour);
}

QPushButton* StartButton(const TfVantrelle& w)
{
    return Control<QPushButton>(w, "btStart");
}
QPushButton* PauseButton(const TfVantrelle& w)
{
    return Control<QPushButton>(w, "btPause");
}
std::string Progress(const TfVantrelle& w)
{
    return Text(Control<QLabel>(w, "stSlide"));
}
std::string SlideText(const TfVantrelle& w)
{
    return Text(Control<QLineEdit>(w, "edSlide"));
}
// The number of the slide on display, 0 before the first.
int SlideNumber(const TfVantrelle& w)
{
    const std::string progress = Progress(w);
    return progress.rfind("Castle ", 0) == 0 ? std::atoi(progress.c_str() + 7) : 0;
}
std::string Caption(int n, std::size_t count)
{
    return "Castle " + std::to_string(n) + "/" + std::to_string(count);
}

// A period of the interval began after the clock was started: what is left of it is no more
// than the interval and no less than the interval less the time the clock has seen since (the
// timer counts whole milliseconds, hence the one more).
void CheckFreshPeriod(const TTimer& timer, int interval, const QElapsedTimer& clock)
{
    const int remaining = timer.RemainingTime();
    const qint64 since = clock.elapsed();
    QVERIFY2(remaining <= interval && remaining >= interval - since - 1,
        qPrintable(QStringLiteral("%1 ms left of %2 ms, %3 ms after the change")
                       .arg(remaining)
                       .arg(interval)
                       .arg(since)));
}

// One tick as the running timer would deliver it.
void Tick(const TfVantrelleProbe& probe)
{
    QVERIFY(probe.Timer().Enabled());
    probe.Tick();
}

// Messages recorded the way the world records them, for tests that put real boxes up for a
// while.
void RecordMessagesInto(TTestWorld& world)
{
    SetMessageSink([&world](TMessageKind kind, const QString& title, const QString& text) {
        world.Messages.push_back({ kind, title, text });
        return TMessageReply::Ok;
    });
}

// Every name the slideshow puts into edSlide, in order, while the recorder lives.
class TSlideRecorder
{
public:
    explicit TSlideRecorder(const TfVantrelle& window)
    {
        connection = QObject::connect(Control<QLineEdit>(window, "edSlide"),
            &QLineEdit::textChanged, [this](const QString& text) {
                if (!text.isEmpty())
                    Shown << text;
            });
    }
    ~TSlideRecorder() { QObject::disconnect(connection); }

    QStringList Shown;

private:
    QMetaObject::Connection connection;
};

QStringList Names(const std::vector<TSlide>& slides, std::size_t count)
{
    QStringList names;
    for (std::size_t i = 0; i < count; ++i)
        names << QString::fromStdString(slides[i].Shown);
    return names;
}

// The slide world and a window on it; a test that changes the files first does so in
// beforeOpening, since the window reads the list when it opens.
struct TShow
{
    explicit TShow(const std::function<void(TTestWorld&)>& beforeOpening = {})
        : window(Open(world, beforeOpening))
        , w(*window)
        , probe(*window)
    { }

    TTestWorld world;
    std::unique_ptr<TfVantrelle> window;
    const TfVantrelle& w;
    TfVantrelleProbe probe;

private:
    static std::unique_ptr<TfVantrelle> Open(
        TTestWorld& world, const std::function<void(TTestWorld&)>& beforeOpening)
    {
        WriteSlideWorld(world);
        if (beforeOpening)
            beforeOpening(world);
        return world.OpenWindow();
    }
};

const QString kStoppedByUser = QStringLiteral("The slideshow has been terminated by user.");

// The show's one message: its end, told in the given words.
void CheckShowEnded(const TTestWorld& world, const QString& text)
{
    QCOMPARE(world.Messages.size(), 1u);
    QCOMPARE(world.Messages[0].Kind, TMessageKind::Information);
    QCOMPARE(world.Messages[0].Title, QStringLiteral("Slideshow end"));
    QCOMPARE(world.Messages[0].Text, text);
}

// The one message of a show the Stop button ended.
void CheckStoppedByUser(const TTestWorld& world)
{
    QCOMPARE(world.Messages.size(), 1u);
    QCOMPARE(world.Messages[0].Text, kStoppedByUser);
}
}

class SlideshowTest : public QObject
{
    Q_OBJECT

private slots:
    void runToTheEnd_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("region");
        QTest::newRow("Scotland") << "mSettingsRegionSCO"
                                  << "Scotland";
        QTest::newRow("England") << "mSettingsRegionENG"
                                 << "England";
        QTest::newRow("North-West Europe I") << "mSettingsRegionNWEUR1"
                                             << "North-West Europe (I)";
        QTest::newRow("North-West Europe II") << "mSettingsRegionNWEUR2"
                                              << "North-West Europe (II)";
    }

    void runToTheEnd()
    {
        QFETCH(QString, item);
        QFETCH(QString, region);
        TShow show;
        const std::vector<TSlide> slides = Slides(region);

        MenuItem(show.w, item.toLatin1().constData())->trigger();
        // Players have no say in the length or order of the show.
        MenuItem(show.w, "mSettingsPlayers2")->trigger();
        CHECKED(StartSlideshow(show.w));

        QVERIFY(show.probe.Timer().Enabled());
        QCOMPARE(Progress(show.w), "Slideshow");
        QCOMPARE(SlideText(show.w), "");
        QVERIFY(!Control<QLineEdit>(show.w, "edSlide")->isHidden());
        QVERIFY(Shown(show.w).isNull());
        QCOMPARE(Text(StartButton(show.w)), "Stop");
        QVERIFY(StartButton(show.w)->isEnabled());
        QCOMPARE(Text(PauseButton(show.w)), "Pause");
        QVERIFY(!PauseButton(show.w)->isHidden());
        for (int i = 0; i < 6; ++i)
            QVERIFY(AnswerButton(show.w, i)->isHidden());
        QVERIFY(Control<QComboBox>(show.w, "cobAnswers")->isHidden());

        for (std::size_t k = 1; k <= slides.size(); ++k) {
            CHECKED(Tick(show.probe));
            const TSlide& slide = slides[k - 1];
            QCOMPARE(Progress(show.w), Caption(int(k), slides.size()));
            QCOMPARE(SlideText(show.w), slide.Shown);
            QVERIFY2(ShowsColour(show.w, slide.Colour), slide.Name.c_str());
        }
        QVERIFY(show.world.Messages.empty());
        const QImage last = Shown(show.w);

        CHECKED(Tick(show.probe));

        CHECKED(CheckShowEnded(
            show.world, QStringLiteral("All castles have been shown. Slideshow terminated.")));
        QVERIFY(!show.probe.Timer().Enabled());
        QCOMPARE(Text(StartButton(show.w)), "Stop");
        QVERIFY(!StartButton(show.w)->isEnabled());
        QVERIFY(PauseButton(show.w)->isHidden());
        QCOMPARE(Progress(show.w), Caption(int(slides.size()), slides.size()));
        QCOMPARE(SlideText(show.w), slides.back().Shown);
        QCOMPARE(Shown(show.w), last);

        MenuItem(show.w, "mFileNew")->trigger();
        QCOMPARE(Text(StartButton(show.w)), "Start");
        QVERIFY(StartButton(show.w)->isEnabled());
    }

    void pauseAndResume()
    {
        TShow show;
        const std::vector<TSlide> slides = Slides("North-West Europe (I)");
        CHECKED(StartSlideshow(show.w));
        for (int k = 0; k < 3; ++k)
            CHECKED(Tick(show.probe));

        PauseButton(show.w)->click();
        QCOMPARE(Text(PauseButton(show.w)), "Resume");
        QVERIFY(!show.probe.Timer().Enabled());
        QCOMPARE(Text(StartButton(show.w)), "Stop");
        QVERIFY(StartButton(show.w)->isEnabled());
        QCOMPARE(Progress(show.w), Caption(3, slides.size()));

        PauseButton(show.w)->click();
        QCOMPARE(Text(PauseButton(show.w)), "Pause");
        QVERIFY(show.probe.Timer().Enabled());
        CHECKED(Tick(show.probe));
        QCOMPARE(Progress(show.w), Caption(4, slides.size()));
        QCOMPARE(SlideText(show.w), slides[3].Shown);
        QVERIFY(ShowsColour(show.w, slides[3].Colour));
        QVERIFY(show.world.Messages.empty());
    }

    void stop_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::newRow("running") << false;
        QTest::newRow("paused") << true;
    }

    void stop()
    {
        QFETCH(bool, paused);
        TShow show;
        const std::vector<TSlide> slides = Slides("North-West Europe (I)");
        CHECKED(StartSlideshow(show.w));
        CHECKED(Tick(show.probe));
        CHECKED(Tick(show.probe));
        if (paused)
            PauseButton(show.w)->click();

        StartButton(show.w)->click();

        CHECKED(CheckShowEnded(show.world, kStoppedByUser));
        QVERIFY(!show.probe.Timer().Enabled());
        QCOMPARE(Text(StartButton(show.w)), "Stop");
        QVERIFY(!StartButton(show.w)->isEnabled());
        QVERIFY(PauseButton(show.w)->isHidden());
        QCOMPARE(Progress(show.w), Caption(2, slides.size()));
        QCOMPARE(SlideText(show.w), slides[1].Shown);
        QVERIFY(ShowsColour(show.w, slides[1].Colour));

        MenuItem(show.w, "mFileNew")->trigger();
        QCOMPARE(Text(StartButton(show.w)), "Start");
        QVERIFY(StartButton(show.w)->isEnabled());
        QCOMPARE(Progress(show.w), "Quiz");
        QCOMPARE(show.world.Messages.size(), 1u);
    }

    // The region and its country suffix come with the show, not with the menu choice.
    void regionChosenDuringTheShow()
    {
        TShow show;
        const std::vector<TSlide> scotland = Slides("Scotland");
        const std::vector<TSlide> all = Slides("North-West Europe (II)");
        CHECKED(StartSlideshow(show.w, "mSettingsRegionSCO"));
        CHECKED(Tick(show.probe));

        MenuItem(show.w, "mSettingsRegionNWEUR2")->trigger();
        CHECKED(Tick(show.probe));
        QCOMPARE(Progress(show.w), Caption(2, scotland.size()));
        QCOMPARE(SlideText(show.w), scotland[1].Shown);
        QCOMPARE(Text(Control<QLabel>(show.w, "stQuiz")), "QUIZ: Castles in Scotland.");

        // Starting again mid-show begins at the first slide of the region now chosen.
        MenuItem(show.w, "mFileSlideshow")->trigger();
        QCOMPARE(Progress(show.w), "Slideshow");
        QVERIFY(Shown(show.w).isNull());
        QCOMPARE(SlideText(show.w), "");
        CHECKED(Tick(show.probe));
        QCOMPARE(Progress(show.w), Caption(1, all.size()));
        QCOMPARE(SlideText(show.w), all[0].Shown);
        QCOMPARE(SlideText(show.w), "SCO Castle 1 (Scotland)");
        QVERIFY(show.world.Messages.empty());
    }

    void brokenPhoto_data()
    {
        QTest::addColumn<QString>("region");
        QTest::addColumn<int>("slide");
        QTest::addColumn<bool>("missing");
        QTest::newRow("middle, missing") << "Scotland" << 3 << true;
        QTest::newRow("first, missing") << "Scotland" << 1 << true;
        QTest::newRow("accented name, missing") << "North-West Europe (II)" << 104 << true;
        QTest::newRow("middle, not a JPEG") << "Scotland" << 3 << false;
    }

    // A photo that cannot be shown leaves the previous one on display; name and progress move
    // on and so does the show.
    void brokenPhoto()
    {
        QFETCH(QString, region);
        QFETCH(int, slide);
        QFETCH(bool, missing);
        const std::vector<TSlide> slides = Slides(region);
        const TSlide& broken = slides[std::size_t(slide - 1)];
        const QString file = QStringLiteral("pics/") + QString::fromStdString(broken.Name + ".jpg");
        bool removed = true;
        TShow show([&](TTestWorld& world) {
            if (missing)
                removed = QFile::remove(file);
            else
                world.WriteFile(file.toStdString(), "no picture in here");
        });
        QVERIFY(removed);
        CHECKED(StartSlideshow(show.w,
            region == QLatin1String("Scotland") ? "mSettingsRegionSCO" : "mSettingsRegionNWEUR2"));
        for (int k = 1; k < slide; ++k)
            CHECKED(Tick(show.probe));
        const QImage before = Shown(show.w);
        QVERIFY(show.world.Messages.empty());

        CHECKED(Tick(show.probe));

        QCOMPARE(Progress(show.w), Caption(slide, slides.size()));
        QCOMPARE(SlideText(show.w), broken.Shown);
        QCOMPARE(Shown(show.w), before);
        QCOMPARE(Shown(show.w).isNull(), slide == 1);
        QVERIFY(show.probe.Timer().Enabled());
        std::vector<TMessage> fileErrors;
        for (const TMessage& m : show.world.Messages)
            if (m.Title == QLatin1String("File error"))
                fileErrors.push_back(m);
        if (missing) {
            QCOMPARE(fileErrors.size(), 1u);
            QCOMPARE(fileErrors[0].Kind, TMessageKind::Information);
            QCOMPARE(fileErrors[0].Text.toUtf8(),
                QByteArray("Photo not found for ") + QByteArray::fromStdString(broken.Name));
        } else {
            QVERIFY(fileErrors.empty());
        }

        if (std::size_t(slide) == slides.size())
            return;
        const std::size_t messages = show.world.Messages.size();
        CHECKED(Tick(show.probe));
        QCOMPARE(Progress(show.w), Caption(slide + 1, slides.size()));
        QCOMPARE(SlideText(show.w), slides[std::size_t(slide)].Shown);
        QVERIFY(ShowsColour(show.w, slides[std::size_t(slide)].Colour));
        QCOMPARE(show.world.Messages.size(), messages);
    }

    // The pace changes from the moment of the choice; the interval in force leaves the period
    // alone. Each check compares the remaining time just before and after one choice.
    void intervalChangedDuringTheShow()
    {
        TShow show;
        CHECKED(StartSlideshow(show.w, nullptr, "mSettingsSlideshow4"));
        QTest::qWait(300);

        int before = show.probe.Timer().RemainingTime();
        MenuItem(show.w, "mSettingsSlideshow4")->trigger();
        QVERIFY(show.probe.Timer().RemainingTime() <= before);
        QCOMPARE(show.probe.Timer().Interval(), 3000);

        QElapsedTimer clock;
        clock.start();
        MenuItem(show.w, "mSettingsSlideshow3")->trigger();
        QCOMPARE(show.probe.Timer().Interval(), 2000);
        QVERIFY(show.probe.Timer().Enabled());
        CHECKED(CheckFreshPeriod(show.probe.Timer(), 2000, clock));
        QTest::qWait(300);
        before = show.probe.Timer().RemainingTime();
        MenuItem(show.w, "mSettingsSlideshow3")->trigger();
        QVERIFY(show.probe.Timer().RemainingTime() <= before);

        PauseButton(show.w)->click();
        MenuItem(show.w, "mSettingsSlideshow1")->trigger();
        QCOMPARE(show.probe.Timer().Interval(), 1000);
        QVERIFY(!show.probe.Timer().Enabled());
        clock.restart();
        PauseButton(show.w)->click();
        QVERIFY(show.probe.Timer().Enabled());
        CHECKED(CheckFreshPeriod(show.probe.Timer(), 1000, clock));
        StartButton(show.w)->click();
    }

    void timerRules()
    {
        TTimer timer;
        int ticks = 0;
        timer.OnTimer = [&ticks] { ++ticks; };

        timer.SetInterval(60000);
        QVERIFY(!timer.Enabled());
        QCOMPARE(timer.Interval(), 60000);
        QCOMPARE(timer.RemainingTime(), -1);

        QElapsedTimer clock;
        clock.start();
        timer.SetEnabled(true);
        QVERIFY(timer.Enabled());
        CHECKED(CheckFreshPeriod(timer, 60000, clock));
        QTest::qWait(300);
        const int before = timer.RemainingTime();
        timer.SetEnabled(true);
        QVERIFY(timer.RemainingTime() <= before);
        timer.SetInterval(60000);
        QVERIFY(timer.RemainingTime() <= before);

        // A new interval starts a new period of that length.
        clock.restart();
        timer.SetInterval(50000);
        QCOMPARE(timer.Interval(), 50000);
        CHECKED(CheckFreshPeriod(timer, 50000, clock));

        timer.SetEnabled(false);
        timer.SetEnabled(false);
        QVERIFY(!timer.Enabled());
        QCOMPARE(timer.RemainingTime(), -1);
        timer.SetInterval(40000);
        QVERIFY(!timer.Enabled());
        QCOMPARE(timer.RemainingTime(), -1);
        clock.restart();
        timer.SetEnabled(true);
        CHECKED(CheckFreshPeriod(timer, 40000, clock));

        timer.SetEnabled(false);
        timer.SetInterval(5);
        timer.SetEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(ticks > 0, 10000);
    }

    // Two timers fall due together; whichever is handled first disables both, and the other
    // one's tick, already due, is not handled.
    void noTickAfterDisabling()
    {
        TTimer first, second;
        int ticks = 0;
        for (TTimer* timer : { &first, &second }) {
            timer->SetInterval(5);
            timer->OnTimer = [&] {
                ++ticks;
                first.SetEnabled(false);
                second.SetEnabled(false);
            };
            timer->SetEnabled(true);
        }
        QThread::msleep(50);
        QTest::qWait(200);
        QCOMPARE(ticks, 1);
        QVERIFY(!first.Enabled());
        QVERIFY(!second.Enabled());
    }

    // The real timer at one second: order and outcome only, never the pace.
    void realTimer()
    {
        TShow show;
        const std::vector<TSlide> slides = Slides("Scotland");
        TSlideRecorder recorder(show.w);
        const QStringList& shown = recorder.Shown;
        CHECKED(StartSlideshow(show.w, "mSettingsRegionSCO", "mSettingsSlideshow1"));

        QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 2, 20000);
        PauseButton(show.w)->click();
        QTest::qWait(2500);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(Progress(show.w), Caption(2, slides.size()));

        PauseButton(show.w)->click();
        QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 3, 20000);
        StartButton(show.w)->click();
        QTest::qWait(1500);

        QCOMPARE(shown, Names(slides, 3));
        QCOMPARE(Progress(show.w), Caption(3, slides.size()));
        QVERIFY(ShowsColour(show.w, slides[2].Colour));
        CheckStoppedByUser(show.world);
    }

    // A real Help box runs Qt's nested modal loop; the slideshow timer keeps ticking inside it.
    void showGoesOnBehindHelp()
    {
        TShow show;
        const std::vector<TSlide> slides = Slides("Scotland");
        CHECKED(StartSlideshow(show.w, "mSettingsRegionSCO", "mSettingsSlideshow1"));
        SetMessageSink({});

        TSlideRecorder recorder(show.w);
        bool seen = false;
        int atOpen = -1;
        int atClose = -1;
        QString title;
        QElapsedTimer clock;
        clock.start();
        TBoxWatcher watcher([&](QMessageBox& box) {
            if (!seen) {
                seen = true;
                atOpen = SlideNumber(show.w);
                title = box.windowTitle();
            }
            if (SlideNumber(show.w) >= atOpen + 2 || clock.elapsed() > 30000) {
                atClose = SlideNumber(show.w);
                box.button(QMessageBox::Ok)->click();
            }
        });

        MenuItem(show.w, "mHelpHelp")->trigger();

        watcher.Stop();
        RecordMessagesInto(show.world);
        QVERIFY(seen);
        QCOMPARE(title, QStringLiteral("\"Vantrelle Help\""));
        QVERIFY2(atClose >= atOpen + 2, "no slide came while the Help box was open");
        QCOMPARE(recorder.Shown, Names(slides, std::size_t(atClose)));
        QCOMPARE(Progress(show.w), Caption(atClose, slides.size()));
        QVERIFY(ShowsColour(show.w, slides[std::size_t(atClose - 1)].Colour));
        QVERIFY(show.probe.Timer().Enabled());
        QCOMPARE(Text(PauseButton(show.w)), "Pause");

        QTRY_VERIFY_WITH_TIMEOUT(SlideNumber(show.w) > atClose, 20000);
        StartButton(show.w)->click();
        CheckStoppedByUser(show.world);
    }

    // A missing photo puts up a real box from inside the tick; once it is closed the tick ends
    // and the next one shows the next slide.
    void showGoesOnAfterRealFileError()
    {
        const std::vector<TSlide> slides = Slides("Scotland");
        bool removed = false;
        TShow show([&](TTestWorld&) {
            removed = QFile::remove(QString::fromStdString("pics/" + slides[1].Name + ".jpg"));
        });
        QVERIFY(removed);
        TSlideRecorder recorder(show.w);
        CHECKED(StartSlideshow(show.w, "mSettingsRegionSCO", "mSettingsSlideshow1"));
        SetMessageSink({});

        QString title, text;
        TBoxWatcher watcher([&](QMessageBox& box) {
            title = box.windowTitle();
            text = box.text();
            box.button(QMessageBox::Ok)->click();
        });
        QTRY_VERIFY_WITH_TIMEOUT(!title.isEmpty(), 20000);
        QCOMPARE(title, QStringLiteral("File error"));
        QCOMPARE(text, QStringLiteral("Photo not found for SCO Castle 2"));
        QTRY_VERIFY_WITH_TIMEOUT(SlideNumber(show.w) >= 3, 20000);
        watcher.Stop();
        RecordMessagesInto(show.world);
        StartButton(show.w)->click();

        QCOMPARE(recorder.Shown, Names(slides, std::size_t(SlideNumber(show.w))));
        QVERIFY(ShowsColour(show.w, slides[std::size_t(SlideNumber(show.w) - 1)].Colour));
        CheckStoppedByUser(show.world);
    }
};

VANTRELLE_WINDOW_TEST(SlideshowTest);

#include "test_slideshow.moc"
