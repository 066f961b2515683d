// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/photo_loader.h"
#include "platform/photo_memory.h"
#include "platform/photo_scaled.h"
#include "tests/photo/photo_fixtures.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <string>
#include <sys/resource.h>

namespace {

using photo_decoding::PhotoPoolState;
using photo_decoding::TrimPhotoMemory;

constexpr std::size_t kMiB = std::size_t(1) << 20;

std::size_t ResidentBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string name; status >> name;) {
        std::size_t kilobytes = 0;
        if (name == "VmRSS:" && status >> kilobytes)
            return kilobytes << 10;
    }
    return 0;
}

long MinorFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

class PhotoMemory : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    std::string Write(const std::string& name, const TBytes& bytes) const
    {
        const std::string path = folder.path().toStdString() + "/" + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

private:
    QTemporaryDir folder;
};

// Two photos of one camera, a baseline and a progressive, each decoded as the area and as the
// whole-photo view: the pool hands the second decode the first one's blocks, warm, and gives
// them all back when trimmed. The blocks of 3000x2000 stay under the size that gets huge pages,
// so that every 4 KiB of fresh memory is a page fault of its own.
TEST_F(PhotoMemory, SecondDecodeIsWarmAndTheTrimGivesItBack)
{
    const struct
    {
        const char* name;
        bool progressive;
        std::function<QImage(const std::string&)> decode;
    } cases[] = {
        { "baseline area", false, [](const std::string& p) { return LoadPhoto(p); } },
        { "progressive area", true, [](const std::string& p) { return LoadPhoto(p); } },
        { "progressive whole view", true,
            [](const std::string& p) { return DecodePhotoScaled(p, QSize(1000, 700)); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TJpegOptions options;
        options.progressive = c.progressive;
        // Different pictures, so that the second decode finds the first one's data in its
        // blocks: coefficient buffers that are not zeroed again would show.
        const std::string first = Write("first.jpg", EncodeJpeg(PhotoLike(3000, 2000, 1), options));
        const std::string second
            = Write("second.jpg", EncodeJpeg(PhotoLike(3000, 2000, 2), options));
        TrimPhotoMemory();
        const QImage fresh = c.decode(second);
        TrimPhotoMemory();
        const std::size_t idle = ResidentBytes();

        const std::size_t mappedBefore = PhotoPoolState().freshMappings;
        const long faultsBefore = MinorFaults();
        c.decode(first);
        const long firstFaults = MinorFaults() - faultsBefore;
        const std::size_t mappedByFirst = PhotoPoolState().freshMappings - mappedBefore;
        const long faultsBetween = MinorFaults();
        const QImage warm = c.decode(second);
        const long secondFaults = MinorFaults() - faultsBetween;

        EXPECT_GT(mappedByFirst, 0U);
        EXPECT_EQ(PhotoPoolState().freshMappings, mappedBefore + mappedByFirst);
        EXPECT_LT(secondFaults * 4, firstFaults);
        EXPECT_TRUE(SamePixels(warm, fresh));

        const std::size_t kept = PhotoPoolState().keptBytes;
        EXPECT_GT(kept, 2 * kMiB);
        EXPECT_LE(kept, photo_decoding::kMaxKeptBytes);
        const std::size_t resident = ResidentBytes();
        TrimPhotoMemory();
        EXPECT_EQ(PhotoPoolState().keptBytes, 0U);
        EXPECT_GE(resident - ResidentBytes(), kept / 2);
        EXPECT_LE(ResidentBytes(), idle + 10 * kMiB);
    }
}

// The decoder leaves the process's allocator as it found it, so that Qt's own reader behaves
// as in a program of its own: glibc's threshold still rises to a large block freed, and the
// next block of that size comes from the heap instead of a fresh mapping.
TEST_F(PhotoMemory, AllocatorKeepsItsOwnThreshold)
{
    const std::string path = Write("photo.jpg", EncodeJpeg(PhotoLike(1600, 1200), {}));
    LoadPhoto(path);
    constexpr std::size_t kBlock = 8 * kMiB;
    // volatile: the compiler may drop a malloc whose block is only freed.
    void* volatile once = std::malloc(kBlock);
    ASSERT_NE(once, nullptr);
    std::free(once);
    const std::size_t mappedBefore = mallinfo2().hblkhd;
    void* volatile again = std::malloc(kBlock);
    ASSERT_NE(again, nullptr);
    const std::size_t mappedAfter = mallinfo2().hblkhd;
    std::free(again);
    EXPECT_LT(mappedAfter, mappedBefore + kBlock);
}

} // namespace
