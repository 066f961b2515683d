// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/folder_chooser.h"
#include "platform/random.h"
#include "results_play.h"
#include "window_test.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <algorithm>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The complete set in reverse order, with photos of other colours than the test world's: the
// lists, the folder and the photos all tell which folder is in force.
void WriteOtherCastles(const fs::path& folder)
{
    const TDataSet full = TDataSet::Complete();
    TDataSet other;
    for (std::size_t k = full.lines.size(); k-- > 0;) {
        const std::string& line = full.lines[k];
        other.Add(line.substr(0, 3), line[4], line.substr(6),
            TestPhoto(16, 12, qRgb(220, int(k) * 2 % 256, 40)));
    }
    other.Write(folder);
}

// Every folder choice answered by the test; the folders the chooser was opened on.
class TChooser
{
public:
    explicit TChooser(const QString& answer)
        : previous(
            SetFolderChooser([this, answer](QWidget*, const QString& title, const QString& start) {
                Titles.push_back(title);
                Starts.push_back(start);
                return answer;
            }))
    { }
    ~TChooser() { SetFolderChooser(std::move(previous)); }

    std::vector<QString> Titles;
    std::vector<QString> Starts;

private:
    TFolderChooser previous;
};

QString Native(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

bool InFolder(const fs::path& folder)
{
    return fs::equivalent(fs::current_path(), folder);
}

// The name the first slide of the region in force shows.
std::string FirstSlide(TPlay& play)
{
    ShowFirstSlide(play.w, true);
    return Text(Control<QLineEdit>(play.w, "edSlide"));
}

// The castle of the folder whose photo the window shows; empty when it shows none of them.
std::string ShownFrom(const TfVantrelle& w, const fs::path& folder)
{
    std::map<std::string, QImage> photos;
    for (const auto& entry : fs::directory_iterator(folder / "pics"))
        photos[entry.path().stem().string()] = QtDecoded(entry.path().string());
    const std::string name = Nearest(Shown(w), photos);
    if (name.empty() || !Alike(Shown(w), QtShown((folder / "pics" / (name + ".jpg")).string())))
        return {};
    return name;
}

bool ViewOpen(const TfVantrelle& w)
{
    const auto views = w.findChildren<QDialog*>(Qt::FindDirectChildrenOnly);
    return std::any_of(views.begin(), views.end(), [](QDialog* d) { return d->isVisible(); });
}

// The states a window can be in when File > Open castles is chosen.
enum class TOpenStage {
    Start,
    QuestionAsked,
    AnswerJudged,
    ResultsOpen,
    WholePhotoOpen,
    Slideshow,
    Practice,
    QuizEnd,
    FailedStart
};

// Reaches the stage on Scotland; a failed start has no list to play.
void Reach(TPlay& play, TOpenStage stage)
{
    if (stage == TOpenStage::FailedStart)
        return;
    CHECKED(Trigger(play.w, QStringLiteral("mSettingsRegionSCO")));
    CHECKED(Trigger(play.w, QStringLiteral("mFileNew")));
    switch (stage) {
    case TOpenStage::Start:
    case TOpenStage::FailedStart:
        return;
    case TOpenStage::QuestionAsked:
        play.Ask();
        return;
    case TOpenStage::AnswerJudged:
        play.Play(TChoice::Wrong);
        return;
    case TOpenStage::ResultsOpen:
        play.Play(TChoice::Wrong);
        QVERIFY(play.OpenResults());
        return;
    case TOpenStage::WholePhotoOpen:
        play.Ask();
        CHECKED(Trigger(play.w, QStringLiteral("mFileWhole")));
        QVERIFY(ViewOpen(play.w));
        return;
    case TOpenStage::Slideshow:
        CHECKED(ShowFirstSlide(play.w, false));
        QVERIFY(play.probe.Timer().Enabled());
        return;
    case TOpenStage::Practice: {
        play.Play(TChoice::Wrong);
        while (play.Start()->isEnabled())
            play.Play(TChoice::Right);
        TResultsWindow* results = play.OpenResults();
        QVERIFY(results);
        results->findChild<QPushButton*>(QStringLiteral("btPractise"))->click();
        play.Ask();
        QCOMPARE(play.Heading(), QStringLiteral("PRACTICE: Castles in Scotland."));
        return;
    }
    case TOpenStage::QuizEnd:
        while (play.Start()->isEnabled())
            play.Play(TChoice::Right);
        QVERIFY(!play.Start()->isEnabled());
        return;
    }
}

// What a failed Open must leave as it was.
struct TKept
{
    QString Caption;
    bool StartEnabled;
    bool NewEnabled;
    QString QuizHeading;
    QString Slide;
    QImage Photo;
    fs::path Folder;
    bool operator==(const TKept&) const = default;
};

TKept Kept(const TPlay& play)
{
    return { play.Start()->text(), play.Start()->isEnabled(),
        MenuItem(play.w, "mFileNew")->isEnabled(), play.Heading(), play.Slide(), Shown(play.w),
        fs::current_path() };
}

// Everything under a folder, for a check that nothing was created or changed in it.
std::set<std::string> Tree(const fs::path& root)
{
    std::set<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        entries.insert(entry.path().lexically_relative(root).string());
    return entries;
}

// Sets an environment variable, or removes it for a null value, for the life of the object.
class TEnvironment
{
public:
    TEnvironment(const char* name, const char* value)
        : name(name)
        , had(qEnvironmentVariableIsSet(name))
        , old(qgetenv(name))
    {
        if (value != nullptr)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~TEnvironment()
    {
        if (had)
            qputenv(name, old);
        else
            qunsetenv(name);
    }

private:
    const char* name;
    bool had;
    QByteArray old;
};

} // namespace

Q_DECLARE_METATYPE(TOpenStage)

class OpenCastlesTest : public QObject
{
    Q_OBJECT

private slots:
    void goodFolder_data()
    {
        QTest::addColumn<TOpenStage>("stage");
        QTest::newRow("Start") << TOpenStage::Start;
        QTest::newRow("question asked") << TOpenStage::QuestionAsked;
        QTest::newRow("answer judged") << TOpenStage::AnswerJudged;
        QTest::newRow("Results open") << TOpenStage::ResultsOpen;
        QTest::newRow("whole photo open") << TOpenStage::WholePhotoOpen;
        QTest::newRow("slideshow") << TOpenStage::Slideshow;
        QTest::newRow("practice round") << TOpenStage::Practice;
        QTest::newRow("quiz end") << TOpenStage::QuizEnd;
        QTest::newRow("failed start") << TOpenStage::FailedStart;
    }

    // The other folder's castles replace the lists and its photos are shown; the window is a
    // new quiz on the options in force, or after a failed start, on the first options.
    void goodFolder()
    {
        QFETCH(TOpenStage, stage);
        TTestWorld world;
        const bool failedStart = stage == TOpenStage::FailedStart;
        if (!failedStart)
            world.WriteFullWorld();
        TTempFolder other;
        WriteOtherCastles(other.Path());
        TPlay play(world);
        CHECKED(Reach(play, stage));
        const std::size_t messages = world.Messages.size();
        RandomSource().seed(4711);
        const std::mt19937 seeded = RandomSource();

        TChooser chooser(Native(other.Path()));
        CHECKED(Trigger(play.w, QStringLiteral("mFileOpen")));

        QCOMPARE(chooser.Titles, std::vector<QString> { QStringLiteral("Open castles") });
        QCOMPARE(chooser.Starts, std::vector<QString> { Native(world.Path()) });
        QCOMPARE(world.Messages.size(), messages);
        QVERIFY(InFolder(other.Path()));
        QCOMPARE(RandomSource() == seeded, !failedStart);
        QTRY_VERIFY(!ViewOpen(play.w));
        const QString region
            = failedStart ? QStringLiteral("North-West Europe (I)") : QStringLiteral("Scotland");
        QCOMPARE(play.Heading(), QStringLiteral("QUIZ: Castles in %1.").arg(region));
        QCOMPARE(play.Slide(), QStringLiteral("Quiz"));
        QCOMPARE(play.Start()->text(), QStringLiteral("Start"));
        QVERIFY(play.Start()->isEnabled());
        QVERIFY(Control<QPushButton>(play.w, "btPause")->isHidden());
        QVERIFY(!play.probe.Timer().Enabled());
        QVERIFY(Shown(play.w).isNull());
        QVERIFY(!MenuItem(play.w, "mFileResults")->isEnabled());
        for (const char* item : { "mFileNew", "mFileSlideshow", "mSettingsPlayers2" })
            QVERIFY2(MenuItem(play.w, item)->isEnabled(), item);

        play.Ask();
        QCOMPARE(play.Slide(), QStringLiteral("Castle 1/%1").arg(failedStart ? 50 : 35));
        QVERIFY(!ShownFrom(play.w, other.Path()).empty());
        QCOMPARE(world.Messages.size(), messages);
        if (failedStart) {
            QVERIFY(!Control<QLineEdit>(play.w, "edName2")->isEnabled());
            QCOMPARE(Proposals(play.w).size(), std::size_t(6));
            QVERIFY(OffersNoAnswer(play.w));
            for (const char* item : { "mSettingsPlayers1", "mSettingsRegionNWEUR1",
                     "mSettingsAnswers5", "mOptionsNoAnswer" })
                QVERIFY2(MenuItem(play.w, item)->isChecked(), item);
        }
        // The other folder's list, which runs in reverse order.
        QCOMPARE(FirstSlide(play),
            failedStart ? std::string("Irish Castle 6 (Ireland)")
                        : std::string("Scottish Castle 35"));
    }

    void badFolder_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("failedStart");
        QTest::addColumn<QString>("reason"); // empty: nothing is reported
        const std::pair<const char*, const char*> faults[]
            = { { "no castles.txt", "File not found" },
                  { "castles.txt a folder", "Is a directory" },
                  { "castles.txt a named pipe", "Not a regular file" },
                  { "castles.txt too large", "File too large" },
                  { "castles.txt unreadable", "Permission denied" }, { "Cancel", "" } };
        for (const auto& [fault, reason] : faults)
            for (const bool failedStart : { false, true })
                QTest::addRow("%s%s", fault, failedStart ? ", after a failed start" : "")
                    << QString::fromLatin1(fault) << failedStart << QString::fromLatin1(reason);
    }

    // The reader's reason in a message, and the lists, the folder and the quiz as they were.
    void badFolder()
    {
        QFETCH(QString, fault);
        QFETCH(bool, failedStart);
        QFETCH(QString, reason);
        if (fault.endsWith(QLatin1String("unreadable")) && ::geteuid() == 0)
            QSKIP("root reads a file without read permission");
        TTestWorld world;
        if (!failedStart)
            world.WriteFullWorld();
        TTempFolder bad;
        const fs::path list = bad.Path() / "castles.txt";
        if (fault == QLatin1String("castles.txt a folder"))
            fs::create_directory(list);
        else if (fault == QLatin1String("castles.txt a named pipe"))
            QCOMPARE(::mkfifo(list.c_str(), 0600), 0);
        else if (fault == QLatin1String("castles.txt too large")) {
            // Whole castles first, so a reader that stopped late would have lists to show.
            WriteOtherCastles(bad.Path());
            fs::resize_file(list, kMaxCastleFileBytes + 1);
        } else if (fault == QLatin1String("castles.txt unreadable")) {
            WriteOtherCastles(bad.Path());
            fs::permissions(list, fs::perms::none);
        }
        TPlay play(world);
        if (!failedStart)
            CHECKED(Reach(play, TOpenStage::QuestionAsked));
        const TKept before = Kept(play);
        const std::size_t messages = world.Messages.size();

        TChooser chooser(reason.isEmpty() ? QString() : Native(bad.Path()));
        CHECKED(Trigger(play.w, QStringLiteral("mFileOpen")));

        QVERIFY(Kept(play) == before);
        if (reason.isEmpty()) {
            QCOMPARE(world.Messages.size(), messages);
        } else {
            QCOMPARE(world.Messages.size(), messages + 1);
            const TMessage& message = world.Messages.back();
            QCOMPARE(message.Kind, TMessageKind::Information);
            QCOMPARE(message.Title, QStringLiteral("Open castles"));
            QCOMPARE(message.Text,
                QStringLiteral("Cannot open the castles in \"%1\": %2")
                    .arg(Native(bad.Path()), reason));
        }
        // The castles in play are still the world's own.
        if (!failedStart)
            QCOMPARE(FirstSlide(play), std::string("Scottish Castle 1"));
    }

    // File > Open castles… is the second item of the File menu, and Ctrl+O chooses it.
    void menuAndKey()
    {
        TTestWorld world;
        world.WriteFullWorld();
        auto window = world.OpenWindow();
        TfVantrelle& w = *window;
        const QList<QAction*> items = w.findChild<QMenu*>(QStringLiteral("mFile"))->actions();
        QVERIFY(items.size() > 1);
        QCOMPARE(items[1]->objectName(), QStringLiteral("mFileOpen"));
        QCOMPARE(items[1]->text(), QStringLiteral("Open castles\u2026"));

        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        TChooser chooser({});
        QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(chooser.Starts.size(), std::size_t(1));
    }

    void dialogWritesNothing_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("open");
        // Qt finds the settings folder once in a process, at the first setting read or written:
        // the writable home comes first, where a write would show.
        for (const bool readOnly : { false, true })
            for (const bool open : { false, true })
                QTest::addRow("%s, %s",
                    readOnly ? "read-only HOME and XDG_CONFIG_HOME" : "writable empty HOME",
                    open ? "Open" : "Cancel")
                    << readOnly << open;
    }

    // The real folder dialog, opened on the working directory, chosen from or cancelled: no file
    // appears or changes in the user's home or configuration folder.
    void dialogWritesNothing()
    {
        QFETCH(bool, readOnly);
        QFETCH(bool, open);
        TTestWorld world;
        world.WriteFullWorld();
        TTempFolder home;
        const fs::path config = home.Path() / ".config";
        if (readOnly) {
            fs::create_directory(config);
            for (const fs::path& folder : { config, home.Path() })
                fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        }
        const TEnvironment homeVariable("HOME", home.Path().c_str());
        const TEnvironment configVariable("XDG_CONFIG_HOME", readOnly ? config.c_str() : nullptr);
        const std::set<std::string> before = Tree(home.Path());

        TPlay play(world);
        CHECKED(Reach(play, TOpenStage::QuestionAsked));
        const TFolderChooser answered = SetFolderChooser({});
        QString title, shownFolder;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, &answer, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            answer.stop();
            title = dialog->windowTitle();
            if (const auto* folder = dialog->findChild<QLabel*>(QStringLiteral("stFolder")))
                shownFolder = folder->text();
            open ? dialog->accept() : dialog->reject();
        });
        answer.start(20);
        CHECKED(Trigger(play.w, QStringLiteral("mFileOpen")));
        SetFolderChooser(answered);

        QCOMPARE(Tree(home.Path()), before);
        QCOMPARE(title, QStringLiteral("Open castles"));
        QCOMPARE(shownFolder, QDir::toNativeSeparators(QDir::currentPath()));
        QVERIFY(world.Messages.empty());
        // The folder chosen is the one it opened on: the same castles, a new quiz.
        QCOMPARE(play.Start()->text(), open ? QStringLiteral("Start") : QStringLiteral("Answer"));
        QVERIFY(InFolder(world.Path()));
    }
};

VANTRELLE_WINDOW_TEST(OpenCastlesTest);

#include "test_open_castles.moc"
