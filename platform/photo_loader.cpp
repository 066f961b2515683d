#include "platform/photo_loader.h"

#include "platform/photo_decoding.h"
#include "platform/photo_path.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <jerror.h>
#include <jpeglib.h>
#include <malloc.h>
#include <new>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// The pieces declared in photo_decoding.h are defined here, beside the loader that uses them.
namespace photo_decoding {

// glibc raises its mmap threshold to the size of each large block freed, up to 32 MiB, so
// libjpeg's coefficient buffers and the file's bytes end up in the heap of the decoding
// thread; malloc_trim cannot shrink the top of a thread's heap, which stays resident. A fixed
// threshold keeps every block of 1 MiB or more mapped on its own and returned when freed, so
// no trimming is needed after a photo: malloc_trim walked every heap and cost more than a
// quarter of a 12-megapixel progressive decode.
void KeepLargeBlocksMapped()
{
    static const bool done = ::mallopt(M_MMAP_THRESHOLD, 1 << 20) == 1;
    (void)done;
}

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
constexpr qsizetype kHugePageAdviceBytes = qsizetype(4) << 20;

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

// Without huge pages, every 4 KiB of a 12-megapixel photo's 36 MiB of coefficients is a page
// fault of its own when libjpeg first zeroes it: about a fifth of its progressive decode.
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

// Rows above the visible part of a single-scan file are skipped in steps of about this many
// blocks, so that the work bound and a stop are checked in between: skipping calls no progress
// monitor. Steps are few: when upsampling reads context rows, each one ends by decoding the
// rest of an iMCU row in full. A 12-megapixel photo skips in one step.
constexpr std::uint64_t kSkipStepBlocks = std::uint64_t(1) << 18;
// Columns decoded beyond the visible ones, so that the visible pixels equal those of a whole
// decode: libjpeg treats the crop's edges as picture edges. On the left, progressive block
// smoothing looks two blocks back, so two iMCUs. On the right, smoothing reads past the crop
// from the whole coefficient buffer anyway, and chroma upsampling needs one more pixel.
constexpr int kCropMarginIMcus = 2;
constexpr int kCropMarginRight = 1;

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
    // that keeps all its coefficients (progressive, or colours in scans of their own) gets there.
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

// Coefficients the entropy decoder visits in one iMCU row of the current scan: each
// component's row of blocks, v_samp_factor blocks high, over the scan's band.
std::uint64_t RowVisits(j_decompress_ptr cinfo)
{
    std::uint64_t blocks = 0;
    for (int i = 0; i < cinfo->comps_in_scan; ++i)
        blocks += std::uint64_t(cinfo->cur_comp_info[i]->width_in_blocks)
            * std::uint64_t(cinfo->cur_comp_info[i]->v_samp_factor);
    return blocks * std::uint64_t(std::max(1, cinfo->Se - cinfo->Ss + 1));
}

// The bounds on a decode's work, and the request to stop it, checked from libjpeg's progress
// monitor (once an iMCU row while scans are read, once a row while rows are read) and between
// steps of skipping rows.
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
    if (cinfo->input_scan_number != d->scan) {
        d->visits += std::uint64_t(d->rowsSeen) * d->rowVisits;
        d->scan = cinfo->input_scan_number;
        d->rowsSeen = 0;
        d->rowVisits = RowVisits(cinfo);
    }
    d->rowsSeen = std::max(d->rowsSeen, cinfo->input_iMCU_row);
    const std::uint64_t bytesRead = d->size - cinfo->src->bytes_in_buffer;
    const std::uint64_t work = d->visits + std::uint64_t(d->rowsSeen) * d->rowVisits
        + bytesRead * (cinfo->arith_code ? kArithmeticByteWork : kHuffmanByteWork);
    if (work > kMaxWork)
        Fail(cinfo, TOutcome::failed, "it takes too long to decode");
}

void MonitorProgress(j_common_ptr cinfo)
{
    if (!cinfo->is_decompressor)
        return;
    const auto d = reinterpret_cast<j_decompress_ptr>(cinfo);
    CheckWork(d);
    SkipPastNeededRows(&static_cast<TDecoder*>(cinfo->client_data)->skip, d);
}

