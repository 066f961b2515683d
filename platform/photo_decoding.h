#pragma once

// What the photo loader and the scaled decode share: the limits on what a decode may spend,
// libjpeg's error handling, reading the file, and the EXIF turns. For platform/ only.

#include "platform/photo_scan_skip.h"

#include <QImage>
#include <atomic>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <jpeglib.h>
#include <string>
#include <vector>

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
// The file is read whole into memory; camera photos of 200 megapixels stay well under it.
constexpr std::size_t kMaxFileBytes = std::size_t(128) << 20;
// A complete Huffman-coded JPEG holds at least one bit for each 8x8 block of each component
// (a progressive DC scan of a flat picture); real photos hold tens. A file with fewer bytes
// claims pixels it cannot hold, and is refused before anything is allocated.
constexpr std::uint64_t kMaxBlocksPerByte = 8;
// The work of a decode, in coefficients visited by the entropy decoder (one per coefficient of
// each block in each scan's band) plus the entropy-coded bytes read, weighted by their cost
// against a visit: decoding a byte costs about 16 visits for Huffman and 160 for arithmetic
// coding. The bound is far above what any Huffman-coded photo within the other limits needs
// (a complete 200-megapixel baseline photo needs under 1.5e9, a progressive one at the memory
// cap with four passes over each coefficient under 2.7e9). Files made to reach it take 1.5 s
// (arithmetic coding) to 3.2 s (Huffman) of decoding on a 2020s desktop core.
constexpr std::uint64_t kMaxWork = 3'000'000'000;
constexpr std::uint64_t kHuffmanByteWork = 16;
constexpr std::uint64_t kArithmeticByteWork = 160;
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

// The coefficient buffers of a file that keeps all its coefficients (progressive, or colours
// in scans of their own), noted as libjpeg asks for them and backed by huge pages once
// allocated: tens of MiB of fresh memory for each photo, since large blocks are handed back.
struct THugeArrays
{
    struct TNoted
    {
        jvirt_barray_ptr array;
        JDIMENSION blocksPerRow;
        JDIMENSION rows;
    };
    // libjpeg's own, which the decoder's memory manager calls on to
    jvirt_barray_ptr (*request)(j_common_ptr, int, boolean, JDIMENSION, JDIMENSION, JDIMENSION);
    void (*realize)(j_common_ptr);
    TNoted noted[MAX_COMPONENTS];
    int count;
};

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
    std::uint64_t visits; // coefficients visited in the scans before the current one
    int scan; // the scan whose rows rowVisits counts, 0 before the first
    JDIMENSION rowsSeen; // iMCU rows of that scan counted in visits
    std::uint64_t rowVisits; // coefficients visited in one iMCU row of that scan
    TScanSkip skip; // ends each progressive scan below the rows a cropped decode reads
    THugeArrays huge;
};

// Makes a decode's errors longjmp to decoder->err.jump with a message, and checks its limits
// and its stop flag as it goes; called before that setjmp.
void PrepareDecoder(TDecoder* decoder);
// The bounds on a decode's work and its stop flag, as libjpeg's progress monitor checks them;
// for the places where libjpeg calls no monitor.
void CheckWork(j_decompress_ptr cinfo);
// Called after that setjmp: starts the decompression of the bytes within the memory cap, reads
// the header with the EXIF block, refuses a picture that no decode may read, and sets the
// output to QImage::Format_RGB32's layout, or to CMYK for CmykToRgb32 (*cmyk). False, with the
// decompression destroyed, when refused.
bool OpenJpeg(TDecoder* decoder, const unsigned char* data, std::size_t size, bool* cmyk);
// Ends the decompression with that message; always false.
bool Refuse(TDecoder* decoder, const char* text);

// The EXIF orientation (1 to 8) of the saved markers, 1 when there is none.
int SavedOrientation(j_decompress_ptr cinfo);
// Whether that orientation turns the picture by a quarter, swapping width and height.
bool SwapsSides(int orientation);

// An image of that size for libjpeg to write rows into; null when it cannot be had. Kept out of
// the function that calls setjmp, so that no QImage temporary lives in its frame.
unsigned char* AllocateRegion(QImage* image, int width, int height, std::size_t* stride);
// One row of libjpeg's CMYK output as QImage::Format_RGB32.
void CmykToRgb32(const unsigned char* in, unsigned char* out, int width);
// Columns x0 to x0 + w - 1 of the stored picture, turned upright as orientation says.
QImage Turned(const QImage& stored, int x0, int w, int orientation);

// How every error about a photo reads: Cannot <action> photo "<path>": <reason>.
std::string PhotoError(const char* action, const std::string& path, const std::string& reason);
// The photo file's bytes, read whole; throws std::runtime_error naming the path.
std::vector<unsigned char> ReadPhotoFile(const std::string& path);

} // namespace photo_decoding
