// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/photo_prefetch.h"

#include "platform/photo_loader.h"
#include "platform/photo_path.h"
#include "platform/photo_scaled.h"
#include "platform/photo_small.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

// What tells a file apart from the one read earlier under the same path: a rewrite changes the
// size or the modification time, a file renamed over it has another inode.
struct TFileStamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;

    bool operator==(const TFileStamp&) const = default;
};

bool StampOf(const std::string& path, TFileStamp* stamp)
{
    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    *stamp = { st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec };
    return true;
}

// What one decode gave: the picture, or why the bytes cannot be shown, and the file it read.
struct TDecoded
{
    QImage picture;
    std::string error;
    TFileStamp stamp;
    bool stopped = false;
};

// The stamp comes before the read, so a change during the read also shows when it is taken.
template <class TDecode> TDecoded DecodeStamped(const std::string& path, TDecode decode)
{
    TDecoded out;
    if (!StampOf(path, &out.stamp))
        return out;
    try {
        out.picture = decode();
    } catch (const TPhotoDecodeError& e) {
        out.error = e.what();
    } catch (const TPhotoDecodeStopped&) {
        out.stopped = true;
    } catch (...) {
        // Reading failed or memory ran out: whoever asks for the picture loads it again.
    }
    return out;
}

// Whether the file under path is still the one read with that stamp.
bool Unchanged(const std::string& path, const TFileStamp& stamp)
{
    TFileStamp now;
    return StampOf(path, &now) && now == stamp;
}

} // namespace

struct TPrefetchWorker
{
    enum class TRunning { None, Next, Whole, Small };

    std::mutex mutex;
    std::condition_variable wake; // a job was queued, or the worker is to end
    std::condition_variable done; // the worker finished a job
    std::thread thread;

    // Every Start and Drop moves to a new generation; a decode of an older one is thrown away.
    std::uint64_t currentGeneration = 0;
    std::string queuedPath; // the photo of the current generation, empty when none
    TPhotoView queuedView; // how it is decoded
    bool queued = false;
    bool ready = false;
    bool quit = false;
    QImage readyPicture; // valid when ready; null when the decode failed
    std::string readyError; // when ready: why the file's bytes cannot be shown, or empty
    TFileStamp readyStamp;

    // The whole photo on display; each PrepareWhole and DropWhole moves to a new generation.
    std::uint64_t wholeGeneration = 0;
    std::string wholePath;
    QSize wholeFit;
    bool wholeQueued = false;
    bool wholeMade = false;
    QImage wholePicture;
    TFileStamp wholeStamp;

    struct TSmall
    {
        std::string path;
        QSize fit;
        bool queued = false;
        bool made = false;
        QImage picture = {};
        TFileStamp stamp = {};
    };
    std::vector<TSmall> smalls;
    std::uint64_t smallGeneration = 0; // moves on at each DropSmall

    TRunning running = TRunning::None;
    std::size_t runningSmall = 0; // the small picture being made, when running is Small
    // Set when the decode running is no longer wanted; cleared when the next one begins.
    std::atomic<bool> stopDecode = false;
    TPrefetchEvents observers; // set before the thread starts, never changed after
    std::function<void()> decoded; // likewise

    void Run();
    void DecodeNext(std::unique_lock<std::mutex>& lock);
    void MakeWhole(std::unique_lock<std::mutex>& lock);
    void MakeSmall(std::unique_lock<std::mutex>& lock, std::size_t i);
    template <class TDecode>
    TDecoded MakeUnlocked(
        std::unique_lock<std::mutex>& lock, TAheadJob job, const std::string& path, TDecode decode);
    void Forget();
    // The first small picture queued, smalls.size() when none is.
    std::size_t QueuedSmall() const;
    // Stops the whole photo or a small picture being made; it stays queued, to be made again
    // once the next photo is decoded.
    void PutOffLater();
    bool Idle() const;
    void StartThread();
};

// Moves to a new generation with nothing queued or decoded ahead; a decode of the next photo
// still running is stopped. Called with the mutex held, as every function of the worker but Run.
void TPrefetchWorker::Forget()
{
    ++currentGeneration;
    queuedPath.clear();
    queued = false;
    ready = false;
    if (running == TRunning::Next)
        stopDecode = true;
    readyPicture = QImage();
    readyError.clear();
}

std::size_t TPrefetchWorker::QueuedSmall() const
{
    std::size_t i = 0;
    while (i < smalls.size() && !smalls[i].queued)
        ++i;
    return i;
}

void TPrefetchWorker::PutOffLater()
{
    if (running == TRunning::Whole) {
        wholeQueued = true;
        stopDecode = true;
    } else if (running == TRunning::Small && runningSmall < smalls.size()) {
        smalls[runningSmall].queued = true;
        stopDecode = true;
    }
}

