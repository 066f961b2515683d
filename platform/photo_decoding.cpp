// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/photo_decoding.h"

#include "platform/photo_file.h"
#include "platform/photo_loader.h"

#include <algorithm>
#include <jerror.h>

namespace photo_decoding {

namespace {

// Rows above the span of a single-scan file are skipped in steps of about this many blocks, so
// that the work bound and a stop are checked in between: skipping calls no progress monitor.
// Steps are few: when upsampling reads context rows, each one ends by decoding the rest of an
// iMCU row in full. A 12-megapixel photo skips in one step.
constexpr std::uint64_t kSkipStepBlocks = std::uint64_t(1) << 18;

[[noreturn]] void Fail(j_decompress_ptr cinfo, TOutcome outcome, const char* text)
{
    auto* err = reinterpret_cast<TErrorManager*>(cinfo->err);
    std::snprintf(err->message, sizeof err->message, "%s", text);
    err->outcome = outcome;
    std::longjmp(err->jump, 1);
}

[[noreturn]] void ErrorExit(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<TErrorManager*>(cinfo->err);
    err->outcome = TOutcome::failed;
    // Past the memory cap libjpeg asks for a backing store, which it does not have. Only a file
    // that keeps all its coefficients gets there.
    if (err->pub.msg_code == JERR_NO_BACKING_STORE || err->pub.msg_code == JERR_OUT_OF_MEMORY) {
        const auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
        std::snprintf(err->message, sizeof err->message,
            "a %s JPEG of %ux%u pixels needs more than %ld MiB of memory to decode "
            "(saved as baseline JPEG or smaller, it can be shown)",
            d->progressive_mode ? "progressive" : "multi-scan", unsigned(d->image_width),
            unsigned(d->image_height), kMaxWorkingMemory >> 20);
    } else {
        (*cinfo->err->format_message)(cinfo, err->message);
    }
    std::longjmp(err->jump, 1);
}

void IgnoreMessage(j_common_ptr cinfo, int level)
{
    // Those that skipping a scan's end causes are no damage, and are dropped first.
    if (ScanSkipTakesMessage(&static_cast<TDecoder*>(cinfo->client_data)->skip, cinfo, level))
        return;
    // Other warnings ("Premature end of JPEG file", stray bytes) would only spam stderr; the
    // picture is shown as far as libjpeg gets.
}

// Blocks the entropy decoder meets in one iMCU row of the current scan: each component's row of
// blocks, v_samp_factor blocks high.
std::uint64_t RowBlocks(j_decompress_ptr cinfo)
{
    std::uint64_t blocks = 0;
    for (int i = 0; i < cinfo->comps_in_scan; ++i)
        blocks += std::uint64_t(cinfo->cur_comp_info[i]->width_in_blocks)
            * std::uint64_t(cinfo->cur_comp_info[i]->v_samp_factor);
    return blocks;
}

// Coefficients it visits there: those of the scan's band in each block.
std::uint64_t BandWidth(j_decompress_ptr cinfo)
{
    return std::uint64_t(std::max(1, cinfo->Se - cinfo->Ss + 1));
}

TScanKind ScanKind(j_decompress_ptr cinfo)
{
    if (!cinfo->progressive_mode)
        return TScanKind::sequential;
    if (cinfo->Ss == 0)
        return TScanKind::dc;
    return cinfo->Ah == 0 ? TScanKind::firstAc : TScanKind::refinementAc;
}

void MonitorProgress(j_common_ptr cinfo)
{
    if (!cinfo->is_decompressor)
        return;
    const auto d = reinterpret_cast<j_decompress_ptr>(cinfo);
    CheckWork(d);
    SkipPastNeededRows(&static_cast<TDecoder*>(cinfo->client_data)->skip, d);
}

// Kept out of the function that calls setjmp, so that no QImage temporary lives in its frame.
// The picture's rows come from the pool, warm after the first photo: the rows of a cropped
// decode are the width of the whole photo, and a whole photo's picture is tens of MiB. The
// pool has them back when the last copy of the picture goes.
unsigned char* AllocateImage(QImage* image, int width, int height, std::size_t* stride)
{
    *stride = std::size_t(width) * 4;
    unsigned char* bits
        = width > 0 && height > 0 ? TakePooledBytes(*stride * std::size_t(height)) : nullptr;
    if (bits == nullptr)
        return nullptr;
    *image = QImage(
        bits, width, height, qsizetype(*stride), QImage::Format_RGB32, GivePooledBytes, bits);
    if (image->isNull()) {
        GivePooledBytes(bits);
        return nullptr;
    }
    return bits;
}

// Adobe CMYK arrives inverted (255 is no ink); the same arithmetic as Qt's own JPEG reader.
void CmykToRgb32(const unsigned char* in, unsigned char* out, int width)
{
    auto* pixel = reinterpret_cast<QRgb*>(out);
    for (int i = 0; i < width; ++i, in += 4) {
        const int k = in[3];
        pixel[i] = qRgb(k * in[0] / 255, k * in[1] / 255, k * in[2] / 255);
    }
}

// Skips the output rows above top, in steps between which the work bound is checked.
bool SkipRows(TDecoder* decoder, JDIMENSION top)
{
    jpeg_decompress_struct& cinfo = decoder->cinfo;
    std::uint64_t rowBlocks = 0;
    for (int i = 0; i < cinfo.num_components; ++i)
        rowBlocks += std::uint64_t(cinfo.comp_info[i].width_in_blocks)
            * std::uint64_t(cinfo.comp_info[i].v_samp_factor);
    const std::uint64_t stepIMcuRows = std::max<std::uint64_t>(1, kSkipStepBlocks / rowBlocks);
    const JDIMENSION skipStep = JDIMENSION(std::min<std::uint64_t>(
        stepIMcuRows * std::uint64_t(cinfo.max_v_samp_factor * cinfo.min_DCT_scaled_size),
        cinfo.output_height));
    while (cinfo.output_scanline < top) {
        const JDIMENSION rows = std::min(skipStep, top - cinfo.output_scanline);
        if (jpeg_skip_scanlines(&cinfo, rows) != rows)
            return Refuse(decoder, "decoding stopped early");
        CheckWork(&cinfo);
    }
    return true;
}

} // namespace

std::uint64_t CountWork(TWork* work, const TProgress& at)
{
    const std::uint64_t byteFactor = at.arithmetic ? kArithmeticByteFactor : 1;
    const auto scanWork = [work, byteFactor](std::uint64_t bytesRead) {
        const TScanWeights& w = kScanWeights[int(work->kind)];
        return std::uint64_t(work->rowsSeen)
            * (work->rowVisits * w.visit + work->rowBlocks * w.block)
            + (bytesRead - std::min(bytesRead, work->scanStart)) * w.byte * byteFactor;
    };
    // The bytes read after a scan's last row seen (the next scan's header and tables, and its
    // first rows) go to the next.
    if (at.scan != work->scan) {
        work->done += scanWork(work->bytesSeen);
        work->scan = at.scan;
        work->rowsSeen = 0;
        work->rowVisits = at.rowVisits;
        work->rowBlocks = at.rowBlocks;
        work->scanStart = work->bytesSeen;
        work->kind = at.kind;
    }
    work->rowsSeen = std::max(work->rowsSeen, at.iMcuRow);
    work->bytesSeen = std::max(work->bytesSeen, at.bytesRead);
    return work->done + scanWork(work->bytesSeen);
}

void CheckWork(j_decompress_ptr cinfo)
{
    auto* d = static_cast<TDecoder*>(cinfo->client_data);
    if (d->stop != nullptr && d->stop->load(std::memory_order_relaxed))
        Fail(cinfo, TOutcome::stopped, "decoding was stopped");
    // Stops a "scan bomb": a small progressive file with thousands of scans.
    if (cinfo->input_scan_number > kMaxScans) {
        char text[64];
        std::snprintf(text, sizeof text, "more than %d progressive scans", kMaxScans);
        Fail(cinfo, TOutcome::failed, text);
    }
    // The monitor comes once a row while rows are read: a scan's visits are worked out once.
    const int scan = cinfo->input_scan_number;
    const bool newScan = scan != d->work.scan;
    const std::uint64_t rowBlocks = newScan ? RowBlocks(cinfo) : d->work.rowBlocks;
    const TProgress at { scan, cinfo->input_iMCU_row,
        newScan ? rowBlocks * BandWidth(cinfo) : d->work.rowVisits,
        d->size - cinfo->src->bytes_in_buffer, cinfo->arith_code != 0,
        newScan ? ScanKind(cinfo) : d->work.kind, rowBlocks };
    if (CountWork(&d->work, at) > kMaxWork)
        Fail(cinfo, TOutcome::failed, "it takes too long to decode");
}

bool Refuse(TDecoder* decoder, const char* text)
{
    std::snprintf(decoder->err.message, sizeof decoder->err.message, "%s", text);
    decoder->err.outcome = TOutcome::failed;
    jpeg_destroy_decompress(&decoder->cinfo);
    return false;
}

void PrepareDecoder(TDecoder* decoder)
{
    decoder->cinfo.err = jpeg_std_error(&decoder->err.pub);
    decoder->err.pub.error_exit = ErrorExit;
    decoder->err.pub.emit_message = IgnoreMessage;
    decoder->progress.progress_monitor = MonitorProgress;
}

bool OpenJpeg(TDecoder* decoder, const unsigned char* data, std::size_t size, bool* cmyk)
{
    jpeg_decompress_struct& cinfo = decoder->cinfo;
    jpeg_create_decompress(&cinfo);
    cinfo.client_data = decoder;
    cinfo.mem->max_memory_to_use = kMaxWorkingMemory;
    InstallDecoderMemory(decoder);
    cinfo.progress = &decoder->progress;
    decoder->size = size;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
    SaveIccMarkers(&cinfo);
    jpeg_read_header(&cinfo, TRUE);

    std::uint64_t blocks = 0;
    for (int i = 0; i < cinfo.num_components; ++i)
        blocks += std::uint64_t(cinfo.comp_info[i].width_in_blocks)
            * cinfo.comp_info[i].height_in_blocks;
    if (blocks > kMaxBlocksPerByte * size) {
        char text[160];
        std::snprintf(text, sizeof text,
            "the file is too small to hold a picture of %ux%u pixels; it is damaged",
            unsigned(cinfo.image_width), unsigned(cinfo.image_height));
        return Refuse(decoder, text);
    }
    ReadIccProfile(&cinfo, &decoder->icc);
    *cmyk = false;
    switch (cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
        cinfo.out_color_space = kRgb32;
        return true;
    case JCS_CMYK:
    case JCS_YCCK:
        cinfo.out_color_space = JCS_CMYK;
        *cmyk = true;
        return true;
    default:
        return Refuse(decoder, "unsupported colour space");
    }
}

bool ReadRows(TDecoder* decoder, bool cmyk, TRowSpan span, QImage* image, int* imageX)
{
    jpeg_decompress_struct& cinfo = decoder->cinfo;
    // RGB32 rows go straight into the image, with the columns beside the span, which the caller
    // cuts off: that measured faster than copying each row out of a buffer. CMYK rows need one.
    JSAMPROW buffer = nullptr;
    if (cmyk)
        buffer = (*cinfo.mem->alloc_sarray)(
            reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, cinfo.output_width * 4, 1)[0];
    *imageX = cmyk ? 0 : span.left;
    const std::size_t skipBytes = std::size_t(span.left) * 4;
    std::size_t stride = 0;
    unsigned char* bits = AllocateImage(
        image, cmyk ? span.width : int(cinfo.output_width), int(span.bottom - span.top), &stride);
    if (bits == nullptr)
        return Refuse(decoder, "not enough memory for the picture");
    if (!SkipRows(decoder, span.top))
        return false;
    while (cinfo.output_scanline < span.bottom) {
        unsigned char* dest = bits + stride * (cinfo.output_scanline - span.top);
        JSAMPROW row = buffer != nullptr ? buffer : dest;
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1)
            return Refuse(decoder, "decoding stopped early");
        if (cmyk)
            CmykToRgb32(buffer + skipBytes, dest, span.width);
    }
    // Rows below the span are never decoded: destroying aborts the decompression.
    jpeg_destroy_decompress(&cinfo);
    return true;
}

void ThrowDecodeFailure(const TDecoder& decoder, const std::string& path)
{
    const std::string message = PhotoError("decode", path, decoder.err.message);
    if (decoder.err.outcome == TOutcome::stopped)
        throw TPhotoDecodeStopped(message);
    throw TPhotoDecodeError(message);
}

} // namespace photo_decoding
