// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The EXIF orientation of a photo: read from the markers libjpeg saved, and what it does to the
// picture's geometry. For platform/ only.

// jpeglib.h needs size_t and FILE declared before it.
#include <QImage>
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

namespace photo_decoding {

// The EXIF orientation (1 to 8) of the saved markers, 1 when there is none.
int SavedOrientation(j_decompress_ptr cinfo);
// Whether that orientation turns the picture by a quarter, swapping width and height.
bool SwapsSides(int orientation);

struct TRect
{
    int x, y, width, height;
};

// The rectangle of the stored picture (storedWidth x storedHeight) that orientation turns into
// the rectangle r of the upright picture.
TRect StoredRect(TRect r, int orientation, int storedWidth, int storedHeight);
// Columns x0 to x0 + w - 1 of the stored picture, turned upright as orientation says.
QImage Turned(const QImage& stored, int x0, int w, int orientation);

} // namespace photo_decoding