bool TPrefetchWorker::Idle() const
{
    return running == TRunning::None && !queued && !wholeQueued && QueuedSmall() == smalls.size();
}

// No thread until the first job is queued.
void TPrefetchWorker::StartThread()
{
    if (!thread.joinable())
        thread = std::thread([this] {
            // The window's thread comes first: the first decode runs while the window is first
            // painted, and at an equal share it held that paint back.
            ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 19);
            Run();
        });
}

void TPrefetchWorker::Run()
{
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return quit || !Idle(); });
        if (quit)
            return;
        // The next photo comes first, then the small pictures, cheap and asked in order.
        if (queued)
            DecodeNext(lock);
        else if (const std::size_t i = QueuedSmall(); i < smalls.size())
            MakeSmall(lock, i);
        else
            MakeWhole(lock);
        running = TRunning::None;
        done.notify_all();
        if (decoded) {
            lock.unlock();
            decoded();
            lock.lock();
        }
    }
}

void TPrefetchWorker::DecodeNext(std::unique_lock<std::mutex>& lock)
{
    const std::string path = queuedPath;
    const TPhotoView view = queuedView;
    const std::uint64_t generation = currentGeneration;
    queued = false;
    running = TRunning::Next;
    stopDecode = false;
    lock.unlock();

    if (observers.Started)
        observers.Started(path);
    if (observers.Decoding)
        observers.Decoding(path, stopDecode);
    TDecoded out = DecodeStamped(path, [&] { return DecodeShownPhoto(path, view, &stopDecode); });
    if (observers.Ended)
        observers.Ended(path, out.stopped);

    lock.lock();
    if (generation == currentGeneration && !out.stopped) {
        readyPicture = std::move(out.picture);
        readyError = std::move(out.error);
        readyStamp = out.stamp;
        ready = true;
    }
}

// Runs the decode of a job that waits for the next photo, with the mutex let go meanwhile.
template <class TDecode>
TDecoded TPrefetchWorker::MakeUnlocked(
    std::unique_lock<std::mutex>& lock, TAheadJob job, const std::string& path, TDecode decode)
{
    stopDecode = false;
    lock.unlock();
    if (observers.Making)
        observers.Making(job, path, stopDecode);
    TDecoded out = DecodeStamped(path, decode);
    if (observers.Made)
        observers.Made(job, path, out.stopped);
    lock.lock();
    return out;
}

void TPrefetchWorker::MakeWhole(std::unique_lock<std::mutex>& lock)
{
    const std::string path = wholePath;
    const QSize fit = wholeFit;
    const std::uint64_t generation = wholeGeneration;
    wholeQueued = false;
    running = TRunning::Whole;
    TDecoded out = MakeUnlocked(lock, TAheadJob::WholePhoto, path,
        [&] { return DecodePhotoScaled(path, fit, &stopDecode); });
    if (generation == wholeGeneration && !out.stopped) {
        // Made in full although put off: it need not be made again.
        wholeQueued = false;
        wholeMade = true;
        wholePicture = std::move(out.picture);
        wholeStamp = out.stamp;
    }
}

void TPrefetchWorker::MakeSmall(std::unique_lock<std::mutex>& lock, std::size_t i)
{
    TSmall& small = smalls[i];
    const std::string path = small.path;
    const QSize fit = small.fit;
    const std::uint64_t generation = smallGeneration;
    small.queued = false;
    running = TRunning::Small;
    runningSmall = i;
    TDecoded out = MakeUnlocked(lock, TAheadJob::SmallPicture, path,
        [&] { return DecodeSmallPicture(path, fit, &stopDecode); });
    if (generation == smallGeneration && !out.stopped) {
        TSmall& made = smalls[i];
        made.queued = false;
        made.made = true;
        made.picture = std::move(out.picture);
        made.stamp = out.stamp;
    }
}

TPhotoPrefetch::TPhotoPrefetch(TPrefetchEvents events, std::function<void()> decoded)
    : worker(std::make_unique<TPrefetchWorker>())
{
    worker->observers = std::move(events);
    worker->decoded = std::move(decoded);
}

TPhotoPrefetch::~TPhotoPrefetch()
{
    {
        const std::lock_guard lock(worker->mutex);
        worker->quit = true;
        worker->stopDecode = true;
    }
    worker->wake.notify_one();
    if (worker->thread.joinable())
        worker->thread.join();
}

void TPhotoPrefetch::Start(const std::string& path, TPhotoView view)
{
    {
        const std::lock_guard lock(worker->mutex);
        worker->Forget();
        worker->queuedPath = path;
        worker->queuedView = view;
        worker->queued = PhotoPathIsSafe(path);
        if (worker->queued)
            worker->PutOffLater();
        worker->StartThread();
    }
    worker->wake.notify_one();
}

