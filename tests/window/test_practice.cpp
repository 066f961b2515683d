// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/controls.h"
#include "platform/random.h"
#include "results_play.h"
#include "window_test.h"

#include <QAction>
#include <set>

namespace {

const QString kHeadingSCO = QStringLiteral("PRACTICE: Castles in Scotland.");

std::set<std::string> ScottishNames()
{
    const std::vector<std::string> names = FullWorldNames("mSettingsRegionSCO");
    return { names.begin(), names.end() };
}

// A whole quiz of Scotland with five proposals, every third answer wrong (and of those, every
// other one nothing chosen); the names of the castles missed.
std::set<QString> PlayWholeQuiz(TPlay& play, int players, unsigned seed)
{
    MenuItem(play.w, "mSettingsRegionSCO")->trigger();
    MenuItem(play.w, players == 2 ? "mSettingsPlayers2" : "mSettingsPlayers1")->trigger();
    RandomSource().seed(seed);
    std::set<QString> missed;
    const int questions = players == 2 ? 34 : 35;
    for (int q = 0; q < questions; ++q) {
        const TChoice choice = q % 3 != 0 ? TChoice::Right
            : q % 2 == 0                  ? TChoice::Wrong
                                          : TChoice::Nothing;
        const TExpectedRow row = play.Play(choice);
        if (!row.Right)
            missed.insert(row.Castle);
    }
    return missed;
}

QPushButton* PractiseButton(const TResultsWindow* results)
{
    return results->findChild<QPushButton*>(QStringLiteral("btPractise"));
}

// Plays the practice round from Start to its end, one answer in two right, checking what each
// question shows; the rows it should list and the castles missed in it.
void PlayPractice(TPlay& play, const std::set<QString>& castles,
    const std::vector<TMessage>& messages, std::vector<TExpectedRow>* rows,
    std::set<QString>* missed)
{
    const std::set<std::string> region = ScottishNames();
    std::set<QString> asked;
    const int n = int(castles.size());
    int right = 0;
    for (int k = 1; k <= n; ++k) {
        QCOMPARE(
            play.Start()->text(), k == 1 ? QStringLiteral("Start") : QStringLiteral("Question"));
        play.Ask();
        QCOMPARE(play.Slide(), QStringLiteral("Castle %1/%2").arg(k).arg(n));
        QVERIFY(IsAqua(play.Edit("edName1")));
        const QString castle = Shown(play.AskedCastle());
        QVERIFY2(castles.count(castle), qPrintable(castle));
        QVERIFY2(asked.insert(castle).second, qPrintable(castle + QStringLiteral(" asked twice")));
        // The proposals come from the whole region list, as in the quiz.
        for (int i = 0; i < 5; ++i)
            QVERIFY(region.count(AnswerOf(AnswerButton(play.w, i))));

        const std::size_t before = messages.size();
        const TExpectedRow row = play.Answer(k % 2 == 0 ? TChoice::Right : TChoice::Wrong);
        rows->push_back(row);
        right += row.Right;
        if (!row.Right)
            missed->insert(row.Castle);
        QCOMPARE(play.Edit("edScore1")->text(), QString::fromStdString(Percent(right, k)));
        QVERIFY(IsAqua(play.Edit("edName1")));
        if (k < n)
            QCOMPARE(messages.size(), before);
    }
    QCOMPARE(messages.back().Title, QStringLiteral("Practice end"));
    QCOMPARE(messages.back().Text, QStringLiteral("%1 of %2 castles right.").arg(right).arg(n));
    QCOMPARE(play.Start()->text(), QStringLiteral("Start"));
    QVERIFY(!play.Start()->isEnabled());
}

} // namespace

class PracticeTest : public QObject
{
    Q_OBJECT

private slots:
    void missedCastles_data()
    {
        QTest::addColumn<int>("players");
        QTest::newRow("1 player") << 1;
        QTest::newRow("2 players") << 2;
    }

