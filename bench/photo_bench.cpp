// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/results_window.h"
#include "bench/anchor.h"
#include "bench/bench_photos.h"
#include "bench/rounds.h"
#include "platform/messages.h"
#include "platform/photo_loader.h"
#include "platform/photo_path.h"
#include "platform/photo_prefetch.h"
#include "platform/photo_scaled.h"
#include "platform/photo_shown.h"
#include "platform/photo_small.h"
#include "tests/support/data_set.h"
#include "tests/support/picture_difference.h"
#include "tests/support/window_probe.h"
#include "tools/jpeg_writer/jpeg_edit.h"
#include "tools/jpeg_writer/jpeg_writer.h"

#include <QAction>
#include <QApplication>
#include <QColorSpace>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <unistd.h>
#include <utility>

namespace {

struct TBenchPhoto
{
    std::string Path;
    std::vector<unsigned char> Bytes;
};

TBytes DisplayP3Profile()
{
    const QByteArray icc = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    return TBytes(icc.begin(), icc.end());
}

// The photos are made once, in a folder of their own, and read from there like the program's.
class TBenchPhotos
{
public:
    TBenchPhotos()
    {
        if (!dir.isValid())
            throw std::runtime_error("cannot make a folder for the benchmark photos");
        for (const TBenchCase& c : BenchCases()) {
            TBenchPhoto photo { dir.filePath(QString::fromStdString(c.Name + ".jpg")).toStdString(),
                BenchJpeg(c) };
            WriteBytes(photo.Path, photo.Bytes);
            // The same photo as a phone stores it: with a Display P3 profile.
            TBenchPhoto p3 { dir.filePath(QString::fromStdString(c.Name + "-p3.jpg")).toStdString(),
                WithIccProfile(photo.Bytes, DisplayP3Profile()) };
            WriteBytes(p3.Path, p3.Bytes);
            photos[c.Name] = std::move(photo);
            photos[c.Name + "-p3"] = std::move(p3);
        }
    }

    const TBenchPhoto& Of(const std::string& name) const { return photos.at(name); }
    QString Folder() const { return dir.path(); }

private:
    QTemporaryDir dir;
    std::map<std::string, TBenchPhoto> photos;
};

const TBenchPhotos& Photos()
{
    static const TBenchPhotos photos;
    return photos;
}

void OursFile(benchmark::State& state, const TBenchCase& benchCase)
{
    const TBenchPhoto& photo = Photos().Of(benchCase.Name);
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadPhoto(photo.Path));
    state.SetLabel(std::to_string((photo.Bytes.size() + 512) / 1024) + " KiB");
}

void OursMemory(benchmark::State& state, const TBenchCase& benchCase)
{
    const TBenchPhoto& photo = Photos().Of(benchCase.Name);
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodePhoto(
            photo.Bytes.data(), photo.Bytes.size(), photo.Path, kPhotoAreaWidth, kPhotoAreaHeight));
}

// The 400x300 image area, the middle of the photo that the anchors show.
const QSize kArea(kPhotoAreaWidth, kPhotoAreaHeight);

