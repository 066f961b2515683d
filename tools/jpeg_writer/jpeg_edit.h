// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <optional>
#include <vector>

// Byte surgery on JPEG streams, for the hostile files that tests and fuzz seeds need.

using TBytes = std::vector<unsigned char>;

// A marker segment of a JPEG stream; for a scan, end includes its entropy-coded data.
struct TSegment
{
    std::size_t start; // at the 0xff of the marker
    std::size_t end;
    unsigned char marker;
};
std::vector<TSegment> Segments(const TBytes& jpeg);
std::optional<TSegment> FindSegment(const TBytes& jpeg, unsigned char marker);

// A copy with a marker segment holding body put just after SOI.
TBytes WithSegmentAfterSoi(const TBytes& jpeg, unsigned char marker, const TBytes& body);
// The body of one APP2 piece of an ICC profile: "ICC_PROFILE", a zero byte, the piece's
// sequence number (from 1) and the count of pieces, then its part of the profile.
TBytes IccPiece(const TBytes& part, int sequence, int count);
// A copy with the profile put just after SOI in APP2 pieces of at most pieceSize bytes each, in
// order (65519, the default, is the most that one marker holds).
TBytes WithIccProfile(const TBytes& jpeg, const TBytes& profile, std::size_t pieceSize = 65519);
// A copy of a progressive JPEG whose last scan is repeated until the file has scans scans.
TBytes WithScanCount(const TBytes& jpeg, int scans);
// A copy whose frame header claims width x height pixels.
TBytes WithFrameSize(const TBytes& jpeg, int width, int height);

// Many large arithmetic-coded scans: a progressive 8192x6144 picture whose scans after the
// tenth repeat its last, a refinement of every luma coefficient, up to 100 scans. Decoding it
// is far more work than any camera photo needs.
TBytes EncodeHeavyJpeg();