unsigned ReadU16(const unsigned char* p, bool bigEndian)
{
    return bigEndian ? unsigned(p[0]) << 8 | p[1] : unsigned(p[1]) << 8 | p[0];
}

std::uint32_t ReadU32(const unsigned char* p, bool bigEndian)
{
    return bigEndian ? std::uint32_t(ReadU16(p, true)) << 16 | ReadU16(p + 2, true)
                     : std::uint32_t(ReadU16(p + 2, false)) << 16 | ReadU16(p, false);
}

// The orientation tag of an APP1 body, 0 when it is no EXIF block or has no valid tag.
// The bytes come from the file: every offset is checked against the block's size.
int ExifOrientation(const unsigned char* data, std::size_t size)
{
    static constexpr unsigned char kExifId[6] = { 'E', 'x', 'i', 'f', 0, 0 };
    if (size < sizeof kExifId + 8 || std::memcmp(data, kExifId, sizeof kExifId) != 0)
        return 0;
    const unsigned char* tiff = data + sizeof kExifId;
    const std::size_t tiffSize = size - sizeof kExifId;
    bool bigEndian;
    if (tiff[0] == 'I' && tiff[1] == 'I')
        bigEndian = false;
    else if (tiff[0] == 'M' && tiff[1] == 'M')
        bigEndian = true;
    else
        return 0;
    if (ReadU16(tiff + 2, bigEndian) != 42)
        return 0;
    const std::uint32_t ifd = ReadU32(tiff + 4, bigEndian);
    if (ifd < 8 || ifd > tiffSize - 2)
        return 0;
    const std::size_t entries
        = std::min<std::size_t>(ReadU16(tiff + ifd, bigEndian), (tiffSize - ifd - 2) / 12);
    for (std::size_t i = 0; i < entries; ++i) {
        const unsigned char* entry = tiff + ifd + 2 + 12 * i;
        if (ReadU16(entry, bigEndian) != 0x0112)
            continue;
        const unsigned type = ReadU16(entry + 2, bigEndian);
        const std::uint32_t count = ReadU32(entry + 4, bigEndian);
        const unsigned value = ReadU16(entry + 8, bigEndian);
        return type == 3 && count == 1 && value >= 1 && value <= 8 ? int(value) : 0;
    }
    return 0;
}

int SavedOrientation(j_decompress_ptr cinfo)
{
    for (jpeg_saved_marker_ptr m = cinfo->marker_list; m != nullptr; m = m->next) {
        if (m->marker != JPEG_APP0 + 1)
            continue;
        if (const int orientation = ExifOrientation(m->data, m->data_length))
            return orientation;
    }
    return 1;
}

bool SwapsSides(int orientation)
{
    return orientation >= 5;
}

struct TRect
{
    int x, y, width, height;
};

// The rectangle of the stored picture (storedWidth x storedHeight) that orientation turns into
// the rectangle r of the upright picture.
TRect StoredRect(TRect r, int orientation, int storedWidth, int storedHeight)
{
    switch (orientation) {
    case 2:
        return { storedWidth - r.x - r.width, r.y, r.width, r.height };
    case 3:
        return { storedWidth - r.x - r.width, storedHeight - r.y - r.height, r.width, r.height };
    case 4:
        return { r.x, storedHeight - r.y - r.height, r.width, r.height };
    case 5:
        return { r.y, r.x, r.height, r.width };
    case 6:
        return { r.y, storedHeight - r.x - r.width, r.height, r.width };
    case 7:
        return { storedWidth - r.y - r.height, storedHeight - r.x - r.width, r.height, r.width };
    case 8:
        return { storedWidth - r.y - r.height, r.x, r.height, r.width };
    default:
        return r;
    }
}

// One side of the centring rule: the visible span of a picture side within an area side.
void VisibleSpan(int side, int areaSide, int* offset, int* length)
{
    if (areaSide > 0 && side > areaSide) {
        *offset = (side - areaSide) / 2;
        *length = areaSide;
    } else {
        *offset = 0;
        *length = side;
    }
}

