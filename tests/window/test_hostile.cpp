// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/photo_path.h"
#include "platform/random.h"
#include "tools/jpeg_writer/jpeg_edit.h"
#include "tools/jpeg_writer/jpeg_writer.h"
#include "window_fixture.h"
#include "window_test.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <random>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Str(const TBytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

QImage Picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x ^ y) & 255));
    return image;
}

TBytes Encoded(int width, int height, bool progressive)
{
    TJpegOptions options;
    options.progressive = progressive;
    return EncodeJpeg(Picture(width, height), options);
}

TBytes Progressive(int width, int height)
{
    return Encoded(width, height, true);
}

// Start of the first marker of the kind from the given offset, or npos. A scan's data stuffs
// every 0xff byte with a 0, so no marker is found inside it by mistake.
std::size_t FindMarker(const TBytes& jpeg, unsigned char marker, std::size_t from = 2)
{
    for (std::size_t i = from; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xff && jpeg[i + 1] == marker)
            return i;
    return std::string::npos;
}

std::string Png()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Picture(32, 24).save(&buffer, "PNG");
    return bytes.toStdString();
}

const QString kFileError = QStringLiteral("File error");
const QString kReport = QStringLiteral("report");

// Puts the photo of the kind at pics/<name>.jpg.
void MakePhoto(const TTestWorld& world, const QString& kind, const std::string& name)
{
    const std::string relative = "pics/" + name + ".jpg";
    const std::string full = world.Path() + "/" + relative;
    const TBytes good = Progressive(48, 32);
    if (kind == "missing")
        QFile::remove(QString::fromStdString(full));
    else if (kind == "directory") {
        QFile::remove(QString::fromStdString(full));
        QVERIFY(QDir().mkpath(QString::fromStdString(full)));
    } else if (kind == "fifo") {
        QFile::remove(QString::fromStdString(full));
        QCOMPARE(::mkfifo(full.c_str(), 0644), 0);
    } else if (kind == "empty")
        world.WriteFile(relative, "");
    else if (kind == "PNG")
        world.WriteFile(relative, Png());
    else if (kind == "text")
        world.WriteFile(relative, "SCO 2 Stirling\nnot a photo at all\n");
    else if (kind == "baseline cut in its scan") {
        const TBytes baseline = Encoded(48, 32, false);
        const std::size_t sos = FindMarker(baseline, 0xda);
        world.WriteFile(relative, Str(baseline).substr(0, sos + (baseline.size() - sos) / 2));
    } else if (kind == "progressive cut in a scan") {
        const std::size_t second = FindMarker(good, 0xda, FindMarker(good, 0xda) + 2);
        const std::size_t next = FindMarker(good, 0xc4, second);
        QVERIFY(next != std::string::npos);
        world.WriteFile(relative, Str(good).substr(0, (second + next) / 2));
    } else if (kind == "cut in the header")
        world.WriteFile(relative, Str(good).substr(0, FindMarker(good, 0xc2) + 6));
    else if (kind == "oversized")
        world.WriteFile(relative, Str(WithFrameSize(good, 65000, 65000)));
    else if (kind == "over the memory cap") {
        TJpegOptions options;
        options.progressive = true;
        options.cmyk = true;
        world.WriteFile(
            relative, Str(WithFrameSize(EncodeJpeg(Picture(48, 32), options), 8192, 4096)));
    } else if (kind == "scan bomb")
        world.WriteFile(relative, Str(WithScanCount(Progressive(16, 16), 5000)));
    else if (kind == "unreadable")
        QCOMPARE(::chmod(full.c_str(), 0), 0);
    else
        QFAIL("unknown photo kind");
}

QString FirstText(const TTestWorld& world)
{
    return world.Messages.empty() ? QString() : world.Messages[0].Text.left(300);
}

bool ReportNames(const TMessage& message, const std::string& path)
{
    return message.Kind == TMessageKind::ErrorReport
        && message.Text.contains(QString::fromStdString(path));
}

