// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/photo_loader.h"
#include "tests/photo/photo_fixtures.h"

#include <algorithm>
#include <string>

namespace {

// One way of encoding the test picture. The name ends up inside GoogleTest test names, so it may
// hold letters, digits and underscores alone.
struct TKind
{
    const char* name;
    TJpegOptions options;
};

TJpegOptions Options(TJpegSampling sampling, bool progressive = false)
{
    TJpegOptions o;
    o.sampling = sampling;
    o.progressive = progressive;
    return o;
}

// Takes the options by value and returns the changed copy, so it can wrap a call of Options inside
// the table below.
TJpegOptions WithRestarts(TJpegOptions o, int interval)
{
    o.restartInterval = interval;
    return o;
}

TJpegOptions Grey(bool progressive)
{
    TJpegOptions o;
    o.grayscale = true;
    o.progressive = progressive;
    return o;
}

TJpegOptions Cmyk(bool progressive)
{
    TJpegOptions o;
    o.cmyk = true;
    o.progressive = progressive;
    return o;
}

// PixelCases picks rows of this table by index for the turned cases: 0, 4, 5, 6 and 11. A row
// inserted anywhere but at the end shifts those picks to other kinds without an error.
const TKind kKinds[] = {
    { "baseline420", Options(TJpegSampling::s420) },
    { "baseline422", Options(TJpegSampling::s422) },
    { "baseline444", Options(TJpegSampling::s444) },
    { "progressive420", Options(TJpegSampling::s420, true) },
    { "progressive422", Options(TJpegSampling::s422, true) },
    { "progressive444", Options(TJpegSampling::s444, true) },
    { "progressive420Restarts", WithRestarts(Options(TJpegSampling::s420, true), 7) },
    { "progressive444Restarts", WithRestarts(Options(TJpegSampling::s444, true), 1) },
    { "baseline422Restarts", WithRestarts(Options(TJpegSampling::s422), 3) },
    { "grey", Grey(false) },
    { "greyProgressive", Grey(true) },
    { "cmyk", Cmyk(false) },
    { "cmykProgressive", Cmyk(true) },
};

// Smaller, equal and larger than the 400x300 area in each direction, odd and even.
const QSize kSizes[] = { { 401, 301 }, { 399, 299 }, { 1001, 777 }, { 400, 300 }, { 160, 120 },
    { 640, 200 }, { 300, 500 }, { 400, 301 }, { 401, 300 }, { 1, 1 }, { 17, 9 } };

struct TPixelCase
{
    std::string name;
    // The size as encoded, before the EXIF turn; orientations 5 to 8 show it transposed.
    QSize stored;
    TJpegOptions options;
};

std::string SizeName(const QSize& size)
{
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

// Builds the full list in three parts: 13 kinds in 11 sizes give 143 cases, 2 sizes with 5 kinds
// in 8 orientations give 80, and one YCCK photo makes 224. The names are put together from the
// same values, which keeps them unique as GoogleTest demands.
std::vector<TPixelCase> PixelCases()
{
    std::vector<TPixelCase> cases;
    for (const TKind& kind : kKinds)
        for (const QSize& size : kSizes)
            cases.push_back({ std::string(kind.name) + "_" + SizeName(size), size, kind.options });
    // 641x483 is larger than the area either way up; 360x641 fits across only when upright.
    const QSize turnedSizes[] = { { 641, 483 }, { 360, 641 } };
    // Baseline 4:2:0, progressive 4:2:2, progressive 4:4:4, progressive 4:2:0 with restarts, and
    // baseline CMYK.
    const TKind turnedKinds[] = { kKinds[0], kKinds[4], kKinds[5], kKinds[6], kKinds[11] };
    for (const QSize& size : turnedSizes)
        for (const TKind& kind : turnedKinds)
            for (int orientation = 1; orientation <= 8; ++orientation) {
                TJpegOptions options = kind.options;
                // Set on a copy, so the shared table row keeps its options for the next
                // orientation.
                options.exifOrientation = orientation;
                cases.push_back({ std::string(kind.name) + "_" + SizeName(size) + "_orientation"
                        + std::to_string(orientation),
                    size, options });
            }
    TJpegOptions ycck = Cmyk(false);
    ycck.ycck = true;
    cases.push_back({ "ycck_613x419", { 613, 419 }, ycck });
    return cases;
}

// Decodes from memory, so the path names no file that has to exist. A width or height of 0 or less
// leaves that direction uncut, which is how the tests get the whole upright picture.
QImage Decode(const TBytes& jpeg, int areaWidth, int areaHeight)
{
    return DecodePhoto(jpeg.data(), jpeg.size(), "./pics/Test.jpg", areaWidth, areaHeight);
}

void PrintTo(const TPixelCase& c, std::ostream* os)
{
    *os << c.name;
}

class PhotoPixels : public ::testing::TestWithParam<TPixelCase>
{
};

// Kinds, sizes around the area's and EXIF turns: the area shows the middle of the upright
// picture Qt's own reader gives, and no area gives all of it.
TEST_P(PhotoPixels, AreaShowsTheMiddleOfQtsDecode)
{
    const TPixelCase& c = GetParam();
    const TBytes jpeg = EncodeJpeg(PhotoLike(c.stored.width(), c.stored.height()), c.options);
    const QImage reference = QtDecode(jpeg);
    ASSERT_FALSE(reference.isNull());
    // Confirms that the reference itself was turned: 641x483 stored with orientation 6 must come
    // out as 483x641. Otherwise a loader and a reference that both ignored the turn would agree.
    ASSERT_EQ(reference.size(), c.options.exifOrientation >= 5 ? c.stored.transposed() : c.stored);
    EXPECT_TRUE(SamePixels(Decode(jpeg, kPhotoAreaWidth, kPhotoAreaHeight),
        CentredCut(reference, kPhotoAreaWidth, kPhotoAreaHeight)));
    // The uncut decode checks the parts outside the area as well, such as the picture's edges.
    EXPECT_TRUE(SamePixels(Decode(jpeg, 0, 0), reference));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PhotoPixels, ::testing::ValuesIn(PixelCases()),
    [](const auto& info) { return info.param.name; });

// Every column offset modulo the largest iMCU width (16), and every row offset modulo the
// tallest (16), so a crop or skip that lands on or beside an iMCU edge is covered. The cut
// progressive files leave coefficients unknown, which makes libjpeg smooth across blocks.
TEST(PhotoCrop, EveryOffsetWithinAnIMcu)
{
    struct TSweep
    {
        const char* name;
        TJpegOptions options;
        // Below 1.0 the file loses its tail, EOI included, so a progressive one lacks its last
        // scans.
        double keep; // share of the file kept
    };
    const TSweep sweeps[] = {
        { "baseline420", Options(TJpegSampling::s420), 1.0 },
        { "baseline422", Options(TJpegSampling::s422), 1.0 },
        { "baseline444", Options(TJpegSampling::s444), 1.0 },
        { "progressive420", Options(TJpegSampling::s420, true), 1.0 },
        { "cmyk", Cmyk(false), 1.0 },
        { "progressive420 cut", Options(TJpegSampling::s420, true), 0.6 },
        { "progressive444 cut", Options(TJpegSampling::s444, true), 0.6 },
    };
    for (const TSweep& sweep : sweeps)
        for (int extra = 0; extra < 32; ++extra) {
            // The first size moves the left edge of the cut and the second its top edge. Widths
            // 432 to 463 start at column (width - 400) / 2, which runs from 16 to 31, and heights
            // 332 to 363 start at rows 16 to 31. Each remainder modulo 16 thus occurs twice, from
            // an even and from an odd difference.
            const QSize sizes[] = { { 432 + extra, 307 }, { 410, 332 + extra } };
            for (const QSize& size : sizes) {
                SCOPED_TRACE(std::string(sweep.name) + " " + std::to_string(size.width()) + "x"
                    + std::to_string(size.height()));
                TBytes jpeg = EncodeJpeg(
                    PhotoLike(size.width(), size.height(), unsigned(extra)), sweep.options);
                jpeg.resize(std::size_t(double(jpeg.size()) * sweep.keep));
                EXPECT_TRUE(SamePixels(Decode(jpeg, kPhotoAreaWidth, kPhotoAreaHeight),
                    CentredCut(QtDecode(jpeg), kPhotoAreaWidth, kPhotoAreaHeight)));
            }
        }
}

// A progressive download stopped after a few scans, whose visible part starts on an iMCU edge:
// chroma upsampling of the first visible column reads the chroma block left of the edge, whose
// smoothing reads two blocks further left, all of which the crop must keep. With and without
// scans ended early (the area cut from a tall picture, or one no taller than the area).
TEST(PhotoCrop, LeftEdgeOnAnIMcuOfAPartialProgressiveFile)
{
    struct TCase
    {
        int width;
        TJpegSampling sampling;
        int scans;
    };
    // The widths put the left edge of the 400-pixel cut on a multiple of 16: (1200 - 400) / 2 =
    // 400, (2000 - 400) / 2 = 800, (6000 - 400) / 2 = 2800 and (1008 - 400) / 2 = 304. A changed
    // width has to keep this, or the case no longer starts on an iMCU edge.
    const TCase cases[] = {
        { 1200, TJpegSampling::s420, 2 },
        { 2000, TJpegSampling::s420, 2 },
        { 6000, TJpegSampling::s420, 2 },
        { 1200, TJpegSampling::s422, 2 },
        { 2000, TJpegSampling::s422, 2 },
        { 6000, TJpegSampling::s422, 2 },
        { 1008, TJpegSampling::s420, 1 },
    };
    for (const TCase& c : cases)
        for (int height : { 600, 240 }) {
            SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(height) + ", "
                + (c.sampling == TJpegSampling::s420 ? "4:2:0" : "4:2:2") + ", first "
                + std::to_string(c.scans) + " scans");
            const TBytes jpeg = FirstScans(EncodeJpeg(PhotoLike(c.width, height, unsigned(c.width)),
                                               Options(c.sampling, true)),
                c.scans);
            // The reference is the same decoder without a cut, so a mismatch comes from the crop
            // or from scans ended early, not from differences between two decoders.
            EXPECT_TRUE(SamePixels(Decode(jpeg, kPhotoAreaWidth, kPhotoAreaHeight),
                CentredCut(Decode(jpeg, 0, 0), kPhotoAreaWidth, kPhotoAreaHeight)));
        }
}

TEST(PhotoCrop, OtherAreas)
{
    struct TArea
    {
        int width, height;
    };
    // A dimension <= 0 leaves that direction uncut.
    const TArea areas[] = { { 100, 80 }, { 1, 1 }, { 2000, 10 }, { 0, 200 }, { 250, -1 } };
    TJpegOptions options = Options(TJpegSampling::s420, true);
    options.exifOrientation = 6;
    const TBytes jpeg = EncodeJpeg(PhotoLike(1001, 777), options);
    const QImage reference = QtDecode(jpeg);
    for (const TArea& area : areas) {
        SCOPED_TRACE(std::to_string(area.width) + "x" + std::to_string(area.height));
        // For an uncut direction the expected cut takes the reference's own size: the upright
        // picture is 777x1001, so { 250, -1 } is compared with a 250x1001 cut. { 2000, 10 } is
        // wider than the picture and has to show its full width.
        EXPECT_TRUE(SamePixels(Decode(jpeg, area.width, area.height),
            CentredCut(reference, area.width > 0 ? area.width : reference.width(),
                area.height > 0 ? area.height : reference.height())));
    }
}

// EXIF blocks, each spliced in before the writer's own segments; the expected orientation
// is what a careful reader makes of it.
struct TExifCase
{
    const char* name;
    TBytes app1;
    int orientation;
};

// Wraps raw TIFF bytes into the body of an APP1 segment. Offsets inside the TIFF data count from
// after the six identifier bytes, so the offset 8 used in most rows means directly behind the
// 8-byte TIFF header.
TBytes Exif(std::initializer_list<unsigned char> tiff)
{
    TBytes body(6 + tiff.size());
    const char id[] = "Exif"; // its terminating zero and the vector's zero make "Exif\0\0"
    std::copy(id, id + sizeof id, body.begin());
    std::copy(tiff.begin(), tiff.end(), body.begin() + 6);
    return body;
}

std::vector<TExifCase> ExifCases()
{
    // Also an APP1 body, but with another identifier than "Exif", so it must not be parsed as
    // TIFF.
    const TBytes xmp = { 'h', 't', 't', 'p', ':', '/', '/', 'n', 's', '.', 'a', 'd', 'o', 'b', 'e',
        '.', 'c', 'o', 'm', '/', 'x', 'a', 'p', '/', '1', '.', '0', '/', 0, '<', 'x', '/', '>' };
    // The first row reads: byte order MM, magic 42, directory at offset 8, one entry, tag 0x0112
    // (orientation), type 3 (a 16-bit number), one value, 6. The II rows hold the same fields with
    // the low byte first. Rows with a broken field expect 1, the untouched picture. The row
    // claiming 65535 entries still expects 3, because its first entry is complete.
    return {
        { "bigEndian6",
            Exif({ 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 6, 0, 0, 0,
                0, 0, 0 }),
            6 },
        { "bigEndian7AfterOtherTag",
            Exif({ 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 2, 0x01, 0x0f, 0, 2, 0, 0, 0, 4, 'A', 'B', 'C',
                0, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 7, 0, 0, 0, 0, 0, 0 }),
            7 },
        { "littleEndian8",
            Exif({ 'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 8, 0, 0, 0, 0,
                0, 0, 0 }),
            8 },
        { "entryCountBeyondData",
            Exif({ 'I', 'I', 42, 0, 8, 0, 0, 0, 0xff, 0xff, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 3, 0, 0,
                0 }),
            3 },
        { "onlyIdentifier", Exif({}), 1 },
        { "unknownByteOrder",
            Exif({ 'X', 'X', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 6, 0, 0, 0 }),
            1 },
        { "wrongMagic",
            Exif({ 'I', 'I', 43, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 6, 0, 0, 0 }),
            1 },
        { "ifdBeyondEnd",
            Exif({ 'I', 'I', 42, 0, 0xf0, 0xff, 0xff, 0xff, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 6,
                0, 0, 0 }),
            1 },
        { "ifdInsideHeader",
            Exif({ 'I', 'I', 42, 0, 2, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 6, 0, 0, 0 }),
            1 },
        { "entryCutShort", Exif({ 'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0 }), 1 },
        { "valueOutOfRange",
            Exif({ 'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 9, 0, 0, 0 }),
            1 },
        { "typeLong",
            Exif({ 'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 4, 0, 1, 0, 0, 0, 6, 0, 0, 0 }),
            1 },
        { "twoValues",
            Exif({ 'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 2, 0, 0, 0, 6, 0, 6, 0 }),
            1 },
        { "notExif", xmp, 1 },
    };
}

void PrintTo(const TExifCase& c, std::ostream* os)
{
    *os << c.name;
}

class PhotoExif : public ::testing::TestWithParam<TExifCase>
{
};

// The reference never sees the odd block: Qt decodes a file in which the writer itself stored the
// expected orientation. Both files encode the same pixels, so they match just when the loader
// reads the spliced block as the table says.
TEST_P(PhotoExif, OrientationReadSafely)
{
    const TExifCase& c = GetParam();
    const QImage stored = PhotoLike(641, 483, 3);
    TJpegOptions clean;
    clean.exifOrientation = c.orientation;
    const QImage reference = QtDecode(EncodeJpeg(stored, clean));
    const TBytes jpeg = WithSegmentAfterSoi(EncodeJpeg(stored, {}), 0xe1, c.app1);
    EXPECT_TRUE(SamePixels(Decode(jpeg, 0, 0), reference));
    EXPECT_TRUE(SamePixels(Decode(jpeg, kPhotoAreaWidth, kPhotoAreaHeight),
        CentredCut(reference, kPhotoAreaWidth, kPhotoAreaHeight)));
}

INSTANTIATE_TEST_SUITE_P(Blocks, PhotoExif, ::testing::ValuesIn(ExifCases()),
    [](const auto& info) { return std::string(info.param.name); });

// XMP and EXIF share the marker 0xe1, and here the XMP block comes first. A reader that gave up
// after the first APP1 segment would miss orientation 8 and show the picture unturned.
TEST(PhotoExif, FirstExifBlockAfterAnXmpBlockCounts)
{
    const TBytes xmp = { 'h', 't', 't', 'p', ':', '/', '/', 'n', 's', 0 };
    const QImage stored = PhotoLike(641, 483, 4);
    TJpegOptions options;
    options.exifOrientation = 8;
    const TBytes withExif = EncodeJpeg(stored, options);
    const TBytes jpeg = WithSegmentAfterSoi(withExif, 0xe1, xmp);
    // The reference is decoded from the file without the XMP block, so its orientation does not
    // depend on how Qt handles two APP1 segments.
    EXPECT_TRUE(SamePixels(Decode(jpeg, 0, 0), QtDecode(withExif)));
}

// Damaged files that libjpeg still decodes, with warnings: shown as far as they go, exactly as
// Qt's reader shows them.
TEST(PhotoDamaged, DecodedAsFarAsItGoes)
{
    struct TDamage
    {
        const char* name;
        TJpegOptions options;
        double keep; // share of the file kept
        bool scramble; // garbage written into the middle of the scan data
    };
    const TDamage damages[] = {
        { "baseline cut at half", Options(TJpegSampling::s420), 0.5, false },
        { "baseline cut at a fifth", Options(TJpegSampling::s444), 0.2, false },
        { "progressive cut at half", Options(TJpegSampling::s420, true), 0.5, false },
        { "progressive with restarts cut at 0.7",
            WithRestarts(Options(TJpegSampling::s444, true), 5), 0.7, false },
        { "progressive with garbage", Options(TJpegSampling::s420, true), 1.0, true },
        { "grey cut at a third", Grey(false), 0.33, false },
        { "baseline with garbage", Options(TJpegSampling::s422), 1.0, true },
    };
    for (const TDamage& d : damages) {
        SCOPED_TRACE(d.name);
        const TBytes whole = EncodeJpeg(PhotoLike(1001, 777, 5), d.options);
        // The share is rounded down to whole bytes; 1.0 keeps the file complete for the rows that
        // add garbage.
        TBytes jpeg(whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() * d.keep));
        if (d.scramble) {
            // A fixed seed makes the garbage the same in each run, so a failure can be repeated.
            std::uint32_t state = 12345;
            // Overwrites 200 bytes from the middle on without changing the length. The file must
            // have at least 400 bytes for that, or the loop would run past its end.
            for (std::size_t i = jpeg.size() / 2; i < jpeg.size() / 2 + 200; ++i) {
                state = state * 1664525u + 1013904223u;
                // The top byte is used because the low bits of such a generator repeat after short
                // periods. The unsigned arithmetic above wraps at 32 bits by definition.
                jpeg[i] = static_cast<unsigned char>(state >> 24);
            }
        }
        const QImage reference = QtDecode(jpeg);
        ASSERT_FALSE(reference.isNull());
        // Damage that left the picture unchanged would turn the row into a plain decoding test, so
        // it stops here.
        ASSERT_FALSE(SamePixels(reference, QtDecode(whole))) << "the damage changes nothing";
        QImage shown;
        // A loader that refused the file would throw; the assertion reports that under the row's
        // name and stops before the null picture is compared.
        ASSERT_NO_THROW(shown = Decode(jpeg, kPhotoAreaWidth, kPhotoAreaHeight));
        EXPECT_TRUE(SamePixels(shown, CentredCut(reference, kPhotoAreaWidth, kPhotoAreaHeight)));
        EXPECT_TRUE(SamePixels(Decode(jpeg, 0, 0), reference));
    }
}

} // namespace
