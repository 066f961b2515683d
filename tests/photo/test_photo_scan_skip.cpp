// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/photo_loader.h"
#include "platform/photo_scan_skip.h"
#include "tests/photo/photo_fixtures.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

TJpegOptions Progressive(TJpegSampling sampling, int restartInterval = 0)
{
    TJpegOptions o;
    o.progressive = true;
    o.sampling = sampling;
    o.restartInterval = restartInterval;
    return o;
}

int ScanCount(const TBytes& jpeg)
{
    int scans = 0;
    for (const TSegment& segment : Segments(jpeg))
        scans += segment.marker == 0xda ? 1 : 0;
    return scans;
}

struct TDecoded
{
    QImage image;
    long scansSkipped;
};

TDecoded Decode(const TBytes& jpeg, int areaWidth, int areaHeight)
{
    const long before = ScansSkippedOnThisThread();
    QImage image = DecodePhoto(jpeg.data(), jpeg.size(), "./pics/Test.jpg", areaWidth, areaHeight);
    return { image, ScansSkippedOnThisThread() - before };
}

// The bottom of the area falls on every row of an iMCU (16 rows at most), so that the rows kept
// below it for chroma upsampling and block smoothing are checked at each offset. The area shows
// what Qt's reader, which decodes every scan whole, shows there, and scans were skipped.
TEST(PhotoScanSkip, EveryBottomRowWithinAnIMcu)
{
    struct TKind
    {
        const char* name;
        TJpegOptions options;
        int scans; // the first scans kept, 0 for all
    };
    TJpegOptions grey = Progressive(TJpegSampling::s420);
    grey.grayscale = true;
    TJpegOptions cmyk = Progressive(TJpegSampling::s444);
    cmyk.cmyk = true;
    TJpegOptions refined = Progressive(TJpegSampling::s422, 5);
    refined.refinements = 2;
    const TKind kinds[] = {
        { "progressive420", Progressive(TJpegSampling::s420), 0 },
        { "progressive422", Progressive(TJpegSampling::s422), 0 },
        { "progressive444", Progressive(TJpegSampling::s444), 0 },
        { "grey", grey, 0 },
        { "cmyk", cmyk, 0 },
        { "progressive420 restart every MCU", Progressive(TJpegSampling::s420, 1), 0 },
        { "progressive444 restart every 7", Progressive(TJpegSampling::s444, 7), 0 },
        { "progressive422 bit by bit, restart every 5", refined, 0 },
        { "progressive420 DC only", Progressive(TJpegSampling::s420), 1 },
        { "progressive420 three scans", Progressive(TJpegSampling::s420), 3 },
        { "progressive420 six scans", Progressive(TJpegSampling::s420), 6 },
        { "progressive444 two scans", Progressive(TJpegSampling::s444), 2 },
        { "progressive422 four scans, restart every 3", Progressive(TJpegSampling::s422, 3), 4 },
        { "grey two scans", grey, 2 },
    };
    constexpr int kAreaWidth = 100;
    constexpr int kAreaHeight = 40;
    for (const TKind& kind : kinds)
        for (int height = 200; height < 232; ++height) {
            SCOPED_TRACE(std::string(kind.name) + ", 120x" + std::to_string(height));
            TBytes jpeg = EncodeJpeg(PhotoLike(120, height, unsigned(height)), kind.options);
            if (kind.scans > 0)
                jpeg = FirstScans(jpeg, kind.scans);
            const TDecoded shown = Decode(jpeg, kAreaWidth, kAreaHeight);
            EXPECT_TRUE(
                SamePixels(shown.image, CentredCut(QtDecode(jpeg), kAreaWidth, kAreaHeight)));
            // A scan whose data ends in the rows needed (an EOB run to the end) is not jumped.
            EXPECT_GT(shown.scansSkipped, 0);
        }
}

