// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/photo_loader.h"
#include "platform/photo_scaled.h"
#include "platform/photo_scan_skip.h"
#include "tests/photo/photo_fixtures.h"

#include <QColorSpace>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <lcms2.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Both public decodes: the photo area, and the whole photo scaled down to fit.
enum class TDecodeKind { area, whole };

// Larger than both the 400x300 photo area and kWholeFit, so the area decode has to cut this
// picture and the whole-photo decode has to scale it down.
constexpr QSize kPicture(1200, 900);
constexpr QSize kWholeFit(600, 600);

// Serialises one of Qt's named colour spaces to ICC bytes, which serve both as the profile
// embedded in a photo and as the input of LcmsToSrgb.
TBytes QtProfile(QColorSpace::NamedColorSpace space)
{
    const QByteArray icc = QColorSpace(space).iccProfile();
    return TBytes(icc.begin(), icc.end());
}

TBytes P3()
{
    return QtProfile(QColorSpace::DisplayP3);
}

using TLcmsProfile = std::unique_ptr<void, decltype(&cmsCloseProfile)>;

// Little CMS saves in two calls: with a null buffer the first just reports the size needed, and
// the second fills a vector of exactly that size. The profile stays owned by the caller.
TBytes SavedProfile(const TLcmsProfile& profile)
{
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile.get(), nullptr, &size);
    TBytes bytes(size);
    cmsSaveProfileToMem(profile.get(), bytes.data(), &size);
    return bytes;
}

// The same colour space as Qt's sRGB profile but written by another library, so recognising sRGB
// by comparing bytes with Qt's profile would not be enough for this one.
TBytes LcmsSrgbProfile()
{
    return SavedProfile(TLcmsProfile(cmsCreate_sRGBProfile(), cmsCloseProfile));
}

TBytes LcmsGreyProfile()
{
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    TLcmsProfile grey(cmsCreateGrayProfile(cmsD50_xyY(), gamma), cmsCloseProfile);
    // The profile took its own copy of the curve when it was built, so the curve can be freed
    // here, before the profile is saved.
    cmsFreeToneCurve(gamma);
    return SavedProfile(grey);
}

// An RGB display profile made of a lookup table alone, with none of the matrix and curve tags.
TBytes LcmsTableProfile()
{
    // A placeholder starts without tags, so the header fields and the two tags written below are
    // what the saved profile consists of.
    TLcmsProfile profile(cmsCreateProfilePlaceholder(nullptr), cmsCloseProfile);
    cmsSetProfileVersion(profile.get(), 4.3);
    cmsSetDeviceClass(profile.get(), cmsSigDisplayClass);
    cmsSetColorSpace(profile.get(), cmsSigRgbData);
    cmsSetPCS(profile.get(), cmsSigLabData);
    cmsPipeline* table = cmsPipelineAlloc(nullptr, 3, 3);
    // Two grid points for each of three inputs make 2 x 2 x 2 = 8 nodes, with three outputs
    // apiece. No values are passed for them; the case that uses this profile expects the table to
    // go unused.
    cmsPipelineInsertStage(table, cmsAT_BEGIN, cmsStageAllocCLut16bit(nullptr, 2, 3, 3, nullptr));
    cmsWriteTag(profile.get(), cmsSigAToB0Tag, table);
    cmsWriteTag(profile.get(), cmsSigMediaWhitePointTag, cmsD50_XYZ());
    // cmsWriteTag stored a duplicate of the pipeline in the profile, so freeing the original
    // before SavedProfile runs loses nothing.
    cmsPipelineFree(table);
    return SavedProfile(profile);
}

// A copy of the profile whose header names another colour space for the pixels.
TBytes Relabelled(TBytes profile, const char (&space)[5])
{
    // Bytes 16 to 19 of an ICC header hold the signature of the data colour space. The array type
    // takes four characters and the terminating zero, of which the four are copied. The profile
    // must be at least 20 bytes long; it is passed by value, so the caller's bytes keep their
    // label.
    std::copy(space, space + 4, profile.begin() + 16);
    return profile;
}