// An anchor's decodes of the photo, one an iteration, each timed in the anchor's own process.
void Anchored(benchmark::State& state, TAnchor anchor, const std::string& path, QSize size)
{
    try {
        TAnchorChild& child = AnchorChild(anchor, path, size);
        for (auto _ : state)
            state.SetIterationTime(child.Sample());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// What a Qt program would do: load the whole picture with Qt's reader, then cut out the middle.
void QtFile(benchmark::State& state, const TBenchCase& benchCase)
{
    Anchored(state, TAnchor::QtCrop, Photos().Of(benchCase.Name).Path, kArea);
}

// The best a Qt program does when it shows only the middle: Qt's reader asked for that part
// alone (a clip rectangle), which spares it the colour conversion of the rest.
void QtClip(benchmark::State& state, const TBenchCase& benchCase)
{
    Anchored(state, TAnchor::QtClip, Photos().Of(benchCase.Name).Path, kArea);
}

// The whole picture from memory, as fast as libjpeg-turbo's own simple interface goes.
void TurboFull(benchmark::State& state, const TBenchCase& benchCase)
{
    Anchored(state, TAnchor::TurboFull, Photos().Of(benchCase.Name).Path, QSize());
}

// A sampler that times one decode, which must give a picture.
template <class Decode> TSampler Timed(Decode decode)
{
    return [decode] {
        const auto start = std::chrono::steady_clock::now();
        const QImage picture = decode();
        const auto end = std::chrono::steady_clock::now();
        if (picture.isNull())
            throw std::runtime_error("a photo cannot be read");
        return std::chrono::duration<double>(end - start).count();
    };
}

// A sampler of an anchor's decode in its child; the child is started at the first sample.
TSampler Anchor(TAnchor anchor, const std::string& path, QSize size)
{
    return [=] { return AnchorChild(anchor, path, size).Sample(); };
}

// Rounds of decodes go on for two seconds, at least 25 and at most a thousand of them, so that
// bench/run takes a few minutes; a 12 MP photo's 25 rounds take longer than that anyway.
constexpr TRoundsPlan kDecodeRounds { 25, 2.0, 1000 };

// Ours against Qt's clip read.
void PhotoPair(benchmark::State& state, const TBenchCase& benchCase)
{
    const TBenchPhoto& photo = Photos().Of(benchCase.Name);
    ReportRounds(state,
        { Timed([&] { return LoadPhoto(photo.Path); }),
            Anchor(TAnchor::QtClip, photo.Path, kArea) },
        { "ours_ms", "qt_clip_ms" }, { "ratio" }, kDecodeRounds);
}

// The whole photo as File > Whole photo shows it on a 1920x1080 screen: fitted into 90% of it.
const QSize kWholeFit(1728, 972);

// The size the whole photo is shown at: scaled down to fit, or its own when it fits.
QSize WholeSize(QSize photo)
{
    return photo.width() <= kWholeFit.width() && photo.height() <= kWholeFit.height()
        ? photo
        : photo.scaled(kWholeFit, Qt::KeepAspectRatio);
}

// Ours against Qt's own scaled read (its reader asked for the fitted size) and against Qt's
// full read followed by a smooth scaling to that size.
void WholeRounds(benchmark::State& state, const TBenchCase& benchCase)
{
    const TBenchPhoto& photo = Photos().Of(benchCase.Name);
    const QSize size = WholeSize(QSize(benchCase.Width, benchCase.Height));
    ReportRounds(state,
        { Timed([&] { return DecodePhotoScaled(photo.Path, kWholeFit); }),
            Anchor(TAnchor::QtScaled, photo.Path, size),
            Anchor(TAnchor::QtFullScaled, photo.Path, size) },
        { "ours_ms", "qt_scaled_ms", "qt_full_ms" }, { "ratio_scaled", "ratio_full" },
        kDecodeRounds);
}

// Fitted photos as the quiz shows them at factor 1, against Qt's scaled read to the same size.
void FitRounds(benchmark::State& state, const TBenchCase& benchCase)
{
    const TBenchPhoto& photo = Photos().Of(benchCase.Name);
    const TPhotoView view { 1, true };
    const QSize size = DecodeShownPhoto(photo.Path, view).size();
    ReportRounds(state,
        { Timed([&] { return DecodeShownPhoto(photo.Path, view); }),
            Anchor(TAnchor::QtScaled, photo.Path, size) },
        { "ours_ms", "qt_scaled_ms" }, { "ratio" }, kDecodeRounds);
}

// The cost of the conversion to sRGB: the photo with a Display P3 profile against the same photo
// without, in the area and as the whole photo.
void IccArea(benchmark::State& state, const TBenchCase& benchCase)
{
    const TBenchPhoto& plain = Photos().Of(benchCase.Name);
    const TBenchPhoto& p3 = Photos().Of(benchCase.Name + "-p3");
    ReportRounds(state,
        { Timed([&] { return LoadPhoto(p3.Path); }), Timed([&] { return LoadPhoto(plain.Path); }) },
        { "with_ms", "without_ms" }, { "ratio" }, kDecodeRounds);
}

void IccWhole(benchmark::State& state, const TBenchCase& benchCase)
{
    const TBenchPhoto& plain = Photos().Of(benchCase.Name);
    const TBenchPhoto& p3 = Photos().Of(benchCase.Name + "-p3");
    ReportRounds(state, { Timed([&] { return DecodePhotoScaled(p3.Path, kWholeFit); }), Timed([&] {
                             return DecodePhotoScaled(plain.Path, kWholeFit);
                         }) },
        { "with_ms", "without_ms" }, { "ratio" }, kDecodeRounds);
}

// Our area decode from the file against libjpeg alone on the bytes in memory with warm buffers
// (the anchor's floor), in rounds.
void Floor(benchmark::State& state, const TBenchCase& benchCase)
{
    const TBenchPhoto& photo = Photos().Of(benchCase.Name);
    ReportRounds(state,
        { Timed([&] { return LoadPhoto(photo.Path); }),
            Anchor(TAnchor::JpegFloor, photo.Path, kArea) },
        { "ours_ms", "floor_ms" }, { "ratio" }, kDecodeRounds);
}

// The Results window's picture (96x72) from the first scans against every scan, in rounds, and
// how far the two pictures are apart there and at scale 2's 192x144.
void SmallPicture(benchmark::State& state, const TBenchCase& benchCase)
{
    const TBenchPhoto& photo = Photos().Of(benchCase.Name);
    const QSize small(96, 72);
    ReportRounds(state, { Timed([&] { return DecodeSmallPicture(photo.Path, small); }), Timed([&] {
                             return DecodePhotoScaled(photo.Path, small);
                         }) },
        { "first_scans_ms", "every_scan_ms" }, { "ratio" }, kDecodeRounds);
    for (const QSize fit : { small, small * 2 })
        state.counters["diff_" + std::to_string(fit.width()) + "x" + std::to_string(fit.height())]
            = MeanChannelDifference(
                DecodeSmallPicture(photo.Path, fit), DecodePhotoScaled(photo.Path, fit));
}

// Castles "Castle 1" to "Castle <count>" in dir/pics, each a hard link to the one photo.
std::vector<std::string> LinkCastlePhotos(
    const QTemporaryDir& dir, const std::string& photoPath, int count)
{
    if (!dir.isValid() || !QDir(dir.path()).mkdir(QStringLiteral("pics")))
        throw std::runtime_error("cannot make a folder for the castles");
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) {
        names.push_back("Castle " + std::to_string(i));
        const std::string link = dir.path().toStdString() + "/pics/" + names.back() + ".jpg";
        if (::link(photoPath.c_str(), link.c_str()) != 0)
            throw std::runtime_error("cannot link " + link);
    }
    return names;
}

// A window on a working folder whose 35 Scotland castles all show the case's photo, for the
// slideshow and for the quiz.
// Set by the decoder's worker thread when a decode begins; the GUI thread waits for it.
class TDecodeStarted
{
public:
    void Set()
    {
        const std::lock_guard lock(mutex);
        started = true;
        changed.notify_all();
    }
    void Wait()
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return started; });
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
};

