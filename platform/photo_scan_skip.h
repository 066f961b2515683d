// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Ends each scan of a progressive decode once it has passed the rows a cropped decode needs.
// libjpeg decodes every scan over the whole picture before the first row comes out; the blocks
// below the crop are never used. From the progress monitor, once a scan has decoded those rows,
// the memory source is moved on to the marker that ends the scan: the entropy decoder meets it,
// leaves the scan's remaining blocks as they are, and the next scan starts afresh. Only the
// warnings that move causes are kept from the decoder's own message handler.
//
// Whenever an assumption does not hold, it does nothing and the decode is the whole one:
// arithmetic coding, a sequential or buffered-image decode, scaled output, a source that is not
// the memory source of the file's bytes, rows reaching the bottom, an unexpected marker, a
// warning that no jump caused, or a file whose markers, walked once before the first scan, show
// a damaged scan script (a scan repeated or out of turn, restart markers astray, bytes cut off):
// on those, what libjpeg learns of the rows below the area shows in the rows above.

// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

struct TScanSkip
{
    const unsigned char* data; // the bytes jpeg_mem_src was given
    std::size_t size;
    JDIMENSION rowsNeeded; // iMCU rows each scan decodes whole; 0 when skipping is off
    int doneScan; // the last scan that was jumped, or that cannot be
    bool jumped; // doneScan was jumped and has not ended yet
    bool residue; // a jump over restart intervals left bytes that the next marker reports
    bool damaged; // a warning came that no jump caused: no more jumps
};

// Arms *skip for a decode of which only the stored rows above endRow are read; called after
// jpeg_read_header and before jpeg_start_decompress, with the bytes given to jpeg_mem_src.
// Leaves it off when the decode's assumptions do not hold.
void ArmScanSkip(TScanSkip* skip, j_decompress_ptr cinfo, const unsigned char* data,
    std::size_t size, JDIMENSION endRow);

// Called from the progress monitor: jumps the current scan to its end once it has passed the
// rows needed.
void SkipPastNeededRows(TScanSkip* skip, j_decompress_ptr cinfo);

// Called from the decoder's emit_message before its own handling: true for a warning that a
// jump caused, which is to be dropped. Any other warning ends the skipping.
bool ScanSkipTakesMessage(TScanSkip* skip, j_common_ptr cinfo, int level);

// How many scans this thread's decodes have ended early: tests and benchmarks read it.
long ScansSkippedOnThisThread();
