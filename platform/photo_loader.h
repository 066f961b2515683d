// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <string>

inline constexpr int kPhotoAreaWidth = 400;
inline constexpr int kPhotoAreaHeight = 300;

// The part of the photo that an area of areaWidth x areaHeight shows when the picture is drawn
// centred at its own size: the whole picture when it fits, its middle part otherwise.
// The picture is turned upright first, as its EXIF orientation says. An area dimension <= 0
// means no limit in that direction, so LoadPhoto(path, 0, 0) gives the whole upright picture.
// The result is always QImage::Format_RGB32.
// Throws std::runtime_error whose message names the path: TPhotoDecodeError when the file was
// read but its bytes cannot be shown, TPhotoDecodeStopped when *stop was set during the decode
// (from any thread; nullptr when nobody stops it).
QImage LoadPhoto(const std::string& path, int areaWidth = kPhotoAreaWidth,
    int areaHeight = kPhotoAreaHeight, const std::atomic<bool>* stop = nullptr);

// The same from JPEG bytes already in memory; path only names the photo in error messages.
QImage DecodePhoto(const unsigned char* data, std::size_t size, const std::string& path,
    int areaWidth, int areaHeight, const std::atomic<bool>* stop = nullptr);

// Bytes that libjpeg refuses, or that break a bound on what their decode may spend. The same
// bytes always give the same error.
class TPhotoDecodeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class TPhotoDecodeStopped : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