class TTickWorld
{
public:
    static constexpr int kSlides = 35;

    explicit TTickWorld(const std::string& photoPath, TWindowHooks hooks = {})
        : previous(QDir::currentPath())
    {
        std::string castles;
        for (const std::string& name : LinkCastlePhotos(dir, photoPath, kSlides))
            castles += "SCO 1 " + name + "\n";
        WriteBytes(dir.path().toStdString() + "/castles.txt",
            std::vector<unsigned char>(castles.begin(), castles.end()));
        QDir::setCurrent(dir.path());
        SetMessageSink(
            [](TMessageKind, const QString&, const QString&) { return TMessageReply::Ok; });
        window = std::make_unique<TfVantrelle>(std::move(hooks));
        window->show();
        QApplication::processEvents();
        window->findChild<QAction*>(QStringLiteral("mSettingsRegionSCO"))->trigger();
        window->findChild<QAction*>(QStringLiteral("mFileNew"))->trigger();
    }

    ~TTickWorld()
    {
        window.reset();
        SetMessageSink({});
        QDir::setCurrent(previous);
    }

    // One tick to the photo painted; decodeAhead false throws away what was decoded ahead.
    double TickSeconds(bool decodeAhead)
    {
        TfVantrelleProbe probe(*window);
        if (slidesShown == kSlides) {
            window->findChild<QAction*>(QStringLiteral("mFileSlideshow"))->trigger();
            slidesShown = 0;
        }
        // The slide interval is longer than any decode here: the decode ahead has ended.
        probe.Prefetch().Settle();
        if (!decodeAhead)
            probe.Prefetch().Drop();
        const auto start = std::chrono::steady_clock::now();
        probe.Tick();
        window->findChild<QLabel*>(QStringLiteral("imCastle"))->repaint();
        const auto end = std::chrono::steady_clock::now();
        ++slidesShown;
        return std::chrono::duration<double>(end - start).count();
    }

