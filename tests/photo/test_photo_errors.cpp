#include "platform/photo_loader.h"
#include "tests/photo/photo_fixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace {

class PhotoFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkdir("pics"));
    }

    std::string Pics() const { return dir_.path().toStdString() + "/pics/"; }

    std::string Write(const std::string& name, const TBytes& bytes) const
    {
        const std::string path = Pics() + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

    // The message of the error LoadPhoto throws, or "" when it loads.
    static std::string LoadError(const std::string& path)
    {
        try {
            LoadPhoto(path);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }

private:
    QTemporaryDir dir_;
};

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
    std::string (*make)(const std::string& pics); // gives the path to load
    const char* action; // the message reads "Cannot <action> photo "<path>": <reason>"
    const char* reason;
};

const TFileCase kFileCases[] = {
    { "missing", [](const std::string& pics) { return pics + "Nowhere.jpg"; }, "open",
        "No such file or directory" },
    { "unsafePathIsTreatedAsMissing",
        [](const std::string& pics) {
            std::ofstream(pics + "Real.jpg") << "x";
            return pics + "../pics/Real.jpg";
        },
        "open", "No such file or directory" },
    { "directoryNamedLikeAPhoto",
        [](const std::string& pics) {
            const std::string path = pics + "Folder.jpg";
            return ::mkdir(path.c_str(), 0700) == 0 ? path : "mkdir failed";
        },
        "read", "Is a directory" },
    { "fifoIsRefusedWithoutWaiting",
        [](const std::string& pics) {
            const std::string path = pics + "Pipe.jpg";
            return ::mkfifo(path.c_str(), 0600) == 0 ? path : "mkfifo failed";
        },
        "read", "Not a regular file" },
};

void PrintTo(const TFileCase& c, std::ostream* os)
{
    *os << c.name;
}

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

INSTANTIATE_TEST_SUITE_P(Files, PhotoFileError, ::testing::ValuesIn(kFileCases),
    [](const auto& info) { return std::string(info.param.name); });

struct TBadFile
{
    const char* name;
    TBytes bytes;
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
    if (sos)
        jpeg[sos->start + 5] = 9;
    return jpeg;
}

TBytes ProgressiveCmyk()
{
    TJpegOptions options;
    options.cmyk = true;
    options.progressive = true;
    return EncodeJpeg(PhotoLike(64, 48), options);
}

TBytes ScanBomb(int scans)
{
    TJpegOptions options;
    options.progressive = true;
    return WithScanCount(EncodeJpeg(PhotoLike(24, 16), options), scans);
}

std::vector<TBadFile> BadFiles()
{
    return {
        { "empty", {}, "Empty input file" },
        { "text", { 'c', 'a', 's', 't', 'l', 'e', '\n' },
            "Not a JPEG file: starts with 0x63 0x61" },
        { "soiOnly", { 0xff, 0xd8 }, "JPEG datastream contains no image" },
        { "badScanComponent", WithBadScanComponent(), "Invalid component ID 9 in SOS" },
        { "justOverPixelLimit", WithFrameSize(Baseline(64, 48), 8193, 4096),
            "a picture of 8193x4096 pixels is more than 128 MiB" },
        { "huge", WithFrameSize(Baseline(64, 48), 65500, 65500),
            "a picture of 65500x65500 pixels is more than 128 MiB" },
        { "progressiveCmykOverMemoryCap", WithFrameSize(ProgressiveCmyk(), 8192, 4096),
            "decoding the picture needs more than 256 MiB of memory" },
        { "scanBomb", ScanBomb(101), "more than 100 progressive scans" },
        { "scanBombLarge", ScanBomb(5000), "more than 100 progressive scans" },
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
    const std::string path = Write("Bad.jpg", c.bytes);
    EXPECT_EQ(LoadError(path), "Cannot decode photo \"" + path + "\": " + c.error);
}

INSTANTIATE_TEST_SUITE_P(Files, PhotoBadFile, ::testing::ValuesIn(BadFiles()),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhotoLimits, LargestAllowedFilesStillDecode)
{
    const TBytes atPixelLimit = WithFrameSize(Baseline(64, 48), 8192, 4096);
    EXPECT_EQ(DecodePhoto(atPixelLimit.data(), atPixelLimit.size(), "a", 400, 300).size(),
        QSize(400, 300));
    const TBytes colourAtPixelLimit = WithFrameSize(
        EncodeJpeg(PhotoLike(64, 48), { .progressive = true, .sampling = TJpegSampling::s444 }),
        8192, 4096);
    EXPECT_EQ(
        DecodePhoto(colourAtPixelLimit.data(), colourAtPixelLimit.size(), "c", 400, 300).size(),
        QSize(400, 300));
    const TBytes hundredScans = ScanBomb(100);
    ASSERT_FALSE(hundredScans.empty());
    EXPECT_EQ(
        DecodePhoto(hundredScans.data(), hundredScans.size(), "b", 400, 300).size(), QSize(24, 16));
}

} // namespace
