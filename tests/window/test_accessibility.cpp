// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/controls.h"
#include "platform/random.h"
#include "results_play.h"
#include "window_test.h"

#include <QAccessible>
#include <QAction>
#include <QGuiApplication>
#include <vector>

namespace {

// One event, reduced to what the tests count. The object is only compared by address and never
// dereferenced, so an entry may outlast its widget.
struct TEventSeen
{
    QObject* Object;
    QAccessible::Event Type;
};

// The update handler is a plain function without a context argument, so the events go into one
// shared list. Two logs alive at once would therefore mix their events and clear each other's.
std::vector<TEventSeen>& Seen()
{
    static std::vector<TEventSeen> seen;
    return seen;
}

void Record(QAccessibleEvent* event)
{
    // Copies the two fields, since the event belongs to its sender and is not kept. Nothing is
    // passed on to the handler that was installed before.
    Seen().push_back({ event->object(), event->type() });
}

// Every accessibility event of the window, recorded for the life of the object.
class TEventLog
{
public:
    TEventLog()
    {
        Seen().clear();
        previous = QAccessible::installUpdateHandler(Record);
        // The old state has to be read before setActive(true) overwrites it, or the destructor
        // would leave accessibility switched on.
        wasActive = QAccessible::isActive();
        QAccessible::setActive(true);
    }
    ~TEventLog()
    {
        QAccessible::setActive(wasActive);
        QAccessible::installUpdateHandler(previous);
    }

    int DescriptionChanges(const QObject* object) const
    {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise. Events of other widgets or of other
        // types do not count.
        for (const TEventSeen& e : Seen())
            n += e.Object == object && e.Type == QAccessible::DescriptionChanged;
        return n;
    }
    void Clear() const { Seen().clear(); }

private:
    QAccessible::UpdateHandler previous = nullptr;
    bool wasActive = false;
};

QString Description(QWidget* widget)
{
    // The interface is used without a null check, so the widget must have one.
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

// The proposals as the controls show them, numbered as the digit keys for the buttons.
QString ExpectedProposals(const TPlay& play)
{
    QStringList shown;
    // A hidden list means that the buttons hold the proposals. Each number comes from the button's
    // position, not from a count of the visible ones: button 0 gives "1: ", and a hidden button
    // leaves a gap. The list's items are taken as they stand, without numbers.
    if (Control<QComboBox>(play.w, "cobAnswers")->isHidden()) {
        for (int i = 0; i < 6; ++i)
            if (!AnswerButton(play.w, i)->isHidden())
                shown << QString::number(i + 1) + QStringLiteral(": ")
                        + Shown(AnswerOf(AnswerButton(play.w, i)));
    } else {
        auto* list = Control<QComboBox>(play.w, "cobAnswers");
        for (int i = 0; i < list->count(); ++i)
            shown << list->itemText(i);
    }
    return QStringLiteral("Proposals: ") + shown.join(QStringLiteral("; "));
}

} // namespace

// What the window tells assistive technology; with events, also that each change comes with
// its description-changed event (only a platform with an accessibility bridge delivers them).
class TTold
{
public:
    static void Data()
    {
        // Each row names the menu item that OnStart triggers to set the number of proposals.
        QTest::addColumn<QString>("answersItem");
        QTest::newRow("5 proposals") << "mSettingsAnswers5";
        QTest::newRow("10 proposals") << "mSettingsAnswers10";
        QTest::newRow("20 proposals") << "mSettingsAnswers20";
    }

    // Each question puts its proposals, in order, into the description of Start; each verdict
    // puts the verdict and the right answer there; each with one description-changed event.
    static void OnStart(bool events)
    {
        QFETCH(QString, answersItem);
        TTestWorld world;
        world.WriteFullWorld();
        TPlay play(world);
        MenuItem(play.w, answersItem.toLatin1().constData())->trigger();
        MenuItem(play.w, "mFileNew")->trigger();
        // A fixed seed makes each run ask the same questions.
        RandomSource().seed(4);
        const TEventLog log;
        for (int q = 0; q < 6; ++q) {
            // Emptied before each press, so that the count below belongs to that press alone.
            log.Clear();
            play.Ask();
            if (events)
                QCOMPARE(log.DescriptionChanges(play.Start()), 1);
            QCOMPARE(Description(play.Start()), ExpectedProposals(play));
            // Five proposals are joined by four separators. This keeps the comparison above from
            // passing on a description that lists too few.
            QVERIFY(Description(play.Start()).count(QStringLiteral("; ")) >= 4);

            // Has to be read while the question is open, as the verdict's description is compared
            // with it below.
            const std::string correct = play.RightAnswer();
            log.Clear();
            if (Control<QComboBox>(play.w, "cobAnswers")->isHidden()) {
                play.Answer(q % 2 == 0 ? TChoice::Right : TChoice::Wrong);
            } else {
                auto* list = Control<QComboBox>(play.w, "cobAnswers");
                // Even questions take the right entry, odd ones the last entry. The last entry can
                // happen to be the right one, so the expected verdict is read from edAnswer below
                // and not derived from q.
                list->setCurrentIndex(q % 2 == 0
                        ? list->findData(QByteArray::fromStdString(correct))
                        : list->count() - 1);
                play.Start()->click();
            }
            const bool right = play.Edit("edAnswer")->text().contains(QStringLiteral("correct!"));
            if (events)
                QCOMPARE(log.DescriptionChanges(play.Start()), 1);
            QCOMPARE(Description(play.Start()),
                (right ? QStringLiteral("This answer is correct! Correct: ")
                       : QStringLiteral("This answer is false! Correct: "))
                    + Shown(correct));
        }
        // A new quiz must also clear the last verdict from the description.
        MenuItem(play.w, "mFileNew")->trigger();
        QCOMPARE(Description(play.Start()), QString());
    }

