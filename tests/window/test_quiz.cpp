// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/photo_path.h"
#include "platform/random.h"
#include "tests/support/colours.h"
#include "window_fixture.h"
#include "window_test.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace {

const std::string kNoCorrect = "No correct answer";
// A blank castle's name has no item in the drop-down list: when the list offers "No correct
// answer", whether the blank or that is right shows only in the verdict.
const std::string kUnseen = "<seen in the verdict only>";
const QString kQuizEndTitle = QStringLiteral("Quiz end");
const QString kQuizEndText = QStringLiteral("All castles have been done. Quiz terminated.");

using TOffered = std::vector<std::optional<std::string>>;

// A window on the world and the test's view of it: controls by name, and the way back from a
// shown caption to the bytes of the castle name it stands for.
struct TQuiz
{
    explicit TQuiz(const TTestWorld& world)
        : world(world)
        , window(world.OpenWindow())
        , w(*window)
    { }

    QPushButton* Start() const { return Control<QPushButton>(w, "btStart"); }
    QComboBox* List() const { return Control<QComboBox>(w, "cobAnswers"); }
    QLineEdit* Edit(const char* name) const { return Control<QLineEdit>(w, name); }
    QString Slide() const { return Control<QLabel>(w, "stSlide")->text(); }
    QImage Image() const { return Shown(w); }

    void Press() const { QTest::mouseClick(Start(), Qt::LeftButton); }

    // Clicks go to a window on screen; the draws start from a known seed.
    void ShowSeeded(unsigned seed) const
    {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        RandomSource().seed(seed);
    }

    // Every name that can be offered must show differently.
    void LearnNames(const std::set<std::string>& names)
    {
        bytesOf.clear();
        for (const std::string& name : names)
            bytesOf[Shown(name)] = name;
        QCOMPARE(bytesOf.size(), names.size());
    }

    // The proposals are five buttons, or else a drop-down list.
    bool Buttons() const { return List()->isHidden(); }
    bool ListOffersNoAnswer() const
    {
        return List()->count() > 0 && List()->itemText(0) == QLatin1String("--No correct answer--");
    }

    std::optional<std::string> BytesOf(const QString& shown) const
    {
        const auto found = bytesOf.find(shown);
        if (found == bytesOf.end())
            return std::nullopt;
        return found->second;
    }

    // What the answer controls offer, in their order: the five buttons (an empty caption is
    // nullopt) or the list items after "--No correct answer--".
    TOffered Offered() const
    {
        TOffered offered;
        if (Buttons()) {
            for (int i = 0; i < 5; ++i) {
                const QString caption = QString::fromStdString(Text(AnswerButton(w, i)));
                if (caption.isEmpty())
                    offered.push_back(std::nullopt);
                else
                    offered.push_back(BytesOf(caption.mid(1)).value_or("<unknown>"));
            }
        } else {
            for (int i = ListOffersNoAnswer() ? 1 : 0; i < List()->count(); ++i)
                offered.push_back(BytesOf(List()->itemText(i)).value_or("<unknown>"));
        }
        return offered;
    }

    // The castle asked, told by its photo.
    std::string Asked() const { return world.ShownCastle(w); }

    // The right answer to the question shown: the castle asked when it is offered, otherwise
    // "No correct answer".
    std::string Correct() const
    {
        const std::string asked = Asked();
        if (asked.empty() && !Buttons())
            return ListOffersNoAnswer() ? kUnseen : asked;
        const TOffered offered = Offered();
        return std::count(offered.begin(), offered.end(), asked) ? asked : kNoCorrect;
    }

    QString ShownChoice(const std::string& answer) const
    {
        if (Buttons())
            return answer == kNoCorrect ? QStringLiteral(" No correct answer")
                                        : QLatin1Char(' ') + Shown(answer);
        return answer == kNoCorrect ? QStringLiteral("--No correct answer--") : Shown(answer);
    }

    // The visible control that shows the answer: -1 when none does, -2 when several do.
    int Find(const std::string& answer) const
    {
        return FindIf([&](const QString& s) { return s == ShownChoice(answer); });
    }
    int FindOther(const std::string& answer) const
    {
        return FindIf([&](const QString& s) { return s != ShownChoice(answer); }, true);
    }

