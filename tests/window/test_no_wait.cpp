// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "decode_gate.h"
#include "platform/photo_path.h"
#include "platform/random.h"
#include "quiz/castle_draw.h"
#include "window_fixture.h"
#include "window_test.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <optional>

namespace {

// Checks that the window stays responsive while a photo it needs is still being decoded: a press
// or tick returns at once, other input changes nothing, and the end of the decode finishes what
// was asked for. A TDecodeGate holds the decode, and the tests wait until Holding() names the
// expected photo before they act, so that the press surely meets an unfinished decode. StartSeeded
// makes the draw repeatable, which lets runs with and without decoding ahead be compared.
// Everything is read before and after TryEverything to show that the input was ignored.
QPushButton* Start(const TfVantrelle& window)
{
    return Control<QPushButton>(window, "btStart");
}

// The photo path of the castle the next question will draw.
std::string NextQuestionPhoto(TfVantrelle& window, bool start)
{
    // The flag is true for the first question of a quiz, asked by Start, and false for a later
    // one, asked by Question.
    return TfVantrelleProbe(window).NextQuestionPhoto(start);
}

// Shown, seeded, New quiz of Scotland with five proposals for one player.
void StartSeeded(TfVantrelle& window, unsigned seed)
{
    window.show();
    window.activateWindow();
    // Key events and focus need the active window, so wait for it before going on.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    CHECKED(Configure(window, "mSettingsRegionSCO", 5, true, 1));
    // The seed is set after the settings and just before New quiz, so that the draw starts from it
    // whatever Configure may have used up.
    RandomSource().seed(seed);
    CHECKED(Trigger(window, QStringLiteral("mFileNew")));
    QApplication::processEvents();
}

// What a player sees of a question once it is shown.
std::string Question(const TfVantrelle& window, const TTestWorld& world)
{
    // Joins heading, castle and proposals into one string such as "Castle 1/35 X: [A] [B]", so two
    // quizzes can be compared question by question with plain equality.
    std::string seen = Heading(window) + " " + world.ShownCastle(window) + ":";
    for (const std::string& proposal : Proposals(window))
        seen += " [" + proposal + "]";
    return seen;
}

// Everything a player may do to the window, but Exit; none of it may change what is shown.
void TryEverything(TfVantrelle& window)
{
    QTest::mouseClick(AnswerButton(window, 2), Qt::LeftButton);
    QTest::mouseClick(Start(window), Qt::LeftButton);
    // The button gets both a mouse event and a direct click(), because the two reach it by
    // different ways; Pause is treated alike.
    Start(window)->click();
    QTest::mouseClick(Control<QPushButton>(window, "btPause"), Qt::LeftButton);
    Control<QPushButton>(window, "btPause")->click();
    QTest::keyClick(&window, Qt::Key_Return);
    QTest::keyClick(&window, Qt::Key_3);
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_F1);
    // The key is sent straight to the name box, so it arrives there wherever the focus is.
    QTest::keyClick(Control<QLineEdit>(window, "edName1"), Qt::Key_X);
    // trigger() runs the actions without opening a menu, so the input reaches the window even if
    // the menus could not be used.
    for (const char* item : { "mFileNew", "mSettingsAnswers10", "mHelpAbout", "mFileSlideshow" })
        MenuItem(window, item)->trigger();
    TfVantrelleProbe(window).TickNow();
    // Lets effects that were only queued take place before the caller compares the state.
    QApplication::processEvents();
}

// What TryEverything could change.
std::string Everything(const TfVantrelle& window)
{
    // Of the photo only its presence is noted, not which one it is. Before the first question,
    // with nothing chosen, the string ends in "no photo|5oooooo"; the 5 means just that the item
    // for ten answers is not checked.
    std::string seen = Heading(window) + "|" + Text(Start(window)) + "|"
        + Text(Control<QPushButton>(window, "btPause")) + "|"
        + Text(Control<QLineEdit>(window, "edName1")) + "|"
        + Text(Control<QLineEdit>(window, "edSlide")) + "|"
        + (Control<QLabel>(window, "imCastle")->pixmap().isNull() ? "no photo" : "photo") + "|"
        + (MenuItem(window, "mSettingsAnswers10")->isChecked() ? "10" : "5");
    for (int i = 0; i < 6; ++i)
        seen += AnswerButton(window, i)->isChecked() ? "x" : "o";
    return seen;
}

