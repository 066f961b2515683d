#include "platform/photo_scan_skip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <jerror.h>

namespace {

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
// may read on while resynchronising, so that the scan may not end there.
const unsigned char* ScanEnd(const unsigned char* from, const unsigned char* end)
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
        || endRow >= cinfo->image_height || !SourceIsTheBytes(skip, cinfo->src))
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
