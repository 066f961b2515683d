// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The photo decoder's own memory: large blocks mapped from the system, kept warm for the next
// decode and handed back once decoding has rested for a while, behind libjpeg's memory manager
// of our decompression objects only, the file's bytes and the decoded pictures. Nothing here
// changes the process's allocator, which Qt's own image reader shares. For platform/ and its
// tests only.

// jpeglib.h needs size_t and FILE declared before it.
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
#include <memory>

namespace photo_decoding {

// Blocks handed back by a decode stay mapped for the next one, up to this much in all, ...
constexpr std::size_t kMaxKeptBytes = std::size_t(64) << 20;
// ... until no block has been taken or handed back for this long.
constexpr std::chrono::seconds kKeptIdle { 3 };

// Uninitialised bytes of the pool, page-aligned; throws std::bad_alloc when none can be mapped.
unsigned char* TakePooledBytes(std::size_t size);
// Hands bytes of TakePooledBytes back to the pool, from any thread; nullptr is ignored.
void GivePooledBytes(void* bytes) noexcept;

struct TGivePooledBytes
{
    void operator()(unsigned char* bytes) const noexcept { GivePooledBytes(bytes); }
};
using TPooledBytes = std::unique_ptr<unsigned char[], TGivePooledBytes>;

// What the pool holds now, and the blocks it has mapped fresh since the program started.
struct TPoolState
{
    std::size_t keptBytes;
    std::size_t freshMappings;
};
TPoolState PhotoPoolState();
// Hands every kept block back to the system now; what a resting decoder does by itself.
void TrimPhotoMemory();

// libjpeg's own methods that the decoder's memory manager calls on, and what it has handed
// out: the blocks of each pool (JPOOL_PERMANENT, JPOOL_IMAGE), its virtual arrays, and their
// bytes, which the memory cap bounds. Plain data: it sits in the decoder's struct.
struct TDecoderMemory
{
    void* (*allocSmall)(j_common_ptr, int, std::size_t);
    void (*freePool)(j_common_ptr, int);
    void (*selfDestruct)(j_common_ptr);
    void* blocks[JPOOL_NUMPOOLS];
    void* arrays;
    std::size_t largeBytes;
};

struct TDecoder;
// Makes every large block of decoder->cinfo (sample rows, coefficient buffers, virtual arrays)
// come from the pool; after jpeg_create_decompress, with client_data set. Small objects stay
// with libjpeg. The virtual arrays are kept whole in memory: past the memory cap a decode is
// refused, as libjpeg refuses it without a backing store.
void InstallDecoderMemory(TDecoder* decoder);

} // namespace photo_decoding
