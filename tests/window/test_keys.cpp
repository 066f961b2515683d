// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_fixture.h"
#include "window_test.h"

#include <QApplication>

namespace {

// The states of the button a key could press, reached as a two-player game reaches them.
enum class TStage { Start, Answer, Question, Stop, StopDone };

// What a press of Start would change.
struct TPlay
{
    std::string Caption;
    bool Enabled;
    std::string Verdict;
    std::string Heading; // the question or slide counted
    std::string Score1, Score2;
    std::size_t Messages;
    bool operator==(const TPlay&) const = default;
};

// Takes one snapshot of the button, the verdict, the heading, both scores and the number of
// messages. The name boxes are left out, so typing a name does not by itself make two snapshots
// differ.
TPlay PlayOf(const TfVantrelle& w, const TTestWorld& world)
{
    auto* start = Control<QPushButton>(w, "btStart");
    return { Text(start), start->isEnabled(), Text(Control<QLineEdit>(w, "edAnswer")), Heading(w),
        Text(Control<QLineEdit>(w, "edScore1")), Text(Control<QLineEdit>(w, "edScore2")),
        world.Messages.size() };
}

// Brings a freshly opened window to the stage by pressing the button itself. From the first
// caption, one press asks a question and a second one gives its verdict. A QVERIFY that fails in
// here returns only from Reach, not from the test that called it.
void Reach(TfVantrelle& w, TStage stage)
{
    CHECKED(Trigger(w, QStringLiteral("mSettingsPlayers2")));
    auto* start = Control<QPushButton>(w, "btStart");
    switch (stage) {
    case TStage::Start:
        break;
    case TStage::Answer:
        start->click();
        break;
    case TStage::Question:
        start->click();
        start->click();
        break;
    case TStage::Stop:
        CHECKED(StartSlideshow(w));
        break;
    case TStage::StopDone:
        CHECKED(StartSlideshow(w));
        // The press stops the running slideshow and leaves the button disabled, which is the one
        // stage where a key has nothing to press.
        start->click();
        QVERIFY(!start->isEnabled());
        break;
    }
}

// Enter is the keypad's key.
Qt::KeyboardModifiers Modifiers(int key)
{
    return key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
}

} // namespace

// Lets QTest::addColumn and QFETCH carry the enum through a QVariant.
Q_DECLARE_METATYPE(TStage)

class KeysTest : public QObject
{
    Q_OBJECT

private slots:
    void returnInNameBox_data()
    {
        QTest::addColumn<TStage>("stage");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("key");
        const std::pair<const char*, TStage> stages[] = { { "Start", TStage::Start },
            { "Answer", TStage::Answer }, { "Question", TStage::Question },
            { "Stop", TStage::Stop }, { "Stop, disabled", TStage::StopDone } };
        // Five stages, two boxes and two keys give 20 rows, named for instance "Stop, disabled,
        // edName2, Enter".
        for (const auto& [caption, stage] : stages)
            for (const char* box : { "edName1", "edName2" })
                for (const auto& [keyName, key] :
                    { std::pair { "Return", Qt::Key_Return }, { "Enter", Qt::Key_Enter } })
                    QTest::addRow("%s, %s, %s", caption, box, keyName)
                        << stage << QString::fromLatin1(box) << int(key);
    }

    // The key ends the name and presses nothing; the next one, with the focus on the button,
    // presses it as keyboard play does.
    void returnInNameBox()
    {
        QFETCH(TStage, stage);
        QFETCH(QString, box);
        QFETCH(int, key);
        TTestWorld world;
        world.WriteFullWorld();
        auto window = world.OpenWindow();
        TfVantrelle& w = *window;
        w.show();
        // A widget has the keyboard focus only in the active window, so the focus checks below
        // need this wait.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        CHECKED(Reach(w, stage));

        auto* name = Control<QLineEdit>(w, box.toLatin1().constData());
        auto* start = Control<QPushButton>(w, "btStart");
        name->setFocus();
        QVERIFY(name->hasFocus());
        QTest::keyClicks(name, QStringLiteral(" Anne"));
        // Taken after the typing, so that only the key pressed next can account for a difference.
        const TPlay before = PlayOf(w, world);
        QTest::keyClick(name, Qt::Key(key), Modifiers(key));
        QCOMPARE(PlayOf(w, world), before);
        QVERIFY(!name->hasFocus());
        QVERIFY(Text(name).ends_with(" Anne"));
        // A disabled button cannot take the focus; the name box must still lose it, and there is
        // no second press to try.
        if (!start->isEnabled()) {
            QVERIFY(QApplication::focusWidget() != start);
            return;
        }
        QCOMPARE(QApplication::focusWidget(), start);

        QTest::keyClick(start, Qt::Key(key), Modifiers(key));
        const TPlay after = PlayOf(w, world);
        // One differing field is enough, since each stage changes different ones.
        QVERIFY(!(after == before));
        // Reach chose no proposal, so the press judges an empty choice and the verdict must be the
        // false one.
        if (stage == TStage::Answer)
            QCOMPARE(after.Verdict, "This answer is false!");
    }
};

VANTRELLE_WINDOW_TEST(KeysTest);
#include "test_keys.moc"
