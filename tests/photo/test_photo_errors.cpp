// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/photo_loader.h"
#include "tests/photo/photo_fixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives each test a temporary folder with pics/ inside it, removed again with the fixture. Tests
// put a file there through Write or through Pics, load it by path, and LoadError turns the outcome
// into a string, so a case can compare the complete message including the path.
class PhotoFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the bodies can rely on
        // pics/ being there.
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkdir("pics"));
    }

    std::string Pics() const { return folder.path().toStdString() + "/pics/"; }

    std::string Write(const std::string& name, const TBytes& bytes) const
    {
        const std::string path = Pics() + name;
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before its path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

    // The message of the error LoadPhoto throws, or "" when it loads.
    static std::string LoadError(const std::string& path)
    {
        // Other exception types are not caught and fail the test by themselves. The empty string
        // for a successful load cannot equal an expected message, so a file that loads by mistake
        // fails too.
        try {
            LoadPhoto(path);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }

private:
    QTemporaryDir folder;
};

// Orientation 6 turns the stored 1001x777 into an upright 777x1001. The default call then shows
// 400x300 of it from column (777 - 400) / 2 = 188 and row (1001 - 300) / 2 = 350, while an area of
// 0x0 gives the upright picture uncut.
TEST_F(PhotoFiles, LoadsTheMiddleOfAFile)
{
    TJpegOptions options;
    options.exifOrientation = 6;
    const TBytes jpeg = EncodeJpeg(PhotoLike(1001, 777), options);
    const std::string path = Write("Bodiam Castle.jpg", jpeg);
    EXPECT_TRUE(
        SamePixels(LoadPhoto(path), CentredCut(QtDecode(jpeg), kPhotoAreaWidth, kPhotoAreaHeight)));
    EXPECT_TRUE(SamePixels(LoadPhoto(path, 0, 0), QtDecode(jpeg)));
}

// Files that cannot be read as a photo, each made in pics/ by its row.
struct TFileCase
{
    const char* name;
    // A function and not a ready path, because the folder exists just while a test runs. The
    // lambdas in the table capture nothing, so they convert to this plain pointer.
    std::string (*make)(const std::string& pics); // gives the path to load
    const char* action; // the message reads "Cannot <action> photo "<path>": <reason>"
    const char* reason;
};

const TFileCase kFileCases[] = {
    { "missing", [](const std::string& pics) { return pics + "Nowhere.jpg"; }, "open",
        "No such file or directory" },
    { "unsafePathIsTreatedAsMissing",
        [](const std::string& pics) {
            // The file really exists, and the path returned below would reach it through "..". The
            // expected "No such file or directory" therefore comes from the form of the path, not
            // from the disk.
            std::ofstream(pics + "Real.jpg") << "x";
            return pics + "../pics/Real.jpg";
        },
        "open", "No such file or directory" },
    { "directoryNamedLikeAPhoto",
        [](const std::string& pics) {
            const std::string path = pics + "Folder.jpg";
            // When the setup call fails, its row returns a text in place of the path. The expected
            // message then does not match, and the failure output shows which call it was.
            return ::mkdir(path.c_str(), 0700) == 0 ? path : "mkdir failed";
        },
        "read", "Is a directory" },
    { "fifoIsRefusedWithoutWaiting",
        [](const std::string& pics) {
            const std::string path = pics + "Pipe.jpg";
            // Opening a FIFO for reading normally blocks until a writer appears, and none does
            // here, so a loader that simply opened it would hang the test.
            return ::mkfifo(path.c_str(), 0600) == 0 ? path : "mkfifo failed";
        },
        "open", "Not a regular file" },
    { "deviceIsRefusedUnopened",
        [](const std::string& pics) {
            const std::string path = pics + "Device.jpg";
            // The link has a photo's name but leads to a character device, so the name alone does
            // not give it away.
            return ::symlink("/dev/null", path.c_str()) == 0 ? path : "symlink failed";
        },
        "open", "Not a regular file" },
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name where it
// would otherwise dump the bytes of the struct.
void PrintTo(const TFileCase& c, std::ostream* os)
{
    *os << c.name;
}

// PhotoFiles already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class PhotoFileError : public PhotoFiles, public ::testing::WithParamInterface<TFileCase>
{
};

TEST_P(PhotoFileError, ErrorNamesThePhoto)
{
    const TFileCase& c = GetParam();
    const std::string path = c.make(Pics());
    EXPECT_EQ(LoadError(path),
        std::string("Cannot ") + c.action + " photo \"" + path + "\": " + c.reason);
}

// The row names become part of the test names, which GoogleTest limits to letters, digits and
// underscores and requires to be unique.
INSTANTIATE_TEST_SUITE_P(Files, PhotoFileError, ::testing::ValuesIn(kFileCases),
    [](const auto& info) { return std::string(info.param.name); });

struct TBadFile
{
    const char* name;
    TBytes (*make)(); // made when the test runs: some are large
    std::string error; // after "Cannot decode photo \"<path>\": "
};

TBytes Baseline(int width, int height)
{
    return EncodeJpeg(PhotoLike(width, height), {});
}

TBytes WithBadScanComponent()
{
    TBytes jpeg = Baseline(64, 48);
    const auto sos = FindSegment(jpeg, 0xda);
    // From the segment's start come two marker bytes, two length bytes and the component count, so
    // offset 5 is the first component's identifier. The frame header declares no component 9,
    // which is the number the expected message repeats. Should no SOS be found, the photo stays
    // intact, loads, and the test fails.
    if (sos)
        jpeg[sos->start + 5] = 9;
    return jpeg;
}

// The picture is tiny, so the number of scans is what distinguishes these files. The limit is
// tested from both sides: 101 scans must be refused here, and 100 must decode in
// HundredScansStillDecode.
TBytes ScanBomb(int scans)
{
    TJpegOptions options;
    options.progressive = true;
    return WithScanCount(EncodeJpeg(PhotoLike(24, 16), options), scans);
}

// A progressive photo of 45 megapixels at 4:4:4 keeps 272 MiB of coefficients.
TBytes Progressive444At45Megapixels()
{
    // Without chroma subsampling each of the three components has 8256 x 5504 coefficients of two
    // bytes: 272,646,144 bytes in total, just above the 268,435,456 of the 256 MiB limit in the
    // expected message.
    return Tiles(8256, 5504, { .progressive = true, .sampling = TJpegSampling::s444 });
}

std::vector<TBadFile> BadFiles()
{
    return {
        { "empty", [] { return TBytes(); }, "Empty input file" },
        { "text",
            [] {
                // The first two letters are the bytes 0x63 and 0x61 that the expected message
                // quotes.
                return TBytes { 'c', 'a', 's', 't', 'l', 'e', '\n' };
            },
            "Not a JPEG file: starts with 0x63 0x61" },
        { "soiOnly",
            [] {
                return TBytes { 0xff, 0xd8 };
            },
            "JPEG datastream contains no image" },
        { "badScanComponent", WithBadScanComponent, "Invalid component ID 9 in SOS" },
        // 64x48 pixels hold about 2 KB; the header claims 400 times as many blocks.
        { "smallLiar", [] { return WithFrameSize(Baseline(64, 48), 1280, 960); },
            "the file is too small to hold a picture of 1280x960 pixels; it is damaged" },
        { "hugeLiar", [] { return WithFrameSize(Baseline(64, 48), 65500, 65500); },
            "the file is too small to hold a picture of 65500x65500 pixels; it is damaged" },
        { "progressiveOverMemoryCap", Progressive444At45Megapixels,
            "a progressive JPEG of 8256x5504 pixels needs more than 256 MiB of memory to decode "
            "(saved as baseline JPEG or smaller, it can be shown)" },
        { "scanBomb", [] { return ScanBomb(101); }, "more than 100 progressive scans" },
        { "scanBombLarge", [] { return ScanBomb(5000); }, "more than 100 progressive scans" },
        { "tooHeavy", EncodeHeavyJpeg, "it takes too long to decode" },
    };
}

void PrintTo(const TBadFile& c, std::ostream* os)
{
    *os << c.name;
}

class PhotoBadFile : public PhotoFiles, public ::testing::WithParamInterface<TBadFile>
{
};

TEST_P(PhotoBadFile, ErrorNamesThePhoto)
{
    const TBadFile& c = GetParam();
    const std::string path = Write("Bad.jpg", c.make());
    EXPECT_EQ(LoadError(path), "Cannot decode photo \"" + path + "\": " + c.error);
}

INSTANTIATE_TEST_SUITE_P(Files, PhotoBadFile, ::testing::ValuesIn(BadFiles()),
    [](const auto& info) { return std::string(info.param.name); });

// Camera-sized photos, every one of which libjpeg can decode within the bounds: the area shows
// the middle tiles of the upright picture.
struct TLargePhoto
{
    const char* name;
    int width, height;
    TJpegOptions options;
};

const TLargePhoto kLargePhotos[] = {
    { "baseline45Megapixels", 8256, 5504, {} },
    { "baseline45MegapixelsPortrait", 5504, 8256, { .sampling = TJpegSampling::s422 } },
    { "baseline45MegapixelsTurned", 8256, 5504, { .exifOrientation = 6 } },
    { "baseline200Megapixels", 16320, 12256, {} },
    { "progressive45Megapixels420", 8256, 5504, { .progressive = true } },
    { "progressive45Megapixels420Turned", 8256, 5504,
        { .progressive = true, .exifOrientation = 8 } },
};

void PrintTo(const TLargePhoto& c, std::ostream* os)
{
    *os << c.name;
}

class PhotoLarge : public ::testing::TestWithParam<TLargePhoto>
{
};

TEST_P(PhotoLarge, AreaShowsItsMiddle)
{
    const TLargePhoto& c = GetParam();
    const TBytes jpeg = Tiles(c.width, c.height, c.options);
    // The bytes come from memory; no file of this name is written, the path is just passed along.
    const QImage shown = DecodePhoto(jpeg.data(), jpeg.size(), "./pics/Large.jpg", 400, 300);
    ASSERT_EQ(shown.size(), QSize(400, 300));
    // Orientations 5 to 8 exchange width and height, so the centring below has to use the upright
    // sizes.
    const bool turned = c.options.exifOrientation >= 5;
    const int uprightWidth = turned ? c.height : c.width;
    const int uprightHeight = turned ? c.width : c.height;
    // Differing pixels are counted and checked once at the end, so a wrong picture gives one
    // failure and not up to 120,000.
    int differing = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            // The stored pixel that orientation 6 (turned right) or 8 (left) shows at (ux, uy).
            const int ux = (uprightWidth - 400) / 2 + x;
            const int uy = (uprightHeight - 300) / 2 + y;
            int sx = ux, sy = uy;
            // For 8256x5504 turned by 6, the upright picture is 5504x8256 and the area's corner is
            // ux = 2552, uy = 3978. That is stored pixel sx = 3978, sy = 5504 - 1 - 2552 = 2951;
            // with orientation 8 it is sx = 8256 - 1 - 3978 = 4277, sy = 2552. A table row with
            // another turn would need its own mapping here.
            if (c.options.exifOrientation == 6) {
                sx = uy;
                sy = c.height - 1 - ux;
            } else if (c.options.exifOrientation == 8) {
                sx = c.width - 1 - uy;
                sy = ux;
            }
            // The tiles are grey, so one channel is enough. The tolerance of 4 allows for JPEG's
            // loss.
            if (std::abs(qRed(shown.pixel(x, y)) - qRed(TileColour(sx, sy))) > 4)
                ++differing;
        }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Camera, PhotoLarge, ::testing::ValuesIn(kLargePhotos),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhotoLimits, HundredScansStillDecode)
{
    // Exactly as many scans as are allowed. The picture is smaller than the 400x300 area, so it
    // comes back at its own 24x16.
    const TBytes hundredScans = ScanBomb(100);
    ASSERT_FALSE(hundredScans.empty());
    EXPECT_EQ(
        DecodePhoto(hundredScans.data(), hundredScans.size(), "b", 400, 300).size(), QSize(24, 16));
}

} // namespace