struct TDecodeJob
{
    const unsigned char* data;
    std::size_t size;
    int areaWidth;
    int areaHeight;
    QImage* region; // receives the rows of the visible part of the picture as stored
    int regionX; // where the visible columns start in it
    int regionWidth; // how many there are
    int orientation;
};

// Kept out of DecodeRegion so that no QImage temporary lives in the frame that longjmp skips.
unsigned char* AllocateRegion(QImage* image, int width, int height, std::size_t* stride)
{
    *image = QImage(width, height, QImage::Format_RGB32);
    if (image->isNull())
        return nullptr;
    *stride = std::size_t(image->bytesPerLine());
    // Large pictures (a whole photo, a tall portrait's area on a sharp screen) are fresh
    // memory too, written once row by row.
    if (image->sizeInBytes() >= kHugePageAdviceBytes)
        AdviseHugePages(image->constBits(), std::size_t(image->sizeInBytes()));
    return image->bits();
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

bool Refuse(TDecoder* decoder, const char* text)
{
    std::snprintf(decoder->err.message, sizeof decoder->err.message, "%s", text);
    decoder->err.outcome = TOutcome::failed;
    jpeg_destroy_decompress(&decoder->cinfo);
    return false;
}

void PrepareDecoder(TDecoder* decoder)
{
    KeepLargeBlocksMapped();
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
    decoder->huge.request = cinfo.mem->request_virt_barray;
    decoder->huge.realize = cinfo.mem->realize_virt_arrays;
    decoder->huge.count = 0;
    cinfo.mem->request_virt_barray = RequestBlockArray;
    cinfo.mem->realize_virt_arrays = RealizeArrays;
    cinfo.progress = &decoder->progress;
    decoder->size = size;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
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

// Every libjpeg call happens here. Its locals are plain data, since a fatal error longjmps
// back to the setjmp below past them; what outlives the jump is in *decoder and *job.
bool DecodeRegion(TDecoder* decoder, TDecodeJob* job)
{
    jpeg_decompress_struct& cinfo = decoder->cinfo;
    PrepareDecoder(decoder);
    if (setjmp(decoder->err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    bool cmyk = false;
    if (!OpenJpeg(decoder, job->data, job->size, &cmyk))
        return false;
    const int width = static_cast<int>(cinfo.image_width);
    const int height = static_cast<int>(cinfo.image_height);

    job->orientation = SavedOrientation(&cinfo);
    const bool swap = SwapsSides(job->orientation);
    TRect shown {};
    VisibleSpan(swap ? height : width, job->areaWidth, &shown.x, &shown.width);
    VisibleSpan(swap ? width : height, job->areaHeight, &shown.y, &shown.height);
    const TRect r = StoredRect(shown, job->orientation, width, height);
    if (std::uint64_t(r.width) * std::uint64_t(r.height) * 4 > kMaxPixelBytes) {
        char text[160];
        std::snprintf(text, sizeof text, "%dx%d pixels are more than %d MiB to show", r.width,
            r.height, int(kMaxPixelBytes >> 20));
        return Refuse(decoder, text);
    }

    ArmScanSkip(&decoder->skip, &cinfo, job->data, job->size, JDIMENSION(r.y + r.height));
    jpeg_start_decompress(&cinfo);
    JDIMENSION cropX = 0;
    JDIMENSION cropWidth = cinfo.output_width;
    if (r.width < width) {
        const int iMcuWidth = cinfo.max_h_samp_factor * DCTSIZE;
        const int left = std::max(0, r.x - kCropMarginIMcus * iMcuWidth);
        const int right = std::min(width, r.x + r.width + kCropMarginRight);
        if (right - left < width) {
            cropX = JDIMENSION(left);
            cropWidth = JDIMENSION(right - left);
            jpeg_crop_scanline(&cinfo, &cropX, &cropWidth);
        }
    }
    // Rows go straight into the image, with the crop's extra columns, which the caller cuts
    // off: that measured faster than copying each row out of a buffer. CMYK rows need one.
    JSAMPROW buffer = nullptr;
    if (cmyk) {
        buffer = (*cinfo.mem->alloc_sarray)(
            reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, cropWidth * 4, 1)[0];
        job->regionX = 0;
    } else {
        job->regionX = r.x - int(cropX);
    }
    const std::size_t skipBytes = std::size_t(JDIMENSION(r.x) - cropX) * 4;
    job->regionWidth = r.width;
    std::size_t stride = 0;
    unsigned char* bits
        = AllocateRegion(job->region, cmyk ? r.width : int(cropWidth), r.height, &stride);
    if (bits == nullptr)
        return Refuse(decoder, "not enough memory for the picture");
    std::uint64_t rowBlocks = 0;
    for (int i = 0; i < cinfo.num_components; ++i)
        rowBlocks += std::uint64_t(cinfo.comp_info[i].width_in_blocks)
            * std::uint64_t(cinfo.comp_info[i].v_samp_factor);
    const std::uint64_t stepIMcuRows = std::max<std::uint64_t>(1, kSkipStepBlocks / rowBlocks);
    const JDIMENSION skipStep = JDIMENSION(std::min<std::uint64_t>(
        stepIMcuRows * std::uint64_t(cinfo.max_v_samp_factor * cinfo.min_DCT_scaled_size),
        cinfo.output_height));
    while (cinfo.output_scanline < JDIMENSION(r.y)) {
        const JDIMENSION rows = std::min(skipStep, JDIMENSION(r.y) - cinfo.output_scanline);
        if (jpeg_skip_scanlines(&cinfo, rows) != rows)
            return Refuse(decoder, "decoding stopped early");
        CheckWork(&cinfo);
    }

    const JDIMENSION end = JDIMENSION(r.y + r.height);
    while (cinfo.output_scanline < end) {
        unsigned char* dest = bits + stride * (cinfo.output_scanline - JDIMENSION(r.y));
        JSAMPROW row = buffer != nullptr ? buffer : dest;
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1)
            return Refuse(decoder, "decoding stopped early");
        if (cmyk)
            CmykToRgb32(buffer + skipBytes, dest, r.width);
    }
    // Rows below the visible part are never decoded: destroying aborts the decompression.
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// Columns x0 to x0 + w - 1 of the decoded rows, turned upright: each output row walks the
// stored pixels from a start point along one direction.
QImage Turned(const QImage& stored, int x0, int w, int orientation)
{
    const int h = stored.height();
    if (orientation == 1)
        return x0 == 0 && w == stored.width() ? stored : stored.copy(x0, 0, w, h);
    struct TWalk
    {
        int x0, y0, dxX, dxY, dyX, dyY;
    };
    TWalk walk {};
    switch (orientation) {
    case 2:
        walk = { w - 1, 0, -1, 0, 0, 1 };
        break;
    case 3:
        walk = { w - 1, h - 1, -1, 0, 0, -1 };
        break;
    case 4:
        walk = { 0, h - 1, 1, 0, 0, -1 };
        break;
    case 5:
        walk = { 0, 0, 0, 1, 1, 0 };
        break;
    case 6:
        walk = { 0, h - 1, 0, -1, 1, 0 };
        break;
    case 7:
        walk = { w - 1, h - 1, 0, -1, -1, 0 };
        break;
    default:
        walk = { w - 1, 0, 0, 1, -1, 0 };
        break;
    }
    const bool swap = SwapsSides(orientation);
    QImage result(swap ? h : w, swap ? w : h, QImage::Format_RGB32);
    if (result.isNull())
        throw std::bad_alloc();
    const auto* src = reinterpret_cast<const QRgb*>(stored.constBits()) + x0;
    const std::ptrdiff_t line = stored.bytesPerLine() / 4;
    const std::ptrdiff_t step = walk.dxX + walk.dxY * line;
    for (int y = 0; y < result.height(); ++y) {
        const QRgb* in = src + (walk.x0 + y * walk.dyX) + (walk.y0 + y * walk.dyY) * line;
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x, in += step)
            out[x] = *in;
    }
    return result;
}

// The path as an error message names it. A NUL byte (from a castle name) would end the
// message's C string there, naming another file, so it shows as the symbol for NUL, U+2400.
std::string Shown(const std::string& path)
{
    std::string shown;
    for (const char c : path)
        if (c == '\0')
            shown += "\xE2\x90\x80";
        else
            shown += c;
    return shown;
}

std::string PhotoError(const char* action, const std::string& path, const std::string& reason)
{
    return std::string("Cannot ") + action + " photo \"" + Shown(path) + "\": " + reason;
}

[[noreturn]] void ThrowFileError(const char* action, const std::string& path, int error)
{
    throw std::runtime_error(PhotoError(action, path, std::strerror(error)));
}

[[noreturn]] void ThrowNotRegular(const std::string& path)
{
    throw std::runtime_error(PhotoError("open", path, "Not a regular file"));
}

class TFile
{
public:
    explicit TFile(int fd)
        : fd(fd)
    { }
    ~TFile() { ::close(fd); }
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

private:
    int fd;
};

// Reads until end of file, also when the file grew since it was measured.
std::vector<unsigned char> ReadPhotoFile(const std::string& path)
{
    KeepLargeBlocksMapped();
    if (!PhotoPathIsSafe(path))
        ThrowFileError("open", path, ENOENT);
    // A FIFO or a device is not opened at all: opening some devices acts on them.
    struct stat named
    {
    };
    if (::stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode) && !S_ISDIR(named.st_mode))
        ThrowNotRegular(path);
    // O_NONBLOCK: should a FIFO take the file's place after that test, opening it must not
    // wait for a writer; it is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        ThrowFileError("open", path, errno);
    const TFile file(fd);
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0)
        ThrowFileError("read", path, errno);
    if (S_ISDIR(st.st_mode))
        ThrowFileError("read", path, EISDIR);
    if (!S_ISREG(st.st_mode))
        ThrowNotRegular(path);
    if (std::uint64_t(st.st_size) > kMaxFileBytes)
        ThrowFileError("read", path, EFBIG);

    std::vector<unsigned char> bytes(std::size_t(st.st_size));
    std::size_t used = 0;
    for (;;) {
        unsigned char extra[4096];
        const bool full = used == bytes.size();
        const ssize_t n = full ? ::read(fd, extra, sizeof extra)
                               : ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowFileError("read", path, errno);
        }
        if (n == 0)
            break;
        if (full) {
            if (bytes.size() + std::size_t(n) > kMaxFileBytes)
                ThrowFileError("read", path, EFBIG);
            bytes.insert(bytes.end(), extra, extra + n);
        }
        used += std::size_t(n);
    }
    bytes.resize(used);
    return bytes;
}

} // namespace photo_decoding

