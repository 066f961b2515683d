#pragma once

// How the photo decoder's large blocks of memory are had and handed back: the allocator setting,
// and huge pages behind the coefficient buffers and large pictures. For platform/ only.

// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

namespace photo_decoding {

// The coefficient buffers of a file that keeps all its coefficients (progressive, or colours
// in scans of their own), noted as libjpeg asks for them and backed by huge pages once
// allocated: tens of MiB of fresh memory for each photo, since large blocks are handed back.
struct THugeArrays
{
    struct TNoted
    {
        jvirt_barray_ptr array;
        JDIMENSION blocksPerRow;
        JDIMENSION rows;
    };
    // libjpeg's own, which the decoder's memory manager calls on to
    jvirt_barray_ptr (*request)(j_common_ptr, int, boolean, JDIMENSION, JDIMENSION, JDIMENSION);
    void (*realize)(j_common_ptr);
    TNoted noted[MAX_COMPONENTS];
    int count;
};

// Every block of 1 MiB or more mapped on its own, and so returned when freed; once per process.
void KeepLargeBlocksMapped();
struct TDecoder;
// Puts decoder->huge between libjpeg's memory manager and its requests for coefficient buffers,
// so that they are backed by huge pages; after jpeg_create_decompress, with client_data set.
void BackBlockArraysWithHugePages(TDecoder* decoder);
// Asks for huge pages behind a block of fresh memory written once, if it is large enough to gain.
void AdviseHugePagesForLargeBlock(const void* begin, std::size_t size);

} // namespace photo_decoding
