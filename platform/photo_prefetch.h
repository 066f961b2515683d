// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/photo_loader.h"
#include "platform/photo_shown.h"

#include <QImage>
#include <QSize>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TPrefetchWorker;

// What the worker makes once the next photo is decoded ahead, never before it.
enum class TAheadJob { WholePhoto, SmallPicture };

// Called on the decoding thread just before a decode, with its stop flag: a test holds a decode
// in flight there, as a long one would be, until it lets it go or the flag is set.
using TDecodeHold = std::function<void(const std::string& path, const std::atomic<bool>& stop)>;

// For tests and benchmarks: what the worker thread reports, on that thread, around each decode.
// Started, Ended and Decoding tell of the next photo's decodes; Making and Made of the jobs that
// wait for it, Making with that job's stop flag as Decoding has it.
struct TPrefetchEvents
{
    std::function<void(const std::string& path)> Started;
    std::function<void(const std::string& path, bool stopped)> Ended;
    TDecodeHold Decoding = {};
    std::function<void(TAheadJob job, const std::string& path, const std::atomic<bool>& stop)>
        Making = {};
    std::function<void(TAheadJob job, const std::string& path, bool stopped)> Made = {};
};

// Decodes one photo ahead, on a worker thread of its own, while the GUI thread shows another.
// Once that photo is decoded, the same thread makes what may be asked for later: the small
// pictures of the photos judged, in the order queued, then the whole photo on display. A new
// photo to decode ahead stops either of those, which is made again after it.
// Called from the GUI thread only; the worker decodes into a QImage and touches no widget.
class TPhotoPrefetch
{
public:
    // The events are reported around every decode for the life of the object. decoded is called
    // on the worker thread each time a decode ends, stopped or not, so that the GUI thread can be
    // told (by a queued call) instead of waiting.
    explicit TPhotoPrefetch(TPrefetchEvents events = {}, std::function<void()> decoded = {});
    // Stops a decode still running, so that the program can end at once.
    ~TPhotoPrefetch();
    TPhotoPrefetch(const TPhotoPrefetch&) = delete;
    TPhotoPrefetch& operator=(const TPhotoPrefetch&) = delete;

    // Starts decoding the photo under path as the area shows it in that view, in place of
    // whatever was decoded or queued before; a decode still running is stopped.
    void Start(const std::string& path, TPhotoView view = {});

    // The picture decoded ahead for path, when the file under path is still the one that was
    // read (same device, inode, size and modification time); waits for that decode if it is
    // still running. A null image when there is none: another path, a file that could not be
    // read, a file changed or removed since, or decoded for another view. When the file was
    // read and its bytes cannot be shown (a TPhotoDecodeError), the image is null and *error
    // is that error's message, to be reported without decoding the same bytes again; otherwise
    // *error is empty. Either way what was decoded ahead is used up.
    QImage Take(const std::string& path, TPhotoView view = {}, std::string* error = nullptr);

    // Whether the photo under path is still queued or being decoded for that view, so that Take
    // would wait for it. Never waits.
    bool Decoding(const std::string& path, TPhotoView view = {});

    // Forgets the photo decoded or queued ahead; a decode of it still running is stopped.
    void Drop();

    // Makes the whole photo under path scaled to fit (DecodePhotoScaled) and keeps it, in place
    // of the one kept or queued before; nothing changes when it is that one already.
    void PrepareWhole(const std::string& path, QSize fit);
    // The whole photo made for path at fit, when the file is still the one that was read; a null
    // image while it is not made yet, and for any other. Never waits; the picture stays kept.
    QImage WholePicture(const std::string& path, QSize fit);
    // Forgets the whole photo kept or queued; making it is stopped.
    void DropWhole();

    // Queues the small picture of the photo under path (DecodeSmallPicture), after those queued.
    void PrepareSmall(const std::string& path, QSize fit);
    // The small pictures, one for each queued, in that order: null where it is not made yet, was
    // made at another fit, could not be made or the file has changed since.
    std::vector<QImage> SmallPictures(QSize fit);
    // Forgets every small picture, made or queued.
    void DropSmall();

    // Waits until the worker has nothing left to do.
    void Settle();

private:
    std::unique_ptr<TPrefetchWorker> worker;
};
