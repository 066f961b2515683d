// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/results_window.h"
#include "results_play.h"
#include "window_fixture.h"
#include "window_test.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImageReader>
#include <QMenu>
#include <QPointer>

// Checks that the photo on show can be opened whole in a window of its own and closed again
// without disturbing the quiz or the slideshow. The main test is driven by a table whose rows
// carry functions, hence this registration: one function brings the window to a state, another
// tells the title to expect. StateOf takes a snapshot before the view opens, and it must still
// match while the view is open and after it has gone. The remaining tests cover the menu item's
// place and enabling, a photo smaller than the screen and a file that can't be read. Each test
// gets a fresh world from init and opens its own window on it.
Q_DECLARE_METATYPE(std::function<void(TfVantrelle&)>)

namespace {

// What the whole photo must leave as it was: every control a user reads (the counts in the
// heading and the scores, the turn, the proposals, the verdict told on Start), and the timer.
struct TState
{
    bool TimerOn;
    QStringList Texts;
    std::vector<std::string> Proposals;
    // Index of the checked answer button, 0 to 5, or -1 when none is checked.
    int Checked;
    int ListIndex;
    // Read from the colour of the first player's name box, which is how the window shows whose
    // turn it is.
    bool Player1Turn;
    // The pixmap's cache key, not its pixels: setting a new pixmap counts as a change even if it
    // looks the same.
    qint64 Photo;

    bool operator==(const TState&) const = default;
};

TState StateOf(TfVantrelle& w)
{
    const TfVantrelleProbe probe(w);
    // The values follow the order of the fields: Texts starts empty and Checked at -1, and both
    // are filled in below.
    TState s { probe.Timer().Enabled(), {}, Proposals(w), -1,
        Control<QComboBox>(w, "cobAnswers")->currentIndex(),
        IsAqua(Control<QLineEdit>(w, "edName1")),
        Control<QLabel>(w, "imCastle")->pixmap().cacheKey() };
    for (const char* name : { "edAnswer", "edAnswer2", "edScore1", "edScore2", "edSlide" })
        s.Texts << Control<QLineEdit>(w, name)->text();
    s.Texts << Control<QPushButton>(w, "btStart")->text()
            << Control<QPushButton>(w, "btStart")->accessibleDescription()
            << Control<QPushButton>(w, "btPause")->text() << Control<QLabel>(w, "stSlide")->text();
    for (int i = 0; i < 6; ++i)
        if (AnswerButton(w, i)->isChecked())
            s.Checked = i;
    return s;
}

enum class TClose { Escape, F11, Click };

void Close(QDialog* view, TClose how)
{
    // A failed check here returns from this helper only, so the caller has to look for the failure
    // itself.
    QVERIFY(QTest::qWaitForWindowActive(view));
    switch (how) {
    case TClose::Escape:
        QTest::keyClick(view, Qt::Key_Escape);
        break;
    case TClose::F11:
        QTest::keyClick(view, Qt::Key_F11);
        break;
    case TClose::Click:
        QTest::mouseClick(view->findChild<QLabel*>(), Qt::LeftButton);
        break;
    }
}

// The castle of the last question judged, as File > Results lists it (every castle has the
// same photo here).
std::string JudgedName(TfVantrelle& w)
{
    MenuItem(w, "mFileResults")->trigger();
    // Earlier results windows may still be children of the main window, so the visible one is
    // picked.
    for (TResultsWindow* results : w.findChildren<TResultsWindow*>())
        if (results->isVisible()) {
            const int rows = Rows(results)->model()->rowCount();
            // Rows are in the order judged, so the last is the latest question: with 3 rows, row
            // 2. The name is copied before the window closes.
            const QString name = Cell(results, rows - 1, TResultsWindow::cCastle);
            CloseResults(results);
            // The keys go to the main window again, as after any other window closed.
            w.activateWindow();
            (void)QTest::qWaitForWindowActive(&w);
            return name.toStdString();
        }
    // Without a visible results window the name is empty, and the caller would then expect the
    // title "Photo".
    return {};
}

// The castle of the slide shown, without the country that North-West Europe shows after it.
std::string SlideName(TfVantrelle& w)
{
    const std::string slide = Text(Control<QLineEdit>(w, "edSlide"));
    // Cuts at the last " (", so "Name (Country)" gives "Name"; with no bracket rfind gives npos
    // and the whole text is kept.
    return slide.substr(0, slide.rfind(" ("));
}

void Ask(TfVantrelle& w)
{
    Control<QPushButton>(w, "btStart")->click();
}

void AskAndChoose(TfVantrelle& w)
{
    Ask(w);
    AnswerButton(w, 0)->click();
}

void AskAndJudge(TfVantrelle& w)
{
    AskAndChoose(w);
    // Start does two jobs in turn: one click asks a question, the next judges it, with or without
    // an answer chosen.
    Control<QPushButton>(w, "btStart")->click();
}

} // namespace