    template <class F> int FindIf(F matches, bool first = false) const
    {
        int found = -1;
        const int count = Buttons() ? 6 : List()->count();
        for (int i = 0; i < count; ++i) {
            const bool visible = !Buttons() || !AnswerButton(w, i)->isHidden();
            const QString shown = Buttons() ? QString::fromStdString(Text(AnswerButton(w, i)))
                                            : List()->itemText(i);
            if (visible && matches(shown)) {
                if (first)
                    return i;
                found = found == -1 ? i : -2;
            }
        }
        return found;
    }

    // Clicks the button, or walks the drop-down list to the item with the arrow keys.
    void Pick(int index) const
    {
        QVERIFY(index >= 0);
        if (Buttons()) {
            QRadioButton* button = AnswerButton(w, index);
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
            QVERIFY(button->isChecked());
        } else {
            QComboBox* list = List();
            while (list->currentIndex() < index)
                QTest::keyClick(list, Qt::Key_Down);
            while (list->currentIndex() > index)
                QTest::keyClick(list, Qt::Key_Up);
            QCOMPARE(list->currentIndex(), index);
        }
    }

    // For kUnseen: answers with the first item, "No correct answer", and gives the right answer
    // that the verdict names.
    std::string AnswerUnseen() const
    {
        Pick(0);
        Press();
        return Edit("edAnswer")->text() == QLatin1String("This answer is correct!") ? kNoCorrect
                                                                                    : std::string();
    }

    // The verdict the window shows after "Answer".
    void CheckVerdict(bool right, const std::string& correct) const
    {
        if (right) {
            QCOMPARE(Edit("edAnswer")->text(), QStringLiteral("This answer is correct!"));
            QCOMPARE(Edit("edAnswer")->palette().color(QPalette::Text), kLimeColour);
            QCOMPARE(Edit("edAnswer2")->text(), QString());
        } else {
            QCOMPARE(Edit("edAnswer")->text(), QStringLiteral("This answer is false!"));
            QCOMPARE(Edit("edAnswer")->palette().color(QPalette::Text), kRedColour);
            QCOMPARE(Edit("edAnswer2")->text(), QStringLiteral("Correct: ") + Shown(correct));
        }
    }

    void CheckTurn(int player) const
    {
        QCOMPARE(IsAqua(Edit("edName1")), player == 1);
        QCOMPARE(IsAqua(Edit("edName2")), player == 2);
        QVERIFY(HasDefaultColours(Edit(player == 1 ? "edName2" : "edName1")));
    }

    void CheckEnded(std::size_t messagesBefore, const std::vector<TMessage>& messages) const
    {
        QCOMPARE(messages.size(), messagesBefore + 1);
        QCOMPARE(messages.back().Kind, TMessageKind::Information);
        QCOMPARE(messages.back().Title, kQuizEndTitle);
        QCOMPARE(messages.back().Text, kQuizEndText);
        QCOMPARE(Start()->text(), QStringLiteral("Start"));
        QVERIFY(!Start()->isEnabled());
        // A disabled button takes no click.
        const QString slide = Slide();
        const QImage image = Image();
        Press();
        QCOMPARE(messages.size(), messagesBefore + 1);
        QCOMPARE(Slide(), slide);
        QCOMPARE(Text(Start()), "Start");
        QVERIFY(Image() == image);
    }

    const TTestWorld& world;
    std::unique_ptr<TfVantrelle> window;
    TfVantrelle& w;
    std::map<QString, std::string> bytesOf;
};

std::string SortedCheck(const TOffered& offered, bool& sorted, bool& distinct)
{
    std::vector<std::string> names;
    for (const auto& name : offered)
        if (name)
            names.push_back(*name);
    sorted = std::is_sorted(names.begin(), names.end());
    distinct = std::adjacent_find(names.begin(), names.end()) == names.end();
    std::string joined;
    for (const std::string& name : names)
        joined += "[" + name + "]";
    return joined;
}