// Each test declares the gate before the window. Locals are destroyed in reverse order, so the
// window, which was given the gate's events, goes first.
class NoWaitTest : public QObject
{
    Q_OBJECT

private slots:
    // A press on Start or Question whose photo is still being decoded returns at once and shows
    // nothing; every other input meanwhile is ignored; the decode's end completes the question.
    void questionWaitsForItsPhoto_data()
    {
        QTest::addColumn<bool>("first");
        QTest::newRow("Start") << true;
        QTest::newRow("Question") << false;
    }

    void questionWaitsForItsPhoto()
    {
        QFETCH(bool, first);
        TTestWorld world;
        world.WriteFullWorld();
        TDecodeGate gate;
        auto window = world.OpenLiveWindow({ true, gate.Events() });
        CHECKED(StartSeeded(*window, 11));
        // To reach the second question, the first one is let through and answered. The caption
        // Question then shows that the next press will ask again.
        if (!first) {
            QTRY_COMPARE(gate.Holding(), NextQuestionPhoto(*window, true));
            gate.Release();
            QTest::mouseClick(Start(*window), Qt::LeftButton);
            QTRY_COMPARE(Text(Start(*window)), "Answer");
            QTest::mouseClick(Start(*window), Qt::LeftButton);
            QCOMPARE(Text(Start(*window)), "Question");
        }
        // Noted before the press and compared with the castle shown at the end: the ignored input
        // must not have moved the draw on.
        const std::string photo = NextQuestionPhoto(*window, first);
        QTRY_COMPARE(gate.Holding(), photo);
        // Read before the press, so the comparison covers the press itself as well as all of
        // TryEverything.
        const std::string before = Everything(*window);
        const std::string caption = Text(Start(*window));

        QTest::mouseClick(Start(*window), Qt::LeftButton);
        QCOMPARE(Text(Start(*window)), caption);
        TryEverything(*window);
        QCOMPARE(QString::fromStdString(Everything(*window)), QString::fromStdString(before));
        QVERIFY(world.Messages.empty());

        gate.Release();
        QTRY_COMPARE(Text(Start(*window)), "Answer");
        QCOMPARE(PhotoPath(world.ShownCastle(*window)), photo);
        // The count rises by one for the waiting press, although TryEverything pressed the same
        // button again meanwhile.
        QCOMPARE(Heading(*window), first ? "Castle 1/35" : "Castle 2/35");
        QCOMPARE(Proposals(*window).size(), std::size_t(6));
        QVERIFY(world.Messages.empty());
        QCOMPARE(gate.Overdue(), 0);
    }

