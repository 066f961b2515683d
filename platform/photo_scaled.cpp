// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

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
    TScaledRead read;
    QImage* stored; // receives the picture as stored, at libjpeg's scale
    QSize shown; // the upright picture's size once scaled to fit
    int orientation;
};

// libjpeg scales by n/8; the smallest n at which a side of that length is at least target.
unsigned ScaleEighths(int side, int target)
{
    for (unsigned n = 1; n < 8; ++n)
        if ((unsigned(side) * n + 7) / 8 >= unsigned(target))
            return n;
    return 8;
}

// Every libjpeg call of the scaled decode happens here and below (see PrepareDecoder); what
// outlives a fatal error is in *decoder and *job.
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
    const TScaledFit fitted = FitScaled(QSize(int(cinfo.image_width), int(cinfo.image_height)),
        SwapsSides(job->orientation), job->fit);
    job->shown = fitted.shown;
    cinfo.scale_num = fitted.scaleEighths;
    cinfo.scale_denom = 8;
    return job->read(decoder, cmyk, job->stored);
}

} // namespace

namespace photo_decoding {

bool StartScaled(TDecoder* decoder)
{
    jpeg_decompress_struct& cinfo = decoder->cinfo;
    jpeg_start_decompress(&cinfo);
    if (std::uint64_t(cinfo.output_width) * std::uint64_t(cinfo.output_height) * 4 > kMaxPixelBytes)
        return Refuse(decoder, "the scaled picture is too large");
    return true;
}

bool ReadScaledRows(TDecoder* decoder, bool cmyk, QImage* stored)
{
    const jpeg_decompress_struct& cinfo = decoder->cinfo;
    int imageX = 0;
    return ReadRows(
        decoder, cmyk, { 0, cinfo.output_height, 0, int(cinfo.output_width) }, stored, &imageX);
}

bool ReadEveryScan(TDecoder* decoder, bool cmyk, QImage* stored)
{
    return StartScaled(decoder) && ReadScaledRows(decoder, cmyk, stored);
}

TScaledFit FitScaled(QSize stored, bool swap, QSize fit)
{
    const QSize upright = swap ? stored.transposed() : stored;
    const QSize shown = upright.width() <= fit.width() && upright.height() <= fit.height()
        ? upright
        : upright.scaled(fit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    const QSize target = swap ? shown.transposed() : shown;
    return { shown,
        std::max(ScaleEighths(stored.width(), target.width()),
            ScaleEighths(stored.height(), target.height())) };
}

QImage DecodeScaledBytes(const unsigned char* data, std::size_t size, const std::string& path,
    QSize fit, const std::atomic<bool>* stop, TScaledRead read)
{
    QImage stored;
    TDecoder decoder {};
    decoder.stop = stop;
    TScaledJob job {};
    job.data = data;
    job.size = size;
    job.fit = fit.expandedTo(QSize(1, 1));
    job.read = read;
    job.stored = &stored;
    job.orientation = 1;
    const bool decoded = DecodeScaled(&decoder, &job);
    const QByteArray profile = TakeIccProfile(&decoder.icc);
    if (!decoded)
        ThrowDecodeFailure(decoder, path);
    QImage upright = Turned(stored, 0, stored.width(), job.orientation);
    if (upright.size() != job.shown)
        upright = upright.scaled(job.shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Converted once scaled, when there are fewer pixels to convert.
    ConvertToSrgb(&upright, profile);
    return upright;
}

} // namespace photo_decoding

QImage DecodePhotoScaled(const std::string& path, QSize fit, const std::atomic<bool>* stop)
{
    const TPhotoBytes bytes = ReadPhotoFile(path);
    return DecodeScaledBytes(bytes.data.get(), bytes.size, path, fit, stop, ReadEveryScan);
}