// The names among those given whose photo paths the report names.
std::vector<std::string> NamedIn(const TMessage& message, const std::vector<std::string>& names)
{
    std::vector<std::string> named;
    for (const std::string& name : names)
        if (ReportNames(message, PhotoPath(name)))
            named.push_back(name);
    return named;
}

// A castle's name as a North-West Europe slide shows it, without the country after it.
std::string SlideName(const TfVantrelle& w)
{
    const std::string slide = Text(Control<QLineEdit>(w, "edSlide"));
    return slide.substr(0, slide.rfind(" ("));
}

} // namespace

class HostileTest : public QObject
{
    Q_OBJECT

    static QPushButton* Start(const TfVantrelle& w) { return Control<QPushButton>(w, "btStart"); }

    // Help answers, whatever happened before.
    static void CheckHelpWorks(TTestWorld& world, const TfVantrelle& w)
    {
        const std::size_t before = world.Messages.size();
        MenuItem(w, "mHelpHelp")->trigger();
        QCOMPARE(world.Messages.size(), before + 1);
        QCOMPARE(world.Messages.back().Kind, TMessageKind::Information);
    }

    // New quiz on England, whose photos are sound, then Start asks a castle and shows it.
    static void CheckQuizWorks(TTestWorld& world, const TfVantrelle& w)
    {
        const std::size_t before = world.Messages.size();
        MenuItem(w, "mSettingsRegionENG")->trigger();
        MenuItem(w, "mFileNew")->trigger();
        Start(w)->click();
        QCOMPARE(world.Messages.size(), before);
        QCOMPARE(Text(Start(w)), "Answer");
        QVERIFY(!Shown(w).isNull());
    }

private slots:
    void photo_data()
    {
        QTest::addColumn<QString>("kind");
        // What a slideshow shows for it: "File error", the error report, or the photo.
        QTest::addColumn<QString>("slideshow");
        QTest::addColumn<bool>("shown");
        QTest::newRow("missing") << "missing" << kFileError << false;
        QTest::newRow("directory named like a photo") << "directory" << kFileError << false;
        // It exists, so it is no missing photo: the report names it as one that cannot be opened.
        QTest::newRow("FIFO named like a photo") << "fifo" << kReport << false;
        QTest::newRow("empty file") << "empty" << kReport << false;
        QTest::newRow("PNG named .jpg") << "PNG" << kReport << false;
        QTest::newRow("text named .jpg") << "text" << kReport << false;
        QTest::newRow("baseline JPEG cut in its scan")
            << "baseline cut in its scan" << QString() << true;
        QTest::newRow("progressive JPEG cut in a scan")
            << "progressive cut in a scan" << QString() << true;
        QTest::newRow("JPEG cut in the header") << "cut in the header" << kReport << false;
        QTest::newRow("header claims 65000 x 65000") << "oversized" << kReport << false;
        // At the pixel limit, but a progressive CMYK picture keeps 256 MiB of coefficients.
        QTest::newRow("progressive CMYK over the memory cap")
            << "over the memory cap" << kReport << false;
        QTest::newRow("5000 progressive scans") << "scan bomb" << kReport << false;
        QTest::newRow("no read permission") << "unreadable" << kReport << false;
    }

