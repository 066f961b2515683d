// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The anchors our decoder is compared with, each timed in a process of its own (photo_anchor,
// which links nothing of ours), so that what our decoder sets up in the benchmark's process
// (its memory pool, warm pages, threads) changes nothing in theirs.
//
// The child is started as `photo_anchor <anchor> <file> <width> <height>`. For each line it
// reads, it decodes the file once and writes back the seconds that decode took, timed by the
// child itself so that the pipe's round trip is not counted, or -1 when it cannot.

#include <QSize>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <sys/types.h>

enum class TAnchor {
    QtClip, // QImageReader with a clip rectangle: the middle, at most width x height
    QtCrop, // QImageReader's whole picture, then the middle copied out
    QtScaled, // QImageReader with setScaledSize(width, height)
    QtFullScaled, // QImageReader's whole picture, then scaled() smoothly to width x height
    TurboFull, // TurboJPEG's whole-picture decode from the bytes in memory
    JpegFloor, // libjpeg alone on the bytes in memory, warm (the area's middle, see the child)
};

inline constexpr std::array<std::string_view, 6> kAnchorNames { "qt-clip", "qt-crop", "qt-scaled",
    "qt-full-scaled", "turbo-full", "jpeg-floor" };

inline std::string_view AnchorName(TAnchor anchor)
{
    return kAnchorNames[static_cast<std::size_t>(anchor)];
}

// One running child, timing one anchor on one file; it ends with the object.
class TAnchorChild
{
public:
    TAnchorChild(TAnchor anchor, const std::string& path, QSize size);
    ~TAnchorChild();
    TAnchorChild(const TAnchorChild&) = delete;
    TAnchorChild& operator=(const TAnchorChild&) = delete;

    // The seconds of one decode in the child; throws std::runtime_error when it fails.
    double Sample();

private:
    pid_t pid = -1;
    std::FILE* to = nullptr;
    std::FILE* from = nullptr;
};

// The child for that anchor and file, started at the first call and kept, warm, until the
// program ends, so that every repetition of a benchmark samples the same process.
TAnchorChild& AnchorChild(TAnchor anchor, const std::string& path, QSize size);
