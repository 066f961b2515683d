// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

// photo_anchor: the anchors of bench/anchor.h, timed in a process that links nothing of ours,
// as a Qt program or a program on libjpeg-turbo alone would run them.

#include "bench/anchor.h"

#include <QGuiApplication>
#include <QImageReader>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <jpeglib.h>
#include <memory>
#include <turbojpeg.h>
#include <vector>

namespace {

// The middle of a picture of the given size, at most width x height.
QRect Middle(QSize picture, QSize area)
{
    const int w = std::min(picture.width(), area.width());
    const int h = std::min(picture.height(), area.height());
    return QRect((picture.width() - w) / 2, (picture.height() - h) / 2, w, h);
}

std::vector<unsigned char> ReadFile(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<unsigned char>(
        std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// TurboJPEG's simple interface on the whole picture, one handle for every decode and a fresh
// picture buffer for each, as a program that keeps no buffer of its own does.
class TTurboFull
{
public:
    explicit TTurboFull(std::vector<unsigned char> jpeg)
        : bytes(std::move(jpeg))
        , handle(tjInitDecompress())
    { }
    ~TTurboFull() { tjDestroy(handle); }
    TTurboFull(const TTurboFull&) = delete;
    TTurboFull& operator=(const TTurboFull&) = delete;

    bool Decode()
    {
        const auto size = static_cast<unsigned long>(bytes.size());
        int width = 0, height = 0, subsampling = 0, colourspace = 0;
        if (tjDecompressHeader3(
                handle, bytes.data(), size, &width, &height, &subsampling, &colourspace)
            != 0)
            return false;
        std::unique_ptr<unsigned char[]> pixels(new unsigned char[std::size_t(width) * height * 4]);
        return tjDecompress2(
                   handle, bytes.data(), size, pixels.get(), width, 0, height, TJPF_BGRX, 0)
            == 0;
    }

private:
    std::vector<unsigned char> bytes;
    tjhandle handle;
};

// libjpeg alone on the photo's bytes in memory, reusing one decompression object and one row
// buffer, so that only the decode itself is timed: a baseline file cropped to the area's
// columns, the rows above it skipped and its rows read; a progressive file's coefficients of
// every scan. A broken file ends the child with libjpeg's own message: these are our photos.
class TJpegFloor
{
public:
    TJpegFloor(std::vector<unsigned char> jpeg, QSize area)
        : bytes(std::move(jpeg))
        , area(area)
    {
        cinfo.err = jpeg_std_error(&err);
        jpeg_create_decompress(&cinfo);
    }
    ~TJpegFloor() { jpeg_destroy_decompress(&cinfo); }
    TJpegFloor(const TJpegFloor&) = delete;
    TJpegFloor& operator=(const TJpegFloor&) = delete;

    bool Decode()
    {
        jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&cinfo, TRUE);
        if (cinfo.progressive_mode) {
            if (jpeg_read_coefficients(&cinfo) == nullptr)
                return false;
        } else {
            cinfo.out_color_space = JCS_EXT_BGRA;
            jpeg_start_decompress(&cinfo);
            const QRect middle
                = Middle(QSize(int(cinfo.output_width), int(cinfo.output_height)), area);
            auto x = JDIMENSION(middle.x());
            auto width = JDIMENSION(middle.width());
            jpeg_crop_scanline(&cinfo, &x, &width);
            const auto top = JDIMENSION(middle.y());
            jpeg_skip_scanlines(&cinfo, top);
            row.resize(std::size_t(cinfo.output_width) * 4);
            JSAMPROW rows[] = { row.data() };
            while (cinfo.output_scanline < top + JDIMENSION(middle.height()))
                jpeg_read_scanlines(&cinfo, rows, 1);
        }
        jpeg_abort_decompress(&cinfo);
        return true;
    }

private:
    std::vector<unsigned char> bytes;
    QSize area;
    jpeg_decompress_struct cinfo {};
    jpeg_error_mgr err {};
    std::vector<unsigned char> row;
};

// The decode of the anchor named, or none for a name it does not know.
std::function<bool()> Decoder(std::string_view name, const char* path, QSize size)
{
    const QString file = QString::fromUtf8(path);
    if (name == AnchorName(TAnchor::QtClip))
        return [file, size] {
            QImageReader reader(file, "jpeg");
            reader.setClipRect(Middle(reader.size(), size));
            return !reader.read().isNull();
        };
    if (name == AnchorName(TAnchor::QtCrop))
        return [file, size] {
            const QImage whole = QImageReader(file, "jpeg").read();
            return !whole.isNull() && !whole.copy(Middle(whole.size(), size)).isNull();
        };
    if (name == AnchorName(TAnchor::QtScaled))
        return [file, size] {
            QImageReader reader(file, "jpeg");
            reader.setScaledSize(size);
            return !reader.read().isNull();
        };
    if (name == AnchorName(TAnchor::QtFullScaled))
        return [file, size] {
            const QImage whole = QImageReader(file, "jpeg").read();
            if (whole.isNull())
                return false;
            return whole.size() == size
                || !whole.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).isNull();
        };
    if (name == AnchorName(TAnchor::TurboFull)) {
        auto turbo = std::make_shared<TTurboFull>(ReadFile(path));
        return [turbo] { return turbo->Decode(); };
    }
    if (name == AnchorName(TAnchor::JpegFloor)) {
        auto floor = std::make_shared<TJpegFloor>(ReadFile(path), size);
        return [floor] { return floor->Decode(); };
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: photo_anchor <anchor> <file> <width> <height>\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const std::function<bool()> decode
        = Decoder(argv[1], argv[2], QSize(std::atoi(argv[3]), std::atoi(argv[4])));
    if (!decode) {
        std::fprintf(stderr, "photo_anchor: no anchor %s\n", argv[1]);
        return 2;
    }
    char line[8];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        const auto start = std::chrono::steady_clock::now();
        const bool decoded = decode();
        const auto end = std::chrono::steady_clock::now();
        std::printf("%.9f\n", decoded ? std::chrono::duration<double>(end - start).count() : -1.0);
        std::fflush(stdout);
    }
    return 0;
}