    // The castles missed by either player, each asked once by player 1 alone; the region list
    // stays; its own Results, whose misses can be practised again; New quiz after it is a quiz.
    void missedCastles()
    {
        QFETCH(int, players);
        TTestWorld world;
        world.WriteFullWorld();
        TPlay play(world);
        play.Edit("edName2")->setText(QStringLiteral("Bob"));

        MenuItem(play.w, "mSettingsRegionSCO")->trigger();
        MenuItem(play.w, "mFileNew")->trigger();
        play.Ask();
        play.Answer(TChoice::Wrong);
        TResultsWindow* results = play.OpenResults();
        QVERIFY(!PractiseButton(results)->isEnabled()); // the quiz is not over yet
        CHECKED(CloseResults(results));

        const std::set<QString> missed = PlayWholeQuiz(play, players, 606);
        QVERIFY(missed.size() >= 5);
        const QString score2 = play.Edit("edScore2")->text();
        QCOMPARE(score2.isEmpty(), players == 1);

        results = play.OpenResults();
        QVERIFY(PractiseButton(results)->isEnabled());
        QPointer<TResultsWindow> open(results);
        PractiseButton(results)->click();
        QTRY_VERIFY(open.isNull());
        QCOMPARE(play.Heading(), kHeadingSCO);
        QCOMPARE(play.Start()->text(), QStringLiteral("Start"));
        QVERIFY(play.Start()->isEnabled());
        QVERIFY(!MenuItem(play.w, "mFileResults")->isEnabled());

        std::vector<TExpectedRow> rows;
        std::set<QString> missedAgain;
        CHECKED(PlayPractice(play, missed, world.Messages, &rows, &missedAgain));
        QVERIFY(!missedAgain.empty());
        QCOMPARE(play.Heading(), kHeadingSCO);
        QCOMPARE(play.Edit("edName2")->text(), QStringLiteral("Bob"));
        QCOMPARE(play.Edit("edScore2")->text(), QString()); // one player practised

        results = play.OpenResults();
        CHECKED(CheckRows(results, rows));
        QVERIFY(PractiseButton(results)->isEnabled());
        PractiseButton(results)->click();
        std::vector<TExpectedRow> rowsAgain;
        std::set<QString> missedThird;
        CHECKED(PlayPractice(play, missedAgain, world.Messages, &rowsAgain, &missedThird));

        MenuItem(play.w, "mFileNew")->trigger();
        QCOMPARE(play.Heading(), QStringLiteral("QUIZ: Castles in Scotland."));
        play.Ask();
        QCOMPARE(play.Slide(), QStringLiteral("Castle 1/%1").arg(players == 2 ? 34 : 35));
        QVERIFY(ScottishNames().count(play.AskedCastle()));

        // The region list is whole and in its order after the practice rounds.
        MenuItem(play.w, "mFileSlideshow")->trigger();
        std::vector<std::string> slides;
        for (int slide = 0; slide < 35; ++slide) {
            play.probe.Tick();
            slides.push_back(Text(play.Edit("edSlide")));
        }
        QCOMPARE(slides, FullWorldNames("mSettingsRegionSCO"));
    }

    // Every answer right: nothing to practise.
    void nothingMissed()
    {
        TTestWorld world;
        world.WriteFullWorld();
        TPlay play(world);
        MenuItem(play.w, "mSettingsRegionSCO")->trigger();
        MenuItem(play.w, "mFileNew")->trigger();
        for (int q = 0; q < 35; ++q)
            play.Play(TChoice::Right);
        TResultsWindow* results = play.OpenResults();
        QCOMPARE(Rows(results)->model()->rowCount(), 35);
        QVERIFY(!PractiseButton(results)->isEnabled());
        CHECKED(CloseResults(results));
    }

    void endedBy_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("players");
        QTest::newRow("New quiz") << "mFileNew" << 1;
        QTest::newRow("2 players") << "mSettingsPlayers2" << 2;
        QTest::newRow("1 player") << "mSettingsPlayers1" << 1;
        QTest::newRow("Slideshow") << "mFileSlideshow" << 1;
    }

    // A practice round in the middle of a question ends as a quiz would, into the usual state.
    void endedBy()
    {
        QFETCH(QString, item);
        QFETCH(int, players);
        TTestWorld world;
        world.WriteFullWorld();
        TPlay play(world);
        PlayWholeQuiz(play, 1, 31);
        TResultsWindow* results = play.OpenResults();
        PractiseButton(results)->click();
        play.Ask();
        QVERIFY(play.Slide().startsWith(QStringLiteral("Castle 1/")));

        MenuItem(play.w, item.toLatin1().constData())->trigger();
        QCOMPARE(play.Heading(), QStringLiteral("QUIZ: Castles in Scotland."));
        if (item == QLatin1String("mFileSlideshow")) {
            play.probe.Tick();
            QCOMPARE(play.Slide(), QStringLiteral("Castle 1/35"));
            return;
        }
        QCOMPARE(play.Start()->text(), QStringLiteral("Start"));
        play.Ask();
        QCOMPARE(play.Slide(), QStringLiteral("Castle 1/%1").arg(players == 2 ? 34 : 35));
        QVERIFY(ScottishNames().count(play.AskedCastle()));
        play.Answer(TChoice::Right);
        if (players == 2)
            QVERIFY(IsAqua(play.Edit("edName2"))); // the turn passes again
    }
};

VANTRELLE_WINDOW_TEST(PracticeTest);

#include "test_practice.moc"