using namespace photo_decoding;

namespace {

QImage Decode(const unsigned char* data, std::size_t size, const std::string& path, int areaWidth,
    int areaHeight, const std::atomic<bool>* stop)
{
    QImage stored;
    TDecoder decoder {};
    decoder.stop = stop;
    TDecodeJob job {};
    job.data = data;
    job.size = size;
    job.areaWidth = areaWidth;
    job.areaHeight = areaHeight;
    job.region = &stored;
    job.orientation = 1;
    if (!DecodeRegion(&decoder, &job)) {
        const std::string message = PhotoError("decode", path, decoder.err.message);
        if (decoder.err.outcome == TOutcome::stopped)
            throw TPhotoDecodeStopped(message);
        throw TPhotoDecodeError(message);
    }
    return Turned(stored, job.regionX, job.regionWidth, job.orientation);
}

} // namespace

QImage DecodePhoto(const unsigned char* data, std::size_t size, const std::string& path,
    int areaWidth, int areaHeight, const std::atomic<bool>* stop)
{
    return Decode(data, size, path, areaWidth, areaHeight, stop);
}

QImage LoadPhoto(
    const std::string& path, int areaWidth, int areaHeight, const std::atomic<bool>* stop)
{
    const std::vector<unsigned char> bytes = ReadPhotoFile(path);
    return Decode(bytes.data(), bytes.size(), path, areaWidth, areaHeight, stop);
}
