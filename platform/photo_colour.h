// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A photo's embedded ICC profile: read from the APP2 markers libjpeg saved, and the picture
// converted to sRGB with it, as a screen expects. For platform/ only.

// jpeglib.h needs size_t and FILE declared before it.
#include <QByteArray>
#include <QImage>
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

namespace photo_decoding {

// The profile as libjpeg reassembled it from its pieces, in memory of malloc's. Plain data, so
// that it may sit in the decoder's struct, which outlives a fatal error's longjmp.
struct TIccProfile
{
    JOCTET* data; // nullptr when the photo has none
    unsigned size;
};

// Before jpeg_read_header: keeps the APP2 markers, where the profile's pieces are.
void SaveIccMarkers(j_decompress_ptr cinfo);
// After jpeg_read_header: the profile of a three-component colour picture (YCbCr or RGB), when
// its pieces are whole and consistent; nothing for any other picture.
void ReadIccProfile(j_decompress_ptr cinfo, TIccProfile* profile);
// The profile's bytes (empty when none), with libjpeg's copy freed: called once per decode,
// however it ended.
QByteArray TakeIccProfile(TIccProfile* profile);

// Converts an RGB32 picture in place from the colour space the profile describes to sRGB, when
// the profile is an RGB one that Qt reads and it is not sRGB already. Any other profile leaves
// the picture as it is. The picture keeps its format and carries no colour space, so that
// nothing converts it again when it is painted.
void ConvertToSrgb(QImage* picture, const QByteArray& profile);

} // namespace photo_decoding
