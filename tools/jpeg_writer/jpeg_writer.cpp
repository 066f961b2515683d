#include "tools/jpeg_writer/jpeg_writer.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <jpeglib.h>
#include <stdexcept>

namespace {

struct TErrorManager
{
    jpeg_error_mgr pub; // first, so libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<TErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void QuietMessage(j_common_ptr, int) { }

// Everything the compressor needs, prepared before any libjpeg call so that the function
// that longjmps owns nothing with a destructor.
struct TEncodeInput
{
    const unsigned char* pixels;
    std::size_t stride;
    int width;
    int height;
    int components;
    J_COLOR_SPACE colorSpace;
    int quality;
    bool progressive;
    int hSampling; // luma sampling factors; chroma stays 1x1
    int vSampling;
    const unsigned char* app1;
    unsigned app1Size;
};

// Returns false with err->message filled when libjpeg gives up; *out is malloc'd by
// jpeg_mem_dest and owned by the caller either way.
bool Compress(
    const TEncodeInput& in, TErrorManager* err, unsigned char** out, unsigned long* outSize)
{
    jpeg_compress_struct cinfo;
    cinfo.err = jpeg_std_error(&err->pub);
    err->pub.error_exit = ErrorExit;
    err->pub.emit_message = QuietMessage;
    if (setjmp(err->jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, out, outSize);
    cinfo.image_width = static_cast<JDIMENSION>(in.width);
    cinfo.image_height = static_cast<JDIMENSION>(in.height);
    cinfo.input_components = in.components;
    cinfo.in_color_space = in.colorSpace;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, in.quality, TRUE);
    if (in.colorSpace != JCS_GRAYSCALE && in.colorSpace != JCS_CMYK) {
        cinfo.comp_info[0].h_samp_factor = in.hSampling;
        cinfo.comp_info[0].v_samp_factor = in.vSampling;
    }
    if (in.progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    if (in.app1Size > 0)
        jpeg_write_marker(&cinfo, JPEG_APP0 + 1, in.app1, in.app1Size);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(in.pixels + in.stride * cinfo.next_scanline);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

// "Exif\0\0", then a little-endian TIFF header and one IFD holding only the orientation.
std::vector<unsigned char> ExifOrientationSegment(int orientation)
{
    const unsigned char o = static_cast<unsigned char>(orientation);
    return { 'E', 'x', 'i', 'f', 0, 0, // identifier
        'I', 'I', 42, 0, 8, 0, 0, 0, // byte order, magic, offset of IFD0
        1, 0, // one entry
        0x12, 0x01, 3, 0, 1, 0, 0, 0, // tag 0x0112, type SHORT, count 1
        o, 0, 0, 0, // value, padded to four bytes
        0, 0, 0, 0 }; // no next IFD
}

// Photoshop stores CMYK inverted (0 means full ink); these are the values chosen so that a
// reader multiplying each inverted ink by inverted black gets the RGB back.
std::vector<unsigned char> InvertedCmykPixels(const QImage& rgb)
{
    std::vector<unsigned char> pixels(std::size_t(rgb.width()) * rgb.height() * 4);
    unsigned char* out = pixels.data();
    for (int y = 0; y < rgb.height(); ++y) {
        const unsigned char* in = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x, in += 3, out += 4) {
            const int k = std::max({ in[0], in[1], in[2] });
            for (int c = 0; c < 3; ++c)
                out[c] = k == 0 ? 255 : static_cast<unsigned char>((in[c] * 255 + k / 2) / k);
            out[3] = static_cast<unsigned char>(k);
        }
    }
    return pixels;
}

} // namespace

std::vector<unsigned char> EncodeJpeg(const QImage& image, const TJpegOptions& options)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        throw std::runtime_error("Cannot encode an empty image as JPEG");
    if (options.exifOrientation < 0 || options.exifOrientation > 8)
        throw std::runtime_error("EXIF orientation must be 0 (none) or 1 to 8");

    TEncodeInput in {};
    in.width = image.width();
    in.height = image.height();
    in.quality = std::clamp(options.quality, 1, 100);
    in.progressive = options.progressive;
    in.hSampling = options.sampling == TJpegSampling::s444 ? 1 : 2;
    in.vSampling = options.sampling == TJpegSampling::s420 ? 2 : 1;

    QImage converted;
    std::vector<unsigned char> cmyk;
    if (options.grayscale) {
        converted = image.convertToFormat(QImage::Format_Grayscale8);
        in.components = 1;
        in.colorSpace = JCS_GRAYSCALE;
    } else if (options.cmyk) {
        cmyk = InvertedCmykPixels(image.convertToFormat(QImage::Format_RGB888));
        in.components = 4;
        in.colorSpace = JCS_CMYK;
    } else {
        converted = image.convertToFormat(QImage::Format_RGBX8888);
        in.components = 4;
        in.colorSpace = JCS_EXT_RGBX;
    }
    if (cmyk.empty()) {
        in.pixels = converted.constBits();
        in.stride = static_cast<std::size_t>(converted.bytesPerLine());
    } else {
        in.pixels = cmyk.data();
        in.stride = std::size_t(in.width) * 4;
    }

    std::vector<unsigned char> app1;
    if (options.exifOrientation != 0)
        app1 = ExifOrientationSegment(options.exifOrientation);
    in.app1 = app1.data();
    in.app1Size = static_cast<unsigned>(app1.size());

    TErrorManager err {};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool ok = Compress(in, &err, &buffer, &size);
    std::vector<unsigned char> result;
    if (ok)
        result.assign(buffer, buffer + size);
    std::free(buffer);
    if (!ok)
        throw std::runtime_error(std::string("Cannot encode JPEG: ") + err.message);
    return result;
}

void WriteJpegFile(const std::string& path, const QImage& image, const TJpegOptions& options)
{
    const std::vector<unsigned char> bytes = EncodeJpeg(image, options);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    file.close();
    if (!file)
        throw std::runtime_error("Cannot write JPEG file \"" + path + "\"");
}