    void photo()
    {
        QFETCH(QString, kind);
        QFETCH(QString, slideshow);
        QFETCH(bool, shown);
        if (kind == "unreadable" && ::geteuid() == 0)
            QSKIP("root reads every file");
        TTestWorld world;
        world.WriteFullWorld();
        for (int i = 1; i <= 35; ++i)
            MakePhoto(world, kind, "Scottish Castle " + std::to_string(i));
        if (QTest::currentTestFailed())
            return;
        auto window = world.OpenWindow();
        const TfVantrelle& w = *window;
        TfVantrelleProbe probe(*window);
        std::vector<std::string> scottish;
        for (int i = 1; i <= 35; ++i)
            scottish.push_back("Scottish Castle " + std::to_string(i));

        // The quiz: every Scottish castle has the photo, so the first question meets it.
        MenuItem(w, "mSettingsRegionSCO")->trigger();
        MenuItem(w, "mFileNew")->trigger();
        Start(w)->click();
        if (shown) {
            QVERIFY2(world.Messages.empty(), qPrintable(FirstText(world)));
            QCOMPARE(Text(Start(w)), "Answer");
            QCOMPARE(Shown(w).size(), QSize(48, 32));
        } else {
            // The report names the photo of one castle, the one asked.
            QCOMPARE(world.Messages.size(), 1u);
            QVERIFY2(NamedIn(world.Messages[0], scottish).size() == 1u,
                qPrintable(world.Messages[0].Text));
            QCOMPARE(Text(Start(w)), "Start");
            QVERIFY(Shown(w).isNull());
        }
        CheckQuizWorks(world, w);

        // The slideshow goes on past two such photos.
        MenuItem(w, "mSettingsRegionSCO")->trigger();
        MenuItem(w, "mFileSlideshow")->trigger();
        for (int slide = 1; slide <= 2; ++slide) {
            world.Messages.clear();
            probe.Tick();
            const std::string name = "Scottish Castle " + std::to_string(slide);
            QCOMPARE(
                Text(Control<QLabel>(w, "stSlide")), "Castle " + std::to_string(slide) + "/35");
            if (slideshow == kFileError) {
                QCOMPARE(world.Messages.size(), 1u);
                QCOMPARE(world.Messages[0].Title, kFileError);
                QCOMPARE(
                    world.Messages[0].Text, QString::fromStdString("Photo not found for " + name));
            } else if (slideshow == kReport) {
                QCOMPARE(world.Messages.size(), 1u);
                QVERIFY2(ReportNames(world.Messages[0], PhotoPath(name)),
                    qPrintable(world.Messages[0].Text));
            } else {
                QVERIFY(world.Messages.empty());
            }
            QCOMPARE(Shown(w).isNull(), !shown);
            QVERIFY(probe.Timer().Enabled());
        }
        world.Messages.clear();
        Start(w)->click();
        QCOMPARE(world.Messages.size(), 1u);
        QCOMPARE(world.Messages[0].Title, QStringLiteral("Slideshow end"));
        CheckQuizWorks(world, w);
    }

