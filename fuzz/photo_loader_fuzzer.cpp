// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/photo_decoding.h"
#include "platform/photo_loader.h"
#include "platform/photo_scan_skip.h"
#include "platform/photo_small.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <jpeglib.h>
#include <stdexcept>
#include <string>

namespace {

const std::string kPath = "./pics/Fuzz Castle.jpg";

[[noreturn]] void Fail(const char* what, const char* detail = "")
{
    std::fprintf(stderr, "photo loader invariant broken: %s %s\n", what, detail);
    std::abort();
}

struct THeaderError
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void HeaderErrorExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<THeaderError*>(cinfo->err)->jump, 1);
}

void Quiet(j_common_ptr, int) { }

// Kept out of the frame that calls setjmp, whose changed locals are indeterminate after
// longjmp.
struct THeaderReader
{
    jpeg_decompress_struct cinfo;
    THeaderError err;
};

// The stored picture size from libjpeg's header alone; false when it cannot read a header.
bool StoredSize(
    THeaderReader* reader, const std::uint8_t* data, std::size_t size, int* width, int* height)
{
    jpeg_decompress_struct& cinfo = reader->cinfo;
    cinfo.err = jpeg_std_error(&reader->err.pub);
    reader->err.pub.error_exit = HeaderErrorExit;
    reader->err.pub.emit_message = Quiet;
    if (setjmp(reader->err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    *width = static_cast<int>(cinfo.image_width);
    *height = static_cast<int>(cinfo.image_height);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// A decode that ended scans early shows the pixels of the whole picture's decode, which reads
// every scan to its end, wherever that one succeeds too.
void CompareWithWholeDecode(const std::uint8_t* data, std::size_t size, const QImage& shown)
{
    QImage whole;
    try {
        whole = DecodePhoto(data, size, kPath, 0, 0);
    } catch (const std::runtime_error&) {
        return;
    }
    const int w = std::min(whole.width(), kPhotoAreaWidth);
    const int h = std::min(whole.height(), kPhotoAreaHeight);
    if (whole.copy((whole.width() - w) / 2, (whole.height() - h) / 2, w, h) != shown)
        Fail("skipping the ends of scans changed the pixels shown");
}

// The small picture, at a size that libjpeg's 1/8 scale covers whatever the orientation, so
// that a progressive file's first scans make it: an error naming the photo, or a picture within
// the fit; one of the size of the every-scan picture wherever that decode succeeds too.
void CheckSmallPicture(const std::uint8_t* data, std::size_t size)
{
    int width = 0, height = 0;
    THeaderReader reader {};
    const int side = StoredSize(&reader, data, size, &width, &height)
        ? std::max(1, std::min(width, height) / 8)
        : 96;
    const QSize fit(side, side);
    QImage small;
    try {
        small = DecodeSmallPicture(data, size, kPath, fit);
    } catch (const std::runtime_error& e) {
        if (std::string(e.what()).find(kPath) == std::string::npos)
            Fail("small picture's error does not name the photo:", e.what());
        return;
    } catch (const std::exception& e) {
        Fail("small picture's error of an unexpected kind:", e.what());
    }
    if (small.isNull() || small.format() != QImage::Format_RGB32 || small.width() > fit.width()
        || small.height() > fit.height())
        Fail("small picture is null, not RGB32 or not within its fit");
    QImage every;
    try {
        every = photo_decoding::DecodeScaledBytes(
            data, size, kPath, fit, nullptr, photo_decoding::ReadEveryScan);
    } catch (const std::runtime_error&) {
        // What breaks it may lie beyond the first scans.
        return;
    }
    if (every.size() != small.size())
        Fail("small picture is not of the scaled picture's size");
}

} // namespace

// Whatever the bytes, the loader gives the picture's visible part at the expected size, or an
// error naming the photo, and the small picture is made as CheckSmallPicture says; it never
// aborts, overruns or leaks.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckSmallPicture(data, size);
    QImage image;
    const long skippedBefore = ScansSkippedOnThisThread();
    try {
        image = DecodePhoto(data, size, kPath, kPhotoAreaWidth, kPhotoAreaHeight);
    } catch (const std::runtime_error& e) {
        if (std::string(e.what()).find(kPath) == std::string::npos)
            Fail("error does not name the photo:", e.what());
        return 0;
    } catch (const std::exception& e) {
        Fail("error of an unexpected kind:", e.what());
    }

    int width = 0, height = 0;
    THeaderReader reader {};
    if (!StoredSize(&reader, data, size, &width, &height))
        Fail("decoded a picture whose header libjpeg cannot read");
    if (image.isNull() || image.format() != QImage::Format_RGB32)
        Fail("picture is null or not RGB32");
    // EXIF orientation may turn the picture a quarter, so either side may be the width.
    const QSize upright(std::min(width, kPhotoAreaWidth), std::min(height, kPhotoAreaHeight));
    const QSize turned(std::min(height, kPhotoAreaWidth), std::min(width, kPhotoAreaHeight));
    if (image.size() != upright && image.size() != turned)
        Fail("picture is not the visible part of the stored one");
    if (ScansSkippedOnThisThread() != skippedBefore)
        CompareWithWholeDecode(data, size, image);
    return 0;
}
