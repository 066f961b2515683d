// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/colours.h"
#include "window_fixture.h"
#include "window_test.h"

#include <QAction>
#include <QStringList>
#include <map>

namespace {
// Gathers the object names of the checked actions found at any depth under the window. handlers()
// compares the result with a whole list, so an extra item that is checked by default fails its
// rows just as a missing mark does.
QStringList CheckedItems(const TfVantrelle& window)
{
    QStringList checked;
    for (const QAction* action : window.findChildren<QAction*>())
        if (action->isChecked())
            checked << action->objectName();
    // findChildren follows the object tree, whose order has no bearing on the test. marks() in
    // handlers_data sorts the expected names the same way, and the two lists are equal only if
    // both are sorted.
    checked.sort();
    return checked;
}

// The quiz waits for the answer to its first question.
void AskFirstQuestion(const TfVantrelle& window)
{
    // One button drives the whole quiz, and its caption tells what the next click does: "Start"
    // asks, "Answer" judges, "Question" asks the next one. The caption is compared before the
    // click because a click on "Answer" would judge a question instead of asking one. A failed
    // QCOMPARE returns from this helper only, not from the test that called it.
    auto* start = Control<QPushButton>(window, "btStart");
    QCOMPARE(Text(start), "Start");
    start->click();
    QCOMPARE(Text(start), "Answer");
}

// One question asked and judged: the score boxes and verdict hold text.
void PlayOneQuestion(const TfVantrelle& window)
{
    CHECKED(AskFirstQuestion(window));
    // No proposal is chosen before this click, so the question is judged as unanswered. It still
    // gives a score, "0 %" in the tests below, which is enough to fill the boxes that a new quiz
    // must clear.
    Control<QPushButton>(window, "btStart")->click();
    QCOMPARE(Text(Control<QPushButton>(window, "btStart")), "Question");
    // Only the first player's box is checked: with two players the first question belongs to
    // player 1, and the second score stays empty until player 2 has been judged.
    QVERIFY(!Control<QLineEdit>(window, "edScore1")->text().isEmpty());
    QVERIFY(!Control<QLineEdit>(window, "edAnswer")->text().isEmpty());
}

// The window as New quiz leaves it, for a quiz on the given heading.
void VerifyFreshQuiz(const TfVantrelle& window, const std::string& heading)
{
    // Checks only what holds for one player and for two. Which boxes are enabled, which name is
    // coloured and which answer buttons show depend on the options, so the callers check those
    // themselves.
    QCOMPARE(Text(Control<QLabel>(window, "stQuiz")), heading);
    auto* start = Control<QPushButton>(window, "btStart");
    QCOMPARE(Text(start), "Start");
    QVERIFY(start->isEnabled());
    // A child of a window that is not shown can be invisible without being hidden. isHidden tells
    // the two apart, where isVisible would be false for both.
    QVERIFY(Control<QPushButton>(window, "btPause")->isHidden());
    for (const char* name : { "edScore1", "edScore2", "edAnswer", "edAnswer2", "edSlide" })
        QVERIFY2(Control<QLineEdit>(window, name)->text().isEmpty(), name);
    QCOMPARE(Text(Control<QLabel>(window, "stSlide")), "Quiz");
    QVERIFY(Control<QLabel>(window, "imCastle")->pixmap().isNull());
}
}

class OptionsTest : public QObject
{
    Q_OBJECT

private slots:
    // A row holds the items to trigger, in order, then the state expected after them: the full set
    // of check marks, players, region, names per question, "No correct answer" and the slideshow
    // interval in milliseconds. Groups a row leaves alone are expected at their defaults: 1
    // player, North-West Europe (I), 5 names, "No correct answer" on, 1500 ms.
    void handlers_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<int>("players");
        QTest::addColumn<QString>("region");
        QTest::addColumn<int>("answers");
        QTest::addColumn<bool>("noAnswer");
        QTest::addColumn<int>("interval");