// The offered names are sorted by bytes, distinct, and each one a name of the list.
void CheckOffered(const TOffered& offered)
{
    bool sorted = false;
    bool distinct = false;
    const std::string joined = SortedCheck(offered, sorted, distinct);
    QVERIFY2(sorted, joined.c_str());
    QVERIFY2(distinct, joined.c_str());
    for (const auto& p : offered)
        QVERIFY2(p && *p != "<unknown>", joined.c_str());
}

// The proposals of a question on a full list without blank entries: n of them, sorted by bytes,
// distinct, from the list, the right one among them exactly when it is not hidden; nothing
// chosen yet but the drop-down list's first item.
void CheckProposals(const TQuiz& quiz, int n, bool noAnswer)
{
    const std::string correct = quiz.Correct();
    const std::string name = quiz.Asked();
    QVERIFY(correct == name || (noAnswer && correct == kNoCorrect));

    const TOffered offered = quiz.Offered();
    CHECKED(CheckOffered(offered));
    for (const auto& p : offered)
        QVERIFY(n == 5 || !p->empty());
    const int rightOnes = int(std::count(offered.begin(), offered.end(), name));
    QCOMPARE(rightOnes, correct == kNoCorrect ? 0 : 1);

    QCOMPARE(int(offered.size()), n);
    if (n == 5) {
        for (int i = 0; i < 6; ++i)
            QVERIFY(!AnswerButton(quiz.w, i)->isChecked());
        QCOMPARE(AnswerButton(quiz.w, 5)->isHidden(), !noAnswer);
        if (noAnswer)
            QCOMPARE(Text(AnswerButton(quiz.w, 5)), " No correct answer");
    } else {
        QCOMPARE(quiz.List()->count(), n + (noAnswer ? 1 : 0));
        QCOMPARE(quiz.List()->currentIndex(), 0);
        if (noAnswer)
            QCOMPARE(quiz.List()->itemText(0), QStringLiteral("--No correct answer--"));
    }
}

std::string PhotoFile(const std::string& name)
{
    return "pics/" + name + ".jpg";
}

} // namespace

class QuizTest : public QObject
{
    Q_OBJECT

private slots:
    void wholeQuiz_data()
    {
        QTest::addColumn<int>("players");
        QTest::addColumn<QString>("regionItem");
        QTest::addColumn<int>("answers");
        QTest::addColumn<bool>("noAnswer");
        QTest::addColumn<int>("questions");
        QTest::newRow("1 player, Scotland, 5") << 1 << "mSettingsRegionSCO" << 5 << true << 35;
        QTest::newRow("2 players, Scotland, 5") << 2 << "mSettingsRegionSCO" << 5 << true << 34;
        QTest::newRow("2 players, Scotland, 5, no answer off")
            << 2 << "mSettingsRegionSCO" << 5 << false << 34;
        QTest::newRow("1 player, England, 10") << 1 << "mSettingsRegionENG" << 10 << true << 49;
        QTest::newRow("2 players, England, 10, no answer off")
            << 2 << "mSettingsRegionENG" << 10 << false << 48;
        QTest::newRow("2 players, North-West Europe (I), 20")
            << 2 << "mSettingsRegionNWEUR1" << 20 << true << 50;
        QTest::newRow("1 player, North-West Europe (II), 20, no answer off")
            << 1 << "mSettingsRegionNWEUR2" << 20 << false << 104;
    }

