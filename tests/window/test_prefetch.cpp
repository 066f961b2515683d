// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/photo_path.h"
#include "platform/photo_prefetch.h"
#include "tools/jpeg_writer/jpeg_writer.h"
#include "window_fixture.h"
#include "window_test.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>

namespace {

std::string SlideName(int i)
{
    return "SCO Castle " + std::to_string(i);
}

// Gradients under noise, so a crop in the wrong place or a stale picture shows in the pixels.
QImage PhotoLike(int width, int height, std::uint32_t seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 noise(seed);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int n = int(noise() % 48);
            line[x] = qRgb((x * 255 / width + n + int(seed) * 40) % 256,
                (y * 255 / height + n) % 256, ((x + y) % 97 + n + int(seed) * 90) % 256);
        }
    }
    return image;
}

std::string PicsPath(const TTestWorld& world, const std::string& name)
{
    return world.Path() + "/pics/" + name + ".jpg";
}

void WritePhotoLike(
    const TTestWorld& world, const std::string& name, QSize size, std::uint32_t seed)
{
    WriteJpegFile(
        PicsPath(world, name), PhotoLike(size.width(), size.height(), seed), TJpegOptions {});
}

// A Scotland list of the given photo sizes, one castle each.
std::unique_ptr<TfVantrelle> OpenShow(
    const TTestWorld& world, const std::vector<QSize>& sizes, TWindowHooks hooks = {})
{
    std::string file;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::string name = SlideName(int(i) + 1);
        file += CastleLine("SCO", '1', name);
        WritePhotoLike(world, name, sizes[i], std::uint32_t(i));
    }
    world.WriteCastles(file);
    return world.OpenWindow(std::move(hooks));
}

// What the photo area shows of that castle's photo as it is now, decoded by Qt's own reader.
QImage LoadedNow(int slide)
{
    return QtShown(PhotoPath(SlideName(slide)));
}

class PrefetchTest : public QObject
{
    Q_OBJECT

private slots:
    void picturesEqualPhotos_data()
    {
        QTest::addColumn<bool>("settled");
        // A tick that comes after the decode ahead ended, and one that finds it still running.
        QTest::newRow("decoded before the tick") << true;
        QTest::newRow("tick during the decode") << false;
    }

    void picturesEqualPhotos()
    {
        QFETCH(bool, settled);
        TTestWorld world;
        const std::vector<QSize> sizes { { 64, 48 }, { 400, 300 }, { 1024, 768 }, { 333, 517 },
            { 401, 299 }, { 2000, 1500 } };
        auto window = OpenShow(world, sizes);
        TfVantrelleProbe probe(*window);
        CHECKED(StartSlideshow(*window, "mSettingsRegionSCO"));

        for (int slide = 1; slide <= int(sizes.size()); ++slide) {
            if (settled)
                probe.Prefetch().Settle();
            probe.Tick();
            const QImage shown = Shown(*window);
            QVERIFY2(!shown.isNull(), SlideName(slide).c_str());
            QVERIFY(Alike(shown, LoadedNow(slide)));
        }
        QVERIFY(world.Messages.empty());
    }