    // One click on "Start" or "Question" to the photo painted, after the previous question's
    // answer (untimed) and a pause longer than any decode; decodeAhead false (as the world's
    // window was built) loads at the click.
    double QuestionSeconds(bool decodeAhead)
    {
        TfVantrelleProbe probe(*window);
        auto* start = window->findChild<QPushButton*>(QStringLiteral("btStart"));
        if (start->text() == QLatin1String("Answer"))
            start->click();
        if (!start->isEnabled())
            window->findChild<QAction*>(QStringLiteral("mFileNew"))->trigger();
        // A new round's first photo is decoded ahead once the window is idle.
        QApplication::processEvents();
        probe.Prefetch().Settle();
        if (!decodeAhead)
            probe.Prefetch().Drop();
        const auto begin = std::chrono::steady_clock::now();
        start->click();
        window->findChild<QLabel*>(QStringLiteral("imCastle"))->repaint();
        const auto end = std::chrono::steady_clock::now();
        if (start->text() != QLatin1String("Answer"))
            throw std::runtime_error("the click asked no question");
        return std::chrono::duration<double>(end - begin).count();
    }

    // File > Slideshow starts decoding the first slide's photo ahead; once that decode runs,
    // File > Exit and the window's end, as the program's end destroys it. The world's window
    // reports the decode's start to started.
    double ExitDuringDecodeSeconds(TDecodeStarted& started)
    {
        window->findChild<QAction*>(QStringLiteral("mFileSlideshow"))->trigger();
        started.Wait();
        const auto begin = std::chrono::steady_clock::now();
        window->findChild<QAction*>(QStringLiteral("mFileExit"))->trigger();
        window.reset();
        const auto end = std::chrono::steady_clock::now();
        return std::chrono::duration<double>(end - begin).count();
    }

private:
    QTemporaryDir dir;
    QString previous;
    std::unique_ptr<TfVantrelle> window;
    int slidesShown = kSlides; // a slideshow is started at the first tick
};

// A photo far heavier than any camera's, made once.
const std::string& HeavyPhotoPath()
{
    static QTemporaryDir dir;
    static const std::string path = [] {
        const std::string p = dir.filePath(QStringLiteral("Heavy.jpg")).toStdString();
        WriteBytes(p, EncodeHeavyJpeg());
        return p;
    }();
    return path;
}

// Its load on the window's thread, until the bound on work ends it.
void HeavyLoad(benchmark::State& state)
{
    const std::string& path = HeavyPhotoPath();
    for (auto _ : state) {
        try {
            LoadPhoto(path);
            state.SkipWithError("the heavy photo was decoded");
            return;
        } catch (const TPhotoDecodeError&) { }
    }
}

// The heaviest photo that the bound on work lets through: a noisy progressive 8192x6144 whose
// last scan, a refinement of every luma coefficient, is repeated as often as the bound allows.
// Every decode reads every scan to its end: a file whose scans repeat has none ended early.
const std::string& HeaviestAdmittedPath()
{
    static QTemporaryDir dir;
    static const std::string path = [] {
        constexpr int kWidth = 8192;
        TJpegOptions options;
        options.progressive = true;
        std::uint32_t noise = 1;
        const TBytes base = EncodeJpegRows(
            kWidth, 6144,
            [&noise](int y, QRgb* pixels) {
                for (int x = 0; x < kWidth; ++x) {
                    noise = noise * 1664525u + 1013904223u;
                    const int n = int(noise >> 26) - 32;
                    pixels[x]
                        = qRgb(std::clamp((x >> 5) + n, 0, 255), std::clamp((y >> 5) - n, 0, 255),
                            std::clamp(((x + y) & 255) + n / 2, 0, 255));
                }
            },
            options);
        const auto admitted = [&base](int scans) {
            const TBytes jpeg = WithScanCount(base, scans);
            try {
                DecodePhoto(jpeg.data(), jpeg.size(), "./pics/Heaviest.jpg", 1, 0);
                return true;
            } catch (const TPhotoDecodeError&) {
                return false;
            }
        };
        int low = 10, high = 100;
        while (high - low > 1) {
            const int middle = (low + high) / 2;
            (admitted(middle) ? low : high) = middle;
        }
        const std::string p = dir.filePath(QStringLiteral("Heaviest.jpg")).toStdString();
        WriteBytes(p, WithScanCount(base, low));
        return p;
    }();
    return path;
}

