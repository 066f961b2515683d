// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/results_window.h"
#include "decode_gate.h"
#include "platform/photo_path.h"
#include "platform/photo_prefetch.h"
#include "platform/random.h"
#include "window_fixture.h"
#include "window_test.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <sys/stat.h>

namespace {

// Runs paint at each paint of the widget, before the widget paints.
class TPaintWatch : public QObject
{
public:
    TPaintWatch(QWidget* widget, std::function<void()> paint)
        : onPaint(std::move(paint))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            onPaint();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onPaint;
};

// What a player sees of one question, and the verdict on an answer left as it comes.
struct TAsked
{
    std::string Castle; // told by its photo
    std::string Slide;
    std::vector<std::string> Offered;
    std::string Verdict;
    std::string Correct; // the right answer as the verdict names it

    bool operator==(const TAsked&) const = default;
};

std::string Describe(const TAsked& asked)
{
    std::string text = asked.Castle + " " + asked.Slide + ":";
    for (const std::string& name : asked.Offered)
        text += " [" + name + "]";
    return text + " " + asked.Verdict + " " + asked.Correct;
}

void Press(const TfVantrelle& window)
{
    QTest::mouseClick(Control<QPushButton>(window, "btStart"), Qt::LeftButton);
}

// Shows the window, seeds the draws, performs New quiz and lets the window go idle, so the
// first question's photo is decoded ahead from that seed.
void StartSeeded(TfVantrelle& window, unsigned seed)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    RandomSource().seed(seed);
    CHECKED(Trigger(window, QStringLiteral("mFileNew")));
    QApplication::processEvents();
}

// A whole quiz from the seed; every photo shown must be the castle asked.
void PlayWholeQuiz(const char* regionItem, int answers, bool noAnswer, int players, unsigned seed,
    bool decodeAhead, std::vector<TAsked>& quiz)
{
    TTestWorld world;
    world.WriteFullWorld();
    auto window = world.OpenWindow({ decodeAhead, {} });
    const TfVantrelleProbe probe(*window);
    Configure(*window, regionItem, answers, noAnswer, players);
    const std::vector<std::string> region = FullWorldNames(regionItem);
    CHECKED(StartSeeded(*window, seed));

    const QPushButton* start = Control<QPushButton>(*window, "btStart");
    do {
        // The answer took longer than the decode.
        probe.Prefetch().Settle();
        Press(*window);
        if (start->text() != QLatin1String("Answer")) {
            QFAIL("no question was asked");
        }
        TAsked asked { world.ShownCastle(*window), Heading(*window), Proposals(*window), {}, {} };
        if (std::find(region.begin(), region.end(), asked.Castle) == region.end()) {
            QFAIL(("the photo shown is of no castle of the region: " + asked.Castle).c_str());
        }
        // Nothing chosen (the list's first entry, where a list is shown): the verdict names the
        // right answer, the castle of the photo unless "No correct answer", when that castle is
        // not proposed.
        Press(*window);
        asked.Verdict = Text(Control<QLineEdit>(*window, "edAnswer"));
        asked.Correct = Text(Control<QLineEdit>(*window, "edAnswer2"));
        const bool proposed
            = std::find_if(asked.Offered.begin(), asked.Offered.end(),
                  [&](const std::string& offered) {
                      return offered == " " + asked.Castle || offered == asked.Castle;
                  })
            != asked.Offered.end();
        const std::string expected = proposed ? asked.Castle : "No correct answer";
        const bool right = asked.Verdict == "This answer is correct!"
            ? !asked.Offered.empty()
                && (asked.Offered.front() == expected
                    || asked.Offered.front() == "--" + expected + "--")
            : asked.Correct == "Correct: " + expected;
        if (!right) {
            QFAIL(("the photo shown is not that of the castle asked: " + Describe(asked)).c_str());
        }
        quiz.push_back(asked);
    } while (start->text() == QLatin1String("Question"));
    if (world.Messages.size() != 1 || world.Messages.back().Title != QStringLiteral("Quiz end"))
        QFAIL("the quiz did not end with its message alone");
}

std::string PhotoFile(const std::string& name)
{
    return "pics/" + name + ".jpg";
}