// File > Whole photo, a click on the photo or F11: the photo imCastle shows, whole, in a modal
// window of its own, which changes nothing of the quiz or the slideshow.
class WholePhotoTest : public QObject
{
    Q_OBJECT

    // One world for each test; a second one at a time would take the first one's messages.
    std::unique_ptr<TTestWorld> world;

private slots:
    void init()
    {
        world = std::make_unique<TTestWorld>();
        // Larger than the 800x800 screen both ways, so the whole photo has to be scaled down
        // unless a test writes another size.
        CHECKED(WriteOnePhotoForAll(*world, 1000, 900));
    }
    // The world must go here, not at the next init: make_unique builds the new one before the
    // assignment frees the old, so two would exist at once.
    void cleanup() { world.reset(); }

    void itemStandsAfterSlideshowWithF11()
    {
        const auto w = world->OpenWindow();
        QStringList order;
        for (QAction* a : w->findChild<QMenu*>(QStringLiteral("mFile"))->actions())
            if (!a->isSeparator())
                order << a->objectName();
        const auto at = order.indexOf(QStringLiteral("mFileWhole"));
        QCOMPARE(at, order.indexOf(QStringLiteral("mFileSlideshow")) + 1);
        QVERIFY(at < order.indexOf(QStringLiteral("mFileResults")));
        QCOMPARE(order.last(), QStringLiteral("mFileExit"));
        QCOMPARE(MenuItem(*w, "mFileWhole")->text(), QStringLiteral("Whole photo"));
        QCOMPARE(MenuItem(*w, "mFileWhole")->shortcut(), QKeySequence(Qt::Key_F11));
    }

    void disabledWithNoPhoto()
    {
        const auto w = world->OpenWindow();
        w->show();
        QAction* item = MenuItem(*w, "mFileWhole");
        QVERIFY(!item->isEnabled());
        // The click and F11 don't go through the disabled item's trigger, so each is tried by
        // itself and must open nothing.
        OpenWhole(*w, TOpenWhole::PhotoClick);
        OpenWhole(*w, TOpenWhole::F11);
        QVERIFY(WholePhotoView(*w) == nullptr);
        Ask(*w);
        QVERIFY(item->isEnabled());
        // A new quiz takes the photo away until its first question, so the item has to go off
        // again.
        MenuItem(*w, "mFileNew")->trigger();
        QVERIFY(!item->isEnabled());
        OpenWhole(*w, TOpenWhole::PhotoClick);
        QVERIFY(WholePhotoView(*w) == nullptr);
    }

    void disabledWithoutCastleList()
    {
        // Removed before the window opens, so that the window starts without the list.
        QFile::remove(QStringLiteral("castles.txt"));
        const auto w = world->OpenWindow();
        QVERIFY(!MenuItem(*w, "mFileWhole")->isEnabled());
    }

