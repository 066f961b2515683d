#include "platform/photo_header.h"

#include "platform/photo_decoding.h"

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
    jpeg_destroy_decompress(&cinfo);
    return true;
}

bool HeaderOf(const std::vector<unsigned char>& bytes, TPhotoHeader* header)
{
    TDecoder decoder {};
    return ReadHeader(&decoder, bytes.data(), bytes.size(), header);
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
    if (HeaderOf(head, header))
        return true;
    if (head.size() < kHeadBytes)
        return false;
    try {
        return HeaderOf(ReadPhotoFile(path), header);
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
