// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/photo_memory.h"

#include "platform/photo_decoding.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <jerror.h>
#include <mutex>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <vector>

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(at, size) ((void)(at), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(at, size) ((void)(at), (void)(size))
#endif

namespace photo_decoding {

namespace {

using TClock = std::chrono::steady_clock;

// Each mapping starts with this header, and its bytes follow it at an alignment that libjpeg's
// SIMD code needs (32), and a cache line.
struct TBlock
{
    TBlock* next; // the next block of the same libjpeg pool, or of the kept list
    std::size_t mapped; // the whole mapping's length, this header included
};
constexpr std::size_t kHeaderBytes = 64;
static_assert(sizeof(TBlock) <= kHeaderBytes);

// From this size on, a fresh block is mapped at a 2 MiB boundary with huge pages asked for:
// libjpeg then zeroes or writes it in 2 MiB pages instead of a page fault for each 4 KiB.
constexpr std::size_t kHugePageBytes = std::size_t(2) << 20;
constexpr std::size_t kHugePageAdviceBytes = std::size_t(4) << 20;
// libjpeg's own bound on one allocation (MAX_ALLOC_CHUNK), far above the memory cap.
constexpr std::size_t kMaxBlockBytes = 1000000000;

std::size_t PageBytes()
{
    static const auto page = std::size_t(::sysconf(_SC_PAGESIZE));
    return page;
}

std::size_t RoundUp(std::size_t n, std::size_t step)
{
    return (n + step - 1) / step * step;
}

unsigned char* DataOf(TBlock* block)
{
    return reinterpret_cast<unsigned char*>(block) + kHeaderBytes;
}

TBlock* BlockOf(void* data)
{
    return reinterpret_cast<TBlock*>(static_cast<unsigned char*>(data) - kHeaderBytes);
}

void Unmap(TBlock* block)
{
    const std::size_t mapped = block->mapped;
    ASAN_UNPOISON_MEMORY_REGION(block, mapped);
    ::munmap(block, mapped);
}

// Maps mapped bytes; large ones at a huge page boundary, with the advice. nullptr when the
// system has no more.
TBlock* MapFresh(std::size_t mapped)
{
    const bool huge = mapped >= kHugePageAdviceBytes;
    const std::size_t asked = huge ? mapped + kHugePageBytes : mapped;
    void* at = ::mmap(nullptr, asked, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED)
        return nullptr;
    auto begin = reinterpret_cast<std::uintptr_t>(at);
    if (huge) {
        const std::uintptr_t aligned = RoundUp(begin, kHugePageBytes);
        if (aligned > begin)
            ::munmap(at, aligned - begin);
        if (aligned + mapped < begin + asked)
            ::munmap(reinterpret_cast<void*>(aligned + mapped), begin + asked - aligned - mapped);
        begin = aligned;
        ::madvise(reinterpret_cast<void*>(begin), mapped, MADV_HUGEPAGE);
    }
    auto* block = reinterpret_cast<TBlock*>(begin);
    block->mapped = mapped;
    return block;
}

// The blocks handed back and kept warm, shared by every decoding thread. It is never destroyed:
// pictures of the pool may outlive static destruction, and the reaper waits on it.
struct TPool
{
    std::mutex mutex;
    std::condition_variable kept;
    std::vector<TBlock*> blocks;
    std::size_t keptBytes = 0;
    std::size_t freshMappings = 0;
    TClock::time_point lastUse;
    bool reaping = false;
};

TPool& Pool()
{
    static TPool& pool = *new TPool;
    return pool;
}

// Takes the kept blocks out of the pool; the caller unmaps them outside the lock.
std::vector<TBlock*> TakeKept(TPool& pool)
{
    std::vector<TBlock*> blocks;
    blocks.swap(pool.blocks);
    pool.keptBytes = 0;
    return blocks;
}

// A thread of its own gives the kept blocks back once the pool has rested for kKeptIdle: the
// program needs no timer or event loop for it (the window, the checker and the tests alike),
// and it sleeps while nothing is kept.
void Reap()
{
    TPool& pool = Pool();
    std::unique_lock lock(pool.mutex);
    for (;;) {
        pool.kept.wait(lock, [&pool] { return !pool.blocks.empty(); });
        const TClock::time_point due = pool.lastUse + kKeptIdle;
        if (TClock::now() < due) {
            pool.kept.wait_until(lock, due);
            continue;
        }
        const std::vector<TBlock*> blocks = TakeKept(pool);
        lock.unlock();
        for (TBlock* block : blocks)
            Unmap(block);
        lock.lock();
    }
}

// A kept block of at least mapped bytes and not much more, or a fresh one; nullptr when the
// system has no more. Photos of one camera ask for the same sizes decode after decode.
TBlock* TakeBlock(std::size_t size)
{
    if (size > kMaxBlockBytes)
        return nullptr;
    std::size_t mapped = RoundUp(kHeaderBytes + size, PageBytes());
    if (mapped >= kHugePageAdviceBytes)
        mapped = RoundUp(mapped, kHugePageBytes);
    TPool& pool = Pool();
    TBlock* block = nullptr;
    {
        const std::lock_guard lock(pool.mutex);
        pool.lastUse = TClock::now();
        std::size_t best = pool.blocks.size();
        for (std::size_t i = 0; i < pool.blocks.size(); ++i) {
            const std::size_t length = pool.blocks[i]->mapped;
            if (length >= mapped && length / 2 <= mapped
                && (best == pool.blocks.size() || length < pool.blocks[best]->mapped))
                best = i;
        }
        if (best < pool.blocks.size()) {
            block = pool.blocks[best];
            pool.blocks[best] = pool.blocks.back();
            pool.blocks.pop_back();
            pool.keptBytes -= block->mapped;
        } else {
            ++pool.freshMappings;
        }
    }
    if (block != nullptr)
        ASAN_UNPOISON_MEMORY_REGION(block, block->mapped);
    else
        block = MapFresh(mapped);
    return block;
}

// Keeps the blocks of the chain while the pool has room, and unmaps the rest.
void GiveBlocks(TBlock* chain) noexcept
{
    if (chain == nullptr)
        return;
    TPool& pool = Pool();
    TBlock* unmapped = nullptr;
    {
        const std::lock_guard lock(pool.mutex);
        const bool wasEmpty = pool.blocks.empty();
        for (TBlock* next = nullptr; chain != nullptr; chain = next) {
            next = chain->next;
            bool keep = pool.keptBytes + chain->mapped <= kMaxKeptBytes;
            if (keep && !pool.reaping) {
                try {
                    std::thread(Reap).detach();
                    pool.reaping = true;
                    pool.blocks.reserve(64);
                } catch (const std::exception&) {
                    keep = false;
                }
            }
            if (keep) {
                try {
                    pool.blocks.push_back(chain);
                } catch (const std::exception&) {
                    keep = false;
                }
            }
            if (keep) {
                pool.keptBytes += chain->mapped;
                ASAN_POISON_MEMORY_REGION(DataOf(chain), chain->mapped - kHeaderBytes);
            } else {
                chain->next = unmapped;
                unmapped = chain;
            }
        }
        pool.lastUse = TClock::now();
        if (wasEmpty && !pool.blocks.empty())
            pool.kept.notify_one();
    }
    for (TBlock* next = nullptr; unmapped != nullptr; unmapped = next) {
        next = unmapped->next;
        Unmap(unmapped);
    }
}

TDecoderMemory& MemoryOf(j_common_ptr cinfo)
{
    return static_cast<TDecoder*>(cinfo->client_data)->memory;
}

// libjpeg's methods, as jmemmgr.c defines them, with the large blocks from the pool. Fatal
// errors longjmp out of them, so they hold nothing that needs a destructor.

void* AllocLarge(j_common_ptr cinfo, int pool, std::size_t size)
{
    if (pool < 0 || pool >= JPOOL_NUMPOOLS)
        ERREXIT1(cinfo, JERR_BAD_POOL_ID, pool);
    TBlock* block = TakeBlock(size);
    if (block == nullptr)
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 4);
    TDecoderMemory& memory = MemoryOf(cinfo);
    block->next = static_cast<TBlock*>(memory.blocks[pool]);
    memory.blocks[pool] = block;
    memory.largeBytes += block->mapped;
    return DataOf(block);
}

// Bytes of one row: sample rows are widened to 64 samples, as libjpeg's, so that upsampling
// may run past a row's end.
template <class Sample> std::size_t RowBytes(JDIMENSION perRow)
{
    if constexpr (sizeof(Sample) == 1)
        return RoundUp(perRow, 64);
    else
        return std::size_t(perRow) * sizeof(Sample);
}

// An array of rows, all in one block (libjpeg's arrays are far below its bound on one block).
template <class Sample>
Sample** AllocRows(j_common_ptr cinfo, int pool, JDIMENSION perRow, JDIMENSION rows)
{
    const std::size_t rowBytes = RowBytes<Sample>(perRow);
    if (rowBytes == 0 || rowBytes > kMaxBlockBytes / std::max<JDIMENSION>(rows, 1))
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 9);
    auto** result = static_cast<Sample**>(
        MemoryOf(cinfo).allocSmall(cinfo, pool, std::max<JDIMENSION>(rows, 1) * sizeof(Sample*)));
    auto* bytes = static_cast<unsigned char*>(AllocLarge(cinfo, pool, rowBytes * rows));
    for (JDIMENSION i = 0; i < rows; ++i)
        result[i] = reinterpret_cast<Sample*>(bytes + rowBytes * i);
    return result;
}

JSAMPARRAY AllocSampleRows(j_common_ptr cinfo, int pool, JDIMENSION perRow, JDIMENSION rows)
{
    return AllocRows<JSAMPLE>(cinfo, pool, perRow, rows);
}

JBLOCKARRAY AllocBlockRows(j_common_ptr cinfo, int pool, JDIMENSION perRow, JDIMENSION rows)
{
    return AllocRows<JBLOCK>(cinfo, pool, perRow, rows);
}

// A virtual array, whole in memory once realized: libjpeg asks for parts of it at a time.
struct TVirtualArray
{
    TVirtualArray* next;
    void** rows; // nullptr until realized
    JDIMENSION perRow, rowCount, maxAccess;
    JDIMENSION firstUndefined; // rows from here on were never written
    std::size_t rowBytes;
    bool preZero; // rows are zeroed when first reached, rather than refused before written
    bool blocks; // of JBLOCK rather than JSAMPLE
};

template <class Sample, class Handle>
Handle RequestArray(j_common_ptr cinfo, int pool, boolean preZero, JDIMENSION perRow,
    JDIMENSION rows, JDIMENSION maxAccess)
{
    if (pool != JPOOL_IMAGE)
        ERREXIT1(cinfo, JERR_BAD_POOL_ID, pool);
    TDecoderMemory& memory = MemoryOf(cinfo);
    auto* array
        = static_cast<TVirtualArray*>(memory.allocSmall(cinfo, pool, sizeof(TVirtualArray)));
    *array = { static_cast<TVirtualArray*>(memory.arrays), nullptr, perRow, rows, maxAccess, 0,
        RowBytes<Sample>(perRow), preZero != 0, sizeof(Sample) != 1 };
    memory.arrays = array;
    return reinterpret_cast<Handle>(array);
}

void RealizeArrays(j_common_ptr cinfo)
{
    TDecoderMemory& memory = MemoryOf(cinfo);
    std::uint64_t needed = 0;
    for (auto* a = static_cast<TVirtualArray*>(memory.arrays); a != nullptr; a = a->next)
        if (a->rows == nullptr)
            needed += std::uint64_t(a->rowBytes) * a->rowCount;
    const long cap = cinfo->mem->max_memory_to_use;
    if (cap > 0 && memory.largeBytes + needed > std::uint64_t(cap))
        ERREXIT(cinfo, JERR_NO_BACKING_STORE);
    for (auto* a = static_cast<TVirtualArray*>(memory.arrays); a != nullptr; a = a->next)
        if (a->rows == nullptr)
            a->rows = a->blocks ? reinterpret_cast<void**>(
                          AllocRows<JBLOCK>(cinfo, JPOOL_IMAGE, a->perRow, a->rowCount))
                                : reinterpret_cast<void**>(
                                    AllocRows<JSAMPLE>(cinfo, JPOOL_IMAGE, a->perRow, a->rowCount));
}

// Rows start to start + count - 1, as jmemmgr.c hands them out: a writer goes on from the rows
// written so far; a reader may read ahead into rows that are zeroed first.
template <class Row, class Handle>
Row* AccessArray(
    j_common_ptr cinfo, Handle handle, JDIMENSION start, JDIMENSION count, boolean writable)
{
    auto* array = reinterpret_cast<TVirtualArray*>(handle);
    const JDIMENSION end = start + count;
    if (end < start || end > array->rowCount || count > array->maxAccess || array->rows == nullptr)
        ERREXIT(cinfo, JERR_BAD_VIRTUAL_ACCESS);
    if (array->firstUndefined < end) {
        JDIMENSION undefined = array->firstUndefined;
        if (undefined < start) {
            if (writable)
                ERREXIT(cinfo, JERR_BAD_VIRTUAL_ACCESS);
            undefined = start;
        }
        if (writable)
            array->firstUndefined = end;
        if (array->preZero)
            for (JDIMENSION row = undefined; row < end; ++row)
                std::memset(array->rows[row], 0, array->rowBytes);
        else if (!writable)
            ERREXIT(cinfo, JERR_BAD_VIRTUAL_ACCESS);
    }
    return reinterpret_cast<Row*>(array->rows) + start;
}

void FreePool(j_common_ptr cinfo, int pool)
{
    TDecoderMemory& memory = MemoryOf(cinfo);
    if (pool >= 0 && pool < JPOOL_NUMPOOLS) {
        if (pool == JPOOL_IMAGE)
            memory.arrays = nullptr;
        for (auto* b = static_cast<TBlock*>(memory.blocks[pool]); b != nullptr; b = b->next)
            memory.largeBytes -= b->mapped;
        GiveBlocks(static_cast<TBlock*>(memory.blocks[pool]));
        memory.blocks[pool] = nullptr;
    }
    memory.freePool(cinfo, pool);
}

void SelfDestruct(j_common_ptr cinfo)
{
    for (int pool = JPOOL_NUMPOOLS - 1; pool >= JPOOL_PERMANENT; --pool)
        FreePool(cinfo, pool);
    MemoryOf(cinfo).selfDestruct(cinfo);
}

} // namespace

