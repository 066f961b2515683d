// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/photo_loader.h"

#include "platform/photo_decoding.h"

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

using namespace photo_decoding;

namespace {

// Columns decoded beyond the visible ones, so that the visible pixels equal those of a whole
// decode: libjpeg treats the crop's edges as picture edges. On the left, progressive block
// smoothing reads the DC values of two blocks back (CropLeft). On the right, smoothing reads
// past the crop from the whole coefficient buffer anyway, and chroma upsampling needs one more
// pixel.
constexpr int kSmoothingBlocks = 2;
constexpr int kCropMarginRight = 1;

// The stored column a crop may start at, at the most, for column x to come out as in a whole
// decode: in each component, the sample left of x's (which chroma upsampling interpolates
// from), and the blocks that smoothing of its block reads to the left.
int CropLeft(const jpeg_decompress_struct& cinfo, int x)
{
    const int maxH = cinfo.max_h_samp_factor;
    int left = x;
    for (int i = 0; i < cinfo.num_components; ++i) {
        const int h = cinfo.comp_info[i].h_samp_factor;
        if (h <= 0 || maxH <= 0)
            return 0;
        const int sample = x * h / maxH - (h < maxH ? 1 : 0);
        const int block = std::max(0, sample) / DCTSIZE - kSmoothingBlocks;
        left = std::min(left, block * DCTSIZE * maxH / h);
    }
    return std::max(0, left);
}

// One side of the centring rule: the visible span of a picture side within an area side.
void VisibleSpan(int side, int areaSide, int* offset, int* length)
{
    if (areaSide > 0 && side > areaSide) {
        *offset = (side - areaSide) / 2;
        *length = areaSide;
    } else {
        *offset = 0;
        *length = side;
    }
}

struct TDecodeJob
{
    const unsigned char* data;
    std::size_t size;
    int areaWidth;
    int areaHeight;
    QImage* region; // receives the rows of the visible part of the picture as stored
    int regionX; // where the visible columns start in it
    int regionWidth; // how many there are
    int orientation;
};

// The stored rectangle that the area shows of the upright picture.
TRect VisibleRect(const jpeg_decompress_struct& cinfo, const TDecodeJob& job)
{
    const int width = int(cinfo.image_width);
    const int height = int(cinfo.image_height);
    const bool swap = SwapsSides(job.orientation);
    TRect shown {};
    VisibleSpan(swap ? height : width, job.areaWidth, &shown.x, &shown.width);
    VisibleSpan(swap ? width : height, job.areaHeight, &shown.y, &shown.height);
    return StoredRect(shown, job.orientation, width, height);
}

// Narrows the output rows to the columns of r and the margins they need; gives the stored
// column that each output row now starts at.
JDIMENSION CropToColumns(jpeg_decompress_struct* cinfo, const TRect& r)
{
    const int width = int(cinfo->image_width);
    JDIMENSION cropX = 0;
    if (r.width < width) {
        const int left = CropLeft(*cinfo, r.x);
        const int right = std::min(width, r.x + r.width + kCropMarginRight);
        if (right - left < width) {
            cropX = JDIMENSION(left);
            JDIMENSION cropWidth = JDIMENSION(right - left);
            jpeg_crop_scanline(cinfo, &cropX, &cropWidth);
        }
    }
    return cropX;
}

// Every libjpeg call of the area decode happens here and below (see PrepareDecoder); what
// outlives a fatal error is in *decoder and *job.
bool DecodeRegion(TDecoder* decoder, TDecodeJob* job)
{
    jpeg_decompress_struct& cinfo = decoder->cinfo;
    PrepareDecoder(decoder);
    if (setjmp(decoder->err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    bool cmyk = false;
    if (!OpenJpeg(decoder, job->data, job->size, &cmyk))
        return false;
    job->orientation = SavedOrientation(&cinfo);
    const TRect r = VisibleRect(cinfo, *job);
    if (std::uint64_t(r.width) * std::uint64_t(r.height) * 4 > kMaxPixelBytes) {
        char text[160];
        std::snprintf(text, sizeof text, "%dx%d pixels are more than %d MiB to show", r.width,
            r.height, int(kMaxPixelBytes >> 20));
        return Refuse(decoder, text);
    }
    ArmScanSkip(&decoder->skip, &cinfo, job->data, job->size, JDIMENSION(r.y + r.height));
    jpeg_start_decompress(&cinfo);
    const JDIMENSION cropX = CropToColumns(&cinfo, r);
    job->regionWidth = r.width;
    const TRowSpan span { JDIMENSION(r.y), JDIMENSION(r.y + r.height), r.x - int(cropX), r.width };
    return ReadRows(decoder, cmyk, span, job->region, &job->regionX);
}

QImage Decode(const unsigned char* data, std::size_t size, const std::string& path, int areaWidth,
    int areaHeight, const std::atomic<bool>* stop)
{
    QImage stored;
    TDecoder decoder {};
    decoder.stop = stop;
    TDecodeJob job {};
    job.data = data;
    job.size = size;
    job.areaWidth = areaWidth;
    job.areaHeight = areaHeight;
    job.region = &stored;
    job.orientation = 1;
    const bool decoded = DecodeRegion(&decoder, &job);
    const QByteArray profile = TakeIccProfile(&decoder.icc);
    if (!decoded)
        ThrowDecodeFailure(decoder, path);
    QImage shown = Turned(stored, job.regionX, job.regionWidth, job.orientation);
    ConvertToSrgb(&shown, profile);
    return shown;
}

} // namespace

QImage DecodePhoto(const unsigned char* data, std::size_t size, const std::string& path,
    int areaWidth, int areaHeight, const std::atomic<bool>* stop)
{
    return Decode(data, size, path, areaWidth, areaHeight, stop);
}

QImage LoadPhoto(
    const std::string& path, int areaWidth, int areaHeight, const std::atomic<bool>* stop)
{
    const TPhotoBytes bytes = ReadPhotoFile(path);
    return Decode(bytes.data.get(), bytes.size, path, areaWidth, areaHeight, stop);
}