    void wholeQuiz()
    {
        QFETCH(int, players);
        QFETCH(QString, regionItem);
        QFETCH(int, answers);
        QFETCH(bool, noAnswer);
        QFETCH(int, questions);

        TTestWorld world;
        world.WriteFullWorld();
        TQuiz quiz(world);
        const QByteArray item = regionItem.toLatin1();
        Configure(quiz.w, item.constData(), answers, noAnswer, players);
        const std::vector<std::string> region = FullWorldNames(item.constData());
        quiz.LearnNames({ region.begin(), region.end() });
        CHECKED(quiz.ShowSeeded(4242u));

        std::set<std::string> asked;
        int questions1 = 0, questions2 = 0, correct1 = 0, correct2 = 0, hidden = 0;
        for (int q = 1; q <= questions; ++q) {
            const int player = players == 2 && q % 2 == 0 ? 2 : 1;
            QCOMPARE(Text(quiz.Start()), q == 1 ? "Start" : "Question");
            QVERIFY(quiz.Start()->isEnabled());
            quiz.Press();

            (player == 1 ? questions1 : questions2)++;
            QCOMPARE(Text(quiz.Start()), "Answer");
            QCOMPARE(quiz.Slide(), QStringLiteral("Castle %1/%2").arg(q).arg(questions));
            quiz.CheckTurn(player);
            // Of an odd list, two players leave its last castle out, so both get as many.
            const std::string castle = quiz.Asked();
            QVERIFY2(std::find(region.begin(), region.begin() + questions, castle)
                    != region.begin() + questions,
                castle.c_str());
            QVERIFY2(asked.insert(castle).second, "a castle asked twice");
            QVERIFY(quiz.Edit("edAnswer")->text().isEmpty());
            QVERIFY(quiz.Edit("edAnswer2")->text().isEmpty());
            CheckProposals(quiz, answers, noAnswer);
            if (QTest::currentTestFailed())
                return;

            const std::string correct = quiz.Correct();
            hidden += correct == kNoCorrect;
            const bool right = q * 7 % 5 < 3;
            if (right)
                quiz.Pick(quiz.Find(correct));
            else if (answers == 5 && q % 3 == 0)
                ; // nothing chosen reads as the empty string
            else if (answers == 5 && q % 3 == 1 && noAnswer && correct != kNoCorrect)
                quiz.Pick(5);
            else
                quiz.Pick(quiz.FindOther(correct));
            if (QTest::currentTestFailed())
                return;

            const std::size_t messages = world.Messages.size();
            quiz.Press();
            if (right)
                (player == 1 ? correct1 : correct2)++;
            quiz.CheckVerdict(right, correct);
            QCOMPARE(Text(quiz.Edit("edScore1")), Percent(correct1, questions1));
            QCOMPARE(Text(quiz.Edit("edScore2")),
                questions2 == 0 ? std::string() : Percent(correct2, questions2));
            quiz.CheckTurn(players == 2 ? 3 - player : 1);
            if (q < questions) {
                QCOMPARE(Text(quiz.Start()), "Question");
                QCOMPARE(world.Messages.size(), messages);
            } else
                quiz.CheckEnded(messages, world.Messages);
            if (QTest::currentTestFailed())
                return;
        }

        QCOMPARE(int(asked.size()), questions);
        QCOMPARE(quiz.Slide(), QStringLiteral("Castle %1/%1").arg(questions));
        if (players == 2)
            QCOMPARE(questions1, questions2);
        if (!noAnswer)
            QCOMPARE(hidden, 0);
    }

    // New quiz and a second start begin afresh: counters, done flags and the turn.
    void secondQuiz()
    {
        TTestWorld world;
        world.WriteFullWorld();
        TQuiz quiz(world);
        Configure(quiz.w, "mSettingsRegionSCO", 5, true, 2);
        const std::vector<std::string> scotland = FullWorldNames("mSettingsRegionSCO");
        quiz.LearnNames({ scotland.begin(), scotland.end() });
        CHECKED(quiz.ShowSeeded(77u));
        for (int q = 1; q <= 34; ++q) {
            quiz.Press();
            quiz.Pick(quiz.Find(quiz.Correct()));
            quiz.Press();
        }
        QCOMPARE(world.Messages.size(), 1u);
        QCOMPARE(Text(quiz.Edit("edScore1")), "100 %");
        QCOMPARE(Text(quiz.Edit("edScore2")), "100 %");

        MenuItem(quiz.w, "mFileNew")->trigger();
        QVERIFY(quiz.Start()->isEnabled());
        quiz.Press();
        QCOMPARE(quiz.Slide(), QStringLiteral("Castle 1/34"));
        quiz.CheckTurn(1);
        const std::string correct = quiz.Correct();
        quiz.Press();
        quiz.CheckVerdict(false, correct);
        QCOMPARE(Text(quiz.Edit("edScore1")), "0 %");
        QCOMPARE(Text(quiz.Edit("edScore2")), "");
    }
};

