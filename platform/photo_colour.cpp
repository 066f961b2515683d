// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/photo_colour.h"

#include <QColorSpace>
#include <QColorTransform>
#include <cstdlib>
#include <memory>

namespace photo_decoding {

namespace {

void MuteWarning(j_common_ptr, int) { }

// What a profile comes to: the transform to sRGB, or no conversion at all.
struct TConversion
{
    QByteArray profile;
    bool converts = false;
    QColorTransform toSrgb;
};

TConversion ConversionOf(const QByteArray& profile)
{
    TConversion conversion { profile, false, {} };
    // Bytes 16 to 19 of the header name the colour space of the pixels. Checked here, not left to
    // Qt: newer Qt versions read grey and CMYK profiles too, which do not describe RGB pixels.
    if (profile.size() < 128 || profile.mid(16, 4) != QByteArrayLiteral("RGB "))
        return conversion;
    const QColorSpace space = QColorSpace::fromIccProfile(profile);
    const QColorSpace srgb(QColorSpace::SRgb);
    if (!space.isValid() || space == srgb)
        return conversion;
    conversion.toSrgb = space.transformationToColorSpace(srgb);
    conversion.converts = true;
    return conversion;
}

} // namespace

void SaveIccMarkers(j_decompress_ptr cinfo)
{
    jpeg_save_markers(cinfo, JPEG_APP0 + 2, 0xFFFF);
}

void ReadIccProfile(j_decompress_ptr cinfo, TIccProfile* profile)
{
    *profile = {};
    if (cinfo->num_components != 3
        || (cinfo->jpeg_color_space != JCS_YCbCr && cinfo->jpeg_color_space != JCS_RGB))
        return;
    // Pieces that do not fit together are no damage to the picture, which is shown as without a
    // profile: their warning would count as damage and change how the decode goes on.
    const auto report = cinfo->err->emit_message;
    cinfo->err->emit_message = MuteWarning;
    JOCTET* data = nullptr;
    unsigned size = 0;
    if (jpeg_read_icc_profile(cinfo, &data, &size))
        *profile = { data, size };
    cinfo->err->emit_message = report;
}

QByteArray TakeIccProfile(TIccProfile* profile)
{
    const std::unique_ptr<JOCTET, void (*)(void*)> owned(profile->data, std::free);
    const qsizetype size = qsizetype(profile->size);
    *profile = {};
    if (owned == nullptr)
        return {};
    return QByteArray(reinterpret_cast<const char*>(owned.get()), size);
}

void ConvertToSrgb(QImage* picture, const QByteArray& profile)
{
    if (profile.isEmpty())
        return;
    // The photos of one camera share a profile: its transform, with the tables Qt builds when it
    // is first used, serves the next photo decoded on this thread too.
    thread_local TConversion last;
    if (last.profile != profile)
        last = ConversionOf(profile);
    if (last.converts)
        picture->applyColorTransform(last.toSrgb);
}

} // namespace photo_decoding
