// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/photo/photo_fixtures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <cstdio>
#include <fstream>

// Makes repeatable test pictures and JPEG byte streams, and checks decoded results against
// expected pixels. PhotoLike and Tiles derive each pixel from its coordinates, PhotoLike adding
// seeded noise, so equal arguments give equal pictures. QtDecode supplies a reference decode in
// RGB32, the format SamePixels demands of its first argument. CentredCut trims a picture to a
// viewing area, while FirstScans shortens a stream to its leading scans.
QImage PhotoLike(int width, int height, unsigned seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    std::uint32_t state = seed * 2654435761u + 1;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            // The top five bits give 0 to 31, so the noise runs from -16 to 15.
            const int noise = int(state >> 27) - 16;
            // The divisor is at least 1, so a one-pixel-wide image doesn't divide by zero.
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
    // QBuffer keeps a pointer to this array, so it must outlive the reader.
    QByteArray data(reinterpret_cast<const char*>(jpeg.data()), qsizetype(jpeg.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    // Applies the orientation stored in the metadata, so width and height can come out swapped.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

QImage CentredCut(const QImage& picture, int areaWidth, int areaHeight)
{
    // Negative when the picture is larger than the area. Division truncates towards zero: width
    // 101 in an area of 50 gives -25, so the cut starts at column 25.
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
    // Rows are read as QRgb below, so expected must hold 32-bit pixels too. Two null images have
    // equal sizes but fail here.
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

QRgb TileColour(int x, int y)
{
    // Constant within each 8x8 square, matching JPEG's block size. At (20, 9) the shade is 2 * 7 +
    // 1 * 13 = 27.
    const int shade = ((x / 8) * 7 + (y / 8) * 13) % 256;
    return qRgb(shade, shade, shade);
}

TBytes Tiles(int width, int height, const TJpegOptions& options)
{
    return EncodeJpegRows(
        width, height,
        [width](int y, QRgb* pixels) {
            for (int x = 0; x < width; ++x)
                pixels[x] = TileColour(x, y);
        },
        options);
}

TBytes FirstScans(const TBytes& jpeg, int scans)
{
    // Only start-of-scan markers (0xda) lower the count. If it never reaches zero, as with too few
    // scans or a count of 0, the whole stream is returned.
    for (const TSegment& segment : Segments(jpeg))
        if (segment.marker == 0xda && --scans == 0) {
            TBytes cut(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(segment.end));
            // The cut drops the original ending, so an end-of-image marker is appended.
            cut.push_back(0xff);
            cut.push_back(0xd9);
            return cut;
        }
    return jpeg;
}

std::string WriteInto(const QTemporaryDir& dir, const std::string& name, const TBytes& bytes)
{
    const std::string path = dir.path().toStdString() + "/" + name;
    // The temporary stream closes at the end of this statement, flushing the data before the path
    // is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}