    void replacedPhotoShowsNewOne_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<QSize>("newSize");
        QTest::newRow("rewritten in place, other size") << true << QSize(800, 600);
        QTest::newRow("renamed over, same size") << false << QSize(640, 480);
    }

    void replacedPhotoShowsNewOne()
    {
        QFETCH(bool, inPlace);
        QFETCH(QSize, newSize);
        TTestWorld world;
        auto window = OpenShow(world, { { 640, 480 }, { 640, 480 } });
        TfVantrelleProbe probe(*window);
        CHECKED(StartSlideshow(*window, "mSettingsRegionSCO"));
        probe.Tick();

        probe.Prefetch().Settle();
        const QImage old = LoadedNow(2);
        if (inPlace) {
            WritePhotoLike(world, SlideName(2), newSize, 7);
        } else {
            WritePhotoLike(world, "replacement", newSize, 7);
            const std::string target = "pics/" + SlideName(2) + ".jpg";
            QCOMPARE(std::rename("pics/replacement.jpg", target.c_str()), 0);
        }
        const QImage replaced = LoadedNow(2);
        QVERIFY(replaced != old);

        probe.Tick();
        QVERIFY(Alike(Shown(*window), replaced));
        QVERIFY(world.Messages.empty());
    }

    void removedPhotoKeepsPreviousPicture()
    {
        TTestWorld world;
        auto window = OpenShow(world, { { 500, 400 }, { 500, 400 }, { 500, 400 } });
        TfVantrelleProbe probe(*window);
        CHECKED(StartSlideshow(*window, "mSettingsRegionSCO"));
        probe.Tick();
        const QImage first = Shown(*window);
        QVERIFY(!first.isNull());

        probe.Prefetch().Settle();
        QVERIFY(QFile::remove(QString::fromStdString("pics/" + SlideName(2) + ".jpg")));
        probe.Tick();
        QCOMPARE(world.Messages.size(), std::size_t(1));
        QCOMPARE(world.Messages[0].Kind, TMessageKind::Information);
        QCOMPARE(world.Messages[0].Title, QStringLiteral("File error"));
        QCOMPARE(
            world.Messages[0].Text, QString::fromStdString("Photo not found for " + SlideName(2)));
        QCOMPARE(Text(Control<QLineEdit>(*window, "edSlide")), SlideName(2));
        QCOMPARE(Shown(*window), first);

        // The slide after the missing one is shown as usual.
        probe.Tick();
        QVERIFY(Alike(Shown(*window), LoadedNow(3)));
    }

    // The photo ahead could not be decoded: the tick reports that error without decoding the
    // unchanged file again. The file is mended in place with its size and time kept, so a
    // second decode would show it.
    void failedDecodeAheadIsReportedFromItsError()
    {
        TTestWorld world;
        auto window = OpenShow(world, { { 500, 400 }, { 500, 400 } });
        const std::string path = PicsPath(world, SlideName(2));
        QFile file(QString::fromStdString(path));
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QByteArray first = file.read(1);
        QVERIFY(file.seek(0) && file.write("\0", 1) == 1);
        file.flush();
        struct stat before
        {
        };
        QCOMPARE(::stat(path.c_str(), &before), 0);

        TfVantrelleProbe probe(*window);
        CHECKED(StartSlideshow(*window, "mSettingsRegionSCO"));
        probe.Tick();
        const QImage shown = Shown(*window);
        probe.Prefetch().Settle();
        QVERIFY(file.seek(0) && file.write(first) == 1);
        file.close();
        const timespec times[2] = { before.st_atim, before.st_mtim };
        QCOMPARE(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

        probe.Tick();
        QCOMPARE(world.Messages.size(), std::size_t(1));
        QCOMPARE(world.Messages[0].Kind, TMessageKind::ErrorReport);
        QVERIFY2(world.Messages[0].Text.contains(QString::fromStdString(
                     "Cannot decode photo \"./pics/" + SlideName(2) + ".jpg\": Not a JPEG file")),
            qPrintable(world.Messages[0].Text));
        QCOMPARE(Shown(*window), shown);
        QVERIFY(!LoadedNow(2).isNull());
    }

    void leavingDuringDecodeLeavesNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("New quiz") << "mFileNew";
        QTest::newRow("Stop") << "btStart";
        QTest::newRow("Slideshow again") << "mFileSlideshow";
    }

    void leavingDuringDecodeLeavesNothing()
    {
        QFETCH(QString, command);
        TTestWorld world;
        // Large enough that the decode ahead is usually still running when the command comes.
        // New quiz goes on to decode its first question ahead, which may be this very castle;
        // what is checked here is that the slide decoded ahead is not kept.
        auto window = OpenShow(world, { { 4000, 3000 }, { 4000, 3000 } }, { false, {} });
        TfVantrelleProbe probe(*window);
        CHECKED(StartSlideshow(*window, "mSettingsRegionSCO"));
        if (command == QLatin1String("btStart"))
            QTest::mouseClick(Control<QPushButton>(*window, "btStart"), Qt::LeftButton);
        else
            MenuItem(*window, command.toLatin1().constData())->trigger();

        probe.Prefetch().Settle();
        QApplication::processEvents();
        QVERIFY(Shown(*window).isNull());

        if (command == QLatin1String("mFileSlideshow")) {
            // The show begins again and its first slide is the photo as it is now.
            WritePhotoLike(world, SlideName(1), { 640, 480 }, 9);
            probe.Tick();
            // Scotland's list is filled up to its 35 castles with blank ones.
            QCOMPARE(Heading(*window), "Castle 1/35");
            QVERIFY(Alike(Shown(*window), LoadedNow(1)));
        } else {
            QVERIFY(!probe.Timer().Enabled());
            // Internal state, which no control shows: the photo decoded ahead for the first slide
            // is dropped, not kept for a show that is over.
            QVERIFY(probe.Prefetch().Take(PhotoPath(SlideName(1))).isNull());
        }
    }
};

} // namespace

VANTRELLE_WINDOW_TEST(PrefetchTest);
#include "test_prefetch.moc"