class QuizChoiceTest : public QObject
{
    Q_OBJECT

private slots:
    // Names that a round trip through the displayed text would spoil, among ordinary ones and
    // five blank entries: every castle, when chosen, is judged as its own bytes.
    void ownBytes_data()
    {
        QTest::addColumn<int>("answers");
        QTest::addColumn<bool>("noAnswer");
        QTest::newRow("5, no answer off") << 5 << false;
        QTest::newRow("5, no answer on") << 5 << true;
        QTest::newRow("10, no answer off") << 10 << false;
        QTest::newRow("10, no answer on") << 10 << true;
        QTest::newRow("20, no answer off") << 20 << false;
        QTest::newRow("20, no answer on") << 20 << true;
    }

    void ownBytes()
    {
        QFETCH(int, answers);
        QFETCH(bool, noAnswer);
        const std::vector<std::string> special
            = { "Castle -- Keep", "--Dun", "Dun---", "Bad\xff Byte", "-", "Keep & Bailey" };
        std::vector<std::string> names = { "Eilean Donan", "\xc3\x89ilean Dubh", "eilean Mor",
            "Dun", "Dun Ringill", "Dunnottar", "Blair", "Blairquhan", "Z", "a" };
        names.insert(names.end(), special.begin(), special.end());
        for (int i = 1; names.size() < 99; ++i)
            names.push_back("Kilchurn " + std::to_string(i));

        TTestWorld world;
        std::string file;
        // Each photo its own colour, so that the one shown names the castle asked.
        for (std::size_t i = 0; i < names.size(); ++i) {
            file += CastleLine("WAL", '1', names[i]);
            world.WritePhoto(names[i], 16, 12, qRgb(int(i) * 2, 128, 255 - int(i) * 2));
        }
        world.WriteCastles(file);
        world.WritePhoto("", 16, 12, qRgb(255, 0, 0));
        TQuiz quiz(world);
        Configure(quiz.w, "mSettingsRegionNWEUR2", answers, noAnswer, 1);
        std::set<std::string> offerable(names.begin(), names.end());
        offerable.insert("");
        quiz.LearnNames(offerable);
        CHECKED(quiz.ShowSeeded(1999u));

        std::set<std::string> judgedRight;
        int hidden = 0;
        bool emptyLeftOut = false;
        for (int q = 1; q <= 104; ++q) {
            quiz.Press();
            // The list in force holds the 99 castles and five blank entries.
            QCOMPARE(quiz.Slide(), QStringLiteral("Castle %1/104").arg(q));
            const std::string asked = quiz.Correct();
            const TOffered offered = quiz.Offered();
            CHECKED(CheckOffered(offered));
            if (answers != 5) {
                QCOMPARE(quiz.List()->currentIndex(), 0);
                if (noAnswer)
                    QCOMPARE(quiz.List()->currentText(), QStringLiteral("--No correct answer--"));
                else
                    QCOMPARE(quiz.List()->currentText(), Shown(*offered.front()));
                QVERIFY(int(offered.size()) == answers || int(offered.size()) == answers - 1);
                emptyLeftOut |= int(offered.size()) == answers - 1;
            }

            // A blank castle's empty name has no item in the drop-down list.
            const std::string correct = asked == kUnseen ? quiz.AnswerUnseen() : asked;
            const bool choosable = answers == 5 || !correct.empty();
            if (asked != kUnseen) {
                if (choosable)
                    quiz.Pick(quiz.Find(correct));
                else
                    quiz.Pick(0);
                if (QTest::currentTestFailed())
                    return;
                quiz.Press();
            }
            quiz.CheckVerdict(choosable, correct);
            if (QTest::currentTestFailed())
                return;
            if (choosable)
                judgedRight.insert(correct);
            hidden += correct == kNoCorrect;
        }
        QCOMPARE(world.Messages.size(), 1u);

        if (noAnswer)
            QVERIFY(judgedRight.count(kNoCorrect));
        else {
            QCOMPARE(hidden, 0);
            for (const std::string& name : special)
                QVERIFY2(judgedRight.count(name), name.c_str());
        }
        if (answers != 5)
            QVERIFY(emptyLeftOut);
    }

