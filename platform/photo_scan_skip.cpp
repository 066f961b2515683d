// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/photo_scan_skip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <jerror.h>

namespace {

// Markers that jpeglib.h leaves unnamed.
constexpr unsigned char kSoi = 0xD8, kSos = 0xDA, kDnl = 0xDC, kDri = 0xDD;

thread_local long scansSkipped = 0;

// Block smoothing of a progressive picture reads the DC values of two block rows on each side.
constexpr JDIMENSION kSmoothingBlockRows = 2;

// iMCU rows whose coefficients the stored rows above endRow depend on: for each component, the
// sample row below the last one (chroma upsampling interpolates towards it), its block row,
// and the block rows that smoothing reads below that.
JDIMENSION RowsNeeded(j_decompress_ptr cinfo, JDIMENSION endRow)
{
    const JDIMENSION lastRow = endRow - 1;
    const auto maxV = JDIMENSION(cinfo->max_v_samp_factor);
    JDIMENSION rows = 0;
    for (int i = 0; i < cinfo->num_components; ++i) {
        const auto v = JDIMENSION(cinfo->comp_info[i].v_samp_factor);
        if (v == 0 || maxV == 0)
            return 0;
        JDIMENSION sampleRow = lastRow / maxV * v + lastRow % maxV * v / maxV;
        if (v < maxV)
            ++sampleRow;
        const JDIMENSION blockRow = sampleRow / DCTSIZE + kSmoothingBlockRows;
        rows = std::max(rows, blockRow / v + 1);
    }
    return rows;
}

// The marker that ends the entropy-coded data starting at from, read as libjpeg reads it: 0xFF
// 0x00 is a data byte, any run of 0xFF is fill, RSTn markers lie inside the scan. nullptr when
// there is none, or when the first marker is one (below SOF0, such as TEM) past which libjpeg
// may read on while resynchronising, so that the scan may not end there. With restarts given,
// counts the RSTn markers passed there, and gives nullptr at one out of turn.
const unsigned char* ScanEnd(
    const unsigned char* from, const unsigned char* end, std::uint64_t* restarts = nullptr)
{
    for (const unsigned char* p = from; p < end;) {
        const auto* ff = static_cast<const unsigned char*>(std::memchr(p, 0xFF, end - p));
        if (ff == nullptr)
            return nullptr;
        const unsigned char* code = ff + 1;
        while (code < end && *code == 0xFF)
            ++code;
        if (code == end)
            return nullptr;
        if (*code >= JPEG_RST0 && *code <= JPEG_RST0 + 7 && restarts != nullptr
            && *code != JPEG_RST0 + (*restarts)++ % 8)
            return nullptr;
        if (*code == 0x00 || (*code >= JPEG_RST0 && *code <= JPEG_RST0 + 7)) {
            p = code + 1;
            continue;
        }
        return *code >= 0xC0 ? ff : nullptr;
    }
    return nullptr;
}

// Whether the source still reads the file's own bytes, up to their end: the memory source
// does, until it runs out and feeds a made-up EOI from a buffer of its own.
bool SourceIsTheBytes(const TScanSkip* skip, const jpeg_source_mgr* src)
{
    if (src == nullptr || skip->data == nullptr)
        return false;
    const auto begin = reinterpret_cast<std::uintptr_t>(skip->data);
    const auto next = reinterpret_cast<std::uintptr_t>(src->next_input_byte);
    return next >= begin && next - begin <= skip->size
        && src->bytes_in_buffer == skip->size - (next - begin);
}

// Big-endian 16 bits at p.
unsigned Word(const unsigned char* p)
{
    return unsigned(p[0]) << 8 | p[1];
}

// What the walk over a file's markers knows of its scans so far: for each component and
// coefficient, the bit position sent last (-1 before any), as libjpeg's coef_bits.
struct TScript
{
    int bits[MAX_COMPONENTS][DCTSIZE2];
    unsigned restartInterval;
};

// Whether the scan whose header starts at p (after the length) follows the script so far, as
// libjpeg checks it: a band's first scan starts at bit 0 of nothing known, each refinement sends
// the bit just below the last, and no band is sent twice. Updates the script. Gives the MCUs the
// scan codes in *mcus.
bool ScanFollows(j_decompress_ptr cinfo, TScript* script, const unsigned char* p, unsigned length,
    std::uint64_t* mcus)
{
    const unsigned count = p[0];
    if (count == 0 || count > MAX_COMPS_IN_SCAN || length != 4 + 2 * count)
        return false;
    const int ss = p[1 + 2 * count];
    const int se = p[2 + 2 * count];
    const int ah = p[3 + 2 * count] >> 4;
    const int al = p[3 + 2 * count] & 15;
    if (ss > se || se >= DCTSIZE2 || (ss == 0 && se != 0) || (ss > 0 && count != 1))
        return false;
    for (unsigned i = 0; i < count; ++i) {
        int ci = 0;
        while (ci < cinfo->num_components && cinfo->comp_info[ci].component_id != p[1 + 2 * i])
            ++ci;
        if (ci == cinfo->num_components)
            return false;
        int* bits = script->bits[ci];
        if (ss > 0 && bits[0] < 0)
            return false;
        // libjpeg lets a band's first scan come again when it sends every bit; it is a repeat.
        for (int k = ss; k <= se; ++k) {
            if (ah != std::max(bits[k], 0) || (ah == 0 && bits[k] >= 0))
                return false;
            bits[k] = al;
        }
        const jpeg_component_info& c = cinfo->comp_info[ci];
        if (count == 1)
            *mcus = std::uint64_t(c.width_in_blocks) * c.height_in_blocks;
    }
    if (count > 1) {
        const auto across = JDIMENSION(cinfo->max_h_samp_factor * DCTSIZE);
        const auto down = JDIMENSION(cinfo->max_v_samp_factor * DCTSIZE);
        *mcus = std::uint64_t((cinfo->image_width + across - 1) / across)
            * ((cinfo->image_height + down - 1) / down);
    }
    return true;
}

// Whether the file's bytes from SOI to EOI hold nothing that libjpeg would stumble on outside
// the entropy-coded data: a scan out of its band's order (a repeated scan, a refinement that
// does not follow), restart markers out of turn or missing, stray bytes between segments, a
// file cut short. Skipping changes what libjpeg learns of the rows below the area, and on such
// a file that may show in the rows above.
bool ScriptIsSound(j_decompress_ptr cinfo, const unsigned char* data, std::size_t size)
{
    TScript script {};
    for (auto& component : script.bits)
        std::fill(std::begin(component), std::end(component), -1);
    const unsigned char* const end = data + size;
    if (size < 2 || data[0] != 0xFF || data[1] != kSoi)
        return false;
    const unsigned char* p = data + 2;
    while (true) {
        if (p >= end || *p != 0xFF)
            return false;
        while (p < end && *p == 0xFF)
            ++p;
        if (p == end)
            return false;
        const unsigned char code = *p++;
        if (code == JPEG_EOI)
            return true;
        if (code == kSoi || code == 0x00 || code == 0x01 || code == kDnl
            || (code >= JPEG_RST0 && code <= JPEG_RST0 + 7) || end - p < 2)
            return false;
        const unsigned length = Word(p);
        if (length < 2 || std::size_t(end - p) < length)
            return false;
        if (code == kDri && length == 4)
            script.restartInterval = Word(p + 2);
        if (code != kSos) {
            p += length;
            continue;
        }
        std::uint64_t mcus = 0;
        if (!ScanFollows(cinfo, &script, p + 2, length - 2, &mcus))
            return false;
        p += length;
        // The restart markers in their turn, as many as the intervals need, then a marker.
        std::uint64_t restarts = 0;
        const unsigned char* marker = ScanEnd(p, end, &restarts);
        const std::uint64_t interval = script.restartInterval;
        if (marker == nullptr || mcus == 0
            || restarts != (interval == 0 ? 0 : (mcus - 1) / interval))
            return false;
        p = marker;
    }
}

} // namespace