    void castleFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("startError"); // the report at start; empty for none
        QTest::newRow("castles.txt is a directory") << "directory"
                                                    << "Is a directory.";
        QTest::newRow("castles.txt linked to /dev/zero") << "zeros"
                                                         << "Not a regular file.";
        QTest::newRow("castles.txt linked to /dev/ptmx") << "terminal"
                                                         << "Not a regular file.";
        QTest::newRow("castles.txt is a FIFO") << "fifo"
                                               << "Not a regular file.";
        QTest::newRow("empty castles.txt") << "empty" << QString();
        QTest::newRow("only Ctrl-Z") << "ctrl-z" << QString();
        QTest::newRow("binary garbage") << "garbage" << QString();
        QTest::newRow("one 50 MB line") << "long line" << QString();
    }

    void castleFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, startError);
        TTestWorld world;
        if (kind == "directory")
            QVERIFY(QDir(QString::fromStdString(world.Path())).mkdir("castles.txt"));
        else if (kind == "zeros")
            QVERIFY(
                QFile::link("/dev/zero", QString::fromStdString(world.Path() + "/castles.txt")));
        else if (kind == "terminal")
            QVERIFY(
                QFile::link("/dev/ptmx", QString::fromStdString(world.Path() + "/castles.txt")));
        else if (kind == "fifo")
            QCOMPARE(::mkfifo((world.Path() + "/castles.txt").c_str(), 0644), 0);
        else if (kind == "empty")
            world.WriteCastles("");
        else if (kind == "ctrl-z")
            world.WriteCastles("\x1A");
        else if (kind == "garbage") {
            std::mt19937 bytes(6);
            std::string garbage(1 << 16, '\0');
            for (char& c : garbage)
                c = static_cast<char>(bytes());
            world.WriteCastles(garbage);
        } else if (kind == "long line") {
            world.WriteCastles("ENG 2 " + std::string(50 << 20, 'x') + "\nENG 2 Alnwick\n");
            world.WritePhoto("Alnwick");
        }
        auto window = world.OpenWindow();
        const TfVantrelle& w = *window;
        TfVantrelleProbe probe(*window);

        if (!startError.isEmpty()) {
            QCOMPARE(world.Messages.size(), 1u);
            QCOMPARE(world.Messages[0].Kind, TMessageKind::ErrorReport);
            QCOMPARE(world.Messages[0].Text, startError);
            QVERIFY(!Start(w)->isEnabled());
            CheckHelpWorks(world, w);
            return;
        }
        QVERIFY(world.Messages.empty());
        // Whatever the file holds, the lists are full: 104 castles, 50 of them in North-West
        // Europe (I), whose names its slideshow shows.
        CHECKED(StartSlideshow(w, "mSettingsRegionNWEUR2"));
        probe.Tick();
        QCOMPARE(Heading(w), "Castle 1/104");
        CHECKED(StartSlideshow(w, "mSettingsRegionNWEUR1"));
        std::vector<std::string> names;
        for (int slide = 1; slide <= 50; ++slide) {
            probe.Tick();
            names.push_back(SlideName(w));
        }
        QCOMPARE(Heading(w), "Castle 50/50");
        // A long name is shown cut; its path's first 900 bytes are those of the whole name's.
        std::vector<std::string> beginnings;
        for (const std::string& name : names)
            beginnings.push_back(PhotoPath(name).substr(0, 900));
        // Every click asks a castle; one without a photo is reported by its path.
        for (int click = 0; click < 20; ++click) {
            world.Messages.clear();
            MenuItem(w, "mFileNew")->trigger();
            Start(w)->click();
            if (Text(Start(w)) == "Answer")
                continue;
            QCOMPARE(world.Messages.size(), 1u);
            // A report of a long path keeps its beginning.
            QVERIFY2(
                std::any_of(beginnings.begin(), beginnings.end(),
                    [&](const std::string& path) { return ReportNames(world.Messages[0], path); }),
                qPrintable(FirstText(world)));
        }
        CheckHelpWorks(world, w);

        // The first slide is the file's first castle.
        world.Messages.clear();
        MenuItem(w, "mFileSlideshow")->trigger();
        probe.Tick();
        const std::string first = SlideName(w);
        QCOMPARE(world.Messages.size(), 1u);
        QCOMPARE(world.Messages[0].Title, kFileError);
        if (kind != "long line") {
            QCOMPARE(
                world.Messages[0].Text, QString::fromStdString("Photo not found for " + first));
            return;
        }
        // The slide shows the name cut, with no room left for the country.
        QCOMPARE(QString::fromStdString(first), QString(32766, 'x') + QChar(0x2026));
        // The name is cut to 32766 characters and an ellipsis, as on the controls; the message
        // then keeps its first and last 1000 characters.
        QCOMPARE(world.Messages[0].Text,
            QStringLiteral("Photo not found for ") + QString(980, 'x') + QChar(0x2026)
                + QString(999, 'x') + QChar(0x2026));

        // Among the proposals for Alnwick it is shown cut short, and choosing it still works.
        // Each click that meets a castle without a photo starts the quiz again, so the one
        // castle with a photo comes up as a first question about once in 50 clicks.
        MenuItem(w, "mFileNew")->trigger();
        for (int click = 0; click < 5000 && Text(Start(w)) != "Answer"; ++click)
            Start(w)->click();
        QCOMPARE(world.ShownCastle(w), "Alnwick");
        QRadioButton* longOne = nullptr;
        bool alnwickProposed = false;
        for (int i = 0; i < 5; ++i) {
            if (AnswerButton(w, i)->text().size() > 1000)
                longOne = AnswerButton(w, i);
            alnwickProposed = alnwickProposed || Text(AnswerButton(w, i)) == " Alnwick";
        }
        QVERIFY(longOne != nullptr);
        QCOMPARE(longOne->text(), QLatin1Char(' ') + QString(32765, 'x') + QChar(0x2026));
        longOne->click();
        Start(w)->click();
        QCOMPARE(Text(Control<QLineEdit>(w, "edAnswer")), "This answer is false!");
        // One time in six the right answer is "No correct answer", and Alnwick is not proposed.
        QCOMPARE(Text(Control<QLineEdit>(w, "edAnswer2")),
            alnwickProposed ? "Correct: Alnwick" : "Correct: No correct answer");
    }

    // A name can point anywhere; the photo is only ever read from inside pics/.
    void namesLeavingPics()
    {
        TTestWorld world;
        world.WriteFullWorld();
        const std::string nul("Bam\0burgh", 9);
        const std::vector<std::string> names
            = { "../castles", "..\\castles", "pics/../../x", nul, "sub/inner" };
        std::string file;
        for (int i = 0; i < 49; ++i)
            file += CastleLine("ENG", '2', names[std::size_t(i) % names.size()]);
        world.WriteCastles(file);
        // Each is where a careless path would lead: beside castles.txt, and cut at the NUL.
        const std::string jpeg = Str(Progressive(20, 10));
        world.WriteFile("castles.jpg", jpeg);
        world.WriteFile("pics/Bam", jpeg);
        world.WriteFile("pics/Bam.jpg", jpeg);
        QVERIFY(QDir(QString::fromStdString(world.Path())).mkpath("pics/sub"));
        world.WriteFile("pics/sub/inner.jpg", jpeg);
        auto window = world.OpenWindow();
        const TfVantrelle& w = *window;
        TfVantrelleProbe probe(*window);
        MenuItem(w, "mSettingsRegionENG")->trigger();

        // Slides in list order: the first four names have no photo, the fifth one has.
        MenuItem(w, "mFileSlideshow")->trigger();
        for (std::size_t i = 0; i < names.size(); ++i) {
            world.Messages.clear();
            probe.Tick();
            if (names[i] == "sub/inner") {
                QVERIFY(world.Messages.empty());
                QCOMPARE(Shown(w).size(), QSize(20, 10));
                continue;
            }
            QCOMPARE(world.Messages.size(), 1u);
            QCOMPARE(world.Messages[0].Title, kFileError);
            QCOMPARE(world.Messages[0].Text,
                QStringLiteral("Photo not found for ")
                    + QString::fromUtf8(names[i].data(), qsizetype(names[i].size())));
            QVERIFY(Shown(w).isNull());
        }

        // Fresh quizzes until each name has been asked once: every one outside pics/ is
        // reported, the one inside is shown.
        RandomSource().seed(3);
        const std::vector<std::string> reported = { "../castles", "..\\castles", "pics/../../x",
            "Bam\xE2\x90\x80"
            "burgh" };
        // Told apart by their paths, as the reports name them: a backslash is a separator too.
        std::set<std::string> paths = { PhotoPath("sub/inner") };
        for (const std::string& name : reported)
            paths.insert(PhotoPath(name));
        QCOMPARE(paths.size(), 4u);
        std::set<std::string> asked;
        for (int click = 0; click < 500 && asked.size() < paths.size(); ++click) {
            world.Messages.clear();
            MenuItem(w, "mFileNew")->trigger();
            Start(w)->click();
            // Only the photo inside pics/ is shown; each other castle asked is reported by its
            // path, a NUL shown as its symbol: cut there, the text would name pics/Bam.
            if (world.Messages.empty()) {
                QCOMPARE(Text(Start(w)), "Answer");
                QCOMPARE(Shown(w).size(), QSize(20, 10));
                asked.insert(PhotoPath("sub/inner"));
                continue;
            }
            QCOMPARE(world.Messages.size(), 1u);
            QCOMPARE(world.Messages[0].Kind, TMessageKind::ErrorReport);
            const std::vector<std::string> named = NamedIn(world.Messages[0], reported);
            QVERIFY2(!named.empty(), qPrintable(FirstText(world)));
            asked.insert(PhotoPath(named.front()));
            QVERIFY(Shown(w).isNull());
        }
        QCOMPARE(asked, paths);
    }
};

VANTRELLE_WINDOW_TEST(HostileTest);

#include "test_hostile.moc"