    // Every question of a quiz found waiting for its photo: the castles and proposals are those
    // of the same quiz with nothing decoded ahead.
    void waitedQuizAsksAsWithoutDecodeAhead()
    {
        std::vector<std::string> plain;
        std::vector<std::string> waited;
        // The same seed is played twice, first with decoding ahead switched off, then with it on
        // and each photo held until after the press.
        for (const bool ahead : { false, true }) {
            TTestWorld world;
            world.WriteFullWorld();
            TDecodeGate gate;
            auto window = world.OpenLiveWindow({ ahead, gate.Events() });
            CHECKED(StartSeeded(*window, 5));
            std::vector<std::string>& quiz = ahead ? waited : plain;
            bool first = true;
            // Each pass asks and answers one question. After a verdict the caption Question means
            // that another one follows; a different caption ends the loop.
            do {
                if (ahead) {
                    QTRY_COMPARE(gate.Holding(), NextQuestionPhoto(*window, first));
                    const std::string caption = Text(Start(*window));
                    QTest::mouseClick(Start(*window), Qt::LeftButton);
                    // An unchanged caption proves that the question really had to wait, which is
                    // the case this run is about.
                    QCOMPARE(Text(Start(*window)), caption);
                    gate.Release();
                } else {
                    QTest::mouseClick(Start(*window), Qt::LeftButton);
                }
                QTRY_COMPARE(Text(Start(*window)), "Answer");
                quiz.push_back(Question(*window, world));
                // No proposal was chosen, so both runs answer alike, and the verdict is added to
                // the question's string.
                QTest::mouseClick(Start(*window), Qt::LeftButton);
                quiz.back() += " " + Text(Control<QLineEdit>(*window, "edAnswer"));
                first = false;
            } while (Text(Start(*window)) == "Question");
            QCOMPARE(world.Messages.size(), std::size_t(1));
            QCOMPARE(world.Messages[0].Title, QStringLiteral("Quiz end"));
            QCOMPARE(gate.Overdue(), 0);
        }
        // Checked first, because two lists that both ended early could still be equal.
        QCOMPARE(waited.size(), std::size_t(35));
        QCOMPARE(waited, plain);
    }

    // A tick whose slide is still being decoded shows nothing; ticks, Pause and Stop meanwhile are
    // ignored; the decode's end shows that slide, and the next tick the one after it.
    void slideWaitsForItsPhoto()
    {
        TTestWorld world;
        world.WriteFullWorld();
        TDecodeGate gate;
        auto window = world.OpenLiveWindow({ true, gate.Events() });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        CHECKED(StartSlideshow(*window, "mSettingsRegionSCO"));
        const std::vector<std::string> names = FullWorldNames("mSettingsRegionSCO");
        // Starting the slideshow already has the first slide's photo decoded, before a tick asks
        // for it.
        QTRY_COMPARE(gate.Holding(), PhotoPath(names[0]));
        const TfVantrelleProbe probe(*window);
        // This tick asks for the slide whose decode is held, so the heading must stay as it was.
        probe.TickNow();
        QCOMPARE(Heading(*window), "Slideshow");
        const std::string before = Everything(*window);
        TryEverything(*window);
        QCOMPARE(QString::fromStdString(Everything(*window)), QString::fromStdString(before));
        QVERIFY(world.Messages.empty());
        // Waiting leaves the slideshow running: neither the held decode nor the presses on Pause
        // and Stop may switch the timer off.
        QVERIFY(probe.Timer().Enabled());

        gate.Release();
        // The test sends no new tick here; the end of the decode shows the slide. The extra tick
        // from TryEverything is not saved up, so the count stands at 1 and not 2.
        QTRY_COMPARE(Heading(*window), "Castle 1/35");
        QCOMPARE(Text(Control<QLineEdit>(*window, "edSlide")), names[0]);
        QCOMPARE(world.ShownCastle(*window), names[0]);
        // Once the first slide is shown, the decode of the second begins ahead in the same way.
        QTRY_COMPARE(gate.Holding(), PhotoPath(names[1]));
        gate.Release();
        probe.Tick();
        QCOMPARE(Heading(*window), "Castle 2/35");
        QCOMPARE(world.ShownCastle(*window), names[1]);
        QVERIFY(world.Messages.empty());
        QCOMPARE(gate.Overdue(), 0);
    }