    // The name box of the player whose turn it is says so, from the start of the window on.
    static void Turn(bool events)
    {
        TTestWorld world;
        world.WriteFullWorld();
        TPlay play(world);
        QLineEdit* name1 = play.Edit("edName1");
        QLineEdit* name2 = play.Edit("edName2");
        const QString turn = QStringLiteral("This player's turn");
        QCOMPARE(Description(name1), turn);
        MenuItem(play.w, "mSettingsPlayers2")->trigger();
        RandomSource().seed(8);
        const TEventLog log;
        // The turns run 1, 2, 1, 2. For q = 0 the first box has the description while the question
        // is open; the verdict moves it to the second box, before the next question is asked. Only
        // the box that gains the turn is checked for its single event.
        for (int q = 0; q < 4; ++q) {
            play.Ask();
            const bool first = q % 2 == 0;
            QCOMPARE(Description(name1), first ? turn : QString());
            QCOMPARE(Description(name2), first ? QString() : turn);
            log.Clear();
            play.Answer(TChoice::Wrong);
            QCOMPARE(Description(name1), first ? QString() : turn);
            QCOMPARE(Description(name2), first ? turn : QString());
            if (events)
                QCOMPARE(log.DescriptionChanges(first ? name2 : name1), 1);
        }
    }

    // The read-only boxes are read-only text to assistive technology: no editable state and no
    // editable-text interface, but their text; the name boxes stay editable.
    static void ReadOnlyBoxes()
    {
        TTestWorld world;
        world.WriteFullWorld();
        TPlay play(world);
        MenuItem(play.w, "mSettingsPlayers2")->trigger();
        // Two players and two verdicts, one wrong and one right, put content into the boxes before
        // they are compared.
        play.Play(TChoice::Wrong);
        play.Play(TChoice::Right);
        for (const char* name : { "edScore1", "edScore2", "edAnswer", "edAnswer2", "edSlide" }) {
            QLineEdit* edit = play.Edit(name);
            QVERIFY(edit->isReadOnly());
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(edit);
            QVERIFY2(a->state().readOnly, name);
            QVERIFY2(!a->state().editable, name);
            QVERIFY2(a->editableTextInterface() == nullptr, name);
            QVERIFY2(a->textInterface() != nullptr, name);
            QAccessibleTextInterface* text = a->textInterface();
            // The text is read both through the text interface and as the Value, and both must
            // equal what the box shows.
            QCOMPARE(text->text(0, text->characterCount()), edit->text());
            QCOMPARE(a->text(QAccessible::Value), edit->text());
        }
        // The comparisons above would also hold for empty boxes; this shows that at least the
        // verdict was really there.
        QVERIFY(!play.Edit("edAnswer")->text().isEmpty());
        for (const char* name : { "edName1", "edName2" }) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(play.Edit(name));
            QVERIFY2(a->state().editable, name);
            QVERIFY2(!a->state().readOnly, name);
            QVERIFY2(a->editableTextInterface() != nullptr, name);
        }
    }
};

class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the data function of the same name plus "_data", so the two must
    // be renamed together.
    void toldOnStart_data() { TTold::Data(); }
    void toldOnStart() { TTold::OnStart(false); }
    void turnTold() { TTold::Turn(false); }
    void readOnlyBoxes() { TTold::ReadOnlyBoxes(); }
};

// The same with the events, under X with the AT-SPI bridge on (tests/accessibility/session.sh).
class AccessibilityEventsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips all tests of this class, so on other platforms none of them
        // fails for want of events.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs X and the AT-SPI bridge");
        // The bridge may switch accessibility on some time after the start, so this waits up to 20
        // seconds. TEventLog then finds it active and leaves it active when it is destroyed.
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
    }
    void toldOnStart_data() { TTold::Data(); }
    void toldOnStart() { TTold::OnStart(true); }
    void turnTold() { TTold::Turn(true); }
};

VANTRELLE_WINDOW_TEST(AccessibilityTest);
VANTRELLE_WINDOW_TEST(AccessibilityEventsTest);

#include "test_accessibility.moc"
