// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reading a photo file whole, and how every error about a photo is worded. For platform/ only.

#include "platform/photo_memory.h"

#include <cstddef>
#include <string>

namespace photo_decoding {

// The file is read whole into memory; camera photos of 200 megapixels stay well under it.
constexpr std::size_t kMaxFileBytes = std::size_t(128) << 20;

// How every error about a photo reads: Cannot <action> photo "<path>": <reason>.
std::string PhotoError(const char* action, const std::string& path, const std::string& reason);
// A photo file's bytes, in memory of the decoder's pool.
struct TPhotoBytes
{
    TPooledBytes data;
    std::size_t size;
};

// The photo file's bytes, read whole; throws std::runtime_error naming the path.
TPhotoBytes ReadPhotoFile(const std::string& path);

} // namespace photo_decoding
