// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/photo_decoding.h"
#include "platform/photo_loader.h"
#include "platform/photo_scaled.h"
#include "tests/photo/photo_fixtures.h"
#include "tests/support/picture_difference.h"

#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

class PhotoScaled : public ::testing::Test
{
protected:
    std::string Write(const std::string& name, const TBytes& bytes) const
    {
        return WriteInto(dir, name, bytes);
    }

    static std::string Error(const std::string& path, QSize fit)
    {
        try {
            DecodePhotoScaled(path, fit);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }

    QTemporaryDir dir;
};

TJpegOptions Kind(int orientation, bool progressive = false, bool grey = false, bool cmyk = false)
{
    TJpegOptions o;
    o.exifOrientation = orientation;
    o.progressive = progressive;
    o.grayscale = grey;
    o.cmyk = cmyk;
    return o;
}

struct TScaledCase
{
    const char* name;
    QSize stored;
    TJpegOptions options;
    QSize fit;
    QSize shown; // the upright picture's size, worked out by hand
};

TEST_F(PhotoScaled, WholeUprightPictureScaledToFit)
{
    const TScaledCase cases[] = {
        { "fits already: its own size", { 300, 200 }, Kind(0), { 1000, 1000 }, { 300, 200 } },
        { "exactly the fit", { 640, 480 }, Kind(0), { 640, 480 }, { 640, 480 } },
        { "wider than the fit", { 1600, 1200 }, Kind(0), { 800, 800 }, { 800, 600 } },
        { "taller than the fit", { 1600, 1200 }, Kind(0), { 1000, 300 }, { 400, 300 } },
        { "odd sizes", { 1001, 751 }, Kind(0), { 500, 500 }, { 500, 375 } },
        { "between two libjpeg scales", { 1000, 1000 }, Kind(0), { 700, 700 }, { 700, 700 } },
        { "turned upright: portrait", { 1600, 1200 }, Kind(6), { 800, 800 }, { 600, 800 } },
        { "turned and mirrored", { 1600, 1200 }, Kind(7), { 800, 800 }, { 600, 800 } },
        { "upside down", { 1600, 1200 }, Kind(3), { 800, 800 }, { 800, 600 } },
        { "progressive", { 1600, 1200 }, Kind(0, true), { 800, 800 }, { 800, 600 } },
        { "grey", { 1600, 1200 }, Kind(0, false, true), { 800, 800 }, { 800, 600 } },
        { "CMYK", { 1600, 1200 }, Kind(0, false, false, true), { 800, 800 }, { 800, 600 } },
        { "a strip", { 4000, 40 }, Kind(0), { 800, 800 }, { 800, 8 } },
    };
    for (const TScaledCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TBytes jpeg = EncodeJpeg(PhotoLike(c.stored.width(), c.stored.height()), c.options);
        const std::string path = Write("photo.jpg", jpeg);
        QImage shown;
        ASSERT_NO_THROW(shown = DecodePhotoScaled(path, c.fit));
        ASSERT_EQ(shown.size(), c.shown);
        EXPECT_EQ(shown.format(), QImage::Format_RGB32);
        const QImage qt = QtDecode(jpeg);
        if (qt.size() == c.shown) {
            EXPECT_TRUE(SamePixels(shown, qt));
        } else {
            // libjpeg's scaled IDCT and the smooth scaling differ a little from a full decode
            // scaled by Qt on this grainy picture (by 0.3 to 4.4); one turned or mirrored the
            // wrong way differs by 50 to 80.
            const QImage expected
                = qt.scaled(c.shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            EXPECT_LT(MeanChannelDifference(shown, expected), 8.0);
        }
    }
}

// libjpeg decodes at n/8 of the stored size, rounded up; the smooth scaling makes up the rest.
// The smallest n whose size still covers the fit is the cheapest decode that loses nothing;
// one larger decodes up to twice the pixels for the same picture.
TEST(PhotoScaledFit, SmallestLibjpegScaleThatCoversTheShownSize)
{
    struct TFitCase
    {
        const char* name;
        QSize stored;
        bool swap; // turned by a quarter
        QSize fit;
        QSize shown;
        unsigned eighths;
    };
    const TFitCase cases[] = {
        { "fits already", { 300, 200 }, false, { 1000, 1000 }, { 300, 200 }, 8 },
        { "exactly the fit", { 640, 480 }, false, { 640, 480 }, { 640, 480 }, 8 },
        { "one pixel too large", { 1600, 1200 }, false, { 1599, 1199 }, { 1598, 1199 }, 8 },
        { "exactly half", { 1600, 1200 }, false, { 800, 800 }, { 800, 600 }, 4 },
        { "exactly a quarter, by height", { 1600, 1200 }, false, { 1000, 300 }, { 400, 300 }, 2 },
        { "a pixel over an eighth", { 1600, 1200 }, false, { 201, 151 }, { 201, 151 }, 2 },
        { "odd sizes, rounded up", { 1001, 751 }, false, { 500, 500 }, { 500, 375 }, 4 },
        { "between two scales", { 1000, 1000 }, false, { 700, 700 }, { 700, 700 }, 6 },
        { "turned: the stored width covers the shown height", { 1600, 1200 }, true, { 800, 800 },
            { 600, 800 }, 4 },
        { "12 MP on a 1920x1080 screen", { 4000, 3000 }, false, { 1728, 972 }, { 1296, 972 }, 3 },
        { "24 MP portrait, turned", { 6000, 4000 }, true, { 1728, 972 }, { 648, 972 }, 2 },
        { "a strip", { 4000, 40 }, false, { 800, 800 }, { 800, 8 }, 2 },
    };
    for (const TFitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const photo_decoding::TScaledFit fitted
            = photo_decoding::FitScaled(c.stored, c.swap, c.fit);
        EXPECT_EQ(fitted.shown, c.shown);
        EXPECT_EQ(fitted.scaleEighths, c.eighths);
    }
}

TEST_F(PhotoScaled, EveryOrientationAtItsOwnSize)
{
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const TBytes jpeg = EncodeJpeg(PhotoLike(48, 32), Kind(orientation));
        const std::string path = Write("turned.jpg", jpeg);
        EXPECT_TRUE(SamePixels(DecodePhotoScaled(path, { 100, 100 }), QtDecode(jpeg)));
    }
}

TEST_F(PhotoScaled, ErrorsNameThePhoto)
{
    const std::string missing = dir.path().toStdString() + "/Missing Castle.jpg";
    EXPECT_EQ(Error(missing, { 100, 100 }),
        "Cannot open photo \"" + missing + "\": No such file or directory");
    const std::string junk = Write("Junk Castle.jpg", TBytes { 'n', 'o', 't', ' ', 'a', ' ', 'j' });
    EXPECT_EQ(Error(junk, { 100, 100 }).rfind("Cannot decode photo \"" + junk + "\": ", 0), 0u);
    TBytes truncated = EncodeJpeg(PhotoLike(64, 64), Kind(0));
    truncated.resize(100);
    const std::string cut = Write("Cut Castle.jpg", truncated);
    EXPECT_EQ(Error(cut, { 32, 32 }).rfind("Cannot decode photo \"" + cut + "\": ", 0), 0u)
        << Error(cut, { 32, 32 });
    // Bytes that cannot be shown are told apart from a file that cannot be read, so that the
    // decode ahead keeps their error instead of decoding them again at the click.
    EXPECT_THROW(DecodePhotoScaled(junk, { 100, 100 }), TPhotoDecodeError);
    EXPECT_THROW(DecodePhotoScaled(cut, { 32, 32 }), TPhotoDecodeError);
}

} // namespace
