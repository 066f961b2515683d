// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "jpeg_edit.h"

#include "tools/jpeg_writer/jpeg_writer.h"

#include <algorithm>

// Takes JPEG streams apart by their marker segments and builds altered copies; the input is never
// changed in place. Segments does the walk that FindSegment, WithScanCount and WithFrameSize rely
// on for their offsets. WithIccProfile builds on IccPiece and WithSegmentAfterSoi, and
// EncodeHeavyJpeg feeds a freshly encoded picture to WithScanCount. The offsets belong to the
// stream they were taken from, so they must be taken again once bytes are inserted.
std::vector<TSegment> Segments(const TBytes& jpeg)
{
    std::vector<TSegment> segments;
    // Skips the two bytes of SOI, which are assumed and not checked.
    std::size_t pos = 2;
    while (pos + 4 <= jpeg.size() && jpeg[pos] == 0xff) {
        const unsigned char marker = jpeg[pos + 1];
        if (marker == 0xd9) {
            segments.push_back({ pos, pos + 2, marker });
            break;
        }
        // The stored length counts its own two bytes but not the marker: a segment at 2 with
        // length 16 ends at 2 + 2 + 16 = 20.
        std::size_t end = pos + 2 + (std::size_t(jpeg[pos + 2]) << 8 | jpeg[pos + 3]);
        // The length of a scan covers only its header, so the end is searched for. 0xff followed
        // by 0 is a stuffed data byte, and 0xd0 to 0xd7 are restart markers inside the data;
        // neither ends the scan.
        if (marker == 0xda)
            while (end + 1 < jpeg.size()
                && !(jpeg[end] == 0xff && jpeg[end + 1] != 0
                    && (jpeg[end + 1] < 0xd0 || jpeg[end + 1] > 0xd7)))
                ++end;
        // A length that points past the stream is cut to its size here, and the uncut pos then
        // ends the loop.
        segments.push_back({ pos, std::min(end, jpeg.size()), marker });
        pos = end;
    }
    return segments;
}

std::optional<TSegment> FindSegment(const TBytes& jpeg, unsigned char marker)
{
    for (const TSegment& s : Segments(jpeg))
        if (s.marker == marker)
            return s;
    return std::nullopt;
}

TBytes WithSegmentAfterSoi(const TBytes& jpeg, unsigned char marker, const TBytes& body)
{
    // The length field has two bytes and counts itself, so body can hold at most 65533 bytes.
    const std::size_t length = body.size() + 2;
    // Built byte by byte: g++ 12 at -O3 warns falsely about inserting a list into a short vector.
    TBytes result;
    result.reserve(jpeg.size() + length + 2);
    result.push_back(jpeg[0]);
    result.push_back(jpeg[1]);
    result.push_back(0xff);
    result.push_back(marker);
    result.push_back(static_cast<unsigned char>(length >> 8));
    result.push_back(static_cast<unsigned char>(length));
    result.insert(result.end(), body.begin(), body.end());
    result.insert(result.end(), jpeg.begin() + 2, jpeg.end());
    return result;
}

TBytes IccPiece(const TBytes& part, int sequence, int count)
{
    static const char kTag[] = "ICC_PROFILE";
    // sizeof counts the terminating zero, which the tag needs: 12 bytes, and 14 with the two
    // numbers. With 65519 bytes of profile that makes 65533, the most a segment can hold.
    TBytes body(kTag, kTag + sizeof kTag);
    body.push_back(static_cast<unsigned char>(sequence));
    body.push_back(static_cast<unsigned char>(count));
    body.insert(body.end(), part.begin(), part.end());
    return body;
}

TBytes WithIccProfile(const TBytes& jpeg, const TBytes& profile, std::size_t pieceSize)
{
    // Rounds up, so 100000 bytes in pieces of 65519 give 2. An empty profile still gets one empty
    // piece. pieceSize must not be 0.
    const std::size_t count
        = std::max<std::size_t>(1, (profile.size() + pieceSize - 1) / pieceSize);
    TBytes result = jpeg;
    // Each piece goes just after SOI, so the last is put first.
    for (std::size_t i = count; i-- > 0;) {
        // Both ends are clamped to the profile, which leaves the last piece shorter.
        const auto begin
            = profile.begin() + std::ptrdiff_t(std::min(profile.size(), i * pieceSize));
        const auto end
            = profile.begin() + std::ptrdiff_t(std::min(profile.size(), (i + 1) * pieceSize));
        result = WithSegmentAfterSoi(
            result, 0xe2, IccPiece(TBytes(begin, end), int(i + 1), int(count)));
    }
    return result;
}

TBytes WithScanCount(const TBytes& jpeg, int scans)
{
    const std::vector<TSegment> segments = Segments(jpeg);
    std::vector<TSegment> sos;
    for (const TSegment& s : segments)
        if (s.marker == 0xda)
            sos.push_back(s);
    // Scans are only added, never removed; an empty result means that there was none to repeat or
    // already more than asked for.
    if (sos.empty() || int(sos.size()) > scans)
        return {};
    const TSegment last = sos.back();
    // Whatever followed the last scan is dropped, and a new EOI is written after the copies.
    TBytes result(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(last.end));
    for (int i = int(sos.size()); i < scans; ++i)
        result.insert(result.end(), jpeg.begin() + std::ptrdiff_t(last.start),
            jpeg.begin() + std::ptrdiff_t(last.end));
    result.insert(result.end(), { 0xff, 0xd9 });
    return result;
}

TBytes WithFrameSize(const TBytes& jpeg, int width, int height)
{
    TBytes result = jpeg;
    for (const TSegment& s : Segments(jpeg))
        if (s.marker == 0xc0 || s.marker == 0xc1 || s.marker == 0xc2) {
            // Marker, length and sample precision take 2 + 2 + 1 bytes, so the height starts at 5
            // and the width at 7, high byte first. The coded data stays as it was.
            result[s.start + 5] = static_cast<unsigned char>(height >> 8);
            result[s.start + 6] = static_cast<unsigned char>(height);
            result[s.start + 7] = static_cast<unsigned char>(width >> 8);
            result[s.start + 8] = static_cast<unsigned char>(width);
        }
    return result;
}

TBytes EncodeHeavyJpeg()
{
    constexpr int kWidth = 8192;
    TJpegOptions options;
    options.progressive = true;
    options.arithmetic = true;
    const TRowSource texture = [](int y, QRgb* pixels) {
        for (int x = 0; x < kWidth; ++x)
            pixels[x] = qRgb(x & 255, y & 255, (x + y) & 255);
    };
    return WithScanCount(EncodeJpegRows(kWidth, 6144, texture, options), 100);
}
