#pragma once

#include "platform/photo_loader.h"

#include <QImage>
#include <QSize>
#include <memory>
#include <string>

struct TPrefetchWorker;

// Decodes one photo ahead, on a worker thread of its own, while the GUI thread shows another.
// Called from the GUI thread only; the worker decodes into a QImage and touches no widget.
class TPhotoPrefetch
{
public:
    TPhotoPrefetch();
    ~TPhotoPrefetch();
    TPhotoPrefetch(const TPhotoPrefetch&) = delete;
    TPhotoPrefetch& operator=(const TPhotoPrefetch&) = delete;

    // Starts decoding the photo under path as LoadPhoto would for an area of that size (in
    // device pixels), in place of whatever was decoded or queued before.
    void Start(const std::string& path, QSize area = { kPhotoAreaWidth, kPhotoAreaHeight });

    // The picture decoded ahead for path, when the file under path is still the one that was
    // read (same device, inode, size and modification time); waits for that decode if it is
    // still running. A null image when there is none: another path, a failed decode, a file
    // changed or removed since, or decoded for another area. Either way the picture decoded
    // ahead is used up.
    QImage Take(const std::string& path, QSize area = { kPhotoAreaWidth, kPhotoAreaHeight });

    // Forgets what was decoded or queued; a decode still running is thrown away when it ends.
    void Drop();

    // Waits until the worker has nothing left to do.
    void Settle();

private:
    std::unique_ptr<TPrefetchWorker> worker;
};
