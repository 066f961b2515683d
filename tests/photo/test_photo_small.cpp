// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/castle_scene.h"
#include "platform/photo_loader.h"
#include "platform/photo_scaled.h"
#include "platform/photo_small.h"
#include "tests/photo/photo_fixtures.h"
#include "tests/support/picture_difference.h"

#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <string>

namespace {

// The Results window's picture, at scale 1 and at scale 2's device pixels.
const QSize kSmall(96, 72);
const QSize kSmallScale2(192, 144);

class PhotoSmall : public ::testing::Test
{
protected:
    std::string Write(const std::string& name, const TBytes& bytes) const
    {
        return WriteInto(dir, name, bytes);
    }

    QTemporaryDir dir;
};

TJpegOptions Progressive(TJpegSampling sampling, int orientation = 0)
{
    TJpegOptions o;
    o.progressive = true;
    o.sampling = sampling;
    o.exifOrientation = orientation;
    return o;
}

TBytes CastleJpeg(int width, int height, const TJpegOptions& options)
{
    return EncodeJpeg(DrawCastleScene(width, height, 7), options);
}

// What happens to each: the same error, or pictures of one size and format.
struct TBoth
{
    QImage small, every;
    std::string smallError, everyError;
};

TBoth DecodeBoth(const std::string& path, QSize fit)
{
    TBoth both;
    try {
        both.small = DecodeSmallPicture(path, fit);
    } catch (const std::runtime_error& e) {
        both.smallError = e.what();
    }
    try {
        both.every = DecodePhotoScaled(path, fit);
    } catch (const std::runtime_error& e) {
        both.everyError = e.what();
    }
    return both;
}

::testing::AssertionResult Close(const QImage& small, const QImage& every, double* difference)
{
    if (small.size() != every.size() || small.format() != every.format())
        return ::testing::AssertionFailure()
            << "size " << small.width() << "x" << small.height() << " format " << small.format()
            << ", expected " << every.width() << "x" << every.height() << " format "
            << every.format();
    *difference = MeanChannelDifference(small, every);
    if (*difference < 2.0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "mean difference " << *difference;
}

// Progressive castle scenes made from their first scans: within two levels of the picture made
// from every scan, at the size of a Results row. Scale 2's size is printed beside it.
TEST_F(PhotoSmall, FirstScansCloseToEveryScan)
{
    struct TCase
    {
        const char* name;
        int width, height;
        TJpegOptions options;
    };
    TJpegOptions separateDc = Progressive(TJpegSampling::s420);
    // Each component's DC in scans of its own: the last component's comes after the first's
    // whole progression.
    separateDc.refinements = 1;
    TJpegOptions grey = Progressive(TJpegSampling::s444);
    grey.grayscale = true;
    TJpegOptions arithmetic = Progressive(TJpegSampling::s420);
    arithmetic.arithmetic = true;
    const TCase cases[] = {
        { "1600x1200, 4:2:0", 1600, 1200, Progressive(TJpegSampling::s420) },
        { "2048x1536, 4:4:4", 2048, 1536, Progressive(TJpegSampling::s444) },
        { "1280x960, 4:2:2", 1280, 960, Progressive(TJpegSampling::s422) },
        { "12 MP, 4:2:0", 4000, 3000, Progressive(TJpegSampling::s420) },
        { "portrait, stored turned, EXIF orientation 6", 3000, 2000,
            Progressive(TJpegSampling::s420, 6) },
        { "each component's DC in a scan of its own", 1600, 1200, separateDc },
        { "grey", 1600, 1200, grey },
        { "arithmetic-coded", 1600, 1200, arithmetic },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Write("photo.jpg", CastleJpeg(c.width, c.height, c.options));
        const TBoth both = DecodeBoth(path, kSmall);
        ASSERT_EQ(both.smallError, "");
        ASSERT_EQ(both.everyError, "");
        double difference = 0;
        EXPECT_TRUE(Close(both.small, both.every, &difference));
        const TBoth scale2 = DecodeBoth(path, kSmallScale2);
        double difference2 = 0;
        EXPECT_EQ(scale2.small.size(), scale2.every.size());
        if (scale2.small.size() == scale2.every.size())
            difference2 = MeanChannelDifference(scale2.small, scale2.every);
        std::printf("first scans against every scan, %s: %.3f at 96x72, %.3f at 192x144\n", c.name,
            difference, difference2);
    }
}

// A baseline photo, or one whose 1/8 scale is smaller than the picture, is DecodePhotoScaled's.
TEST_F(PhotoSmall, OtherPhotosExactlyAsScaled)
{
    struct TCase
    {
        const char* name;
        int width, height;
        TJpegOptions options;
        QSize fit;
    };
    TJpegOptions turned;
    turned.exifOrientation = 6;
    TJpegOptions cmyk;
    cmyk.cmyk = true;
    const TCase cases[] = {
        { "baseline", 1600, 1200, TJpegOptions {}, kSmall },
        { "baseline, turned", 1600, 1200, turned, kSmall },
        { "baseline CMYK", 1600, 1200, cmyk, kSmall },
        { "progressive, 1/8 smaller than the picture", 400, 300, Progressive(TJpegSampling::s420),
            kSmall },
        { "progressive, 1/8 smaller than scale 2's picture", 1280, 960,
            Progressive(TJpegSampling::s420), kSmallScale2 },
        { "progressive, fits already", 80, 60, Progressive(TJpegSampling::s420), kSmall },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Write("photo.jpg", CastleJpeg(c.width, c.height, c.options));
        const TBoth both = DecodeBoth(path, c.fit);
        ASSERT_EQ(both.smallError, "");
        EXPECT_TRUE(SamePixels(both.small, both.every));
    }
}

// A file of the first scans alone, and one damaged beyond them: the picture comes from what is
// there, and nothing after the first scans is read.
TEST_F(PhotoSmall, OnlyTheFirstScansAreRead)
{
    const TBytes jpeg = CastleJpeg(1600, 1200, Progressive(TJpegSampling::s420));
    const QImage every = DecodePhotoScaled(Write("whole.jpg", jpeg), kSmall);
    // A second frame header after the second scan: libjpeg refuses the file when it gets there.
    TBytes damaged = FirstScans(jpeg, 2);
    damaged.resize(damaged.size() - 2);
    const TSegment frame = *FindSegment(jpeg, 0xc2);
    damaged.insert(damaged.end(), jpeg.begin() + std::ptrdiff_t(frame.start),
        jpeg.begin() + std::ptrdiff_t(frame.end));
    damaged.push_back(0xff);
    damaged.push_back(0xd9);
    struct TCase
    {
        const char* name;
        TBytes bytes;
    };
    const TCase cases[] = {
        { "the first scan, then the end", FirstScans(jpeg, 1) },
        { "damaged after the second scan", damaged },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Write("cut.jpg", c.bytes);
        QImage small;
        ASSERT_NO_THROW(small = DecodeSmallPicture(path, kSmall));
        double difference = 0;
        EXPECT_TRUE(Close(small, every, &difference));
    }
    EXPECT_THROW(DecodePhotoScaled(Write("damaged.jpg", damaged), kSmall), TPhotoDecodeError);
}

// What the small picture's decode meets of a damaged or missing file, it reports as
// DecodePhotoScaled does, with the same kind of error.
TEST_F(PhotoSmall, ErrorsAsScaled)
{
    const TBytes progressive = CastleJpeg(800, 600, Progressive(TJpegSampling::s420));
    TBytes headerCut = progressive;
    headerCut.resize(100);
    // A scan that names a Huffman table no marker defined: the first scan, which the decode meets
    // as it starts, and the third of a file whose first components' scans come before the last
    // one's DC, which it meets while it reads scans.
    const auto undefinedTables = [](TBytes jpeg, int scan) {
        for (const TSegment& segment : Segments(jpeg))
            if (segment.marker == 0xda && --scan == 0)
                jpeg[segment.start + 6] = 0x33; // the first component's tables
        return jpeg;
    };
    TJpegOptions separateDc = Progressive(TJpegSampling::s420);
    separateDc.refinements = 1;
    const TBytes separate = CastleJpeg(800, 600, separateDc);
    // Scans of the first component only, its last repeated: the last DC never comes.
    const TBytes scanBomb = WithScanCount(FirstScans(separate, 4), 150);
    struct TCase
    {
        const char* name;
        TBytes bytes; // empty: no file
    };
    const TCase cases[] = {
        { "no file", {} },
        { "not a JPEG", TBytes { 'n', 'o', 't', ' ', 'a', ' ', 'j' } },
        { "cut within the header", headerCut },
        { "the first scan's tables undefined", undefinedTables(progressive, 1) },
        { "a later scan's tables undefined", undefinedTables(separate, 3) },
        { "too many scans before the last DC", scanBomb },
        { "more pixels than the bytes can hold", WithFrameSize(progressive, 30000, 30000) },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.path().toStdString() + "/Broken Castle.jpg";
        std::remove(path.c_str());
        if (!c.bytes.empty())
            Write("Broken Castle.jpg", c.bytes);
        const TBoth both = DecodeBoth(path, kSmall);
        EXPECT_NE(both.everyError, "");
        EXPECT_EQ(both.smallError, both.everyError);
        if (!c.bytes.empty()) {
            EXPECT_THROW(DecodeSmallPicture(path, kSmall), TPhotoDecodeError);
        }
    }
}

TEST_F(PhotoSmall, StopFlagStopsIt)
{
    const TJpegOptions kinds[] = { Progressive(TJpegSampling::s420), TJpegOptions {} };
    for (const TJpegOptions& options : kinds) {
        SCOPED_TRACE(options.progressive ? "progressive" : "baseline");
        const std::string path = Write("Stopped Castle.jpg", CastleJpeg(1600, 1200, options));
        const std::atomic<bool> stop = true;
        std::string caught;
        try {
            DecodeSmallPicture(path, kSmall, &stop);
        } catch (const TPhotoDecodeStopped& e) {
            caught = e.what();
        }
        EXPECT_EQ(caught, "Cannot decode photo \"" + path + "\": decoding was stopped");
    }
}

} // namespace
