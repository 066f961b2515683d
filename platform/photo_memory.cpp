#include "platform/photo_memory.h"

#include "platform/photo_decoding.h"

#include <cstdint>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace photo_decoding {

namespace {

// Asks the kernel to back the whole pages of [begin, begin + size) with huge pages (advice
// MADV_HUGEPAGE), which it does for each aligned 2 MiB within that no page has been touched in
// yet; or takes that back (MADV_NOHUGEPAGE). A hint: where there are none, pages stay small.
void AdviseHugePages(const void* begin, std::size_t size, int advice = MADV_HUGEPAGE)
{
    static const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const auto from = reinterpret_cast<std::uintptr_t>(begin) / page * page;
    const auto to = (reinterpret_cast<std::uintptr_t>(begin) + size + page - 1) / page * page;
    ::madvise(reinterpret_cast<void*>(from), to - from, advice);
}

// Below this, a block may lie in the heap, and has no aligned 2 MiB within it to gain from.
constexpr std::size_t kHugePageAdviceBytes = std::size_t(4) << 20;

jvirt_barray_ptr RequestBlockArray(j_common_ptr cinfo, int pool, boolean preZero,
    JDIMENSION blocksPerRow, JDIMENSION rows, JDIMENSION maxAccess)
{
    THugeArrays& huge = static_cast<TDecoder*>(cinfo->client_data)->huge;
    const jvirt_barray_ptr array
        = huge.request(cinfo, pool, preZero, blocksPerRow, rows, maxAccess);
    // Only an array that libjpeg zeroes itself may be looked at before it is written.
    if (preZero && rows > 0 && blocksPerRow > 0 && huge.count < MAX_COMPONENTS)
        huge.noted[huge.count++] = { array, blocksPerRow, rows };
    return array;
}

// Without huge pages, every 4 KiB of the coefficients is a page fault of its own when libjpeg
// first zeroes them, which a progressive decode feels (docs/performance.md).
void RealizeArrays(j_common_ptr cinfo)
{
    THugeArrays& huge = static_cast<TDecoder*>(cinfo->client_data)->huge;
    huge.realize(cinfo);
    for (int i = 0; i < huge.count; ++i) {
        const THugeArrays::TNoted& n = huge.noted[i];
        // libjpeg allocates the rows in one block below its chunk size of about 1 GB, far
        // above the memory cap. Reading rows of a zeroed array ahead of its writer is allowed,
        // and zeroes them: the last row is read first, so that the pages of the first 2 MiB
        // are still untouched when the advice comes.
        const std::size_t rowBytes = std::size_t(n.blocksPerRow) * sizeof(JBLOCK);
        const auto last = reinterpret_cast<std::uintptr_t>(
            (*cinfo->mem->access_virt_barray)(cinfo, n.array, n.rows - 1, 1, FALSE)[0]);
        const std::uintptr_t start = last - std::size_t(n.rows - 1) * rowBytes;
        const auto* rows = reinterpret_cast<const void*>(start);
        AdviseHugePages(rows, std::size_t(n.rows) * rowBytes);
        if (reinterpret_cast<std::uintptr_t>(
                (*cinfo->mem->access_virt_barray)(cinfo, n.array, 0, 1, FALSE)[0])
            != start)
            AdviseHugePages(rows, std::size_t(n.rows) * rowBytes, MADV_NOHUGEPAGE);
    }
    huge.count = 0;
}

} // namespace

// glibc raises its mmap threshold to the size of each large block freed, up to 32 MiB, so
// libjpeg's coefficient buffers and the file's bytes end up in the heap of the decoding
// thread; malloc_trim cannot shrink the top of a thread's heap, which stays resident. A fixed
// threshold keeps every block of 1 MiB or more mapped on its own and returned when freed, so
// no trimming is needed after a photo: malloc_trim walks every heap, a cost that a decode feels.
void KeepLargeBlocksMapped()
{
    static const bool done = ::mallopt(M_MMAP_THRESHOLD, 1 << 20) == 1;
    (void)done;
}

void BackBlockArraysWithHugePages(TDecoder* decoder)
{
    jpeg_memory_mgr* mem = decoder->cinfo.mem;
    decoder->huge.request = mem->request_virt_barray;
    decoder->huge.realize = mem->realize_virt_arrays;
    decoder->huge.count = 0;
    mem->request_virt_barray = RequestBlockArray;
    mem->realize_virt_arrays = RealizeArrays;
}

void AdviseHugePagesForLargeBlock(const void* begin, std::size_t size)
{
    if (size >= kHugePageAdviceBytes)
        AdviseHugePages(begin, size);
}

} // namespace photo_decoding
