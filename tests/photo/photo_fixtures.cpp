#include "tests/photo/photo_fixtures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

QImage PhotoLike(int width, int height, unsigned seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    std::uint32_t state = seed * 2654435761u + 1;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            const int noise = int(state >> 27) - 16;
            int r = x * 255 / std::max(1, width - 1);
            int g = y * 255 / std::max(1, height - 1);
            int b = (x * 3 + y * 5) % 256;
            const int dx = x - width / 3;
            const int dy = y - height / 2;
            if (dx * dx + dy * dy < (width * width + height * height) / 40)
                std::swap(r, b);
            if ((x / 37 + y / 23) % 5 == 0)
                g = 255 - g;
            row[x] = qRgb(std::clamp(r + noise, 0, 255), std::clamp(g - noise, 0, 255),
                std::clamp(b + noise / 2, 0, 255));
        }
    }
    return image;
}

QImage QtDecode(const TBytes& jpeg)
{
    QByteArray data(reinterpret_cast<const char*>(jpeg.data()), qsizetype(jpeg.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

QImage CentredCut(const QImage& picture, int areaWidth, int areaHeight)
{
    const int offsetX = (areaWidth - picture.width()) / 2;
    const int offsetY = (areaHeight - picture.height()) / 2;
    const int left = std::max(0, -offsetX);
    const int top = std::max(0, -offsetY);
    return picture.copy(
        left, top, std::min(picture.width(), areaWidth), std::min(picture.height(), areaHeight));
}

::testing::AssertionResult SamePixels(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure()
            << "size " << actual.width() << "x" << actual.height() << ", expected "
            << expected.width() << "x" << expected.height();
    if (actual.format() != QImage::Format_RGB32)
        return ::testing::AssertionFailure() << "format " << int(actual.format());
    int differing = 0;
    int firstX = -1;
    int firstY = -1;
    for (int y = 0; y < actual.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const auto* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            if (a[x] == e[x])
                continue;
            if (differing++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    if (differing == 0)
        return ::testing::AssertionSuccess();
    char first[64];
    std::snprintf(first, sizeof first, "%08x, expected %08x", actual.pixel(firstX, firstY),
        expected.pixel(firstX, firstY));
    return ::testing::AssertionFailure()
        << differing << " pixels differ, first at (" << firstX << ", " << firstY << "): " << first;
}

namespace {

struct TErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<TErrorManager*>(cinfo->err)->jump, 1);
}

bool CompressYcck(
    const unsigned char* pixels, int width, int height, unsigned char** out, unsigned long* outSize)
{
    jpeg_compress_struct cinfo;
    TErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = ErrorExit;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, out, outSize);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    jpeg_set_colorspace(&cinfo, JCS_YCCK);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels + std::size_t(width) * 4 * cinfo.next_scanline);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

TBytes EncodeYcck(int width, int height)
{
    const QImage rgb = PhotoLike(width, height, 7);
    TBytes cmyk(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb p = rgb.pixel(x, y);
            unsigned char* c = &cmyk[(std::size_t(y) * width + x) * 4];
            c[0] = static_cast<unsigned char>(qRed(p));
            c[1] = static_cast<unsigned char>(qGreen(p));
            c[2] = static_cast<unsigned char>(qBlue(p));
            c[3] = static_cast<unsigned char>(255 - (x + y) % 128);
        }
    unsigned char* out = nullptr;
    unsigned long size = 0;
    TBytes result;
    if (CompressYcck(cmyk.data(), width, height, &out, &size))
        result.assign(out, out + size);
    std::free(out);
    return result;
}

std::vector<TSegment> Segments(const TBytes& jpeg)
{
    std::vector<TSegment> segments;
    std::size_t pos = 2;
    while (pos + 4 <= jpeg.size() && jpeg[pos] == 0xff) {
        const unsigned char marker = jpeg[pos + 1];
        if (marker == 0xd9) {
            segments.push_back({ pos, pos + 2, marker });
            break;
        }
        std::size_t end = pos + 2 + (std::size_t(jpeg[pos + 2]) << 8 | jpeg[pos + 3]);
        if (marker == 0xda)
            while (end + 1 < jpeg.size()
                && !(jpeg[end] == 0xff && jpeg[end + 1] != 0
                    && (jpeg[end + 1] < 0xd0 || jpeg[end + 1] > 0xd7)))
                ++end;
        segments.push_back({ pos, std::min(end, jpeg.size()), marker });
        pos = end;
    }
    return segments;
}

std::optional<TSegment> FindSegment(const TBytes& jpeg, unsigned char marker)
{
    for (const TSegment& s : Segments(jpeg))
        if (s.marker == marker)
            return s;
    return std::nullopt;
}

TBytes WithSegmentAfterSoi(const TBytes& jpeg, unsigned char marker, const TBytes& body)
{
    const std::size_t length = body.size() + 2;
    // Built byte by byte: g++ 12 at -O3 warns falsely about inserting a list into a short vector.
    TBytes result;
    result.reserve(jpeg.size() + length + 2);
    result.push_back(jpeg[0]);
    result.push_back(jpeg[1]);
    result.push_back(0xff);
    result.push_back(marker);
    result.push_back(static_cast<unsigned char>(length >> 8));
    result.push_back(static_cast<unsigned char>(length));
    result.insert(result.end(), body.begin(), body.end());
    result.insert(result.end(), jpeg.begin() + 2, jpeg.end());
    return result;
}

TBytes WithScanCount(const TBytes& jpeg, int scans)
{
    const std::vector<TSegment> segments = Segments(jpeg);
    std::vector<TSegment> sos;
    for (const TSegment& s : segments)
        if (s.marker == 0xda)
            sos.push_back(s);
    if (sos.empty() || int(sos.size()) > scans)
        return {};
    const TSegment last = sos.back();
    TBytes result(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(last.end));
    for (int i = int(sos.size()); i < scans; ++i)
        result.insert(result.end(), jpeg.begin() + std::ptrdiff_t(last.start),
            jpeg.begin() + std::ptrdiff_t(last.end));
    result.insert(result.end(), { 0xff, 0xd9 });
    return result;
}

TBytes WithFrameSize(const TBytes& jpeg, int width, int height)
{
    TBytes result = jpeg;
    for (const TSegment& s : Segments(jpeg))
        if (s.marker == 0xc0 || s.marker == 0xc1 || s.marker == 0xc2) {
            result[s.start + 5] = static_cast<unsigned char>(height >> 8);
            result[s.start + 6] = static_cast<unsigned char>(height);
            result[s.start + 7] = static_cast<unsigned char>(width >> 8);
            result[s.start + 8] = static_cast<unsigned char>(width);
        }
    return result;
}
