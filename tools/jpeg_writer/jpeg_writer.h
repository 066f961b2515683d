// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <functional>
#include <string>
#include <vector>

enum class TJpegSampling { s444, s422, s420 };

struct TJpegOptions
{
    int quality = 88;
    bool progressive = false;
    TJpegSampling sampling = TJpegSampling::s420;
    bool grayscale = false; // one component
    bool cmyk = false; // Adobe CMYK with the APP14 marker, inverted as Photoshop writes it
    int exifOrientation = 0; // 1..8 writes an EXIF APP1 with that orientation tag; 0 none
    bool ycck = false; // with cmyk: stored as YCCK (Adobe transform 2) instead of plain CMYK
    bool arithmetic = false; // arithmetic coding instead of Huffman
    // Progressive only: 1..10 sends every coefficient bit by bit, a first scan at that point
    // transform and one refinement scan per further bit (the most a valid file can hold);
    // 0 is libjpeg's simple progression.
    int refinements = 0;
    int restartInterval = 0; // MCUs between restart markers; 0 writes none
};

// The image's pixels are written as stored; exifOrientation only labels them, so a viewer that
// honours the tag shows them turned. Throws std::runtime_error when libjpeg refuses.
std::vector<unsigned char> EncodeJpeg(const QImage& image, const TJpegOptions& options);

// Fills the RGB32 pixels of row y, for pictures too large to hold whole; rows come in order.
using TRowSource = std::function<void(int y, QRgb* pixels)>;
std::vector<unsigned char> EncodeJpegRows(
    int width, int height, const TRowSource& rows, const TJpegOptions& options);
void WriteJpegFile(const std::string& path, const QImage& image,
    const TJpegOptions& options); // throws std::runtime_error
