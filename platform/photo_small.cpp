// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/photo_small.h"

#include "platform/photo_decoding.h"

using namespace photo_decoding;

namespace {

// Whether every component has had its first DC scan: coef_bits is -1 until a scan brings a
// coefficient, then that scan's point transform.
bool EveryDcKnown(const jpeg_decompress_struct& cinfo)
{
    for (int i = 0; i < cinfo.num_components; ++i)
        if (cinfo.coef_bits[i][0] < 0)
            return false;
    return true;
}

// At 1/8 scale a block comes out as one pixel, its DC value with block smoothing's estimate
// from its neighbours: once every component's first DC scan is in, later scans change the
// picture by little more than the lowest DC bits. The rest of the file is never read: the
// decompression is destroyed after that one output pass. Called after that setjmp, as a
// TScaledRead.
bool ReadFirstScans(TDecoder* decoder, bool cmyk, QImage* stored)
{
    jpeg_decompress_struct& cinfo = decoder->cinfo;
    if (!cinfo.progressive_mode || cinfo.scale_num != 1 || cinfo.scale_denom != 8)
        return ReadEveryScan(decoder, cmyk, stored);
    cinfo.buffered_image = TRUE;
    cinfo.do_block_smoothing = TRUE;
    // In buffered-image mode it reads nothing yet.
    if (!StartScaled(decoder))
        return false;
    for (;;) {
        const int read = jpeg_consume_input(&cinfo);
        CheckWork(&cinfo);
        // A file that ends before (or a source that cannot go on) shows what it has.
        if (read == JPEG_REACHED_EOI || read == JPEG_SUSPENDED)
            break;
        if (read == JPEG_SCAN_COMPLETED && EveryDcKnown(cinfo))
            break;
    }
    jpeg_start_output(&cinfo, cinfo.input_scan_number);
    return ReadScaledRows(decoder, cmyk, stored);
}

} // namespace

QImage DecodeSmallPicture(const std::string& path, QSize fit, const std::atomic<bool>* stop)
{
    const TPhotoBytes bytes = ReadPhotoFile(path);
    return DecodeScaledBytes(bytes.data.get(), bytes.size, path, fit, stop, ReadFirstScans);
}

QImage DecodeSmallPicture(const unsigned char* data, std::size_t size, const std::string& path,
    QSize fit, const std::atomic<bool>* stop)
{
    return DecodeScaledBytes(data, size, path, fit, stop, ReadFirstScans);
}