void ArmScanSkip(TScanSkip* skip, j_decompress_ptr cinfo, const unsigned char* data,
    std::size_t size, JDIMENSION endRow)
{
    skip->data = data;
    skip->size = size;
    skip->rowsNeeded = 0;
    // A warning so far (skip->damaged) means a damaged file: it is decoded as it always was.
    if (skip->damaged || !cinfo->progressive_mode || cinfo->arith_code || cinfo->buffered_image
        || cinfo->scale_num != cinfo->scale_denom || cinfo->raw_data_out || endRow == 0
        || endRow >= cinfo->image_height || !SourceIsTheBytes(skip, cinfo->src)
        || !ScriptIsSound(cinfo, data, size))
        return;
    skip->rowsNeeded = RowsNeeded(cinfo, endRow);
}

void SkipPastNeededRows(TScanSkip* skip, j_decompress_ptr cinfo)
{
    const int scan = cinfo->input_scan_number;
    if (scan != skip->doneScan)
        skip->jumped = false;
    // Between scans input_iMCU_row is total_iMCU_rows; after EOI it stays there.
    if (skip->rowsNeeded == 0 || skip->damaged || scan == skip->doneScan
        || cinfo->input_iMCU_row < skip->rowsNeeded
        || cinfo->input_iMCU_row >= cinfo->total_iMCU_rows)
        return;
    // A restart marker read ahead is handled as before the jump. Any other marker already read
    // ends the scan by itself: jumping would pass it.
    skip->doneScan = scan;
    const int unread = cinfo->unread_marker;
    jpeg_source_mgr* src = cinfo->src;
    if ((unread != 0 && (unread < JPEG_RST0 || unread > JPEG_RST0 + 7))
        || !SourceIsTheBytes(skip, src))
        return;
    const unsigned char* marker = ScanEnd(src->next_input_byte, skip->data + skip->size);
    if (marker == nullptr)
        return;
    src->bytes_in_buffer -= std::size_t(marker - src->next_input_byte);
    src->next_input_byte = marker;
    skip->jumped = true;
    if (cinfo->restart_interval != 0)
        skip->residue = true;
    ++scansSkipped;
}

bool ScanSkipTakesMessage(TScanSkip* skip, j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return false;
    const int code = cinfo->err->msg_code;
    // Until the jumped scan's successor starts: the marker met early, the restart markers not
    // found, and the bytes passed over.
    if (skip->jumped
        && (code == JWRN_HIT_MARKER || code == JWRN_MUST_RESYNC || code == JWRN_EXTRANEOUS_DATA))
        return true;
    // Restart processing also discards the zero bits the entropy decoder was fed at the marker;
    // the next marker read, which may be in a later scan, reports them as extraneous bytes.
    if (code == JWRN_EXTRANEOUS_DATA && skip->residue) {
        skip->residue = false;
        return true;
    }
    skip->damaged = true;
    return false;
}

long ScansSkippedOnThisThread()
{
    return scansSkipped;
}