    void openedAndClosedInEveryState_data()
    {
        QTest::addColumn<std::function<void(TfVantrelle&)>>("prepare");
        QTest::addColumn<std::function<std::string(TfVantrelle&)>>("named");
        QTest::addColumn<TOpenWhole>("open");
        QTest::addColumn<TClose>("close");
        using TPrepare = std::function<void(TfVantrelle&)>;
        using TNamed = std::function<std::string(TfVantrelle&)>;
        // Before a question is judged the title must stay neutral, as the castle's name would give
        // the answer away.
        const TNamed unnamed = [](TfVantrelle&) { return std::string(); };
        const TNamed asked = JudgedName;
        const TNamed slide = SlideName;
        const TNamed practised = JudgedName;
        // A cell must have exactly the type of its column, so functions and lambdas are wrapped in
        // TPrepare or TNamed first.
        QTest::newRow("question asked")
            << TPrepare(Ask) << unnamed << TOpenWhole::MenuItem << TClose::Escape;
        QTest::newRow("answer chosen, not judged")
            << TPrepare(AskAndChoose) << unnamed << TOpenWhole::PhotoClick << TClose::Click;
        QTest::newRow("answer judged")
            << TPrepare(AskAndJudge) << asked << TOpenWhole::F11 << TClose::F11;
        // The castle judged before is already in the results, but the title must not name it for
        // the new question.
        QTest::newRow("next question asked") << TPrepare([](TfVantrelle& w) {
            AskAndJudge(w);
            Ask(w);
        }) << unnamed << TOpenWhole::MenuItem << TClose::Click;
        QTest::newRow("two players, second player's question") << TPrepare([](TfVantrelle& w) {
            MenuItem(w, "mSettingsPlayers2")->trigger();
            AskAndJudge(w);
            AskAndChoose(w);
        }) << unnamed << TOpenWhole::PhotoClick << TClose::Escape;
        QTest::newRow("list of proposals, judged") << TPrepare([](TfVantrelle& w) {
            MenuItem(w, "mSettingsAnswers10")->trigger();
            MenuItem(w, "mFileNew")->trigger();
            Ask(w);
            // With ten proposals the answer is chosen in the list, not with the buttons, so this
            // row covers ListIndex.
            Control<QComboBox>(w, "cobAnswers")->setCurrentIndex(2);
            Control<QPushButton>(w, "btStart")->click();
        }) << asked << TOpenWhole::MenuItem << TClose::Escape;
        QTest::newRow("quiz ended") << TPrepare([](TfVantrelle& w) {
            // The 50 castles of North-West Europe (I), the region at start.
            for (int i = 0; i < 50; ++i)
                AskAndJudge(w);
            // Confirms that the 50 questions were all there were, so the view is opened on a
            // finished quiz.
            QVERIFY(!Control<QPushButton>(w, "btStart")->isEnabled());
        }) << asked << TOpenWhole::MenuItem
                                    << TClose::Escape;
        QTest::newRow("practice question judged") << TPrepare([](TfVantrelle& w) {
            // Every question judged with nothing chosen: the practice round asks them all again.
            const auto* start = Control<QPushButton>(w, "btStart");
            // 1000 is only a ceiling against an endless loop; 50 questions at two clicks each need
            // 100.
            for (int i = 0; i < 1000 && start->isEnabled(); ++i)
                Control<QPushButton>(w, "btStart")->click();
            MenuItem(w, "mFileResults")->trigger();
            auto* results = w.findChild<TResultsWindow*>();
            QVERIFY(results != nullptr);
            results->findChild<QPushButton*>(QStringLiteral("btPractise"))->click();
            AskAndJudge(w);
        }) << practised << TOpenWhole::MenuItem << TClose::Escape;
        QTest::newRow("slideshow running")
            << TPrepare([](TfVantrelle& w) { ShowFirstSlide(w, false); }) << slide
            << TOpenWhole::MenuItem << TClose::Escape;
        QTest::newRow("slideshow paused")
            << TPrepare([](TfVantrelle& w) { ShowFirstSlide(w, true); }) << slide
            << TOpenWhole::PhotoClick << TClose::Click;
        QTest::newRow("slideshow stopped") << TPrepare([](TfVantrelle& w) {
            ShowFirstSlide(w, false);
            // The tick is made through the probe, so the test needn't wait for the slideshow's
            // interval.
            TfVantrelleProbe(w).Tick();
            Control<QPushButton>(w, "btStart")->click();
        }) << slide << TOpenWhole::F11 << TClose::F11;
    }