// Its area decode and its whole-photo view, each decoded to the end.
void HeaviestAdmitted(benchmark::State& state, bool scaled)
{
    const std::string& path = HeaviestAdmittedPath();
    for (auto _ : state) {
        if (scaled)
            benchmark::DoNotOptimize(DecodePhotoScaled(path, QSize(1920, 1080)));
        else
            benchmark::DoNotOptimize(LoadPhoto(path));
    }
}

// Exit while the photo ahead is that one: from the click to the window gone.
void ExitDuringDecode(benchmark::State& state)
{
    for (auto _ : state) {
        TDecodeStarted started;
        TTickWorld world(
            HeavyPhotoPath(), { true, { [&](const std::string&) { started.Set(); }, {} } });
        state.SetIterationTime(world.ExitDuringDecodeSeconds(started));
    }
}

void Tick(benchmark::State& state, const TBenchCase& benchCase, bool decodeAhead)
{
    TTickWorld world(Photos().Of(benchCase.Name).Path);
    for (auto _ : state)
        state.SetIterationTime(world.TickSeconds(decodeAhead));
}

void TickAhead(benchmark::State& state, const TBenchCase& benchCase)
{
    Tick(state, benchCase, true);
}

void TickLoad(benchmark::State& state, const TBenchCase& benchCase)
{
    Tick(state, benchCase, false);
}

// A working folder of 100 castles, all showing the case's photo, and their Results window.
class TResultsWorld
{
public:
    explicit TResultsWorld(const std::string& photoPath)
        : previous(QDir::currentPath())
    {
        const std::vector<std::string> names = LinkCastlePhotos(dir, photoPath, 100);
        for (std::size_t i = 0; i < names.size(); ++i)
            verdicts.push_back(
                { { "SCO", names[i] }, "Player 1", i % 3 ? names[i] : "", i % 3 != 0 });
        QDir::setCurrent(dir.path());
    }

    ~TResultsWorld() { QDir::setCurrent(previous); }

    // From File > Results to the window painted; then, pictures true, on until the small
    // pictures of the rows in view are painted too.
    double OpenSeconds(bool pictures)
    {
        const auto start = std::chrono::steady_clock::now();
        TResultsWindow results(nullptr, verdicts, { { "Player 1", "67 %" } }, true);
        results.show();
        results.repaint();
        if (pictures) {
            const auto* view = results.findChild<QTableView*>(QStringLiteral("lvResults"));
            const QAbstractItemModel* model = view->model();
            const int last = view->rowAt(view->viewport()->height() - 1);
            auto shown = [&] {
                for (int row = view->rowAt(0); row <= last; ++row)
                    if (!model->data(model->index(row, TResultsWindow::cPhoto), Qt::DecorationRole)
                             .isValid())
                        return false;
                return true;
            };
            while (!shown())
                QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            results.repaint();
        }
        const auto end = std::chrono::steady_clock::now();
        return std::chrono::duration<double>(end - start).count();
    }

private:
    QTemporaryDir dir;
    QString previous;
    TVerdicts verdicts;
};

void ResultsOpen(benchmark::State& state, const TBenchCase& benchCase)
{
    TResultsWorld world(Photos().Of(benchCase.Name).Path);
    for (auto _ : state)
        state.SetIterationTime(world.OpenSeconds(false));
}

void ResultsPictures(benchmark::State& state, const TBenchCase& benchCase)
{
    TResultsWorld world(Photos().Of(benchCase.Name).Path);
    for (auto _ : state)
        state.SetIterationTime(world.OpenSeconds(true));
}

