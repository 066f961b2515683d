// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/colours.h"
#include "window_fixture.h"
#include "window_test.h"

#include <QAction>

namespace {
// The check marks of the options at start, in byte order.
const std::vector<std::string> kFirstOptions = { "  5 r\xc3\xa9ponses", "1 player", "1,5 sec",
    "Enable \"No correct answer\"", "North-West Europe I (50 photos)" };

// Gathers every checked action beneath the window, whichever menu it sits in. findChildren follows
// the object tree, so the texts are sorted by byte before they are compared with kFirstOptions. A
// space sorts below a comma and a digit, which puts "  5 r..." before "1 player" and "1 player"
// before "1,5 sec".
std::vector<std::string> CheckedItems(const TfVantrelle& window)
{
    std::vector<std::string> checked;
    for (QAction* action : window.findChildren<QAction*>())
        if (action->isChecked())
            checked.push_back(action->text().toStdString());
    std::sort(checked.begin(), checked.end());
    return checked;
}
}

// Each slot builds its own TTestWorld and window, so no option or message carries over from one
// test to the next. Because Q_OBJECT stands in a .cpp file, the moc output has to be included at
// the end of that same file.
class StartTest : public QObject
{
    Q_OBJECT

private slots:
    // Reads the untouched window first and clicks Start only afterwards, since the click replaces
    // the captions and heading checked above it. The slideshow comes last because it changes the
    // region.
    void firstDisplay()
    {
        TTestWorld world;
        world.WriteFullWorld();
        auto window = world.OpenWindow();
        TfVantrelle& w = *window;
        TfVantrelleProbe probe(*window);

        QVERIFY(world.Messages.empty());
        QCOMPARE(w.windowTitle(), QStringLiteral("Vantrelle"));
        QCOMPARE(Text(Control<QLabel>(w, "stQuiz")), "QUIZ: Castles in North-West Europe (I).");
        QCOMPARE(Text(Control<QLabel>(w, "stSlide")), "Quiz");
        // Control names and captions count from 1, while AnswerButton counts from 0: rbAnswer6
        // with " Answer 6" corresponds to index 5.
        for (int i = 1; i <= 6; ++i) {
            const auto name = "rbAnswer" + std::to_string(i);
            auto* button = Control<QRadioButton>(w, name.c_str());
            QVERIFY(!button->isHidden());
            QVERIFY(!button->isChecked());
            QCOMPARE(Text(button), " Answer " + std::to_string(i));
        }
        QVERIFY(Control<QComboBox>(w, "cobAnswers")->isHidden());
        // QVERIFY2 gets the control's name as its message, so a failure in the loop tells which
        // box was not empty.
        for (const char* name : { "edScore1", "edScore2", "edAnswer", "edAnswer2", "edSlide" })
            QVERIFY2(Control<QLineEdit>(w, name)->text().isEmpty(), name);
        QVERIFY(Control<QLabel>(w, "imCastle")->pixmap().isNull());
        auto* start = Control<QPushButton>(w, "btStart");
        QCOMPARE(Text(start), "Start");
        QVERIFY(start->isEnabled());
        QVERIFY(Control<QPushButton>(w, "btPause")->isHidden());
        auto* name1 = Control<QLineEdit>(w, "edName1");
        QCOMPARE(Text(name1), "Player 1");
        QVERIFY(IsAqua(name1));
        QVERIFY(name1->isEnabled());
        QCOMPARE(Text(Control<QLineEdit>(w, "edName2")), "Player 2");
        QVERIFY(!Control<QLineEdit>(w, "edName2")->isEnabled());
        QVERIFY(!Control<QLineEdit>(w, "edScore2")->isEnabled());
        QVERIFY(!probe.Timer().Enabled());
        // The interval is already set while the timer is off. 1500 ms agrees with the checked "1,5
        // sec" item in kFirstOptions.
        QCOMPARE(probe.Timer().Interval(), 1500);

        QCOMPARE(CheckedItems(w), kFirstOptions);

        // The quiz in force: one player, five proposals and "No correct answer" offered, the
        // 50 castles of North-West Europe (I).
        Control<QPushButton>(w, "btStart")->click();
        QCOMPARE(Heading(w), "Castle 1/50");
        for (int i = 0; i < 6; ++i)
            QVERIFY(!AnswerButton(w, i)->isHidden());
        // Five castle proposals take indexes 0 to 4, and the extra proposal takes the sixth
        // button.
        QCOMPARE(Text(AnswerButton(w, 5)), " No correct answer");
        QVERIFY(!Control<QLineEdit>(w, "edName2")->isEnabled());
        // The last castle of the whole list is the last slide of North-West Europe (II).
        CHECKED(StartSlideshow(w, "mSettingsRegionNWEUR2"));
        // One tick per castle: the loop count, the heading and the last castle's name all depend
        // on the list holding 104 castles for this choice, so they have to change together.
        for (int slide = 1; slide <= 104; ++slide)
            probe.Tick();
        QCOMPARE(Heading(w), "Castle 104/104");
        QCOMPARE(Text(Control<QLineEdit>(w, "edSlide")), "Irish Castle 10 (Ireland)");
    }

