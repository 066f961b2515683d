#include "platform/photo_loader.h"
#include "platform/photo_scan_skip.h"
#include "tests/photo/photo_fixtures.h"

#include <string>

namespace {

TJpegOptions Progressive(TJpegSampling sampling, int restartInterval = 0)
{
    TJpegOptions o;
    o.progressive = true;
    o.sampling = sampling;
    o.restartInterval = restartInterval;
    return o;
}

// The first scans of a progressive file, then EOI: a whole file whose coefficients are not all
// known, which libjpeg smooths across blocks.
TBytes FirstScans(const TBytes& jpeg, int scans)
{
    for (const TSegment& segment : Segments(jpeg))
        if (segment.marker == 0xda && --scans == 0) {
            TBytes cut(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(segment.end));
            cut.push_back(0xff);
            cut.push_back(0xd9);
            return cut;
        }
    return jpeg;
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
    // intervals: the entropy decoder warns there, above the rows shown, after three scans were
    // skipped.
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
        { "warning in the fourth scan", damagedLater, kPhotoAreaWidth, kPhotoAreaHeight, 3 },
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

} // namespace
