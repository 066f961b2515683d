#pragma once

// What the photo loader and the scaled decode share: the limits on what a decode may spend,
// libjpeg's error handling, reading the file, and the EXIF turns. For platform/ only.

#include <QImage>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <jpeglib.h>
#include <string>
#include <vector>

namespace photo_decoding {

// Qt 6.4 refuses to allocate an image above 128 MiB unless told otherwise
// (QImageReader::allocationLimit); the whole picture, at 4 bytes a pixel, must fit the same.
constexpr std::uint64_t kMaxPixelBytes = std::uint64_t(128) << 20;
// libjpeg's own memory. A progressive file keeps every DCT coefficient of the picture: up to
// 6 bytes a pixel for colour, so every colour photo under the pixel limit fits; only a
// progressive 4:4:4 CMYK file near the limit (8 bytes a pixel) does not.
constexpr long kMaxWorkingMemory = 256L << 20;
// Each progressive scan is another pass over all coefficients; real encoders use about ten.
constexpr int kMaxScans = 100;
// A JPEG is far smaller than its pixels, so this only stops junk.
constexpr std::size_t kMaxFileBytes = std::size_t(kMaxPixelBytes);

// QImage::Format_RGB32 is 0xffRRGGBB in a native 32-bit word. The alpha forms make libjpeg
// write 0xff into the fourth byte, which the X forms leave undefined.
constexpr J_COLOR_SPACE kRgb32 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

struct TErrorManager
{
    jpeg_error_mgr pub; // first, so libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX + 64];
};

// What libjpeg writes before a longjmp and DecodePhoto reads after it. It lives in the caller's
// frame: locals of the function that calls setjmp that change after it are indeterminate
// after longjmp.
struct TDecoder
{
    jpeg_decompress_struct cinfo;
    TErrorManager err;
    jpeg_progress_mgr progress;
};

// Makes a decode's errors longjmp to decoder->err.jump with a message, and checks its limits
// as it goes; called before that setjmp.
void PrepareDecoder(TDecoder* decoder);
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

// The path as an error message names it.
std::string Shown(const std::string& path);
// The photo file's bytes, read whole; throws std::runtime_error naming the path.
std::vector<unsigned char> ReadPhotoFile(const std::string& path);

} // namespace photo_decoding