// Where the skipping's assumptions do not hold, every scan is decoded whole, and the pixels are
// those of Qt's reader as ever.
TEST(PhotoScanSkip, FallsBackToTheWholeDecode)
{
    struct TCase
    {
        const char* name;
        TBytes jpeg;
        int areaWidth, areaHeight;
        long scansSkipped;
    };
    const QImage picture = PhotoLike(1001, 777, 7);
    const TBytes progressive = EncodeJpeg(picture, Progressive(TJpegSampling::s420));
    TJpegOptions arithmetic = Progressive(TJpegSampling::s420);
    arithmetic.arithmetic = true;
    // Stray bytes before the first scan's header: libjpeg warns while reading the header.
    TBytes strayBytes = progressive;
    const auto firstScan = FindSegment(strayBytes, 0xda);
    strayBytes.insert(strayBytes.begin() + std::ptrdiff_t(firstScan->start), { 0x12, 0x34 });
    // A restart marker at the start of the fourth scan's data, in a file without restart
    // intervals: the entropy decoder would warn there, above the rows shown. The walk over the
    // markers finds it before any scan is skipped.
    TBytes damagedLater = progressive;
    int scans = 0;
    for (const TSegment& segment : Segments(progressive))
        if (segment.marker == 0xda && ++scans == 4) {
            const std::size_t data = segment.start + 2
                + (std::size_t(progressive[segment.start + 2]) << 8
                    | progressive[segment.start + 3]);
            damagedLater.insert(damagedLater.begin() + std::ptrdiff_t(data), { 0xff, 0xd0 });
        }
    const TCase cases[] = {
        { "whole-file control: every scan skipped", progressive, kPhotoAreaWidth, kPhotoAreaHeight,
            ScanCount(progressive) },
        { "baseline", EncodeJpeg(picture, {}), kPhotoAreaWidth, kPhotoAreaHeight, 0 },
        { "arithmetic coding", EncodeJpeg(picture, arithmetic), kPhotoAreaWidth, kPhotoAreaHeight,
            0 },
        { "whole picture", progressive, 0, 0, 0 },
        { "area reaching the bottom rows", progressive, kPhotoAreaWidth, 740, 0 },
        { "warning before the first scan", strayBytes, kPhotoAreaWidth, kPhotoAreaHeight, 0 },
        { "restart marker in the fourth scan", damagedLater, kPhotoAreaWidth, kPhotoAreaHeight, 0 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage reference = QtDecode(c.jpeg);
        ASSERT_FALSE(reference.isNull());
        const int areaWidth = c.areaWidth > 0 ? c.areaWidth : reference.width();
        const int areaHeight = c.areaHeight > 0 ? c.areaHeight : reference.height();
        const TDecoded shown = Decode(c.jpeg, c.areaWidth, c.areaHeight);
        EXPECT_TRUE(SamePixels(shown.image, CentredCut(reference, areaWidth, areaHeight)));
        EXPECT_EQ(shown.scansSkipped, c.scansSkipped);
    }
}

// A scan's band and successive approximation, read from its header.
struct TScanHeader
{
    int component; // the first component's selector
    int ss, se, ah, al;
};

TScanHeader ScanHeaderAt(const TBytes& jpeg, const TSegment& sos)
{
    const std::size_t p = sos.start + 4;
    const std::size_t band = p + 1 + 2 * std::size_t(jpeg[p]);
    return { jpeg[p + 1], jpeg[band], jpeg[band + 1], jpeg[band + 2] >> 4, jpeg[band + 2] & 15 };
}

// The scans of a file, each as the bytes of its segment with its data and the tables written just
// before it, and what lies before the first (the headers).
struct TScript
{
    TBytes head;
    std::vector<TBytes> scans;
    std::vector<TScanHeader> headers;
};

TScript ScriptOf(const TBytes& jpeg)
{
    TScript script;
    std::size_t from = 0;
    for (const TSegment& segment : Segments(jpeg)) {
        if (segment.marker != 0xda)
            continue;
        if (script.scans.empty()) {
            script.head.assign(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(segment.start));
            from = segment.start;
        }
        script.scans.emplace_back(
            jpeg.begin() + std::ptrdiff_t(from), jpeg.begin() + std::ptrdiff_t(segment.end));
        script.headers.push_back(ScanHeaderAt(jpeg, segment));
        from = segment.end;
    }
    return script;
}

// The scans given by index, in that order, then EOI; or, when cut is not 0, only that many bytes
// of the last one.
TBytes WithScans(const TScript& script, const std::vector<int>& order, std::size_t cut = 0)
{
    TBytes jpeg = script.head;
    for (int index : order)
        jpeg.insert(jpeg.end(), script.scans[std::size_t(index)].begin(),
            script.scans[std::size_t(index)].end());
    if (cut > 0) {
        jpeg.resize(jpeg.size() - script.scans[std::size_t(order.back())].size() + cut);
        return jpeg;
    }
    jpeg.push_back(0xff);
    jpeg.push_back(0xd9);
    return jpeg;
}

// Files whose scan script a faulty tool or a concatenation left wrong: the area shows the middle
// of the whole picture's decode wherever that decode succeeds, though libjpeg then knows the
// coefficients below the area otherwise than it would after ending scans early.
// Files whose scan script a faulty tool, a concatenation or a stopped download left wrong: each
// scan in turn repeated before EOI, repeated at once, missing, or the file cut short in it or
// after it. The area shows the middle of the whole picture's decode wherever that succeeds,
// though ending scans early would have left libjpeg knowing the rows below the area otherwise.
TEST(PhotoScanSkip, DamagedScanScriptsShowTheWholeDecode)
{
    enum TFault { repeatedLast, repeatedAtOnce, missing, cutInside, cutAfter };
    const char* const faultNames[]
        = { "repeated before EOI", "repeated at once", "missing", "cut inside", "cut after" };
    struct TSize
    {
        int width, height;
        TJpegSampling sampling;
        int restartInterval;
    };
    const TSize sizes[] = {
        { 24, 583, TJpegSampling::s422, 1 },
        { 13, 466, TJpegSampling::s422, 7 },
        { 40, 520, TJpegSampling::s420, 0 },
    };
    for (const TSize& size : sizes) {
        TJpegOptions options = Progressive(size.sampling, size.restartInterval);
        options.refinements = 5;
        const TScript script = ScriptOf(
            EncodeJpeg(PhotoLike(size.width, size.height, unsigned(size.height)), options));
        const int scans = int(script.scans.size());
        for (int fault = repeatedLast; fault <= cutAfter; ++fault)
            for (int scan = 0; scan < scans; ++scan) {
                const TScanHeader& h = script.headers[std::size_t(scan)];
                SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height)
                    + ", restart every " + std::to_string(size.restartInterval) + ": scan "
                    + std::to_string(scan + 1) + " (component " + std::to_string(h.component) + ", "
                    + std::to_string(h.ss) + "-" + std::to_string(h.se)
                    + ", Ah=" + std::to_string(h.ah) + ", Al=" + std::to_string(h.al) + ") "
                    + faultNames[fault]);
                std::vector<int> order;
                for (int i = 0; i < (fault >= cutInside ? scan + 1 : scans); ++i)
                    order.push_back(i);
                if (fault == repeatedLast)
                    order.push_back(scan);
                else if (fault == repeatedAtOnce)
                    order.insert(order.begin() + scan, scan);
                else if (fault == missing)
                    order.erase(order.begin() + scan);
                const std::size_t last = script.scans[std::size_t(order.back())].size();
                const TBytes jpeg = WithScans(script, order,
                    fault == cutInside      ? last / 2
                        : fault == cutAfter ? last
                                            : 0);
                QImage whole;
                try {
                    whole = DecodePhoto(jpeg.data(), jpeg.size(), "./pics/Test.jpg", 0, 0);
                } catch (const TPhotoDecodeError&) {
                    continue;
                }
                EXPECT_TRUE(SamePixels(Decode(jpeg, kPhotoAreaWidth, kPhotoAreaHeight).image,
                    CentredCut(whole, kPhotoAreaWidth, kPhotoAreaHeight)));
            }
    }
}

} // namespace
