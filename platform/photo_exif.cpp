// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/photo_exif.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace photo_decoding {

namespace {

// Finds how a photo must be turned to stand upright, and applies that to rectangles and pixels.
// SavedOrientation takes the value from the markers kept while the header was read, so they must
// have been saved before it. StoredRect maps an upright rectangle back to stored coordinates, and
// Turned then turns the decoded columns the other way, so their cases must stay inverse to each
// other.
unsigned ReadU16(const unsigned char* p, bool bigEndian)
{
    return bigEndian ? unsigned(p[0]) << 8 | p[1] : unsigned(p[1]) << 8 | p[0];
}

std::uint32_t ReadU32(const unsigned char* p, bool bigEndian)
{
    return bigEndian ? std::uint32_t(ReadU16(p, true)) << 16 | ReadU16(p + 2, true)
                     : std::uint32_t(ReadU16(p + 2, false)) << 16 | ReadU16(p, false);
}

// The orientation tag of an APP1 body, 0 when it is no EXIF block or has no valid tag.
// The bytes come from the file: every offset is checked against the block's size.
int ExifOrientation(const unsigned char* data, std::size_t size)
{
    static constexpr unsigned char kExifId[6] = { 'E', 'x', 'i', 'f', 0, 0 };
    // At least 14 bytes: the identifier and the 8-byte TIFF header. This also keeps tiffSize - 2
    // below from wrapping.
    if (size < sizeof kExifId + 8 || std::memcmp(data, kExifId, sizeof kExifId) != 0)
        return 0;
    const unsigned char* tiff = data + sizeof kExifId;
    const std::size_t tiffSize = size - sizeof kExifId;
    bool bigEndian;
    if (tiff[0] == 'I' && tiff[1] == 'I')
        bigEndian = false;
    else if (tiff[0] == 'M' && tiff[1] == 'M')
        bigEndian = true;
    else
        return 0;
    if (ReadU16(tiff + 2, bigEndian) != 42)
        return 0;
    const std::uint32_t ifd = ReadU32(tiff + 4, bigEndian);
    // The directory cannot overlap the header, and its two-byte entry count must fit in the block.
    if (ifd < 8 || ifd > tiffSize - 2)
        return 0;
    // The stated count is cut to the whole 12-byte entries that fit: with tiffSize 40 and ifd 8,
    // at most (40 - 8 - 2) / 12 = 2.
    const std::size_t entries
        = std::min<std::size_t>(ReadU16(tiff + ifd, bigEndian), (tiffSize - ifd - 2) / 12);
    for (std::size_t i = 0; i < entries; ++i) {
        const unsigned char* entry = tiff + ifd + 2 + 12 * i;
        if (ReadU16(entry, bigEndian) != 0x0112)
            continue;
        const unsigned type = ReadU16(entry + 2, bigEndian);
        const std::uint32_t count = ReadU32(entry + 4, bigEndian);
        const unsigned value = ReadU16(entry + 8, bigEndian);
        // The first orientation entry decides, even when it is invalid: later ones are not looked
        // at.
        return type == 3 && count == 1 && value >= 1 && value <= 8 ? int(value) : 0;
    }
    return 0;
}

} // namespace

int SavedOrientation(j_decompress_ptr cinfo)
{
    for (jpeg_saved_marker_ptr m = cinfo->marker_list; m != nullptr; m = m->next) {
        if (m->marker != JPEG_APP0 + 1)
            continue;
        // A 0 moves on to the next marker, since APP1 also carries other data, such as XMP.
        if (const int orientation = ExifOrientation(m->data, m->data_length))
            return orientation;
    }
    return 1;
}

bool SwapsSides(int orientation)
{
    return orientation >= 5;
}

TRect StoredRect(TRect r, int orientation, int storedWidth, int storedHeight)
{
    // For orientation 6 and a stored 400x300, { 10, 20, 50, 40 } becomes { 20, 300 - 10 - 50 =
    // 240, 40, 50 }.
    switch (orientation) {
    case 2:
        return { storedWidth - r.x - r.width, r.y, r.width, r.height };
    case 3:
        return { storedWidth - r.x - r.width, storedHeight - r.y - r.height, r.width, r.height };
    case 4:
        return { r.x, storedHeight - r.y - r.height, r.width, r.height };
    case 5:
        return { r.y, r.x, r.height, r.width };
    case 6:
        return { r.y, storedHeight - r.x - r.width, r.height, r.width };
    case 7:
        return { storedWidth - r.y - r.height, storedHeight - r.x - r.width, r.height, r.width };
    case 8:
        return { storedWidth - r.y - r.height, r.x, r.height, r.width };
    default:
        return r;
    }
}

// Each output row walks the stored pixels from a start point along one direction.
QImage Turned(const QImage& stored, int x0, int w, int orientation)
{
    const int h = stored.height();
    if (orientation == 1)
        return x0 == 0 && w == stored.width() ? stored : stored.copy(x0, 0, w, h);
    struct TWalk
    {
        // The stored pixel for output (0, 0), then the stored step for one output column and for
        // one output row.
        int x0, y0, dxX, dxY, dyX, dyY;
    };
    TWalk walk {};
    switch (orientation) {
    case 2:
        walk = { w - 1, 0, -1, 0, 0, 1 };
        break;
    case 3:
        walk = { w - 1, h - 1, -1, 0, 0, -1 };
        break;
    case 4:
        walk = { 0, h - 1, 1, 0, 0, -1 };
        break;
    case 5:
        walk = { 0, 0, 0, 1, 1, 0 };
        break;
    case 6:
        walk = { 0, h - 1, 0, -1, 1, 0 };
        break;
    case 7:
        walk = { w - 1, h - 1, 0, -1, -1, 0 };
        break;
    // Orientation 8. The caller must pass 1 to 8, as any other value would be turned this way too.
    default:
        walk = { w - 1, 0, 0, 1, -1, 0 };
        break;
    }
    const bool swap = SwapsSides(orientation);
    QImage result(swap ? h : w, swap ? w : h, QImage::Format_RGB32);
    if (result.isNull())
        throw std::bad_alloc();
    // Walks count columns from x0, and pixels are taken as 32 bits wide.
    const auto* src = reinterpret_cast<const QRgb*>(stored.constBits()) + x0;
    const std::ptrdiff_t line = stored.bytesPerLine() / 4;
    // Signed, as a walk may go left or up: orientation 6 steps by -line.
    const std::ptrdiff_t step = walk.dxX + walk.dxY * line;
    for (int y = 0; y < result.height(); ++y) {
        const QRgb* in = src + (walk.x0 + y * walk.dyX) + (walk.y0 + y * walk.dyY) * line;
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x, in += step)
            out[x] = *in;
    }
    return result;
}

} // namespace photo_decoding
