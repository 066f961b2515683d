// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tools/jpeg_writer/jpeg_edit.h"
#include "tools/jpeg_writer/jpeg_writer.h"

#include <QImage>
#include <QTemporaryDir>
#include <cstddef>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

// Gradients, shapes and noise: every pixel differs from its neighbours, so a picture cut at the
// wrong offset or turned the wrong way cannot match.
QImage PhotoLike(int width, int height, unsigned seed = 1);

// Qt's own JPEG reader on the bytes, turned upright by its EXIF orientation, as RGB32.
// Null when Qt cannot read them.
QImage QtDecode(const TBytes& jpeg);

// What an area of areaWidth x areaHeight shows of a picture drawn centred at its own size:
// the drawing offset is half the difference of the sizes, rounded toward zero.
QImage CentredCut(const QImage& picture, int areaWidth, int areaHeight);

// Same size, and the same 32-bit word for every pixel (including the 0xff of RGB32).
::testing::AssertionResult SamePixels(const QImage& actual, const QImage& expected);

// Grey 8x8 tiles, each of its own shade: flat blocks that JPEG keeps almost exactly, so a tile
// seen at the wrong place or turned the wrong way shows, and large pictures compress small.
QRgb TileColour(int x, int y);
TBytes Tiles(int width, int height, const TJpegOptions& options);

// The first scans of a progressive file, then EOI: a whole file whose coefficients are not all
// known, which libjpeg smooths across blocks.
TBytes FirstScans(const TBytes& jpeg, int scans);

// Writes the bytes to a file of that name in dir, replacing any; gives its path.
std::string WriteInto(const QTemporaryDir& dir, const std::string& name, const TBytes& bytes);