    // Exit and the close box end the window whatever it is doing, and stop the decode held in
    // flight through its stop flag, before the window is even destroyed.
    void exitStopsTheDecode_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("exit");
        // Three states and three exits make nine rows, for instance "slide waiting, Ctrl+Q".
        for (const char* state : { "idle", "question waiting", "slide waiting" })
            for (const char* exit : { "File > Exit", "Ctrl+Q", "close box" })
                QTest::addRow("%s, %s", state, exit) << state << exit;
    }

    void exitStopsTheDecode()
    {
        QFETCH(QString, state);
        QFETCH(QString, exit);
        TTestWorld world;
        world.WriteFullWorld();
        TDecodeGate gate;
        auto window = world.OpenLiveWindow({ true, gate.Events() });
        CHECKED(StartSeeded(*window, 3));
        if (state == QLatin1String("slide waiting")) {
            CHECKED(StartSlideshow(*window));
            QTRY_COMPARE(gate.Holding(), PhotoPath(FullWorldNames("mSettingsRegionSCO")[0]));
            TfVantrelleProbe(*window).TickNow();
        } else {
            // In the idle state too a decode is held, the one made ahead for the first question;
            // the two states differ only in the press.
            QTRY_COMPARE(gate.Holding(), NextQuestionPhoto(*window, true));
            if (state == QLatin1String("question waiting"))
                QTest::mouseClick(Start(*window), Qt::LeftButton);
        }
        // Confirms that nothing has been shown yet, so the exit really meets a photo still being
        // decoded.
        QCOMPARE(Heading(*window), state == QLatin1String("slide waiting") ? "Slideshow" : "Quiz");
        // Read just before the exit, since starting the slideshow may already have stopped a
        // decode. If the count is 1 here, the exit must bring it to 2.
        const int stopped = gate.Stopped();

        if (exit == QLatin1String("File > Exit")) {
            auto* menu = window->findChild<QMenu*>(QStringLiteral("mFile"));
            QVERIFY(menu);
            // The menu is opened for real and must be visible before the click, which aims at the
            // place where the item is drawn.
            window->menuBar()->setActiveAction(menu->menuAction());
            QTRY_VERIFY(menu->isVisible());
            QAction* item = MenuItem(*window, "mFileExit");
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        } else if (exit == QLatin1String("Ctrl+Q")) {
            QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
        } else {
            QVERIFY(window->close());
        }
        QTRY_VERIFY(!window->isVisible());
        // Compared while the window object still exists, so the stop must come from the exit and
        // not from the destructor.
        QTRY_COMPARE(gate.Stopped(), stopped + 1);
        window.reset();
        QCOMPARE(gate.Overdue(), 0);
        QVERIFY(world.Messages.empty());
    }

    // A photo that cannot be decoded, found waiting: the same report, and the same state after
    // it, as a load at the press.
    void failedDecodeWaitedIsReportedAsAtThePress()
    {
        std::vector<std::string> seen;
        for (const bool ahead : { false, true }) {
            TTestWorld world;
            world.WriteFullWorld();
            TDecodeGate gate;
            auto window = world.OpenLiveWindow({ ahead, gate.Events() });
            CHECKED(StartSeeded(*window, 8));
            // The photo is known only after the seeded quiz has begun, so the file is spoilt here
            // and not while the world is written.
            const std::string photo = NextQuestionPhoto(*window, true);
            world.WriteFile(photo, "not a photo");
            if (ahead) {
                QTRY_COMPARE(gate.Holding(), photo);
                QTest::mouseClick(Start(*window), Qt::LeftButton);
                // As long as the decode is held there is nothing to report; the message may come
                // only after the release.
                QVERIFY(world.Messages.empty());
                gate.Release();
            } else {
                QTest::mouseClick(Start(*window), Qt::LeftButton);
            }
            QTRY_COMPARE(world.Messages.size(), std::size_t(1));
            QCOMPARE(world.Messages[0].Kind, TMessageKind::ErrorReport);
            QVERIFY2(world.Messages[0].Text.contains(QStringLiteral("Not a JPEG file")),
                qPrintable(world.Messages[0].Text));
            // The message and the state after it are kept together. The seed is the same in both
            // runs, so they meet the same castle and the strings can match exactly.
            seen.push_back(world.Messages[0].Text.toStdString() + "|" + Everything(*window));
        }
        // Element 0 is the run without decoding ahead, element 1 the one that waited.
        QCOMPARE(seen[1], seen[0]);
    }
};

} // namespace

VANTRELLE_WINDOW_TEST(NoWaitTest);
#include "test_no_wait.moc"