// The picture converted from the profile's colour space to sRGB by Little CMS. Relative
// colorimetric: these are matrix-and-curve profiles, whose only transform is colorimetric (Little
// CMS falls back to it for perceptual too), white stays white and out-of-gamut colours clip.
QImage LcmsToSrgb(const QImage& picture, const TBytes& profile)
{
    // The unique_ptr closes the profile on each return path below, and skips the close call when
    // opening gave null.
    const TLcmsProfile from(
        cmsOpenProfileFromMem(profile.data(), cmsUInt32Number(profile.size())), cmsCloseProfile);
    const TLcmsProfile to(cmsCreate_sRGBProfile(), cmsCloseProfile);
    // A null picture signals failure. ProfilesConvertToSrgbAsLittleCmsDoes asserts on it before
    // comparing.
    if (from == nullptr || to == nullptr)
        return {};
    // An RGB32 pixel is the 32-bit word 0xffRRGGBB. On a little-endian machine its bytes lie in
    // memory as blue, green, red, alpha, on a big-endian one in the reverse order, and Little CMS
    // describes pixels by byte order.
    const cmsUInt32Number rgb32 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TYPE_BGRA_8 : TYPE_ARGB_8;
    cmsHTRANSFORM transform = cmsCreateTransform(
        from.get(), rgb32, to.get(), rgb32, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_COPY_ALPHA);
    if (transform == nullptr)
        return {};
    // This gives the output its size and format. The rows read below come straight from picture,
    // so picture itself must already be RGB32; scanLine detaches the result from it, which leaves
    // the input unchanged.
    QImage converted = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < converted.height(); ++y)
        cmsDoTransform(transform, picture.constScanLine(y), converted.scanLine(y),
            cmsUInt32Number(converted.width()));
    cmsDeleteTransform(transform);
    return converted;
}

// The largest difference of one colour channel between two RGB32 pictures of one size.
::testing::AssertionResult WithinLevels(const QImage& actual, const QImage& expected, int levels)
{
    // The size check comes first because the loops read both pictures at the same coordinates.
    if (actual.size() != expected.size() || actual.format() != QImage::Format_RGB32)
        return ::testing::AssertionFailure() << "size or format differs";
    int worst = 0;
    QPoint at;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb e = expected.pixel(x, y);
            // RGB32 promises 0xff in the top byte, so a pixel with another alpha fails at once,
            // however close its colours are.
            if (qAlpha(a) != 255)
                return ::testing::AssertionFailure()
                    << "alpha " << qAlpha(a) << " at " << x << ", " << y;
            // The distance of two pixels is that of their worst channel: (16, 32, 48) against (19,
            // 32, 49) gives max(3, 0, 1) = 3, which fails a limit of 2.
            const int d = std::max({ std::abs(qRed(a) - qRed(e)), std::abs(qGreen(a) - qGreen(e)),
                std::abs(qBlue(a) - qBlue(e)) });
            // The strict comparison keeps the first of several equally bad pixels, in reading
            // order, as the one reported.
            if (d > worst) {
                worst = d;
                at = QPoint(x, y);
            }
        }
    if (worst <= levels)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << worst << " levels apart at " << at.x() << ", " << at.y() << ": " << std::hex
        << actual.pixel(at) << ", expected " << expected.pixel(at);
}

// Walks the size of a, so b must be at least as large. The tests use the result to make sure that
// two expected pictures really differ; a null a gives 0 and fails such a check.
int MaxDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            worst = std::max({ worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q)) });
        }
    return worst;
}

// The number and the count are written into the piece as given, without being checked against the
// other pieces, which is how the tests build sets that contradict themselves.
struct TPiece
{
    TBytes part;
    int sequence;
    int count;
};

