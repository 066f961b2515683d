// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/data_set.h"
#include "tools/jpeg_writer/jpeg_edit.h"
#include "tools/jpeg_writer/jpeg_writer.h"

#include <QImage>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The complete list with the given line end.
std::string FullList(const std::string& end)
{
    TDataSet set = TDataSet::Complete();
    set.lineBreak = end;
    return set.List();
}

void CastleSeeds(const fs::path& dir, const std::vector<std::string>& files)
{
    const std::string nbsp = "\xC2\xA0", ellipsis = "\xE2\x80\xA6", bom = "\xEF\xBB\xBF";
    const std::string lrm = "\xE2\x80\x8E", figure = "\xE2\x80\x87", nel = "\xC2\x85";
    const std::vector<std::pair<const char*, std::string>> seeds = {
        { "lf", "ENG 2 Alnwick\nSCO 1 Stirling\nWAL 2 Conwy\n" },
        { "crlf", "ENG 2 Alnwick\r\nSCO 1 Stirling\r\nWAL 2 Conwy\r\n" },
        { "cr", "ENG 2 Alnwick\rSCO 1 Stirling\rWAL 2 Conwy" },
        { "empty-lines", "\n\r\nENG 2 Alnwick\n\n\r\rSCO 1 Stirling\n\n" },
        { "ctrl-z", "ENG 2 Alnwick\r\x1A\nSCO 1 Stir\x1Aling\n" },
        { "bom", bom + "ENG 2 Alnwick\nSCO 2-Stirling\n" },
        { "short-lines", "EN\nSCO\nENG 2\nSCO 2 \n        \n" },
        { "small-letters", "eng 2 Alnwick\nsco 1 Stirling\nEng 2 Warwick\n" },
        { "trimmed",
            CastleLine("ENG", '1', "\t" + nbsp + ellipsis + "Bam\tburgh" + ellipsis + nbsp)
                + CastleLine("SCO", '2', bom + lrm + figure + nel + "\x7F" + std::string(1, '\0'))
                + CastleLine("WAL", '2', "Caer" + nbsp + "narfon " + lrm) },
        { "utf8",
            CastleLine("IRL", '2', "Caisle\xC3\xA1n na Mara")
                + CastleLine("ENG", '1', "\xC3\xA9\xE2\x80")
                + CastleLine("SCO", '2', "\xF0\x9F\x8F\xB0 \xED\xA0\x80 \xC0\xAF \xF4\x90\x80\x80")
                + CastleLine("\xC3\xA9", '2', "accent in the code columns") },
        { "nul",
            CastleLine("ENG", '2', std::string("Bam\0burgh", 9))
                + std::string("\0NG 1 Dover\n", 12) },
        { "long-name", CastleLine("SCO", '2', std::string(300, 'x') + " Castle") },
        { "full-lf", FullList("\n") },
        { "full-crlf", FullList("\r\n") },
        { "too-many", FullList("\n") + FullList("\r") },
    };
    for (const auto& [name, bytes] : seeds)
        WriteBytes(dir / (std::string(name) + ".txt"), bytes);
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::ifstream in(files[i], std::ios::binary);
        if (!in)
            throw std::runtime_error("cannot read " + files[i]);
        WriteBytes(dir / ("given-" + std::to_string(i) + ".txt"),
            std::string(std::istreambuf_iterator<char>(in), {}));
    }
}

// Gradients and a little noise, so every block has detail of its own.
QImage Picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    unsigned noise = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            const int n = int(noise >> 28);
            image.setPixel(x, y,
                qRgb((x * 255 / width + n) & 255, (y * 255 / height) & 255,
                    ((x + y) * 4 + n * 3) & 255));
        }
    return image;
}

// The stretch of a progressive file from the end of one scan to the end of the next: a scan with
// the tables written for it. The first starts at the first scan's header.
std::vector<std::pair<std::size_t, std::size_t>> ScanStretches(const TBytes& jpeg)
{
    std::vector<std::pair<std::size_t, std::size_t>> stretches;
    for (const TSegment& s : Segments(jpeg))
        if (s.marker == 0xda)
            stretches.emplace_back(stretches.empty() ? s.start : stretches.back().second, s.end);
    return stretches;
}

