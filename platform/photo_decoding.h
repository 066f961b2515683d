// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the area decode, the scaled decode and the small picture's decode share: the limits on
// what a decode may spend, libjpeg's error handling and work bound, the reading of its rows into
// a QImage, and the scaled decode's steps. For platform/ and its tests only.

#include "platform/photo_colour.h"
#include "platform/photo_exif.h"
#include "platform/photo_file.h"
#include "platform/photo_memory.h"
#include "platform/photo_scan_skip.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <QImage>
#include <QSize>
#include <atomic>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <jpeglib.h>
#include <string>

namespace photo_decoding {

// The picture the decode produces: at most the area, or the whole picture when there is no
// area. Qt's own reader refuses more than 128 MiB by default; the same bound for ours.
constexpr std::uint64_t kMaxPixelBytes = std::uint64_t(128) << 20;
// libjpeg's own memory. A progressive file keeps every DCT coefficient of the picture, 128
// bytes for each 8x8 block of each component: about 89 megapixels at 4:2:0, 44 at 4:4:4.
// A baseline file needs only a few rows of blocks, so no real one meets it.
constexpr long kMaxWorkingMemory = 256L << 20;
// Each progressive scan is another pass over the coefficients; real encoders use about ten.
constexpr int kMaxScans = 100;
// A complete Huffman-coded JPEG holds at least one bit for each 8x8 block of each component
// (a progressive DC scan of a flat picture); real photos hold tens. A file with fewer bytes
// claims pixels it cannot hold, and is refused before anything is allocated.
constexpr std::uint64_t kMaxBlocksPerByte = 8;
// The work of a decode, in units of about a nanosecond of one core: for each scan, the
// coefficients its entropy decoder visits (one per coefficient of each block in its band) and
// the entropy-coded bytes it reads, each weighted by what it costs as measured for that kind of
// scan (docs/performance.md). Arithmetic-coded bytes cost ten times as much as Huffman-coded.
// The bound admits about 1.5 times the work of the heaviest real photo within the memory cap,
// so that no file keeps a decode busy for much longer than such a photo does.
constexpr std::uint64_t kMaxWork = 2'400'000'000;
enum class TScanKind {
    sequential, // a baseline or extended file's single pass, or a lossless one
    firstAc, // a progressive band's first AC scan
    refinementAc, // one more bit of a band already sent
    dc, // a progressive DC scan, first or refinement: one coefficient a block
};
// Per block of the scan's components, per coefficient visited, per entropy-coded byte. A first
// scan stops at each block's last nonzero coefficient: its bytes say how far it went.
struct TScanWeights
{
    std::uint64_t block, visit, byte;
};
constexpr TScanWeights kScanWeights[] = {
    { 0, 1, 16 }, // sequential
    { 20, 0, 24 }, // firstAc
    { 20, 1, 48 }, // refinementAc
    { 32, 0, 24 }, // dc
};
constexpr std::uint64_t kArithmeticByteFactor = 10;
// QImage::Format_RGB32 is 0xffRRGGBB in a native 32-bit word. The alpha forms make libjpeg
// write 0xff into the fourth byte, which the X forms leave undefined.
constexpr J_COLOR_SPACE kRgb32 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// How a decode ended, beside the message.
enum class TOutcome { decoded, failed, stopped };

struct TErrorManager
{
    jpeg_error_mgr pub; // first, so libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX + 128];
    TOutcome outcome;
};

// The work of a decode counted so far.
struct TWork
{
    std::uint64_t done; // the work of the scans before the current one
    int scan; // the scan whose rows rowVisits counts, 0 before the first
    JDIMENSION rowsSeen; // iMCU rows of that scan seen
    std::uint64_t rowVisits; // coefficients visited in one iMCU row of that scan
    std::uint64_t rowBlocks; // blocks in one iMCU row of that scan
    std::uint64_t scanStart; // bytes of the file read when the scan before it was last seen
    std::uint64_t bytesSeen; // bytes of the file read so far
    TScanKind kind; // of that scan
};

// Where a decode has got to, as its progress monitor sees it.
struct TProgress
{
    int scan; // 1 for the first
    JDIMENSION iMcuRow; // iMCU rows of that scan decoded
    std::uint64_t rowVisits; // coefficients visited in each of them
    std::uint64_t bytesRead; // of the file, from its start
    bool arithmetic; // coded with arithmetic coding rather than Huffman
    TScanKind kind = TScanKind::sequential; // of that scan
    std::uint64_t rowBlocks = 0; // blocks in each iMCU row of that scan
};

// Adds that progress to *work; the work of the decode so far, all scans up to that row together.
std::uint64_t CountWork(TWork* work, const TProgress& at);

// What libjpeg writes before a longjmp and the caller reads after it, and the state of the
// work count. It lives in the caller's frame: locals of the function that calls setjmp that
// change after it are indeterminate after longjmp. cinfo.client_data points to it.
struct TDecoder
{
    jpeg_decompress_struct cinfo;
    TErrorManager err;
    jpeg_progress_mgr progress;
    const std::atomic<bool>* stop; // set by the caller: nullptr when nobody stops this decode
    std::size_t size; // of the file's bytes, of which libjpeg's source still holds the rest
    TWork work;
    TScanSkip skip; // ends each progressive scan below the rows a cropped decode reads
    TDecoderMemory memory; // the large blocks libjpeg has from the pool
    TIccProfile icc; // the caller takes it once the decode has ended, however it ended
};

// Makes a decode's errors longjmp to decoder->err.jump with a message, and checks its limits
// and its stop flag as it goes; called before that setjmp. The function that calls setjmp holds
// plain data only, since a fatal error longjmps back past its locals and those of the functions
// below it; what outlives the jump is in *decoder and in what the caller's frame holds.
void PrepareDecoder(TDecoder* decoder);
// Called after that setjmp: starts the decompression of the bytes within the memory cap, reads
// the header with the EXIF block, refuses a picture that no decode may read, and sets the
// output to QImage::Format_RGB32's layout, or to CMYK (*cmyk). False, with the decompression
// destroyed, when refused.
bool OpenJpeg(TDecoder* decoder, const unsigned char* data, std::size_t size, bool* cmyk);
// Ends the decompression with that message; always false.
bool Refuse(TDecoder* decoder, const char* text);
// The bounds on a decode's work, and the request to stop it: checked from libjpeg's progress
// monitor (once an iMCU row while scans are read, once a row while rows are read), between steps
// of skipping rows, and by whoever reads scans with jpeg_consume_input, which calls no monitor.
// Fails with a longjmp to decoder->err.jump.
void CheckWork(j_decompress_ptr cinfo);

// The output rows top to bottom - 1 of a started decompression, and in each row the columns
// left to left + width - 1 of libjpeg's output (after any jpeg_crop_scanline).
struct TRowSpan
{
    JDIMENSION top, bottom;
    int left, width;
};

// Reads those rows into *image, skipping the rows above, and gives in *imageX where the span's
// columns start in it: libjpeg writes RGB32 rows straight into the image, with the columns
// beside the span, and CMYK rows into a buffer, converted. Called after that setjmp, and holds
// nothing that a longjmp may skip; false, with the decompression destroyed, when it fails.
bool ReadRows(TDecoder* decoder, bool cmyk, TRowSpan span, QImage* image, int* imageX);

// How the scaled decode fits a stored picture of that size, turned upright when swap says its
// sides swap, into fit: the upright size shown, and libjpeg's scale (scaleEighths / 8) that
// decodes the stored picture at the smallest size still at least as large.
struct TScaledFit
{
    QSize shown;
    unsigned scaleEighths;
};
TScaledFit FitScaled(QSize stored, bool swap, QSize fit);

// How a scaled decode gets its picture once the header is read and libjpeg's scale is set:
// starts the decompression and reads every output row into *stored, which ends it. Called after
// that setjmp, like ReadRows; false, with the decompression destroyed, when it fails.
using TScaledRead = bool (*)(TDecoder* decoder, bool cmyk, QImage* stored);
// From every scan of the file: DecodePhotoScaled's.
bool ReadEveryScan(TDecoder* decoder, bool cmyk, QImage* stored);
// The two steps of that: jpeg_start_decompress, refusing a picture too large, ...
bool StartScaled(TDecoder* decoder);
// ... and the rows of the started decompression.
bool ReadScaledRows(TDecoder* decoder, bool cmyk, QImage* stored);
// DecodePhotoScaled on the file's bytes, its picture got by read.
QImage DecodeScaledBytes(const unsigned char* data, std::size_t size, const std::string& path,
    QSize fit, const std::atomic<bool>* stop, TScaledRead read);

// Throws what a decode that did not finish ends in: TPhotoDecodeStopped when its stop flag was
// set, TPhotoDecodeError otherwise, the message naming the path.
[[noreturn]] void ThrowDecodeFailure(const TDecoder& decoder, const std::string& path);

} // namespace photo_decoding