// A copy with these APP2 pieces after SOI, in the order given.
TBytes WithPieces(const TBytes& jpeg, const std::vector<TPiece>& pieces)
{
    TBytes result = jpeg;
    // Each insertion lands directly after SOI, ahead of those made before it, so the list is
    // walked backwards: for A, B the file becomes SOI B, then SOI A B.
    for (auto p = pieces.rbegin(); p != pieces.rend(); ++p)
        result = WithSegmentAfterSoi(result, 0xe2, IccPiece(p->part, p->sequence, p->count));
    return result;
}

// The half-open range from..to, with both ends clipped to the size, so an end past the profile
// means "the rest" and a start past it gives no bytes. from must not exceed to.
TBytes Part(const TBytes& bytes, std::size_t from, std::size_t to)
{
    return TBytes(bytes.begin() + std::ptrdiff_t(std::min(from, bytes.size())),
        bytes.begin() + std::ptrdiff_t(std::min(to, bytes.size())));
}

class PhotoColour : public ::testing::Test
{
protected:
    // Gives both decodes one interface. DecodePhoto takes the bytes from memory, while
    // DecodePhotoScaled reads a file, so for that one the bytes are written out first, over the
    // file of the previous call.
    QImage Decoded(TDecodeKind kind, const TBytes& jpeg)
    {
        if (kind == TDecodeKind::area)
            return DecodePhoto(
                jpeg.data(), jpeg.size(), "photo.jpg", kPhotoAreaWidth, kPhotoAreaHeight);
        const std::string path = dir.path().toStdString() + "/photo.jpg";
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the decoder opens the path.
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
        return DecodePhotoScaled(path, kWholeFit);
    }

    QTemporaryDir dir;
};

const TDecodeKind kKinds[] = { TDecodeKind::area, TDecodeKind::whole };
const char* KindName(TDecodeKind kind)
{
    return kind == TDecodeKind::area ? "photo area" : "whole photo";
}

struct TConvertCase
{
    const char* name;
    QColorSpace::NamedColorSpace space;
    TJpegOptions options;
    // 65519 is the most one piece can hold: a JPEG segment carries 65535 bytes including its 2
    // length bytes, and the ICC identifier, number and count take another 14.
    std::size_t pieceSize;
    bool lastPieceFirst; // the pieces stored in the reverse of their order
};

// The expected picture is made from the loader's own decode of the same photo without a profile.
// Differences between JPEG decoders thus stay out of the comparison, and what is left is the
// colour conversion.
TEST_F(PhotoColour, ProfilesConvertToSrgbAsLittleCmsDoes)
{
    const TConvertCase cases[] = {
        { "Display P3", QColorSpace::DisplayP3, { .sampling = TJpegSampling::s420 }, 65519, false },
        { "Adobe RGB, progressive, turned upright", QColorSpace::AdobeRgb,
            { .progressive = true, .exifOrientation = 6 }, 65519, false },
        { "ProPhoto RGB, 4:4:4", QColorSpace::ProPhotoRgb, { .sampling = TJpegSampling::s444 },
            65519, false },
        { "Display P3 in four pieces", QColorSpace::DisplayP3, { .sampling = TJpegSampling::s422 },
            128, false },
        { "Adobe RGB in pieces stored last first", QColorSpace::AdobeRgb, { .exifOrientation = 3 },
            100, true },
    };
    for (const TConvertCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TBytes profile = QtProfile(c.space);
        const TBytes plain = EncodeJpeg(PhotoLike(kPicture.width(), kPicture.height()), c.options);
        TBytes tagged;
        if (c.lastPieceFirst) {
            // Division rounded up, so a short last piece is counted: 550 bytes in pieces of 100
            // give (550 + 99) / 100 = 6.
            const int count = int((profile.size() + c.pieceSize - 1) / c.pieceSize);
            std::vector<TPiece> pieces;
            // The index runs from count - 1 down to 0 while the stored numbers stay 1-based, so
            // the file begins with piece count and ends with piece 1. Part clips the last piece to
            // the profile's end.
            for (int i = count; i-- > 0;)
                pieces.push_back(
                    { Part(profile, std::size_t(i) * c.pieceSize, std::size_t(i + 1) * c.pieceSize),
                        i + 1, count });
            tagged = WithPieces(plain, pieces);
        } else {
            tagged = WithIccProfile(plain, profile, c.pieceSize);
        }
        for (TDecodeKind kind : kKinds) {
            SCOPED_TRACE(KindName(kind));
            const QImage unconverted = Decoded(kind, plain);
            const QImage expected = LcmsToSrgb(unconverted, profile);
            ASSERT_FALSE(expected.isNull());
            // The fixture's colours are saturated enough for the conversion to show.
            ASSERT_GT(MaxDifference(unconverted, expected), 10);
            const QImage shown = Decoded(kind, tagged);
            EXPECT_EQ(shown.format(), QImage::Format_RGB32);
            // The pixels are already sRGB. A colour space left on the picture would invite a
            // second conversion by code that honours it.
            EXPECT_FALSE(shown.colorSpace().isValid());
            // Two levels leave room for rounding differences between two implementations of the
            // same conversion.
            EXPECT_TRUE(WithinLevels(shown, expected, 2));
        }
    }
}

