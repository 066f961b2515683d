// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/photo_prefetch.h"

#include "platform/photo_loader.h"
#include "platform/photo_path.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <sys/stat.h>
#include <thread>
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

} // namespace

struct TPrefetchWorker
{
    std::mutex mutex;
    std::condition_variable wake; // a job was queued, or the worker is to end
    std::condition_variable done; // the worker finished a job
    std::thread thread;

    // Every Start and Drop moves to a new generation; a decode of an older one is thrown away.
    std::uint64_t currentGeneration = 0;
    std::string queuedPath; // the photo of the current generation, empty when none
    TPhotoView queuedView; // how it is decoded
    bool queued = false;
    bool busy = false;
    bool ready = false;
    bool quit = false;
    QImage readyPicture; // valid when ready; null when the decode failed
    std::string readyError; // when ready: why the file's bytes cannot be shown, or empty
    TFileStamp readyStamp;
    // Set when the decode running is no longer wanted; cleared when the next one begins.
    std::atomic<bool> stopDecode = false;
    TPrefetchEvents observers; // set before the thread starts, never changed after
    std::function<void()> decoded; // likewise

    void Run();
    void Forget();
};

// Moves to a new generation with nothing queued or decoded ahead; a decode still running is
// stopped. Called with the mutex held.
void TPrefetchWorker::Forget()
{
    ++currentGeneration;
    queuedPath.clear();
    queued = false;
    ready = false;
    stopDecode = busy;
    readyPicture = QImage();
    readyError.clear();
}

void TPrefetchWorker::Run()
{
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return quit || queued; });
        if (quit)
            return;
        const std::string path = queuedPath;
        const TPhotoView view = queuedView;
        const std::uint64_t generation = currentGeneration;
        queued = false;
        busy = true;
        stopDecode = false;
        lock.unlock();

        if (observers.Started)
            observers.Started(path);
        if (observers.Decoding)
            observers.Decoding(path, stopDecode);
        // The stamp comes before the read, so a change during the read also shows at the tick.
        TFileStamp stamp;
        QImage picture;
        std::string error;
        bool stopped = false;
        if (StampOf(path, &stamp)) {
            try {
                picture = DecodeShownPhoto(path, view, &stopDecode);
            } catch (const TPhotoDecodeError& e) {
                error = e.what();
            } catch (const TPhotoDecodeStopped&) {
                stopped = true;
            } catch (...) {
                // Reading failed or memory ran out: the click or tick loads the photo again.
            }
        }
        if (observers.Ended)
            observers.Ended(path, stopped);

        lock.lock();
        busy = false;
        if (generation == currentGeneration && !stopped) {
            readyPicture = std::move(picture);
            readyError = std::move(error);
            readyStamp = stamp;
            ready = true;
        }
        done.notify_all();
        if (decoded) {
            lock.unlock();
            decoded();
            lock.lock();
        }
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
        // No thread until the first photo is decoded ahead.
        if (!worker->thread.joinable())
            worker->thread = std::thread([w = worker.get()] { w->Run(); });
    }
    worker->wake.notify_one();
}

QImage TPhotoPrefetch::Take(const std::string& path, TPhotoView view, std::string* error)
{
    if (error != nullptr)
        error->clear();
    QImage picture;
    std::string failure;
    TFileStamp stamp;
    {
        std::unique_lock lock(worker->mutex);
        if (worker->queuedPath.empty() || worker->queuedPath != path || worker->queuedView != view)
            return QImage();
        worker->done.wait(lock, [this] { return !worker->queued && !worker->busy; });
        if (worker->ready) {
            picture = std::move(worker->readyPicture);
            failure = std::move(worker->readyError);
            stamp = worker->readyStamp;
        }
        worker->Forget();
    }
    TFileStamp now;
    if ((picture.isNull() && failure.empty()) || !StampOf(path, &now) || now != stamp)
        return QImage();
    if (error != nullptr)
        *error = std::move(failure);
    return picture;
}

bool TPhotoPrefetch::Decoding(const std::string& path, TPhotoView view)
{
    const std::lock_guard lock(worker->mutex);
    return !worker->queuedPath.empty() && worker->queuedPath == path && worker->queuedView == view
        && (worker->queued || worker->busy);
}

void TPhotoPrefetch::Drop()
{
    const std::lock_guard lock(worker->mutex);
    worker->Forget();
}

void TPhotoPrefetch::Settle()
{
    std::unique_lock lock(worker->mutex);
    worker->done.wait(lock, [this] { return !worker->queued && !worker->busy; });
}
