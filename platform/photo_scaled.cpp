#include "platform/photo_scaled.h"

#include "platform/photo_decoding.h"

#include <algorithm>
#include <stdexcept>

using namespace photo_decoding;

namespace {

struct TScaledJob
{
    const unsigned char* data;
    std::size_t size;
    QSize fit;
    QImage* stored; // receives the picture as stored, at libjpeg's scale
    QSize shown; // the upright picture's size once scaled to fit
    int orientation;
};

// libjpeg scales by n/8; the smallest n at which a side of that length is at least target.
unsigned ScaleEighths(unsigned side, unsigned target)
{
    for (unsigned n = 1; n < 8; ++n)
        if ((side * n + 7) / 8 >= target)
            return n;
    return 8;
}

// Every libjpeg call happens here, with plain data only in its frame (see DecodeRegion).
bool DecodeScaled(TDecoder* decoder, TScaledJob* job)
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
    const bool swap = SwapsSides(job->orientation);
    const QSize upright = swap ? QSize(int(cinfo.image_height), int(cinfo.image_width))
                               : QSize(int(cinfo.image_width), int(cinfo.image_height));
    job->shown = upright.width() <= job->fit.width() && upright.height() <= job->fit.height()
        ? upright
        : upright.scaled(job->fit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    const QSize storedTarget = swap ? job->shown.transposed() : job->shown;
    cinfo.scale_num = std::max(ScaleEighths(cinfo.image_width, unsigned(storedTarget.width())),
        ScaleEighths(cinfo.image_height, unsigned(storedTarget.height())));
    cinfo.scale_denom = 8;
    jpeg_start_decompress(&cinfo);

    const int width = int(cinfo.output_width);
    const int height = int(cinfo.output_height);
    if (std::uint64_t(width) * std::uint64_t(height) * 4 > kMaxPixelBytes)
        return Refuse(decoder, "the scaled picture is too large");
    JSAMPROW buffer = nullptr;
    if (cmyk)
        buffer = (*cinfo.mem->alloc_sarray)(
            reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, JDIMENSION(width) * 4, 1)[0];
    std::size_t stride = 0;
    unsigned char* bits = AllocateRegion(job->stored, width, height, &stride);
    if (bits == nullptr)
        return Refuse(decoder, "not enough memory for the picture");
    while (cinfo.output_scanline < cinfo.output_height) {
        unsigned char* dest = bits + stride * cinfo.output_scanline;
        JSAMPROW row = buffer != nullptr ? buffer : dest;
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1)
            return Refuse(decoder, "decoding stopped early");
        if (cmyk)
            CmykToRgb32(buffer, dest, width);
    }
    jpeg_destroy_decompress(&cinfo);
    return true;
}

} // namespace

QImage DecodePhotoScaled(const std::string& path, QSize fit)
{
    const std::vector<unsigned char> bytes = ReadPhotoFile(path);
    QImage stored;
    TDecoder decoder {};
    TScaledJob job {};
    job.data = bytes.data();
    job.size = bytes.size();
    job.fit = fit.expandedTo(QSize(1, 1));
    job.stored = &stored;
    job.orientation = 1;
    if (!DecodeScaled(&decoder, &job))
        throw std::runtime_error(PhotoError("decode", path, decoder.err.message));
    QImage upright = Turned(stored, 0, stored.width(), job.orientation);
    if (upright.size() == job.shown)
        return upright;
    return upright.scaled(job.shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