unsigned char* TakePooledBytes(std::size_t size)
{
    TBlock* block = TakeBlock(size);
    if (block == nullptr)
        return nullptr;
    block->next = nullptr;
    return DataOf(block);
}

void GivePooledBytes(void* bytes) noexcept
{
    if (bytes != nullptr)
        GiveBlocks(BlockOf(bytes));
}

TPoolState PhotoPoolState()
{
    TPool& pool = Pool();
    const std::lock_guard lock(pool.mutex);
    return { pool.keptBytes, pool.freshMappings };
}

void TrimPhotoMemory()
{
    TPool& pool = Pool();
    std::unique_lock lock(pool.mutex);
    const std::vector<TBlock*> blocks = TakeKept(pool);
    lock.unlock();
    for (TBlock* block : blocks)
        Unmap(block);
}

void InstallDecoderMemory(TDecoder* decoder)
{
    jpeg_memory_mgr* mem = decoder->cinfo.mem;
    decoder->memory = { mem->alloc_small, mem->free_pool, mem->self_destruct, {}, nullptr, 0 };
    mem->alloc_large = AllocLarge;
    mem->alloc_sarray = AllocSampleRows;
    mem->alloc_barray = AllocBlockRows;
    mem->request_virt_sarray = RequestArray<JSAMPLE, jvirt_sarray_ptr>;
    mem->request_virt_barray = RequestArray<JBLOCK, jvirt_barray_ptr>;
    mem->realize_virt_arrays = RealizeArrays;
    mem->access_virt_sarray = AccessArray<JSAMPROW, jvirt_sarray_ptr>;
    mem->access_virt_barray = AccessArray<JBLOCKROW, jvirt_barray_ptr>;
    mem->free_pool = FreePool;
    mem->self_destruct = SelfDestruct;
}

} // namespace photo_decoding