    // A list in force with fewer distinct names than proposals besides the right one: each
    // name is offered once, the remaining controls stay empty, and every castle can be asked.
    void shortList_data()
    {
        QTest::addColumn<QString>("regionItem");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("answers");
        QTest::addColumn<bool>("noAnswer");
        const QStringList england = { "ENG 1 Bamburgh", "ENG 1 Alnwick", "ENG 1 Corfe" };
        const QStringList same(35, QStringLiteral("SCO 1 Same Castle"));
        const QStringList blank = { "ENG 1 Elsewhere" };
        for (const int answers : { 5, 10, 20 })
            for (const bool noAnswer : { false, true }) {
                const QString tail = QStringLiteral(", %1, no answer %2")
                                         .arg(answers)
                                         .arg(noAnswer ? "on" : "off");
                QTest::addRow("England, three entries%s", qPrintable(tail))
                    << "mSettingsRegionENG" << england << answers << noAnswer;
                QTest::addRow("Scotland, all equal%s", qPrintable(tail))
                    << "mSettingsRegionSCO" << same << answers << noAnswer;
                QTest::addRow("Scotland, all blank%s", qPrintable(tail))
                    << "mSettingsRegionSCO" << blank << answers << noAnswer;
            }
    }

    void shortList()
    {
        QFETCH(QString, regionItem);
        QFETCH(QStringList, lines);
        QFETCH(int, answers);
        QFETCH(bool, noAnswer);

        TTestWorld world;
        std::string file;
        std::set<std::string> names = { "" };
        std::set<std::string> distinct;
        int entries = 0;
        const QString code = regionItem.right(3);
        for (const QString& line : lines) {
            file += line.toStdString() + "\n";
            names.insert(line.mid(6).toStdString());
            if (line.startsWith(code)) {
                distinct.insert(line.mid(6).toStdString());
                ++entries;
            }
        }
        world.WriteCastles(file);
        int colour = 0;
        for (const std::string& name : names)
            world.WritePhoto(name, 16, 12, qRgb(40 * colour++, 128, 90));
        TQuiz quiz(world);
        Configure(quiz.w, regionItem.toLatin1().constData(), answers, noAnswer, 1);
        quiz.LearnNames(names);
        CHECKED(quiz.ShowSeeded(5u));

        // The list in force has a fixed length; the entries the file leaves free are blank.
        const int length = code == QLatin1String("SCO") ? 35 : 49;
        if (entries < length)
            distinct.insert("");
        for (int q = 1; q <= length; ++q) {
            quiz.Press();
            QCOMPARE(Text(quiz.Start()), "Answer");
            QCOMPARE(quiz.Slide(), QStringLiteral("Castle %1/%2").arg(q).arg(length));
            const std::string name = quiz.Asked();
            const std::string seen = quiz.Correct();
            std::set<std::string> expected = distinct;
            // Proposed as shown; which of the blank and "No correct answer" is right, the
            // verdict tells.
            std::string correct = seen == kUnseen ? std::string() : seen;
            if (correct == kNoCorrect)
                expected.erase(name);
            else
                QCOMPARE(correct, name);
            QVERIFY(int(distinct.size()) - 1 < answers);

            TOffered want(expected.begin(), expected.end());
            if (answers == 5) {
                want.resize(5);
                QCOMPARE(quiz.Offered(), want);
                for (int i = 0; i < 5; ++i)
                    if (!want[std::size_t(i)])
                        QCOMPARE(Text(AnswerButton(quiz.w, i)), "");
            } else {
                want.erase(std::remove(want.begin(), want.end(), std::string()), want.end());
                QCOMPARE(quiz.Offered(), want);
                QCOMPARE(quiz.List()->count(), int(want.size()) + (noAnswer ? 1 : 0));
            }

            // Drop-down list without any item: the empty choice, right for a blank castle.
            const bool emptyList = answers != 5 && quiz.List()->count() == 0;
            const bool choosable = answers == 5 || !correct.empty() || emptyList;
            if (seen == kUnseen) {
                correct = quiz.AnswerUnseen();
                quiz.CheckVerdict(correct == kNoCorrect, correct);
                continue;
            }
            if (choosable && !emptyList)
                quiz.Pick(quiz.Find(correct));
            else if (!emptyList)
                quiz.Pick(0);
            if (QTest::currentTestFailed())
                return;
            quiz.Press();
            quiz.CheckVerdict(choosable, correct);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(world.Messages.size(), 1u);
        QCOMPARE(world.Messages[0].Title, kQuizEndTitle);
        QVERIFY(!quiz.Start()->isEnabled());
    }
};

class QuizPhotoTest : public QObject
{
    Q_OBJECT

