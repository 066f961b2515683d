// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/photo_loader.h"
#include "platform/photo_prefetch.h"
#include "platform/photo_scaled.h"
#include "tests/photo/photo_fixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

const TPhotoView kArea {};

void WriteFile(const std::string& path, const TBytes& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

const TBytes& Heavy()
{
    static const TBytes heavy = EncodeHeavyJpeg();
    return heavy;
}

// A decode stopped from another thread while it runs ends as stopped, not at the work bound.
TEST(PhotoStop, FlagSetDuringADecodeStopsIt)
{
    std::atomic<bool> stop = false;
    std::thread stopper([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        stop = true;
    });
    std::string caught;
    try {
        DecodePhoto(Heavy().data(), Heavy().size(), "./pics/Heavy.jpg", 400, 300, &stop);
    } catch (const TPhotoDecodeStopped& e) {
        caught = e.what();
    } catch (const std::exception& e) {
        caught = std::string("another error: ") + e.what();
    }
    stopper.join();
    EXPECT_EQ(caught, "Cannot decode photo \"./pics/Heavy.jpg\": decoding was stopped");
}

class PrefetchFiles : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::string At(const char* name) const { return dir.filePath(name).toStdString(); }

    QTemporaryDir dir;
};

// The program ends while the photo ahead is decoded: destroying the prefetcher stops that
// decode instead of waiting for it.
TEST_F(PrefetchFiles, DestroyingStopsTheDecodeAhead)
{
    const std::string path = At("Heavy.jpg");
    WriteFile(path, Heavy());
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool ended = false;
    bool stopped = false;
    auto prefetch
        = std::make_unique<TPhotoPrefetch>(TPrefetchEvents { [&](const std::string&) {
                                                                const std::lock_guard lock(mutex);
                                                                started = true;
                                                                changed.notify_all();
                                                            },
            [&](const std::string&, bool wasStopped) {
                const std::lock_guard lock(mutex);
                ended = true;
                stopped = wasStopped;
            } });
    prefetch->Start(path);
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return started; });
    }
    prefetch.reset();
    const std::lock_guard lock(mutex);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(stopped);
}

// Bytes that cannot be shown are not decoded again at the tick: their error is kept with the
// file's stamp, and a rewritten file is loaded afresh.
TEST_F(PrefetchFiles, FailedDecodeKeepsItsErrorUntilTheFileChanges)
{
    const std::string path = At("Broken.jpg");
    WriteFile(path, { 'c', 'a', 's', 't', 'l', 'e', '\n' });
    TPhotoPrefetch prefetch;
    prefetch.Start(path);
    std::string error = "unset";
    EXPECT_TRUE(prefetch.Take(path, kArea, &error).isNull());
    EXPECT_EQ(
        error, "Cannot decode photo \"" + path + "\": Not a JPEG file: starts with 0x63 0x61");

    prefetch.Start(path);
    prefetch.Settle();
    WriteFile(path, { 'c', 'a', 's', 't', 'l', 'e', 's', '\n' });
    EXPECT_TRUE(prefetch.Take(path, kArea, &error).isNull());
    EXPECT_EQ(error, "");

    const std::string folder = At("Folder.jpg");
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folder)));
    prefetch.Start(folder);
    EXPECT_TRUE(prefetch.Take(folder, kArea, &error).isNull());
    EXPECT_EQ(error, "");
}

} // namespace

// What is made after the photo ahead is handed out only for the fit it was made at and while the
// file is the one read: the whole photo, and the small pictures in the order they were queued.
TEST_F(PrefetchFiles, MadeAheadOnlyForItsFitAndUnchangedFile)
{
    const std::string a = At("A.jpg");
    const std::string b = At("B.jpg");
    WriteFile(a, EncodeJpeg(PhotoLike(640, 480, 1), TJpegOptions {}));
    WriteFile(b, EncodeJpeg(PhotoLike(320, 240, 2), TJpegOptions {}));
    const QSize whole(500, 500);
    const QSize small(96, 72);
    TPhotoPrefetch prefetch;
    prefetch.PrepareWhole(a, whole);
    prefetch.PrepareSmall(b, small);
    prefetch.PrepareSmall(a, small);
    prefetch.Settle();

    EXPECT_TRUE(SamePixels(prefetch.WholePicture(a, whole), DecodePhotoScaled(a, whole)));
    EXPECT_TRUE(prefetch.WholePicture(a, QSize(400, 400)).isNull());
    EXPECT_TRUE(prefetch.WholePicture(b, whole).isNull());
    std::vector<QImage> pictures = prefetch.SmallPictures(small);
    ASSERT_EQ(pictures.size(), 2U);
    EXPECT_TRUE(SamePixels(pictures[0], DecodePhotoScaled(b, small)));
    EXPECT_TRUE(SamePixels(pictures[1], DecodePhotoScaled(a, small)));
    for (const QImage& picture : prefetch.SmallPictures(QSize(192, 144)))
        EXPECT_TRUE(picture.isNull());

    WriteFile(a, EncodeJpeg(PhotoLike(600, 400, 3), TJpegOptions {}));
    EXPECT_TRUE(prefetch.WholePicture(a, whole).isNull());
    pictures = prefetch.SmallPictures(small);
    ASSERT_EQ(pictures.size(), 2U);
    EXPECT_FALSE(pictures[0].isNull());
    EXPECT_TRUE(pictures[1].isNull());

    prefetch.DropSmall();
    EXPECT_TRUE(prefetch.SmallPictures(small).empty());
}