    void openedAndClosedInEveryState()
    {
        QFETCH(std::function<void(TfVantrelle&)>, prepare);
        QFETCH(std::function<std::string(TfVantrelle&)>, named);
        QFETCH(TOpenWhole, open);
        QFETCH(TClose, close);
        const auto w = world->OpenWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        CHECKED(prepare(*w));
        // Messages raised while the state was prepared don't count; the last check covers opening
        // and closing only.
        world->Messages.clear();
        // Taken before the name is looked up, so a results window opened for that must leave no
        // trace either.
        const TState before = StateOf(*w);
        const std::string name = named(*w);

        CHECKED(OpenWhole(*w, open));
        // Becomes null when the dialog is deleted, so the wait after Close proves that the view is
        // destroyed, not just hidden.
        QPointer<QDialog> view = WholePhotoView(*w);
        QVERIFY2(view != nullptr, "no whole photo opened");
        QVERIFY(view->isVisible());
        QCOMPARE(view->windowModality(), Qt::ApplicationModal);
        QCOMPARE(view->windowTitle(),
            name.empty() ? QStringLiteral("Photo") : QString::fromStdString(name));
        const QPixmap shown = view->findChild<QLabel*>()->pixmap();
        // The width decides: 720/1000 is 0.72 and 720/900 is 0.8, so the smaller factor applies
        // and 900 x 0.72 gives 648.
        QCOMPARE(shown.size(), QSize(720, 648)); // 1000x900 into 90% of the 800x800 screen
        QVERIFY(StateOf(*w) == before);

        CHECKED(Close(view, close));
        QTRY_VERIFY(view.isNull());
        QVERIFY(StateOf(*w) == before);
        QVERIFY(world->Messages.empty());
    }

    void smallPhotoAtItsOwnSize()
    {
        // Replaces the photos from init. 640x480 lies within 720x720, so the view must show it
        // unscaled.
        CHECKED(WriteOnePhotoForAll(*world, 640, 480));
        const auto w = world->OpenWindow();
        w->show();
        Ask(*w);
        MenuItem(*w, "mFileWhole")->trigger();
        QDialog* view = WholePhotoView(*w);
        QVERIFY(view != nullptr);
        QImageReader reader(QString::fromStdString(world->Path() + "/pics/One.jpg"), "jpeg");
        // Both sides are brought to one pixel format, so that only the picture is compared and not
        // how it is stored.
        const QImage expected = reader.read().convertToFormat(QImage::Format_RGB32);
        // Decoded on another thread: the view fills in when it is there.
        QTRY_COMPARE(
            view->findChild<QLabel*>()->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
            expected);
        view->close();
    }

    void photoThatCannotBeReadIsReported()
    {
        const auto w = world->OpenWindow();
        w->show();
        // The question is judged because only then can JudgedName tell which file is on show.
        AskAndJudge(*w);
        const std::string name = JudgedName(*w);
        QVERIFY(!name.empty());
        // Overwritten after the main window has shown the photo, so only opening it whole meets
        // the bad file.
        world->WriteFile("pics/" + name + ".jpg", "not a photo");
        world->Messages.clear();
        MenuItem(*w, "mFileWhole")->trigger();
        QVERIFY(WholePhotoView(*w) == nullptr);
        // Exactly one report; the check also guards the access to Messages[0] below.
        QCOMPARE(world->Messages.size(), std::size_t(1));
        QCOMPARE(world->Messages[0].Kind, TMessageKind::ErrorReport);
        QVERIFY(world->Messages[0].Text.contains(QString::fromStdString(name)));
    }
};

VANTRELLE_WINDOW_TEST(WholePhotoTest);

#include "test_whole_photo.moc"