QByteArray ReadAll(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Rewrites the file in place with other bytes of its own length and gives it back its
// modification time: to a stat it is the same file as before.
void RewriteUnseen(const std::string& path, const QByteArray& bytes)
{
    struct stat before
    {
    };
    QCOMPARE(::stat(path.c_str(), &before), 0);
    QCOMPARE(qint64(bytes.size()), qint64(before.st_size));
    QFile file(QString::fromStdString(path));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    file.close();
    const timespec times[2] = { before.st_atim, before.st_mtim };
    QCOMPARE(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    struct stat after
    {
    };
    QCOMPARE(::stat(path.c_str(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

// Photo files of one length whatever their picture: a JPEG ends at its end marker, and the
// bytes after it are never read.
const qsizetype kPaddedLength = 32 * 1024;

// A 120x90 photo of one colour, as bytes of that length.
QByteArray PaddedPhoto(const TTestWorld& world, QRgb colour)
{
    world.WritePhoto("padding", 120, 90, colour);
    QByteArray bytes = ReadAll(PhotoFile("padding"));
    if (bytes.isEmpty() || bytes.size() >= kPaddedLength)
        throw std::runtime_error("cannot make a padded photo");
    bytes.append(QByteArray(kPaddedLength - bytes.size(), '\0'));
    return bytes;
}

// One question asked and its answer judged, whatever is chosen.
void AnswerOneQuestion(const TfVantrelle& window)
{
    Press(window);
    Press(window);
    QCOMPARE(Text(Control<QPushButton>(window, "btStart")), "Question");
}

// A whole quiz with nothing chosen, then the practice round of all its castles, not started.
void StartPractice(const TfVantrelle& window)
{
    const auto* start = Control<QPushButton>(window, "btStart");
    for (int i = 0; i < 1000 && start->isEnabled(); ++i)
        Press(window);
    QVERIFY(!start->isEnabled());
    CHECKED(Trigger(window, QStringLiteral("mFileResults")));
    auto* results = window.findChild<TResultsWindow*>();
    QVERIFY(results);
    results->findChild<QPushButton*>(QStringLiteral("btPractise"))->click();
    QCOMPARE(Text(start), "Start");
}

// Scotland full, its 35 castles marked for north-west Europe (I) too, the list in force at
// start-up; the blank entries that fill that list up have the empty name, with a photo too.
std::vector<std::string> SmallNames()
{
    std::vector<std::string> names = { "" };
    for (int i = 1; i <= 35; ++i)
        names.push_back("SCO Keep " + std::to_string(i));
    return names;
}
const std::vector<std::string> kSmallNames = SmallNames();

std::unique_ptr<TfVantrelle> OpenSmallQuiz(const TTestWorld& world, TWindowHooks hooks = {})
{
    std::string file;
    for (std::size_t i = 0; i < kSmallNames.size(); ++i) {
        if (!kSmallNames[i].empty())
            file += CastleLine("SCO", '2', kSmallNames[i]);
        world.WriteFile(PhotoFile(kSmallNames[i]),
            PaddedPhoto(world, qRgb(7 * int(i), 250 - 7 * int(i), 90)).toStdString());
    }
    world.WriteCastles(file);
    auto window = world.OpenWindow(std::move(hooks));
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

class QuizAheadTest : public QObject
{
    Q_OBJECT

private slots:
    // Naming the next castle ahead uses no number of the random source: from one seed, a
    // window that decodes ahead asks what one that loads at the click asks, question by
    // question, with the same proposals.
    void sameQuizWithAndWithoutAhead_data()
    {
        QTest::addColumn<QString>("regionItem");
        QTest::addColumn<int>("answers");
        QTest::addColumn<bool>("noAnswer");
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("questions");
        QTest::newRow("Scotland, 1 player, 5") << "mSettingsRegionSCO" << 5 << true << 1 << 35;
        QTest::newRow("Scotland, 2 players, 10") << "mSettingsRegionSCO" << 10 << true << 2 << 34;
        QTest::newRow("England, 1 player, 20") << "mSettingsRegionENG" << 20 << false << 1 << 49;
        QTest::newRow("England, 2 players, 5") << "mSettingsRegionENG" << 5 << true << 2 << 48;
        QTest::newRow("North-West Europe (I), 1 player, 10")
            << "mSettingsRegionNWEUR1" << 10 << false << 1 << 50;
        QTest::newRow("North-West Europe (I), 2 players, 20")
            << "mSettingsRegionNWEUR1" << 20 << true << 2 << 50;
        QTest::newRow("North-West Europe (II), 1 player, 5")
            << "mSettingsRegionNWEUR2" << 5 << true << 1 << 104;
        QTest::newRow("North-West Europe (II), 2 players, 20")
            << "mSettingsRegionNWEUR2" << 20 << true << 2 << 104;
    }

    void sameQuizWithAndWithoutAhead()
    {
        QFETCH(QString, regionItem);
        QFETCH(int, answers);
        QFETCH(bool, noAnswer);
        QFETCH(int, players);
        QFETCH(int, questions);
        const QByteArray region = regionItem.toLatin1();
        for (const unsigned seed : { 4242u, 77u }) {
            std::vector<TAsked> ahead, atClick;
            CHECKED(
                PlayWholeQuiz(region.constData(), answers, noAnswer, players, seed, true, ahead));
            CHECKED(PlayWholeQuiz(
                region.constData(), answers, noAnswer, players, seed, false, atClick));
            QCOMPARE(int(ahead.size()), questions);
            QCOMPARE(int(atClick.size()), questions);
            std::set<std::string> castles;
            for (int q = 0; q < questions; ++q) {
                const TAsked& a = ahead[std::size_t(q)];
                const TAsked& b = atClick[std::size_t(q)];
                QVERIFY2(a == b, (Describe(a) + " | " + Describe(b)).c_str());
                castles.insert(a.Castle);
            }
            QCOMPARE(int(castles.size()), questions);
        }
    }

    // The click shows the picture decoded ahead: a photo rewritten behind the file's back
    // (same inode, size and time) still shows as it was, which a load at the click would not.
    void clickTakesTheDecodeAhead_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<unsigned>("seed"); // 0: the source as start-up seeded it
        QTest::addColumn<bool>("decodeAhead");
        const QStringList answer = { QStringLiteral("answer") };
        QTest::newRow("first question after start-up") << QStringList() << 0u << true;
        QTest::newRow("first question after New quiz")
            << QStringList { "mFileNew" } << 4242u << true;
        // Scotland's 35 castles are 34 for two players; from this seed the first draw of 34
        // and that of 35 differ.
        QTest::newRow("first question, two players in Scotland")
            << QStringList { "mSettingsRegionSCO", "mSettingsPlayers2" } << 77u << true;
        QTest::newRow("next question") << answer << 4242u << true;
        // The practice castles are the region's in the order asked: another list to predict from.
        QTest::newRow("first practice question") << QStringList { "practise" } << 98u << true;
        QTest::newRow("next practice question")
            << QStringList { "practise", "answer" } << 98u << true;
        QTest::newRow("next question, loaded at the click") << answer << 4242u << false;
    }

    void clickTakesTheDecodeAhead()
    {
        QFETCH(QStringList, before);
        QFETCH(unsigned, seed);
        QFETCH(bool, decodeAhead);
        TTestWorld world;
        auto window = OpenSmallQuiz(world, { decodeAhead, {} });
        QVERIFY(window);
        const TfVantrelleProbe probe(*window);
        if (seed != 0)
            RandomSource().seed(seed);
        for (const QString& step : before) {
            if (step == QLatin1String("answer"))
                CHECKED(AnswerOneQuestion(*window));
            else if (step == QLatin1String("practise"))
                CHECKED(StartPractice(*window));
            else
                CHECKED(Trigger(*window, step));
        }
        QApplication::processEvents();
        probe.Prefetch().Settle();

        // Every photo becomes another of the same length.
        std::map<std::string, QImage> was, now;
        for (std::size_t i = 0; i < kSmallNames.size(); ++i) {
            const std::string& name = kSmallNames[i];
            was[name] = QtShown(PhotoPath(name));
            CHECKED(RewriteUnseen(
                PhotoFile(name), PaddedPhoto(world, qRgb(250 - 7 * int(i), 7 * int(i), 200))));
            now[name] = QtShown(PhotoPath(name));
            QVERIFY(now[name] != was[name]);
        }

        const std::size_t messages = world.Messages.size(); // a quiz ended before a practice
        Press(*window);
        QCOMPARE(Text(Control<QPushButton>(*window, "btStart")), "Answer");
        const std::string asked = world.WholePhotoCastle(*window);
        QVERIFY(now.count(asked));
        QVERIFY(Alike(Shown(*window), decodeAhead ? was[asked] : now[asked]));
        QCOMPARE(world.Messages.size(), messages);
    }

    // A photo replaced on disk between the answer (or New quiz) and the click is shown as it is
    // now, not as it was decoded ahead.
    void replacedPhotoShowsNewOne_data()
    {
        QTest::addColumn<bool>("firstQuestion");
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("first question, rewritten in place") << true << true;
        QTest::newRow("first question, renamed over") << true << false;
        QTest::newRow("next question, rewritten in place") << false << true;
        QTest::newRow("next question, renamed over") << false << false;
    }

    void replacedPhotoShowsNewOne()
    {
        QFETCH(bool, firstQuestion);
        QFETCH(bool, inPlace);
        TTestWorld world;
        auto window = OpenSmallQuiz(world);
        QVERIFY(window);
        const TfVantrelleProbe probe(*window);
        if (!firstQuestion)
            CHECKED(AnswerOneQuestion(*window));
        QApplication::processEvents();
        probe.Prefetch().Settle();

        std::map<std::string, QImage> was;
        for (std::size_t i = 0; i < kSmallNames.size(); ++i) {
            const std::string& name = kSmallNames[i];
            was[name] = QtShown(PhotoPath(name));
            const QRgb colour = qRgb(255 - 7 * int(i), 7 * int(i), 160);
            if (inPlace) {
                // Another length, so the file tells itself apart within one clock tick.
                world.WritePhoto(name, 160, 120, colour);
            } else {
                // The same picture size under a new inode.
                world.WritePhoto("replacement", 120, 90, colour);
                QCOMPARE(std::rename("pics/replacement.jpg", PhotoFile(name).c_str()), 0);
            }
        }

        Press(*window);
        QCOMPARE(Text(Control<QPushButton>(*window, "btStart")), "Answer");
        const std::string asked = world.WholePhotoCastle(*window);
        QVERIFY(was.count(asked));
        const QImage replaced = QtShown(PhotoPath(asked));
        QVERIFY(replaced != was[asked]);
        QVERIFY(Alike(Shown(*window), replaced));
        QVERIFY(world.Messages.empty());
    }

    // The first question's photo is being decoded ahead when the window is first painted, so
    // that Start pressed at once waits only for what is left; the press shows that photo.
    void firstDecodeBeforeFirstPaint()
    {
        // Declared first, so that it outlives the window, whose worker may still hold in it.
        TDecodeGate gate;
        TTestWorld world;
        world.WriteFullWorld();
        auto window = world.OpenLiveWindow({ true, gate.Events() });
        const TfVantrelleProbe probe(*window);
        const std::string first = probe.NextQuestionPhoto(true);
        QVERIFY(!first.empty());

        std::optional<bool> decodingAtPaint;
        TPaintWatch watch(window.get(), [&] {
            if (!decodingAtPaint)
                decodingAtPaint = probe.Prefetch().Decoding(
                    first, TPhotoView { window->devicePixelRatioF(), false });
        });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(decodingAtPaint.has_value());
        QVERIFY(*decodingAtPaint);
        QTRY_COMPARE(gate.Holding(), first);

        // The press waits for the decode held, then shows its photo.
        Press(*window);
        QCOMPARE(Text(Control<QPushButton>(*window, "btStart")), "Start");
        gate.Release();
        QTRY_COMPARE(Text(Control<QPushButton>(*window, "btStart")), "Answer");
        QCOMPARE(PhotoPath(world.ShownCastle(*window)), first);
        QCOMPARE(gate.Overdue(), 0);
    }
};

} // namespace

VANTRELLE_WINDOW_TEST(QuizAheadTest);
#include "test_quiz_ahead.moc"