    struct TState
    {
        QString caption, slide, answer, answer2, score1, score2;
        QStringList captions;
        std::vector<bool> checked;
        bool aqua1 = false;
        QImage image;
    };

    static TState State(const TQuiz& quiz)
    {
        TState s;
        s.caption = quiz.Start()->text();
        s.slide = quiz.Slide();
        s.answer = quiz.Edit("edAnswer")->text();
        s.answer2 = quiz.Edit("edAnswer2")->text();
        s.score1 = quiz.Edit("edScore1")->text();
        s.score2 = quiz.Edit("edScore2")->text();
        for (int i = 0; i < 6; ++i) {
            s.captions << AnswerButton(quiz.w, i)->text();
            s.checked.push_back(AnswerButton(quiz.w, i)->isChecked());
        }
        s.aqua1 = IsAqua(quiz.Edit("edName1"));
        s.image = quiz.Image();
        return s;
    }

    static void CompareStates(const TState& now, const TState& before)
    {
        QCOMPARE(now.caption, before.caption);
        QCOMPARE(now.slide, before.slide);
        QCOMPARE(now.answer, before.answer);
        QCOMPARE(now.answer2, before.answer2);
        QCOMPARE(now.score1, before.score1);
        QCOMPARE(now.score2, before.score2);
        QCOMPARE(now.captions, before.captions);
        QCOMPARE(now.checked, before.checked);
        QCOMPARE(now.aqua1, before.aqua1);
        QCOMPARE(now.image.isNull(), before.image.isNull());
        QVERIFY(now.image == before.image);
    }

private slots:
    // Every photo that could be drawn is broken just before one question, so that question
    // fails whichever castle it draws; the photos are mended afterwards.
    void brokenPhoto_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("failAt");
        for (const char* damage : { "missing", "garbage", "empty" }) {
            QTest::addRow("%s, first question", damage) << damage << 1;
            QTest::addRow("%s, sixth question", damage) << damage << 6;
            QTest::addRow("%s, last castle", damage) << damage << 34;
        }
    }

