// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/controls.h"
#include "platform/photo_path.h"
#include "platform/random.h"
#include "tests/support/colours.h"
#include "window_fixture.h"
#include "window_test.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cstdlib>
#include <map>
#include <random>
#include <set>

namespace {

// A few thousand in the normal suite; VANTRELLE_SOAK_ACTIONS=20000 for the full soak.
constexpr long kDefaultActions = 3000;
// The same play every run, so a failure repeats; VANTRELLE_SOAK_SEED=<n> plays another.
constexpr long kDefaultSeed = 1;

long EnvNumber(const char* name, long fallback)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : fallback;
}

// Castles whose photos are damaged, so error reports and File error messages come up too.
const std::vector<std::string> kMissing
    = { "Scottish Castle 3", "English Castle 7", "Irish Castle 10" };
const std::string kNotJpeg = "Welsh Castle 2";
const std::string kDirectory = "English Castle 30";

const char* const kGroups[][4] = {
    { "mSettingsPlayers1", "mSettingsPlayers2", nullptr, nullptr },
    { "mSettingsRegionSCO", "mSettingsRegionENG", "mSettingsRegionNWEUR1",
        "mSettingsRegionNWEUR2" },
    { "mSettingsAnswers5", "mSettingsAnswers10", "mSettingsAnswers20", nullptr },
    { "mSettingsSlideshow1", "mSettingsSlideshow2", "mSettingsSlideshow3", "mSettingsSlideshow4" },
};

// The castles of each region of the full world, as its quiz heading names it.
const std::map<QString, int> kRegionCastles = { { QStringLiteral("Scotland"), 35 },
    { QStringLiteral("England"), 49 }, { QStringLiteral("North-West Europe (I)"), 50 },
    { QStringLiteral("North-West Europe (II)"), 104 } };

} // namespace

class SoakTest : public QObject
{
    Q_OBJECT

    struct TSoak
    {
        TTestWorld& world;
        TfVantrelle& w;
        TfVantrelleProbe probe;
        std::mt19937 random;
        std::vector<QAction*> menuItems;
        // The quiz under way as a player follows it: the castles asked (told by their photos, or
        // by the report on a photo that could not be shown), the one asked now, and for each
        // player the questions asked and answered right.
        std::set<std::string> asked;
        std::string current;
        int players = 1, turn = 1;
        int questions[3] = {}, correct[3] = {};
        QString score1, score2; // as the last verdict left them
        bool calm = false; // long stretches of play without menu commands
        int depth = 0; // ticks delivered while a message is open
        long long judged = 0, ended = 0, slides = 0;

        TSoak(TTestWorld& testWorld, TfVantrelle& window, std::uint32_t seed)
            : world(testWorld)
            , w(window)
            , probe(window)
            , random(seed)
        {
            for (QAction* action : w.findChildren<QAction*>())
                if (!action->objectName().isEmpty() && !action->menu())
                    menuItems.push_back(action);
        }

        QPushButton* Start() const { return Control<QPushButton>(w, "btStart"); }
        QPushButton* Pause() const { return Control<QPushButton>(w, "btPause"); }
        QComboBox* List() const { return Control<QComboBox>(w, "cobAnswers"); }
        int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

        // A real modal box keeps delivering timer ticks; so does this one, now and then.
        void WhileOpen()
        {
            if (depth < 3 && probe.Timer().Enabled() && Roll(4) == 0) {
                ++depth;
                Tick();
                --depth;
            }
        }

        void Tick()
        {
            probe.Tick();
            ++slides;
        }

        // The proposals a player can choose, with the answer each one gives.
        std::vector<std::string> Offered() const
        {
            std::vector<std::string> answers;
            if (!List()->isHidden()) {
                for (int i = 0; i < List()->count(); ++i)
                    answers.push_back(List()->itemData(i).toByteArray().toStdString());
                return answers;
            }
            for (int i = 0; i < 6; ++i)
                if (!AnswerButton(w, i)->isHidden())
                    answers.push_back(AnswerOf(AnswerButton(w, i)));
            return answers;
        }

        // What the question asked now takes for right: the castle shown, or "No correct
        // answer" when its name is not among the proposals.
        std::string RightAnswer() const
        {
            const std::vector<std::string> offered = Offered();
            return std::find(offered.begin(), offered.end(), current) != offered.end()
                ? current
                : "No correct answer";
        }

        // The answer a press of Answer gives: the visible button checked, or the list's entry.
        std::string Selected() const
        {
            if (!List()->isHidden())
                return List()->currentIndex() < 0
                    ? std::string()
                    : List()->currentData().toByteArray().toStdString();
            for (int i = 0; i < 6; ++i)
                if (!AnswerButton(w, i)->isHidden() && AnswerButton(w, i)->isChecked())
                    return AnswerOf(AnswerButton(w, i));
            return {};
        }

