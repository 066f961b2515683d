// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/photo_decoding.h"
#include "platform/photo_loader.h"
#include "tests/photo/photo_fixtures.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using photo_decoding::CountWork;
using photo_decoding::kMaxWork;
using photo_decoding::TProgress;
using photo_decoding::TWork;

using photo_decoding::TScanKind;

// The progress monitor's view of each of scans scans of one file, read to their last row.
std::vector<TProgress> WholeScans(int scans, JDIMENSION rows, std::uint64_t rowBlocks, int band,
    std::uint64_t bytesPerScan, TScanKind kind)
{
    std::vector<TProgress> steps;
    const std::uint64_t rowVisits = rowBlocks * std::uint64_t(band);
    for (int scan = 1; scan <= scans; ++scan) {
        steps.push_back(
            { scan, 0, rowVisits, bytesPerScan * std::uint64_t(scan - 1), false, kind, rowBlocks });
        steps.push_back(
            { scan, rows, rowVisits, bytesPerScan * std::uint64_t(scan), false, kind, rowBlocks });
    }
    return steps;
}

// Decodes, each seen through the progress monitor, that pass the work bound through one term
// alone, or stay under it.
struct TWorkCase
{
    const char* name;
    std::vector<TProgress> steps;
    std::uint64_t work; // after the last step, worked out by hand
    bool over; // past kMaxWork
};

TEST(PhotoWork, EveryTermCountsTowardsTheBound)
{
    // A flat baseline 65500x65500 at 4:4:4 holds its rows of 3 x 8188 blocks in 8 MB: its
    // coefficients alone pass the bound before the middle of the picture.
    const std::uint64_t flatRow = 3 * 8188 * 64;
    // Noise at 2560 pixels wide, 4:4:4, quality 100: 3 bytes a pixel, 18.8 MB by row 250.
    const std::uint64_t noiseRow = 3 * 320 * 64;
    // A progressive 8192x6144 whose scans all refine every luma coefficient: 384 iMCU rows of
    // 1024 x 2 blocks, 63 coefficients each, in 100 KB a scan.
    constexpr std::uint64_t kLumaRow = 1024 * 2;
    const TWorkCase cases[] = {
        { "coefficients alone", { { 1, 1600, flatRow, 8'000'000, false } }, 2'643'353'600, true },
        { "coefficients just under", { { 1, 1500, flatRow, 0, false } }, 2'358'144'000, false },
        { "a row seen twice counts once",
            { { 1, 1500, flatRow, 0, false }, { 1, 1500, flatRow, 0, false },
                { 1, 1499, flatRow, 0, false } },
            2'358'144'000, false },
        { "arithmetic-coded bytes alone", { { 1, 250, noiseRow, 18'800'000, true } }, 3'023'360'000,
            true },
        { "the same bytes Huffman-coded", { { 1, 250, noiseRow, 18'800'000, false } }, 316'160'000,
            false },
        // 1000 rows of 3000 blocks in 1 MB: each kind of progressive scan by its own weights.
        { "a DC scan: its blocks and bytes",
            { { 1, 1000, 3000, 1'000'000, false, TScanKind::dc, 3000 } }, 120'000'000, false },
        { "a first AC scan: its blocks and bytes",
            { { 1, 1000, 3000 * 63, 1'000'000, false, TScanKind::firstAc, 3000 } }, 84'000'000,
            false },
        { "a refinement AC scan: its blocks, coefficients and bytes",
            { { 1, 1000, 3000 * 63, 1'000'000, false, TScanKind::refinementAc, 3000 } },
            297'000'000, false },
        { "the same arithmetic-coded",
            { { 1, 1000, 3000 * 63, 1'000'000, true, TScanKind::refinementAc, 3000 } }, 729'000'000,
            false },
        { "35 refinement scans together",
            WholeScans(35, 384, kLumaRow, 63, 100'000, TScanKind::refinementAc), 2'452'584'960,
            true },
        { "one such scan", WholeScans(1, 384, kLumaRow, 63, 100'000, TScanKind::refinementAc),
            70'073'856, false },
        { "34 such scans", WholeScans(34, 384, kLumaRow, 63, 100'000, TScanKind::refinementAc),
            2'382'511'104, false },
        { "bytes read after a scan's last row go to the next",
            { { 1, 384, 2048, 0, false, TScanKind::dc, 2048 },
                { 2, 0, 2048 * 63, 500'000, false, TScanKind::refinementAc, 2048 },
                { 2, 384, 2048 * 63, 600'000, false, TScanKind::refinementAc, 2048 } },
            384 * 2048 * 32 + 384 * 2048 * (63 + 20) + 600'000 * 48, false },
    };
    for (const TWorkCase& c : cases) {
        SCOPED_TRACE(c.name);
        TWork work {};
        std::uint64_t counted = 0;
        for (const TProgress& at : c.steps)
            counted = CountWork(&work, at);
        EXPECT_EQ(counted, c.work);
        EXPECT_EQ(counted > kMaxWork, c.over);
    }
}

// The decode of a real file passes the bound through its many scans together, each far under
// it: a Huffman-coded progressive picture whose last scan, a refinement of every luma
// coefficient, is repeated up to 100 scans. Every row is shown, so that no scan ends early.
TEST(PhotoWork, ManyScansTogetherPassTheBound)
{
    constexpr int kWidth = 8192;
    TJpegOptions options;
    options.progressive = true;
    const TBytes jpeg = WithScanCount(EncodeJpegRows(
                                          kWidth, 6144,
                                          [](int y, QRgb* pixels) {
                                              for (int x = 0; x < kWidth; ++x)
                                                  pixels[x] = qRgb(x & 255, y & 255, (x + y) & 255);
                                          },
                                          options),
        100);
    ASSERT_FALSE(jpeg.empty());
    std::string error;
    try {
        DecodePhoto(jpeg.data(), jpeg.size(), "./pics/Scans.jpg", 400, 0);
    } catch (const TPhotoDecodeError& e) {
        error = e.what();
    }
    EXPECT_EQ(error, "Cannot decode photo \"./pics/Scans.jpg\": it takes too long to decode");
}

} // namespace