    void brokenPhoto()
    {
        QFETCH(QString, damage);
        QFETCH(int, failAt);
        constexpr int kQuestions = 34;

        TTestWorld world;
        world.WriteFullWorld();
        TQuiz quiz(world);
        Configure(quiz.w, "mSettingsRegionSCO", 5, true, 2);
        std::vector<std::string> scotland = FullWorldNames("mSettingsRegionSCO");
        quiz.LearnNames({ scotland.begin(), scotland.end() });
        // Two players leave the odd list's last castle out.
        scotland.pop_back();
        CHECKED(quiz.ShowSeeded(31337u));

        std::set<std::string> asked;
        std::map<std::string, std::string> broken; // the photos' bytes, by castle name
        auto breakRemaining = [&] {
            for (const std::string& name : scotland) {
                if (asked.count(name))
                    continue;
                const std::string file = PhotoFile(name);
                QFile photo(QString::fromStdString(file));
                QVERIFY(photo.open(QIODevice::ReadOnly));
                broken[name] = photo.readAll().toStdString();
                photo.close();
                if (damage == QLatin1String("missing"))
                    QVERIFY(QFile::remove(QString::fromStdString(world.Path() + "/" + file)));
                else
                    world.WriteFile(file,
                        damage == QLatin1String("empty")
                            ? std::string()
                            : std::string("GIF89a not a photo\xff\x01"));
            }
        };

        int counted[3] = { 0, 0, 0 };
        int right[3] = { 0, 0, 0 };
        int player = 1;
        bool failed = false;
        bool ended = false;
        int judged = 0;
        for (int click = 0; click < 3 * kQuestions && !ended; ++click) {
            const bool failing = !failed && counted[1] + counted[2] + 1 == failAt;
            if (failing) {
                breakRemaining();
                const TState before = State(quiz);
                const std::size_t messages = world.Messages.size();
                quiz.Press();
                failed = true;
                ++counted[player];

                QCOMPARE(world.Messages.size(), messages + 1);
                const TMessage& report = world.Messages.back();
                QCOMPARE(report.Kind, TMessageKind::ErrorReport);
                // The castle whose photo failed counts as asked: it is never drawn again.
                std::string failedCastle;
                for (const auto& entry : broken)
                    if (report.Text.contains(QString::fromStdString(PhotoPath(entry.first))))
                        failedCastle = entry.first;
                QVERIFY2(!failedCastle.empty(), qPrintable(report.Text));
                asked.insert(failedCastle);
                QVERIFY(report.Text.endsWith(QLatin1Char('.')));
                CompareStates(State(quiz), before);
                if (QTest::currentTestFailed())
                    return;
                if (failAt == 1) {
                    QVERIFY(quiz.Image().isNull());
                    QCOMPARE(quiz.Slide(), QStringLiteral("Quiz"));
                }
                for (const auto& [name, bytes] : broken)
                    world.WriteFile(PhotoFile(name), bytes);
                if (failAt == 1) {
                    // The caption still reads "Start": the next click begins the quiz again.
                    counted[1] = 0;
                    asked.clear();
                    QCOMPARE(Text(quiz.Start()), "Start");
                }
                continue;
            }

            if (failed && counted[1] + counted[2] == kQuestions) {
                // Every castle is done after the failure on the last one: the quiz ends.
                const std::size_t messages = world.Messages.size();
                QCOMPARE(Text(quiz.Start()), "Question");
                quiz.Press();
                quiz.CheckEnded(messages, world.Messages);
                ended = true;
                continue;
            }

            quiz.Press();
            ++counted[player];
            QCOMPARE(Text(quiz.Start()), "Answer");
            QVERIFY2(asked.insert(quiz.Asked()).second, "a castle asked twice");
            QCOMPARE(quiz.Slide(),
                QStringLiteral("Castle %1/%2").arg(counted[1] + counted[2]).arg(kQuestions));
            quiz.CheckTurn(player);
            const bool rightNow = judged % 3 != 1;
            const std::string correct = quiz.Correct();
            if (rightNow)
                quiz.Pick(quiz.Find(correct));
            const std::size_t messages = world.Messages.size();
            quiz.Press();
            ++judged;
            right[player] += rightNow;
            quiz.CheckVerdict(rightNow, correct);
            // The failed question stays in its player's divisor.
            QCOMPARE(Text(quiz.Edit("edScore1")), Percent(right[1], counted[1]));
            QCOMPARE(Text(quiz.Edit("edScore2")),
                counted[2] == 0 ? std::string() : Percent(right[2], counted[2]));
            player = 3 - player;
            quiz.CheckTurn(player);
            if (counted[1] + counted[2] == kQuestions) {
                quiz.CheckEnded(messages, world.Messages);
                ended = true;
                continue;
            }
            QCOMPARE(world.Messages.size(), messages);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(failed);
        QVERIFY(ended);
        QCOMPARE(judged, failAt == 1 ? kQuestions : kQuestions - 1);
        QVERIFY(!quiz.Start()->isEnabled());
        QCOMPARE(int(asked.size()), kQuestions);
    }
};

VANTRELLE_WINDOW_TEST(QuizTest);
VANTRELLE_WINDOW_TEST(QuizChoiceTest);
VANTRELLE_WINDOW_TEST(QuizPhotoTest);

#include "test_quiz.moc"