    void layout()
    {
        TTestWorld world;
        world.WriteFullWorld();
        auto window = world.OpenWindow();
        const TfVantrelle& w = *window;
        QCOMPARE(w.centralWidget()->size(), QSize(760, 482));
        QCOMPARE(Control<QLabel>(w, "imCastle")->geometry(), QRect(10, 10, 400, 300));
        // The button ends at x = 658 + 94 = 752 and y = 448 + 31 = 479, just inside the 760 by 482
        // area.
        QCOMPARE(Control<QPushButton>(w, "btStart")->geometry(), QRect(658, 448, 94, 31));
        QCOMPARE(Control<QComboBox>(w, "cobAnswers")->geometry(), QRect(10, 328, 334, 31));
        QCOMPARE(w.font().pixelSize(), 17);
        QCOMPARE(Control<QPushButton>(w, "btStart")->focusPolicy(), Qt::StrongFocus);
        // Only the Tab bit is tested: the Tab key must skip this button, whatever its policy says
        // about mouse clicks.
        QCOMPARE(Control<QPushButton>(w, "btPause")->focusPolicy() & Qt::TabFocus, 0);
        QCOMPARE(Control<QLabel>(w, "imCastle")->accessibleName(), QStringLiteral("Castle photo"));
        // With no accessible name set, Qt gives a screen reader the button's own caption, which
        // changes with the state of the quiz. The photo label has no caption to fall back on, so
        // it needs a fixed name.
        QVERIFY(Control<QPushButton>(w, "btStart")->accessibleName().isEmpty());
    }

    // WriteFullWorld is left out here, so the window opens without a castle list. It must still
    // come up, report the problem once and keep the commands that need no castles.
    void missingCastleFile()
    {
        TTestWorld world;
        auto window = world.OpenWindow();
        const TfVantrelle& w = *window;

        // QCOMPARE leaves the slot on a mismatch, so Messages[0] is not read when the list is
        // empty.
        QCOMPARE(world.Messages.size(), 1u);
        QCOMPARE(world.Messages[0].Kind, TMessageKind::ErrorReport);
        QCOMPARE(world.Messages[0].Text, QStringLiteral("File not found."));
        QCOMPARE(Text(Control<QLabel>(w, "stQuiz")), "QUIZ");
        QCOMPARE(Text(Control<QLabel>(w, "stSlide")), "Slideshow");
        for (int i = 0; i < 6; ++i)
            QVERIFY(!AnswerButton(w, i)->isHidden());
        // Without a quiz in force both ways of answering stay visible, unlike the normal start,
        // where the list is hidden.
        QVERIFY(!Control<QComboBox>(w, "cobAnswers")->isHidden());
        // The menus show the options as the window was built, with or without a list.
        QCOMPARE(CheckedItems(w), kFirstOptions);
        QVERIFY(!Control<QPushButton>(w, "btStart")->isEnabled());
        for (const char* name :
            { "mFileNew", "mFileSlideshow", "mSettingsPlayers1", "mSettingsPlayers2" })
            QVERIFY2(!MenuItem(w, name)->isEnabled(), name);
        QVERIFY(MenuItem(w, "mHelpHelp")->isEnabled());
        QVERIFY(MenuItem(w, "mFileExit")->isEnabled());
    }

    // Qt Test pairs this slot with newQuiz by the _data suffix and runs newQuiz once per row.
    // Column names and types must match its QFETCH lines.
    void newQuiz_data()
    {
        QTest::addColumn<QString>("answersItem");
        QTest::addColumn<bool>("noAnswer");
        QTest::addColumn<int>("visibleButtons");
        // Five proposals use the buttons, plus one for "No correct answer" when it is on: 5 + 1 =
        // 6. With 10 or 20 the list takes over and no button shows.
        QTest::newRow("5, no answer on") << "mSettingsAnswers5" << true << 6;
        QTest::newRow("5, no answer off") << "mSettingsAnswers5" << false << 5;
        QTest::newRow("10, no answer on") << "mSettingsAnswers10" << true << 0;
        QTest::newRow("20, no answer off") << "mSettingsAnswers20" << false << 0;
    }

    void newQuiz()
    {
        QFETCH(QString, answersItem);
        QFETCH(bool, noAnswer);
        QFETCH(int, visibleButtons);
        TTestWorld world;
        world.WriteFullWorld();
        auto window = world.OpenWindow();
        const TfVantrelle& w = *window;

        MenuItem(w, answersItem.toLatin1().constData())->trigger();
        // The item toggles, and the option is on at start, so it is triggered only in the rows
        // that want it off.
        if (!noAnswer)
            MenuItem(w, "mOptionsNoAnswer")->trigger();
        MenuItem(w, "mSettingsRegionENG")->trigger();
        // A question waiting for its answer is abandoned by New quiz.
        Control<QPushButton>(w, "btStart")->click();
        MenuItem(w, "mFileNew")->trigger();

        int visible = 0;
        for (int i = 0; i < 6; ++i)
            if (!AnswerButton(w, i)->isHidden()) {
                ++visible;
                // The captions must be back to their numbered form, with nothing of the abandoned
                // question left on the buttons.
                QCOMPARE(Text(AnswerButton(w, i)), " Answer " + std::to_string(i + 1));
                QVERIFY(!AnswerButton(w, i)->isChecked());
            }
        QCOMPARE(visible, visibleButtons);
        auto* list = Control<QComboBox>(w, "cobAnswers");
        // Buttons and list exclude each other: the list is hidden exactly when some button shows.
        QCOMPARE(list->isHidden(), visibleButtons != 0);
        QCOMPARE(list->count(), 0);
        QCOMPARE(Text(Control<QLabel>(w, "stQuiz")), "QUIZ: Castles in England.");
        QVERIFY(Control<QLabel>(w, "imCastle")->pixmap().isNull());
        QCOMPARE(Text(Control<QLabel>(w, "stSlide")), "Quiz");
        QCOMPARE(Text(Control<QPushButton>(w, "btStart")), "Start");
        QVERIFY(world.Messages.empty());
        // The round asks the 49 castles of England.
        Control<QPushButton>(w, "btStart")->click();
        QCOMPARE(Heading(w), "Castle 1/49");
    }
};

VANTRELLE_WINDOW_TEST(StartTest);

#include "test_start.moc"