void Question(benchmark::State& state, const TBenchCase& benchCase, bool decodeAhead)
{
    TTickWorld world(Photos().Of(benchCase.Name).Path, { decodeAhead, {} });
    // A click that asks no question ends this benchmark with its message, not the whole run.
    try {
        for (auto _ : state)
            state.SetIterationTime(world.QuestionSeconds(decodeAhead));
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void QuestionAhead(benchmark::State& state, const TBenchCase& benchCase)
{
    Question(state, benchCase, true);
}

void QuestionClick(benchmark::State& state, const TBenchCase& benchCase)
{
    Question(state, benchCase, false);
}

// How a benchmark of the photo cases is timed: by the clock around its loop, by the times a
// child reports (the pipe's round trips left out), or by its world's own clock, a fixed count.
enum class TTiming { Real, Child, World };

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Photos();
    const struct
    {
        const char* name;
        void (*run)(benchmark::State&, const TBenchCase&);
        TTiming timing;
        int iterations; // of a world's samples, each a median's sample
    } kinds[] = { { "OursFile", OursFile, TTiming::Real, 0 },
        { "OursMemory", OursMemory, TTiming::Real, 0 }, { "QtFile", QtFile, TTiming::Child, 0 },
        { "TurboFull", TurboFull, TTiming::Child, 0 },
        { "TickAhead", TickAhead, TTiming::World, 10 },
        // A decode at each sample, steady from one to the next, and one more untimed before it.
        { "TickLoad", TickLoad, TTiming::World, 5 },
        { "ResultsOpen", ResultsOpen, TTiming::World, 10 },
        // Up to a quarter of a second each, and within a few percent of one another.
        { "ResultsPictures", ResultsPictures, TTiming::World, 5 },
        { "QtClip", QtClip, TTiming::Child, 0 },
        { "QuestionAhead", QuestionAhead, TTiming::World, 10 },
        { "QuestionClick", QuestionClick, TTiming::World, 5 } };
    for (const auto& kind : kinds)
        for (std::size_t i = 0; i < BenchCases().size(); ++i) {
            auto* b = benchmark::RegisterBenchmark(
                (std::string(kind.name) + "/" + BenchCases()[i].Name).c_str(), kind.run,
                BenchCases()[i]);
            b->Unit(benchmark::kMillisecond);
            if (kind.timing != TTiming::Real)
                b->UseManualTime();
            // Each tick waits, untimed, for the next decode ahead: a fixed count bounds the wait.
            if (kind.timing == TTiming::World)
                b->Iterations(kind.iterations);
        }
    benchmark::RegisterBenchmark("HeavyLoad/at the work bound", HeavyLoad)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("HeaviestAdmitted/area", HeaviestAdmitted, false)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("HeaviestAdmitted/whole-photo view", HeaviestAdmitted, true)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("ExitDuringDecode/heavy photo ahead", ExitDuringDecode)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(3);
    // One long run in rounds per photo, not repeated: its rounds are the samples.
    const struct
    {
        const char* name;
        void (*run)(benchmark::State&, const TBenchCase&);
    } inRounds[] = { { "PhotoPair", PhotoPair }, { "WholeRounds", WholeRounds },
        { "FitRounds", FitRounds }, { "IccArea", IccArea }, { "IccWhole", IccWhole } };
    for (const auto& kind : inRounds)
        for (const TBenchCase& benchCase : BenchCases())
            benchmark::RegisterBenchmark(
                (std::string(kind.name) + "/" + benchCase.Name).c_str(), kind.run, benchCase)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(1)
                ->Repetitions(1);
    for (const TBenchCase& benchCase : BenchCases())
        if (benchCase.Width == 4000)
            benchmark::RegisterBenchmark(("Floor/" + benchCase.Name).c_str(), Floor, benchCase)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(1)
                ->Repetitions(1);
    for (const TBenchCase& benchCase : BenchCases())
        if (benchCase.Width == 4000)
            benchmark::RegisterBenchmark(
                ("SmallPicture/" + benchCase.Name).c_str(), SmallPicture, benchCase)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(1)
                ->Repetitions(1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