// Where a piece of the profile goes: its number, the count it claims, and its bytes.
struct TPieceAt
{
    int sequence;
    int count;
    std::size_t from, to;
};

struct TUnchangedCase
{
    const char* name;
    TJpegOptions options;
    TBytes profile;
    std::vector<TPieceAt> pieces; // none: the profile whole in one piece
};

TEST_F(PhotoColour, OtherProfilesLeaveThePhotoAsWithout)
{
    const TBytes p3 = P3();
    // Just the header label changes; the tags are still those of the RGB profile, so the label
    // alone contradicts them.
    const TBytes cmykLabel = Relabelled(p3, "CMYK");
    // Piece ranges are byte offsets into the row's profile. In the row with a missing piece,
    // numbers 1 and 3 of 3 carry bytes 0 to 199 and 400 onwards, so both the number 2 and bytes
    // 200 to 399 are absent.
    const TUnchangedCase cases[] = {
        { "sRGB, Qt's", {}, QtProfile(QColorSpace::SRgb), {} },
        { "sRGB in other bytes", {}, LcmsSrgbProfile(), {} },
        { "truncated", {}, Part(p3, 0, p3.size() / 2), {} },
        { "a piece numbered past the count", {}, p3, { { 1, 2, 0, 200 }, { 3, 2, 200, 999 } } },
        { "a piece numbered 0", {}, p3, { { 0, 2, 0, 200 }, { 2, 2, 200, 999 } } },
        { "two pieces of one number", {}, p3, { { 1, 2, 0, 200 }, { 1, 2, 200, 999 } } },
        { "a missing piece", {}, p3, { { 1, 3, 0, 200 }, { 3, 3, 400, 999 } } },
        { "pieces of different counts", {}, p3, { { 1, 2, 0, 200 }, { 2, 3, 200, 999 } } },
        { "grey profile", {}, LcmsGreyProfile(), {} },
        { "header naming CMYK", {}, cmykLabel, {} },
        { "lookup-table profile", {}, LcmsTableProfile(), {} },
        { "not a profile", {}, TBytes(300, 'x'), {} },
        { "grey photo, ProPhoto RGB", { .grayscale = true }, QtProfile(QColorSpace::ProPhotoRgb),
            {} },
        { "CMYK photo, Display P3", { .cmyk = true }, p3, {} },
        { "YCCK photo, profile naming CMYK", { .cmyk = true, .ycck = true }, cmykLabel, {} },
    };
    // The lookup-table case is one that this Qt refuses (newer ones read such tables).
    const TBytes table = LcmsTableProfile();
    // Stops the whole test before the first row if Qt accepts the table, because the row's
    // expectation of an unchanged photo depends on the refusal.
    ASSERT_FALSE(QColorSpace::fromIccProfile(
        QByteArray(reinterpret_cast<const char*>(table.data()), qsizetype(table.size())))
                     .isValid());
    for (const TUnchangedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TBytes plain = EncodeJpeg(PhotoLike(kPicture.width(), kPicture.height()), c.options);
        std::vector<TPiece> pieces;
        for (const TPieceAt& at : c.pieces)
            pieces.push_back({ Part(c.profile, at.from, at.to), at.sequence, at.count });
        const TBytes tagged
            = pieces.empty() ? WithIccProfile(plain, c.profile) : WithPieces(plain, pieces);
        // Without this check a profile that was not embedded at all would pass, since both decodes
        // would then see the same file.
        ASSERT_NE(tagged.size(), plain.size());
        for (TDecodeKind kind : kKinds) {
            SCOPED_TRACE(KindName(kind));
            const QImage shown = Decoded(kind, tagged);
            EXPECT_FALSE(shown.colorSpace().isValid());
            // Exact equality, not WithinLevels: a profile that is not applied must not move a
            // pixel by even one level.
            EXPECT_TRUE(SamePixels(shown, Decoded(kind, plain)));
        }
    }
}