        const QString p1 = "mSettingsPlayers1", p2 = "mSettingsPlayers2";
        const QString sco = "mSettingsRegionSCO", eng = "mSettingsRegionENG",
                      nw1 = "mSettingsRegionNWEUR1", nw2 = "mSettingsRegionNWEUR2";
        const QString a5 = "mSettingsAnswers5", a10 = "mSettingsAnswers10",
                      a20 = "mSettingsAnswers20";
        const QString none = "mOptionsNoAnswer";
        const QString s1 = "mSettingsSlideshow1", s2 = "mSettingsSlideshow2",
                      s3 = "mSettingsSlideshow3", s4 = "mSettingsSlideshow4";
        // The check marks of the five groups; an empty toggle entry means unchecked.
        auto marks = [](QStringList list) {
            // With the toggle off, marks({ p1, nw1, a5, QString(), s2 }) drops the empty entry and
            // gives the Answers5, Players1, RegionNWEUR1 and Slideshow2 names in that order. Left
            // in, the empty string would sort first and match no action.
            list.removeAll(QString());
            list.sort();
            return list;
        };
        const QString nwe1 = "North-West Europe (I)";

        QTest::newRow("2 players") << QStringList { p2 } << marks({ p2, nw1, a5, none, s2 }) << 2
                                   << nwe1 << 5 << true << 1500;
        QTest::newRow("2 players, then 1")
            << QStringList { p2, p1 } << marks({ p1, nw1, a5, none, s2 }) << 1 << nwe1 << 5 << true
            << 1500;
        // Triggering the item already checked must leave it checked. The rows of this kind would
        // fail if a second trigger cleared the mark, as it does for the toggle.
        QTest::newRow("1 player, already checked")
            << QStringList { p1 } << marks({ p1, nw1, a5, none, s2 }) << 1 << nwe1 << 5 << true
            << 1500;
        QTest::newRow("2 players, twice")
            << QStringList { p2, p2 } << marks({ p2, nw1, a5, none, s2 }) << 2 << nwe1 << 5 << true
            << 1500;
        QTest::newRow("Scotland") << QStringList { sco } << marks({ p1, sco, a5, none, s2 }) << 1
                                  << "Scotland" << 5 << true << 1500;
        QTest::newRow("England") << QStringList { eng } << marks({ p1, eng, a5, none, s2 }) << 1
                                 << "England" << 5 << true << 1500;
        QTest::newRow("North-West Europe II")
            << QStringList { nw2 } << marks({ p1, nw2, a5, none, s2 }) << 1
            << "North-West Europe (II)" << 5 << true << 1500;
        QTest::newRow("Scotland, then North-West Europe I")
            << QStringList { sco, nw1 } << marks({ p1, nw1, a5, none, s2 }) << 1 << nwe1 << 5
            << true << 1500;
        QTest::newRow("North-West Europe I, already checked")
            << QStringList { nw1 } << marks({ p1, nw1, a5, none, s2 }) << 1 << nwe1 << 5 << true
            << 1500;
        QTest::newRow("10 responses") << QStringList { a10 } << marks({ p1, nw1, a10, none, s2 })
                                      << 1 << nwe1 << 10 << true << 1500;
        QTest::newRow("20 responses") << QStringList { a20 } << marks({ p1, nw1, a20, none, s2 })
                                      << 1 << nwe1 << 20 << true << 1500;
        QTest::newRow("20, then 5") << QStringList { a20, a5 } << marks({ p1, nw1, a5, none, s2 })
                                    << 1 << nwe1 << 5 << true << 1500;
        QTest::newRow("5, already checked")
            << QStringList { a5 } << marks({ p1, nw1, a5, none, s2 }) << 1 << nwe1 << 5 << true
            << 1500;
        // The toggle stands alone and flips at each trigger, so one trigger from the default turns
        // it off and two bring it back on.
        QTest::newRow("No correct answer off")
            << QStringList { none } << marks({ p1, nw1, a5, QString(), s2 }) << 1 << nwe1 << 5
            << false << 1500;
        QTest::newRow("No correct answer off and on again")
            << QStringList { none, none } << marks({ p1, nw1, a5, none, s2 }) << 1 << nwe1 << 5
            << true << 1500;
        QTest::newRow("1,0 sec") << QStringList { s1 } << marks({ p1, nw1, a5, none, s1 }) << 1
                                 << nwe1 << 5 << true << 1000;
        QTest::newRow("2,0 sec") << QStringList { s3 } << marks({ p1, nw1, a5, none, s3 }) << 1
                                 << nwe1 << 5 << true << 2000;
        QTest::newRow("3,0 sec") << QStringList { s4 } << marks({ p1, nw1, a5, none, s4 }) << 1
                                 << nwe1 << 5 << true << 3000;
        QTest::newRow("3,0 sec, then 1,5 sec")
            << QStringList { s4, s2 } << marks({ p1, nw1, a5, none, s2 }) << 1 << nwe1 << 5 << true
            << 1500;
        QTest::newRow("1,5 sec, already checked")
            << QStringList { s2 } << marks({ p1, nw1, a5, none, s2 }) << 1 << nwe1 << 5 << true
            << 1500;
        // Changes all five groups at once, which shows that no choice disturbs another group. In
        // handlers() it gives 49 - 49 % 2 = 48 castles and 20 + 0 = 20 proposals.
        QTest::newRow("one of each group")
            << QStringList { p2, eng, a20, none, s4 } << marks({ p2, eng, a20, QString(), s4 }) << 2
            << "England" << 20 << false << 3000;
    }

    void handlers()
    {
        QFETCH(QStringList, items);
        QFETCH(QStringList, checked);
        QFETCH(int, players);
        QFETCH(QString, region);
        QFETCH(int, answers);
        QFETCH(bool, noAnswer);
        QFETCH(int, interval);
        TTestWorld world;
        world.WriteFullWorld();
        auto window = world.OpenWindow();
        TfVantrelleProbe probe(*window);

        // The order counts: within a group the last item triggered wins, so { a20, a5 } ends on 5
        // names.
        for (const QString& item : items)
            Trigger(*window, item);

        // These checks come before New quiz, so they cover only what a menu choice changes at
        // once: the marks, the interval, the sixth button and the second player's boxes.
        QCOMPARE(CheckedItems(*window), checked);
        QCOMPARE(probe.Timer().Interval(), interval);
        QVERIFY(!probe.Timer().Enabled());
        // Index 5 is the sixth button. It follows the toggle alone here, even in the rows for 10
        // and 20 names, because the drop-down list takes over only at the next New quiz. Its
        // caption is still the idle one, as no question has been asked.
        QCOMPARE(AnswerButton(*window, 5)->isHidden(), !noAnswer);
        QCOMPARE(Text(AnswerButton(*window, 5)), " Answer 6");
        for (const char* name : { "edName2", "edScore2" })
            QCOMPARE(Control<QLineEdit>(*window, name)->isEnabled(), players == 2);
        QCOMPARE(Text(Control<QLineEdit>(*window, "edName2")), "Player 2");
        QVERIFY(world.Messages.empty());

        // The next quiz plays the options chosen: its region, its castles (an even number of
        // them for two players), its proposals.
        const std::map<QString, int> listLengths = { { "Scotland", 35 }, { "England", 49 },
            { "North-West Europe (I)", 50 }, { "North-West Europe (II)", 104 } };
        // Two players on 35 castles play 35 - 1 = 34, and on 50 they play all 50. at() throws for
        // a region that is not in the map, so a row with a new region needs its list length above.
        const int castles
            = listLengths.at(region) - (players == 2 ? listLengths.at(region) % 2 : 0);
        // Region, number of names and toggle are only recorded until a new quiz begins. Without
        // this step the heading and the question would still be those of the default options in
        // the rows that leave the player count alone.
        Trigger(*window, "mFileNew");
        QCOMPARE(Text(Control<QLabel>(*window, "stQuiz")),
            "QUIZ: Castles in " + region.toStdString() + ".");
        Control<QPushButton>(*window, "btStart")->click();
        QCOMPARE(Heading(*window), "Castle 1/" + std::to_string(castles));
        // "No correct answer" counts as a proposal of its own: 5 names give 6 with it and 5
        // without.
        QCOMPARE(int(Proposals(*window).size()), answers + (noAnswer ? 1 : 0));
        QCOMPARE(OffersNoAnswer(*window), noAnswer);
    }

    // The four commands that must each put the recorded options in force. Only "2 players" changes
    // the player count, hence its 2.
    void recordedForNextNewQuiz_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("playersAfter");
        QTest::newRow("File > New quiz") << "mFileNew" << 1;
        QTest::newRow("File > Slideshow") << "mFileSlideshow" << 1;
        QTest::newRow("1 player") << "mSettingsPlayers1" << 1;
        QTest::newRow("2 players") << "mSettingsPlayers2" << 2;
    }

    // Region, number of proposals and "No correct answer" chosen mid-quiz wait for the next
    // New quiz, whichever command performs it.
    void recordedForNextNewQuiz()
    {
        QFETCH(QString, command);
        QFETCH(int, playersAfter);
        TTestWorld world;
        world.WriteFullWorld();
        auto window = world.OpenWindow();
        TfVantrelleProbe probe(*window);
        CHECKED(AskFirstQuestion(*window));
        QVERIFY(OffersNoAnswer(*window));

        // All three choices are made while a question waits for its answer, and each differs from
        // the default, so one that took effect too early would show in the checks that follow.
        Trigger(*window, "mSettingsRegionENG");
        Trigger(*window, "mSettingsAnswers10");
        Trigger(*window, "mOptionsNoAnswer");

        QCOMPARE(
            Text(Control<QLabel>(*window, "stQuiz")), "QUIZ: Castles in North-West Europe (I).");
        QCOMPARE(Text(Control<QLabel>(*window, "stSlide")), "Castle 1/50");
        QCOMPARE(Text(Control<QPushButton>(*window, "btStart")), "Answer");
        QVERIFY(Control<QComboBox>(*window, "cobAnswers")->isHidden());
        // The loop stops at the fifth button on purpose: the sixth is hidden as soon as the toggle
        // is turned off, while the other five stay until the new quiz.
        for (int i = 0; i < 5; ++i)
            QVERIFY(!AnswerButton(*window, i)->isHidden());
        // The question in force is still judged with its five proposals, and the next one of
        // the quiz asks from North-West Europe (I) with five names and "No correct answer".
        auto* start = Control<QPushButton>(*window, "btStart");
        // The first click judges question 1, the second asks question 2 and the one after the
        // checks judges it, so the command below meets a quiz with a judged question.
        start->click();
        QCOMPARE(Text(start), "Question");
        start->click();
        QCOMPARE(Heading(*window), "Castle 2/50");
        QVERIFY(Control<QComboBox>(*window, "cobAnswers")->isHidden());
        // The caption is read because the toggle has already hidden this button. The running quiz
        // still puts the proposal there, as it began with the option on.
        QCOMPARE(Text(AnswerButton(*window, 5)), " No correct answer");
        start->click();
        QCOMPARE(Text(start), "Question");

        Trigger(*window, command);

        QCOMPARE(Text(Control<QLabel>(*window, "stQuiz")), "QUIZ: Castles in England.");
        // Ten names belong in the drop-down list, so the five radio buttons give way to it, and
        // the sixth is hidden by the toggle.
        for (int i = 0; i < 6; ++i)
            QVERIFY(AnswerButton(*window, i)->isHidden());
        QVERIFY(world.Messages.empty());
        if (command == QLatin1String("mFileSlideshow")) {
            // The slideshow shows the 49 castles of England.
            QVERIFY(Control<QComboBox>(*window, "cobAnswers")->isHidden());
            // The first tick brings the first slide, which must be the first name of the England
            // list, since a slideshow runs in list order.
            probe.Tick();
            QCOMPARE(Heading(*window), "Castle 1/49");
            QCOMPARE(Text(Control<QLineEdit>(*window, "edSlide")),
                FullWorldNames("mSettingsRegionENG").front());
            // A slideshow has no proposals, so the rest applies only to the three commands that
            // leave a fresh quiz.
            return;
        }
        CHECKED(VerifyFreshQuiz(*window, "QUIZ: Castles in England."));
        auto* list = Control<QComboBox>(*window, "cobAnswers");
        QVERIFY(!list->isHidden());
        // The list is visible but empty: names are filled in when a question is asked, not when
        // the quiz is set up.
        QCOMPARE(list->count(), 0);

        CHECKED(AskFirstQuestion(*window));
        // Ten names of England, and no "No correct answer" among them.
        QCOMPARE(list->count(), 10);
        QVERIFY(!OffersNoAnswer(*window));
        const std::vector<std::string> england = FullWorldNames("mSettingsRegionENG");
        for (int i = 0; i < list->count(); ++i)
            QVERIFY(std::find(england.begin(), england.end(), list->itemText(i).toStdString())
                != england.end());
        QCOMPARE(Control<QLineEdit>(*window, "edName2")->isEnabled(), playersAfter == 2);
        QCOMPARE(Text(Control<QLabel>(*window, "stSlide")),
            playersAfter == 2 ? "Castle 1/48" : "Castle 1/49");
    }

    void playerCountAtOnce_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("1 to 2") << 1 << 2;
        QTest::newRow("2 to 1") << 2 << 1;
        QTest::newRow("2 again") << 2 << 2;
    }

    // A player count abandons the quiz at once and brings the recorded region with it.
    void playerCountAtOnce()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        TTestWorld world;
        world.WriteFullWorld();
        auto window = world.OpenWindow();
        TfVantrelleProbe probe(*window);
        if (from == 2)
            Trigger(*window, "mSettingsPlayers2");
        // The region is chosen after the switch to two players. The other way round, that switch
        // would already have brought England into force, and the heading checked at the end would
        // prove nothing about the second switch.
        Trigger(*window, "mSettingsRegionENG");
        CHECKED(PlayOneQuestion(*window));
        auto* start = Control<QPushButton>(*window, "btStart");
        // From "Question" the three clicks ask question 2, judge it and ask question 3. With two
        // players, question 2 is player 2's, so both score boxes hold text that the new quiz has
        // to clear.
        start->click();
        start->click();
        start->click();
        QCOMPARE(Text(start), "Answer");
        if (from == 2)
            QVERIFY(!Control<QLineEdit>(*window, "edScore2")->text().isEmpty());

        Trigger(*window, to == 1 ? "mSettingsPlayers1" : "mSettingsPlayers2");

        CHECKED(VerifyFreshQuiz(*window, "QUIZ: Castles in England."));
        // Proposals of the abandoned question must be gone from the buttons: button 0 reads "
        // Answer 1" again, and none stays selected.
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(Text(AnswerButton(*window, i)), " Answer " + std::to_string(i + 1));
            QVERIFY(!AnswerButton(*window, i)->isChecked());
        }
        for (const char* name : { "edName2", "edScore2" })
            QCOMPARE(Control<QLineEdit>(*window, name)->isEnabled(), to == 2);
        QVERIFY(world.Messages.empty());

        // A new round: the first question of player 1, and an unanswered one scores 0 of 1.
        start->click();
        QCOMPARE(Heading(*window), to == 2 ? "Castle 1/48" : "Castle 1/49");
        QVERIFY(IsAqua(Control<QLineEdit>(*window, "edName1")));
        start->click();
        QCOMPARE(Text(Control<QLineEdit>(*window, "edScore1")), "0 %");
        QVERIFY(Text(Control<QLineEdit>(*window, "edScore2")).empty());
    }

    // Aqua marks the player whose turn it is. Judging player 1's answer already passes the turn,
    // so player 2 is coloured when the count drops to one. The colour stays on the disabled box
    // until Start begins the next round, and only then returns to player 1.
    void onePlayerWhilePlayer2HasTheTurn()
    {
        TTestWorld world;
        world.WriteFullWorld();
        auto window = world.OpenWindow();
        TfVantrelleProbe probe(*window);
        auto* name1 = Control<QLineEdit>(*window, "edName1");
        auto* name2 = Control<QLineEdit>(*window, "edName2");
        Trigger(*window, "mSettingsPlayers2");
        CHECKED(PlayOneQuestion(*window));
        QVERIFY(IsAqua(name2));
        QVERIFY(!IsAqua(name1));

        Trigger(*window, "mSettingsPlayers1");

        QVERIFY(!name2->isEnabled());
        QVERIFY(IsAqua(name2));
        QVERIFY(!IsAqua(name1));
        QCOMPARE(Text(name2), "Player 2");
        CHECKED(VerifyFreshQuiz(*window, "QUIZ: Castles in North-West Europe (I)."));

        // Had the turn stayed with player 2, this question would be scored in the disabled box.
        // The checks after it require the score in the first box and nothing in the second.
        Control<QPushButton>(*window, "btStart")->click();
        QVERIFY(IsAqua(name1));
        QVERIFY(!IsAqua(name2));
        QCOMPARE(Heading(*window), "Castle 1/50");
        Control<QPushButton>(*window, "btStart")->click();
        QCOMPARE(Text(Control<QLineEdit>(*window, "edScore1")), "0 %");
        QVERIFY(Text(Control<QLineEdit>(*window, "edScore2")).empty());
    }

    void playerCountEndsSlideshow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("paused");
        QTest::newRow("1 player, running") << "mSettingsPlayers1" << false;
        QTest::newRow("2 players, running") << "mSettingsPlayers2" << false;
        QTest::newRow("1 player, paused") << "mSettingsPlayers1" << true;
        QTest::newRow("2 players, paused") << "mSettingsPlayers2" << true;
    }

    void playerCountEndsSlideshow()
    {
        QFETCH(QString, item);
        QFETCH(bool, paused);
        TTestWorld world;
        world.WriteFullWorld();
        auto window = world.OpenWindow();
        TfVantrelleProbe probe(*window);
        CHECKED(StartSlideshow(*window));
        probe.Tick();
        probe.Tick();
        // Two ticks show two slides, so the slideshow is past its first castle and there is a
        // photo, a name and a heading for the new quiz to clear.
        QCOMPARE(Text(Control<QLabel>(*window, "stSlide")), "Castle 2/50");
        if (paused)
            Control<QPushButton>(*window, "btPause")->click();

        Trigger(*window, item);

        QVERIFY(!probe.Timer().Enabled());
        CHECKED(VerifyFreshQuiz(*window, "QUIZ: Castles in North-West Europe (I)."));
        // The button is hidden by now, so a caption left over from a pause would come to light
        // only in the next slideshow.
        QCOMPARE(Text(Control<QPushButton>(*window, "btPause")), "Pause");
        for (int i = 0; i < 6; ++i)
            QVERIFY(!AnswerButton(*window, i)->isHidden());
        QVERIFY(world.Messages.empty());
    }

    void noAnswerToggleAtOnce_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("radio buttons, idle") << "idle";
        QTest::newRow("radio buttons, question waiting") << "question";
        QTest::newRow("drop-down list") << "list";
        QTest::newRow("slideshow running") << "slideshow";
        QTest::newRow("slideshow paused") << "paused";
    }

    // The sixth button follows the toggle whatever the window shows; nothing else moves.
    void noAnswerToggleAtOnce()
    {
        QFETCH(QString, mode);
        TTestWorld world;
        world.WriteFullWorld();
        auto window = world.OpenWindow();
        TfVantrelleProbe probe(*window);
        if (mode == QLatin1String("question")) {
            CHECKED(AskFirstQuestion(*window));
        } else if (mode == QLatin1String("list")) {
            // The number of names waits for a new quiz, so New quiz must follow before the
            // question, or the test would still be looking at radio buttons.
            Trigger(*window, "mSettingsAnswers20");
            Trigger(*window, "mFileNew");
            CHECKED(AskFirstQuestion(*window));
        } else if (mode != QLatin1String("idle")) {
            CHECKED(ShowFirstSlide(*window, mode == QLatin1String("paused")));
        }
        // The state is recorded here rather than written out per mode, so that the same loop can
        // demand that nothing but the sixth button changes in all five modes.
        const bool timerOn = probe.Timer().Enabled();
        auto* sixth = AnswerButton(*window, 5);
        const std::string caption = Text(sixth);
        std::vector<bool> othersHidden;
        for (int i = 0; i < 5; ++i)
            othersHidden.push_back(AnswerButton(*window, i)->isHidden());
        const bool listHidden = Control<QComboBox>(*window, "cobAnswers")->isHidden();
        const std::string slide = Text(Control<QLabel>(*window, "stSlide"));

        // The option starts on, so the first trigger turns it off and the second on again. The
        // loop therefore ends with the option as it began.
        for (bool on : { false, true }) {
            Trigger(*window, "mOptionsNoAnswer");
            QCOMPARE(MenuItem(*window, "mOptionsNoAnswer")->isChecked(), on);
            QCOMPARE(sixth->isHidden(), !on);
            QCOMPARE(Text(sixth), caption);
            for (int i = 0; i < 5; ++i)
                QCOMPARE(AnswerButton(*window, i)->isHidden(), othersHidden[std::size_t(i)]);
            QCOMPARE(Control<QComboBox>(*window, "cobAnswers")->isHidden(), listHidden);
            QCOMPARE(Text(Control<QLabel>(*window, "stSlide")), slide);
            QCOMPARE(probe.Timer().Enabled(), timerOn);
        }
        QVERIFY(world.Messages.empty());
        if (mode == QLatin1String("slideshow") || mode == QLatin1String("paused"))
            return;

        // Turned off, the quiz in force keeps offering "No correct answer" on its next question
        // (on the sixth button, hidden now); the next New quiz offers it no more.
        Trigger(*window, "mOptionsNoAnswer");
        auto* start = Control<QPushButton>(*window, "btStart");
        // Brings each mode to a newly asked question. In idle mode the caption is "Start" and one
        // click asks. With a question waiting, the first click judges it and the second asks the
        // next.
        if (Text(start) == "Answer")
            start->click();
        start->click();
        QCOMPARE(Text(start), "Answer");
        // With radio buttons the proposal sits on the hidden sixth button, so only its caption can
        // show it. With the list it is an entry like the others.
        if (listHidden)
            QCOMPARE(Text(sixth), " No correct answer");
        else
            QVERIFY(OffersNoAnswer(*window));
        Trigger(*window, "mFileNew");
        start->click();
        // The new quiz must offer the names alone, 5 or 20. A count of 6 or 21 would mean that the
        // option had been carried over from the quiz before.
        QCOMPARE(Proposals(*window).size(), listHidden ? 5u : 20u);
        QVERIFY(!OffersNoAnswer(*window));
    }
};

VANTRELLE_WINDOW_TEST(OptionsTest);

#include "test_options.moc"