        // The choice a player makes: often the right one, otherwise any visible proposal.
        void Choose()
        {
            const bool right = Roll(2) == 0 && Text(Start()) == "Answer";
            const std::string wanted = right ? RightAnswer() : std::string();
            if (!List()->isHidden()) {
                int index = Roll(std::max(1, List()->count()));
                for (int i = 0; right && i < List()->count(); ++i)
                    if (List()->itemData(i).toByteArray().toStdString() == wanted)
                        index = i;
                List()->setCurrentIndex(index);
                return;
            }
            std::vector<QRadioButton*> visible;
            for (int i = 0; i < 6; ++i)
                if (!AnswerButton(w, i)->isHidden())
                    visible.push_back(AnswerButton(w, i));
            if (visible.empty())
                return;
            QRadioButton* button = visible[std::size_t(Roll(int(visible.size())))];
            for (QRadioButton* b : visible)
                if (right && AnswerOf(b) == wanted)
                    button = b;
            button->click();
        }

        // The damaged photo that an error report of the last action names, if any.
        std::string ReportedPhoto() const
        {
            std::vector<std::string> damaged = kMissing;
            damaged.push_back(kNotJpeg);
            damaged.push_back(kDirectory);
            for (const TMessage& message : world.Messages)
                for (const std::string& name : damaged)
                    if (message.Kind == TMessageKind::ErrorReport
                        && message.Text.contains(QString::fromStdString(PhotoPath(name))))
                        return name;
            return {};
        }

        void PressStart()
        {
            // A press while the window still waits for a photo (Options > Fit redrawing, a tick)
            // is ignored, as it should be; the play below expects the press to act, so it comes
            // once the wait is over, as a player's would.
            probe.Prefetch().Settle();
            QCoreApplication::processEvents();
            const QString before = Start()->text();
            const bool enabled = Start()->isEnabled();
            const bool asking
                = before == QLatin1String("Start") || before == QLatin1String("Question");
            const std::string answer = Selected();
            const std::string right = RightAnswer();
            if (enabled && before == QLatin1String("Start")) {
                asked.clear();
                players = Control<QLineEdit>(w, "edName2")->isEnabled() ? 2 : 1;
                turn = 1;
                questions[1] = questions[2] = correct[1] = correct[2] = 0;
            }
            Start()->click();
            if (!enabled)
                return;
            if (asking) {
                // A quiz whose every castle is done ends without asking.
                if (!Start()->isEnabled() && Text(Start()) == "Start")
                    return;
                const std::string reported = ReportedPhoto();
                current = reported.empty() ? world.ShownCastle(w) : std::string();
                const std::string castle = reported.empty() ? current : reported;
                QVERIFY2(!castle.empty(), "no castle was asked");
                QVERIFY2(asked.insert(castle).second, "a castle was asked twice");
                ++questions[turn];
                if (reported.empty())
                    QCOMPARE(Heading(w),
                        "Castle " + std::to_string(asked.size()) + "/"
                            + std::to_string(QuizCastles()));
            } else if (before == QLatin1String("Answer")) {
                ++judged;
                const bool wasRight = !answer.empty() && answer == right;
                QCOMPARE(Text(Control<QLineEdit>(w, "edAnswer")),
                    wasRight ? "This answer is correct!" : "This answer is false!");
                correct[turn] += wasRight ? 1 : 0;
                QCOMPARE(
                    Text(Control<QLineEdit>(w, "edScore1")), Percent(correct[1], questions[1]));
                if (players == 2 && questions[2] > 0)
                    QCOMPARE(
                        Text(Control<QLineEdit>(w, "edScore2")), Percent(correct[2], questions[2]));
                if (players == 2)
                    turn = 3 - turn;
                QCOMPARE(IsAqua(Control<QLineEdit>(w, "edName1")), turn == 1);
                score1 = Control<QLineEdit>(w, "edScore1")->text();
                score2 = Control<QLineEdit>(w, "edScore2")->text();
                if (!Start()->isEnabled())
                    ++ended;
            }
        }

        // The castles a round of the region in force shows: all of them in a slideshow, an
        // even number of them in a quiz of two.
        int Castles() const
        {
            const QString heading = Control<QLabel>(w, "stQuiz")->text();
            const QString region = heading.mid(17, heading.size() - 18);
            return kRegionCastles.count(region) ? kRegionCastles.at(region) : -1;
        }
        int QuizCastles() const { return Castles() - (players == 2 ? Castles() % 2 : 0); }

        void Act()
        {
            if (Roll(400) == 0)
                calm = !calm;
            enum { kMenu, kTick, kPause, kChoose, kPress };
            const double menu = calm ? 1 : 10;
            const double pause = Pause()->isHidden() ? 0 : 4;
            // A paused slideshow is mostly resumed, not stopped.
            const bool paused = pause > 0 && !probe.Timer().Enabled();
            std::discrete_distribution<int> pick = probe.Timer().Enabled()
                ? std::discrete_distribution<int> { menu, 60, pause, 6, 2 }
                : paused ? std::discrete_distribution<int> { menu, 0, 30, 6, 3 }
                         : std::discrete_distribution<int> { menu, 0, 0, 30, 50 };
            switch (pick(random)) {
            case kMenu:
                menuItems[std::size_t(Roll(int(menuItems.size())))]->trigger();
                break;
            case kTick:
                Tick();
                break;
            case kPause:
                Pause()->click();
                break;
            case kChoose:
                Choose();
                break;
            default:
                PressStart();
                break;
            }
        }

