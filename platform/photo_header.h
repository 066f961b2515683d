// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSize>
#include <cstddef>
#include <cstdint>
#include <string>

// What a photo's JPEG header tells before anything is decoded.
struct TPhotoHeader
{
    QSize Stored; // as stored, before the EXIF orientation turns it
    bool MultiScan = false; // progressive or multi-scan: libjpeg keeps every coefficient
    int Orientation = 1; // EXIF, 1 to 8
    std::uint64_t CoefficientBytes = 0; // of the whole picture, 128 for each 8x8 block
    std::uint64_t RowBytes = 0; // a few iMCU rows of samples of the whole width
};

// Reads the header of the photo under path, from the file's first bytes when they hold it.
// False when the file cannot be read or its header is not a JPEG one.
bool ReadPhotoHeader(const std::string& path, TPhotoHeader* header);

// About what decoding that photo takes of memory, beyond the picture it gives: every
// coefficient of a multi-scan file, a few rows of blocks of a baseline one.
std::uint64_t DecodeMemoryNeed(const TPhotoHeader& header);

// The size of the picture turned upright, at its own scale.
QSize UprightPhotoSize(const TPhotoHeader& header);

// The size of the upright picture that the scaled decode gives for that photo and fit.
QSize ScaledPhotoSize(const TPhotoHeader& header, QSize fit);

// About how many bytes of memory LoadPhoto(path) holds at its peak, from the file's size and
// its header: the file's bytes, the coefficients that a progressive or multi-scan file keeps
// (within the decoder's memory cap), and the rows and picture of the area. When no header
// can be read, the most that a decode may hold.
std::size_t PhotoDecodeMemory(const std::string& path);
