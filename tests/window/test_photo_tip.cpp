// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/random.h"
#include "results_play.h"
#include "window_test.h"

#include <QAction>

namespace {

const std::string kNoCorrect = "No correct answer";

QLabel* PhotoArea(const TPlay& play)
{
    return Control<QLabel>(play.w, "imCastle");
}

// What the photo area tells by tool tip and to a screen reader; the two must agree.
QString PhotoTip(const TPlay& play)
{
    const QLabel* area = PhotoArea(play);
    return area->toolTip() == area->accessibleDescription()
        ? area->toolTip()
        : QStringLiteral("tool tip \"%1\", description \"%2\"")
              .arg(area->toolTip(), area->accessibleDescription());
}

QString NameAndCountry(const std::string& castle)
{
    return Shown(castle) + QStringLiteral(", ") + QString::fromStdString(FullWorldCountry(castle));
}

// Asks questions, each answered right once seen, until one whose right answer is (or is not)
// "No correct answer"; false when none came.
bool AskUntil(TPlay& play, bool noCorrect)
{
    for (int q = 0; q < 40; ++q) {
        play.Ask();
        if ((play.RightAnswer() == kNoCorrect) == noCorrect)
            return true;
        play.Answer(TChoice::Right);
    }
    return false;
}

} // namespace

class PhotoTipTest : public QObject
{
    Q_OBJECT

private slots:
    void verdict_data()
    {
        QTest::addColumn<TChoice>("choice");
        QTest::addColumn<bool>("noCorrect"); // the castle asked is not among the proposals
        QTest::addColumn<bool>("right");
        QTest::newRow("right") << TChoice::Right << false << true;
        QTest::newRow("wrong") << TChoice::Wrong << false << false;
        QTest::newRow("nothing chosen") << TChoice::Nothing << false << false;
        QTest::newRow("No correct answer, right") << TChoice::NoCorrect << true << true;
        QTest::newRow("No correct answer, wrong") << TChoice::NoCorrect << false << false;
        QTest::newRow("a name chosen, No correct answer right") << TChoice::Wrong << true << false;
    }

    // Whatever the verdict, the photo names its castle and country; the verdict boxes keep
    // their own texts. The next question takes the name away again.
    void verdict()
    {
        QFETCH(TChoice, choice);
        QFETCH(bool, noCorrect);
        QFETCH(bool, right);
        TTestWorld world;
        world.WriteFullWorld();
        TPlay play(world);
        MenuItem(play.w, "mSettingsRegionNWEUR2")->trigger();
        MenuItem(play.w, "mFileNew")->trigger();
        RandomSource().seed(31);
        QVERIFY(AskUntil(play, noCorrect));
        QCOMPARE(PhotoTip(play), QString());

        const std::string castle = play.AskedCastle();
        const std::string correct = play.RightAnswer();
        QCOMPARE(play.Answer(choice).Right, right);
        QCOMPARE(PhotoTip(play), NameAndCountry(castle));
        QCOMPARE(play.Edit("edAnswer")->text(),
            right ? QStringLiteral("This answer is correct!")
                  : QStringLiteral("This answer is false!"));
        QCOMPARE(play.Edit("edAnswer2")->text(),
            right ? QString() : QStringLiteral("Correct: ") + Shown(correct));

        play.Ask();
        QCOMPARE(PhotoTip(play), QString());
        play.Answer(TChoice::Wrong);
        QCOMPARE(PhotoTip(play), NameAndCountry(play.AskedCastle()));
    }

    void clearedBy_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("New quiz") << "mFileNew";
        QTest::newRow("Slideshow") << "mFileSlideshow";
        QTest::newRow("2 players") << "mSettingsPlayers2";
    }

    // A slide shows its name in its own box: its photo names nothing, from the first slide on.
    void clearedBy()
    {
        QFETCH(QString, item);
        TTestWorld world;
        world.WriteFullWorld();
        TPlay play(world);
        RandomSource().seed(5);
        play.Play(TChoice::Right);
        QVERIFY(!PhotoTip(play).isEmpty());
        MenuItem(play.w, item.toLatin1().constData())->trigger();
        QCOMPARE(PhotoTip(play), QString());
        if (item == QLatin1String("mFileSlideshow")) {
            for (int slide = 0; slide < 3; ++slide) {
                play.probe.Tick();
                QVERIFY(!PhotoArea(play)->pixmap().isNull());
                QCOMPARE(PhotoTip(play), QString());
            }
        }
    }

    // The practice of the missed castles starts with a photo area that names nothing, and its
    // verdicts name their castles as the quiz's do.
    void practice()
    {
        TTestWorld world;
        world.WriteFullWorld();
        TPlay play(world);
        MenuItem(play.w, "mSettingsRegionSCO")->trigger();
        MenuItem(play.w, "mFileNew")->trigger();
        RandomSource().seed(77);
        for (int q = 0; q < 35; ++q)
            play.Play(q % 4 == 0 ? TChoice::Wrong : TChoice::Right);
        const std::string last = play.AskedCastle();
        QCOMPARE(PhotoTip(play), NameAndCountry(last));

        TResultsWindow* results = play.OpenResults();
        QVERIFY(results);
        results->findChild<QPushButton*>(QStringLiteral("btPractise"))->click();
        QCOMPARE(PhotoTip(play), QString());
        play.Ask();
        QCOMPARE(PhotoTip(play), QString());
        play.Answer(TChoice::Right);
        QCOMPARE(PhotoTip(play), NameAndCountry(play.AskedCastle()));
    }
};

VANTRELLE_WINDOW_TEST(PhotoTipTest);

#include "test_photo_tip.moc"