// The same photo again, after another profile, converts the same: nothing of one photo's profile
// is left over for the next.
TEST_F(PhotoColour, EachPhotoByItsOwnProfile)
{
    const TBytes plain = EncodeJpeg(PhotoLike(kPicture.width(), kPicture.height()), {});
    const TBytes p3 = WithIccProfile(plain, P3());
    const TBytes adobe = WithIccProfile(plain, QtProfile(QColorSpace::AdobeRgb));
    const QImage unconverted = Decoded(TDecodeKind::area, plain);
    const QImage p3Expected = LcmsToSrgb(unconverted, P3());
    const QImage adobeExpected = LcmsToSrgb(unconverted, QtProfile(QColorSpace::AdobeRgb));
    // If both profiles gave nearly the same picture, a profile carried over from the previous
    // photo would go unnoticed.
    ASSERT_GT(MaxDifference(p3Expected, adobeExpected), 10);
    // Neighbours in this order differ in their profile, and the untagged photo comes right after a
    // tagged one. The pointers double as keys that select the expected picture.
    for (const TBytes* photo : { &p3, &adobe, &plain, &p3, &adobe })
        EXPECT_TRUE(WithinLevels(Decoded(TDecodeKind::area, *photo),
            photo == &p3          ? p3Expected
                : photo == &adobe ? adobeExpected
                                  : unconverted,
            2));
}

// Pieces that do not fit together are no damage to the picture: a progressive photo with them is
// decoded as one without, its scans ended below the area as usual.
TEST(PhotoColourDecode, BrokenPiecesAreNoDamageToThePicture)
{
    const TBytes plain
        = EncodeJpeg(PhotoLike(kPicture.width(), kPicture.height()), { .progressive = true });
    const TBytes p3 = P3();
    const TBytes tagged
        = WithPieces(plain, { { Part(p3, 0, 200), 1, 3 }, { Part(p3, 400, 999), 3, 3 } });
    // The counter runs on across decodes and belongs to the calling thread, so the difference
    // around one DecodePhoto call is that photo's own number of skipped scans.
    auto scansSkipped = [](const TBytes& jpeg, QImage* shown) {
        const long before = ScansSkippedOnThisThread();
        *shown
            = DecodePhoto(jpeg.data(), jpeg.size(), "photo.jpg", kPhotoAreaWidth, kPhotoAreaHeight);
        return ScansSkippedOnThisThread() - before;
    };
    QImage withPieces;
    QImage without;
    const long skipped = scansSkipped(tagged, &withPieces);
    // Makes the equality below mean something: without skipped scans it would hold as 0 == 0. The
    // picture has rows to spare, as the area shows rows 300 to 599 of 900.
    ASSERT_GT(scansSkipped(plain, &without), 0);
    EXPECT_EQ(skipped, scansSkipped(plain, &without));
    EXPECT_TRUE(SamePixels(withPieces, without));
}

} // namespace
