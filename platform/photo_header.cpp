// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/photo_header.h"

#include "platform/photo_decoding.h"
#include "platform/photo_file.h"
#include "platform/photo_loader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace photo_decoding;

namespace {

// Enough for the markers before the frame header of nearly every photo (EXIF with its
// thumbnail, an ICC profile); a longer run of markers has the whole file read.
constexpr std::size_t kHeadBytes = std::size_t(256) << 10;

// Every libjpeg call here and below; holds plain data only (see PrepareDecoder).
bool ReadHeader(TDecoder* decoder, const unsigned char* data, std::size_t size, TPhotoHeader* out)
{
    jpeg_decompress_struct& cinfo = decoder->cinfo;
    PrepareDecoder(decoder);
    if (setjmp(decoder->err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.client_data = decoder;
    decoder->size = size;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&cinfo, TRUE);
    out->Stored = QSize(int(cinfo.image_width), int(cinfo.image_height));
    out->MultiScan = jpeg_has_multiple_scans(&cinfo) != 0;
    out->Orientation = SavedOrientation(&cinfo);
    std::uint64_t blocks = 0;
    for (int i = 0; i < cinfo.num_components; ++i)
        blocks += std::uint64_t(cinfo.comp_info[i].width_in_blocks)
            * cinfo.comp_info[i].height_in_blocks;
    out->CoefficientBytes = blocks * 128;
    // Without the coefficients: a few iMCU rows of samples of the whole width.
    out->RowBytes = std::uint64_t(cinfo.image_width) * std::uint64_t(cinfo.num_components)
        * std::uint64_t(cinfo.max_v_samp_factor) * DCTSIZE * 4;
    jpeg_destroy_decompress(&cinfo);
    return true;
}

bool HeaderOf(const unsigned char* data, std::size_t size, TPhotoHeader* header)
{
    TDecoder decoder {};
    return ReadHeader(&decoder, data, size, header);
}

} // namespace

bool ReadPhotoHeader(const std::string& path, TPhotoHeader* header)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> head(kHeadBytes);
    file.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
    head.resize(std::size_t(file.gcount()));
    if (head.empty())
        return false;
    if (HeaderOf(head.data(), head.size(), header))
        return true;
    if (head.size() < kHeadBytes)
        return false;
    try {
        const TPhotoBytes bytes = ReadPhotoFile(path);
        return HeaderOf(bytes.data.get(), bytes.size, header);
    } catch (const std::exception&) {
        return false;
    }
}

std::uint64_t DecodeMemoryNeed(const TPhotoHeader& header)
{
    if (header.MultiScan)
        return header.CoefficientBytes;
    // Two iMCU rows of 16 pixel rows at four bytes a pixel, with room for the row buffers.
    return std::uint64_t(header.Stored.width()) * 16 * 4 * 4;
}

QSize UprightPhotoSize(const TPhotoHeader& header)
{
    return SwapsSides(header.Orientation) ? header.Stored.transposed() : header.Stored;
}

QSize ScaledPhotoSize(const TPhotoHeader& header, QSize fit)
{
    return FitScaled(header.Stored, SwapsSides(header.Orientation), fit.expandedTo(QSize(1, 1)))
        .shown;
}

std::size_t PhotoDecodeMemory(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    const std::uint64_t fileBytes
        = error ? kMaxFileBytes : std::min<std::uint64_t>(size, kMaxFileBytes);
    TPhotoHeader header;
    if (!ReadPhotoHeader(path, &header))
        return std::size_t(fileBytes + std::uint64_t(kMaxWorkingMemory) + kMaxPixelBytes);
    const std::uint64_t coefficients = header.MultiScan
        ? std::min<std::uint64_t>(header.CoefficientBytes, std::uint64_t(kMaxWorkingMemory))
        : 0;
    return std::size_t(fileBytes + coefficients + header.RowBytes
        + std::uint64_t(kPhotoAreaWidth) * kPhotoAreaHeight * 4);
}