        // What must hold after every action, whatever came before.
        void Check()
        {
            for (const auto& group : kGroups) {
                int checked = 0;
                for (const char* name : group)
                    if (name != nullptr && MenuItem(w, name)->isChecked())
                        ++checked;
                QVERIFY2(checked == 1, group[0]);
            }

            static const std::set<QString> captions = { QStringLiteral("Start"),
                QStringLiteral("Question"), QStringLiteral("Answer"), QStringLiteral("Stop") };
            QVERIFY2(captions.count(Start()->text()), qPrintable(Start()->text()));

            // Between verdicts a score only keeps its text or is emptied by a new quiz.
            for (auto [name, last] :
                { std::pair { "edScore1", &score1 }, std::pair { "edScore2", &score2 } }) {
                const QString shown = Control<QLineEdit>(w, name)->text();
                QVERIFY2(shown == *last || shown.isEmpty(), name);
                *last = shown;
            }

            static const QRegularExpression progress(QStringLiteral("^Castle (\\d+)/(\\d+)$"));
            const QString slide = Control<QLabel>(w, "stSlide")->text();
            const auto match = progress.match(slide);
            const QString caption = Start()->text();
            const int castles = caption == QLatin1String("Stop") ? Castles() : QuizCastles();
            if (match.hasMatch()) {
                QCOMPARE(match.captured(2).toInt(), castles);
                QVERIFY2(match.captured(1).toInt() >= 1 && match.captured(1).toInt() <= castles,
                    qPrintable(slide));
            } else {
                QVERIFY2(slide == QLatin1String("Quiz") || slide == QLatin1String("Slideshow"),
                    qPrintable(slide));
            }
            // A quiz under way or ended; after a slideshow the castles wait for the next Start.
            if (caption == QLatin1String("Question") || caption == QLatin1String("Answer")
                || (caption == QLatin1String("Start") && !Start()->isEnabled()))
                QVERIFY(int(asked.size()) <= castles);
        }
    };

private slots:
    void randomActions()
    {
        const auto seed
            = static_cast<std::uint32_t>(EnvNumber("VANTRELLE_SOAK_SEED", kDefaultSeed));
        const long actions = EnvNumber("VANTRELLE_SOAK_ACTIONS", kDefaultActions);
        qInfo("soak: VANTRELLE_SOAK_SEED=%u VANTRELLE_SOAK_ACTIONS=%ld", seed, actions);

        TTestWorld world;
        world.WriteFullWorld();
        for (const std::string& name : kMissing)
            QVERIFY(QFile::remove(QString::fromStdString(world.Path() + "/pics/" + name + ".jpg")));
        world.WriteFile("pics/" + kNotJpeg + ".jpg", "not a photo");
        QVERIFY(
            QFile::remove(QString::fromStdString(world.Path() + "/pics/" + kDirectory + ".jpg")));
        QVERIFY(
            QDir().mkpath(QString::fromStdString(world.Path() + "/pics/" + kDirectory + ".jpg")));

        auto window = world.OpenWindow();
        RandomSource().seed(seed);
        TSoak soak(world, *window, seed);
        world.WhileOpen = [&soak](const TMessage&) { soak.WhileOpen(); };
        QVERIFY(soak.menuItems.size() >= 20);

        std::set<std::string> damaged(kMissing.begin(), kMissing.end());
        damaged.insert(kNotJpeg);
        damaged.insert(kDirectory);
        std::map<QString, int> seen;
        for (long i = 0; i < actions; ++i) {
            world.Messages.clear();
            soak.Act();
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("at action %1 of seed %2").arg(i).arg(seed)));
            soak.Check();
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("at action %1 of seed %2").arg(i).arg(seed)));
            // Only the damaged photos are ever reported.
            for (const TMessage& message : world.Messages) {
                ++seen[message.Title];
                if (message.Kind != TMessageKind::ErrorReport)
                    continue;
                bool known = false;
                for (const std::string& name : damaged)
                    known = known || message.Text.contains(QString::fromStdString(PhotoPath(name)));
                QVERIFY2(known, qPrintable(message.Text));
            }
        }
        world.WhileOpen = {};
        qInfo("soak: %lld verdicts, %lld quizzes played to the end, %lld slideshow ticks",
            soak.judged, soak.ended, soak.slides);
        for (const auto& [title, count] : seen)
            qInfo("soak: %d messages titled %s", count, qPrintable(title));
    }
};

VANTRELLE_WINDOW_TEST(SoakTest);

#include "test_soak.moc"