QImage TPhotoPrefetch::Take(const std::string& path, TPhotoView view, std::string* error)
{
    using TRunning = TPrefetchWorker::TRunning;
    if (error != nullptr)
        error->clear();
    QImage picture;
    std::string failure;
    TFileStamp stamp;
    {
        std::unique_lock lock(worker->mutex);
        if (worker->queuedPath.empty() || worker->queuedPath != path || worker->queuedView != view)
            return QImage();
        worker->done.wait(
            lock, [this] { return !worker->queued && worker->running != TRunning::Next; });
        if (worker->ready) {
            picture = std::move(worker->readyPicture);
            failure = std::move(worker->readyError);
            stamp = worker->readyStamp;
        }
        worker->Forget();
    }
    if ((picture.isNull() && failure.empty()) || !Unchanged(path, stamp))
        return QImage();
    if (error != nullptr)
        *error = std::move(failure);
    return picture;
}

bool TPhotoPrefetch::Decoding(const std::string& path, TPhotoView view)
{
    const std::lock_guard lock(worker->mutex);
    return !worker->queuedPath.empty() && worker->queuedPath == path && worker->queuedView == view
        && (worker->queued || worker->running == TPrefetchWorker::TRunning::Next);
}

void TPhotoPrefetch::Drop()
{
    const std::lock_guard lock(worker->mutex);
    worker->Forget();
}

void TPhotoPrefetch::PrepareWhole(const std::string& path, QSize fit)
{
    {
        const std::lock_guard lock(worker->mutex);
        TPrefetchWorker& w = *worker;
        if (!w.wholePath.empty() && w.wholePath == path && w.wholeFit == fit
            && (w.wholeMade || w.wholeQueued || w.running == TPrefetchWorker::TRunning::Whole))
            return;
        if (w.running == TPrefetchWorker::TRunning::Whole)
            w.stopDecode = true;
        ++w.wholeGeneration;
        w.wholePath = path;
        w.wholeFit = fit;
        w.wholeMade = false;
        w.wholePicture = QImage();
        w.wholeQueued = PhotoPathIsSafe(path);
        w.StartThread();
    }
    worker->wake.notify_one();
}

QImage TPhotoPrefetch::WholePicture(const std::string& path, QSize fit)
{
    QImage picture;
    TFileStamp stamp;
    {
        const std::lock_guard lock(worker->mutex);
        if (!worker->wholeMade || worker->wholePath != path || worker->wholeFit != fit)
            return QImage();
        picture = worker->wholePicture;
        stamp = worker->wholeStamp;
    }
    return !picture.isNull() && Unchanged(path, stamp) ? picture : QImage();
}

void TPhotoPrefetch::DropWhole()
{
    const std::lock_guard lock(worker->mutex);
    TPrefetchWorker& w = *worker;
    if (w.running == TPrefetchWorker::TRunning::Whole)
        w.stopDecode = true;
    ++w.wholeGeneration;
    w.wholePath.clear();
    w.wholeQueued = false;
    w.wholeMade = false;
    w.wholePicture = QImage();
}

void TPhotoPrefetch::PrepareSmall(const std::string& path, QSize fit)
{
    {
        const std::lock_guard lock(worker->mutex);
        worker->smalls.push_back({ path, fit, PhotoPathIsSafe(path) });
        worker->StartThread();
    }
    worker->wake.notify_one();
}

std::vector<QImage> TPhotoPrefetch::SmallPictures(QSize fit)
{
    std::vector<TPrefetchWorker::TSmall> smalls;
    {
        const std::lock_guard lock(worker->mutex);
        smalls = worker->smalls;
    }
    std::vector<QImage> pictures(smalls.size());
    for (std::size_t i = 0; i < smalls.size(); ++i) {
        const TPrefetchWorker::TSmall& small = smalls[i];
        if (small.made && small.fit == fit && !small.picture.isNull()
            && Unchanged(small.path, small.stamp))
            pictures[i] = small.picture;
    }
    return pictures;
}

void TPhotoPrefetch::DropSmall()
{
    const std::lock_guard lock(worker->mutex);
    TPrefetchWorker& w = *worker;
    if (w.running == TPrefetchWorker::TRunning::Small) {
        w.stopDecode = true;
        w.runningSmall = std::size_t(-1);
    }
    ++w.smallGeneration;
    w.smalls.clear();
}

void TPhotoPrefetch::Settle()
{
    std::unique_lock lock(worker->mutex);
    worker->done.wait(lock, [this] { return worker->Idle(); });
}