// Scan scripts that a faulty tool, a concatenation or a stopped download leave: the decoder
// ends no scan early on them, and shows what the whole decode shows.
void DamagedScriptSeeds(const fs::path& dir, const TJpegOptions& options)
{
    const TBytes jpeg = EncodeJpeg(Picture(24, 583), options);
    const auto stretches = ScanStretches(jpeg);
    const std::size_t body = stretches.back().second;
    const auto part = [&jpeg](std::size_t from, std::size_t to) {
        return TBytes(jpeg.begin() + std::ptrdiff_t(from), jpeg.begin() + std::ptrdiff_t(to));
    };
    const TBytes eoi = { 0xff, 0xd9 };
    const auto join = [](std::initializer_list<TBytes> parts) {
        TBytes out;
        for (const TBytes& p : parts)
            out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    const auto [from, to] = stretches[stretches.size() / 2];
    WriteBytes(dir / "scan-repeated.jpg", join({ part(0, body), part(from, to), eoi }));
    WriteBytes(dir / "scan-twice-at-once.jpg",
        join({ part(0, to), part(from, to), part(to, jpeg.size()) }));
    WriteBytes(dir / "scan-missing.jpg", join({ part(0, from), part(to, jpeg.size()) }));
    WriteBytes(dir / "cut-after-scan.jpg", part(0, to));
    WriteBytes(dir / "cut-inside-scan.jpg", part(0, (from + to) / 2));
    WriteBytes(
        dir / "script-twice.jpg", join({ part(0, body), part(stretches[0].first, body), eoi }));
}

void PhotoSeeds(const fs::path& dir)
{
    TJpegOptions baseline;
    TJpegOptions s444 = baseline;
    s444.sampling = TJpegSampling::s444;
    TJpegOptions progressive = baseline;
    progressive.progressive = true;
    progressive.sampling = TJpegSampling::s422;
    TJpegOptions grey = baseline;
    grey.grayscale = true;
    TJpegOptions greyProgressive = grey;
    greyProgressive.progressive = true;
    TJpegOptions cmyk = baseline;
    cmyk.cmyk = true;
    TJpegOptions cmykProgressive = cmyk;
    cmykProgressive.progressive = true;
    TJpegOptions turned = baseline;
    turned.exifOrientation = 6;
    TJpegOptions mirrored = progressive;
    mirrored.exifOrientation = 7;
    TJpegOptions rough = baseline;
    rough.quality = 30;
    TJpegOptions roughProgressive = rough;
    roughProgressive.progressive = true;
    roughProgressive.exifOrientation = 8;
    TJpegOptions restarted = rough;
    restarted.progressive = true;
    restarted.sampling = TJpegSampling::s420;
    restarted.restartInterval = 4;
    TJpegOptions progressive444 = rough;
    progressive444.progressive = true;
    progressive444.sampling = TJpegSampling::s444;

    const struct
    {
        const char* name;
        int width, height;
        const TJpegOptions& options;
    } photos[] = {
        { "baseline-420", 16, 12, baseline },
        { "baseline-444", 33, 17, s444 },
        { "progressive-422", 40, 30, progressive },
        { "grey", 24, 24, grey },
        { "grey-progressive", 19, 27, greyProgressive },
        { "cmyk", 20, 20, cmyk },
        { "cmyk-progressive", 18, 14, cmykProgressive },
        { "exif-6", 40, 24, turned },
        { "exif-7-progressive", 24, 40, mirrored },
        // Larger than the photo area, so the loader crops, skips rows and turns.
        { "crop-baseline", 420, 310, rough },
        { "crop-progressive-exif-8", 330, 416, roughProgressive },
        // Rows well below the area, so the loader ends each scan early.
        { "skip-progressive-420-restarts", 360, 520, restarted },
        { "skip-progressive-444", 300, 480, progressive444 },
    };
    for (const auto& photo : photos)
        WriteBytes(dir / (std::string(photo.name) + ".jpg"),
            EncodeJpeg(Picture(photo.width, photo.height), photo.options));

    const TBytes small = EncodeJpeg(Picture(40, 30), progressive);
    WriteBytes(dir / "truncated.jpg",
        TBytes(small.begin(), small.begin() + std::ptrdiff_t(small.size() / 2)));
    WriteBytes(dir / "huge-header.jpg", WithFrameSize(small, 60000, 60000));
    WriteBytes(dir / "many-scans.jpg", WithScanCount(small, 120));
    TJpegOptions bitByBit = progressive;
    bitByBit.refinements = 5;
    bitByBit.restartInterval = 1;
    DamagedScriptSeeds(dir, bitByBit);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds <folder> [castle files...]\n");
        return 2;
    }
    try {
        const fs::path root = argv[1];
        fs::create_directories(root / "castle_list");
        fs::create_directories(root / "photo_loader");
        CastleSeeds(root / "castle_list", std::vector<std::string>(argv + 2, argv + argc));
        PhotoSeeds(root / "photo_loader");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_fuzz_seeds: %s\n", e.what());
        return 1;
    }
    return 0;
}
