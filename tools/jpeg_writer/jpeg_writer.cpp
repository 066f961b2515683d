// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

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

// Turns one row of RGB32 pixels into the row libjpeg is given.
using TConvertRow = void (*)(const QRgb* in, unsigned char* out, int width);

// Everything the compressor needs, prepared before any libjpeg call so that the function
// that longjmps owns nothing with a destructor.
struct TEncodeInput
{
    const TRowSource* rows;
    QRgb* rgb; // one row as the source gives it
    unsigned char* row; // the same row as libjpeg takes it
    TConvertRow convert;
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
    bool ycck;
    bool arithmetic;
    const jpeg_scan_info* scans; // nullptr for libjpeg's own progression
    int scanCount;
    int restartInterval;
};

// What libjpeg writes before a longjmp and the caller reads after it: kept out of the frame
// that calls setjmp, whose changed locals are indeterminate after longjmp.
struct TEncoder
{
    jpeg_compress_struct cinfo;
    TErrorManager err;
    unsigned char* out = nullptr; // malloc'd by jpeg_mem_dest, owned by the caller either way
    unsigned long outSize = 0;
};

// Returns false with the error manager's message filled when libjpeg gives up.
bool Compress(const TEncodeInput& in, TEncoder* encoder)
{
    jpeg_compress_struct& cinfo = encoder->cinfo;
    cinfo.err = jpeg_std_error(&encoder->err.pub);
    encoder->err.pub.error_exit = ErrorExit;
    encoder->err.pub.emit_message = QuietMessage;
    if (setjmp(encoder->err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &encoder->out, &encoder->outSize);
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
    if (in.ycck)
        jpeg_set_colorspace(&cinfo, JCS_YCCK);
    cinfo.arith_code = in.arithmetic ? TRUE : FALSE;
    cinfo.restart_interval = static_cast<unsigned>(in.restartInterval);
    if (in.scans != nullptr) {
        cinfo.scan_info = in.scans;
        cinfo.num_scans = in.scanCount;
    } else if (in.progressive) {
        jpeg_simple_progression(&cinfo);
    }
    jpeg_start_compress(&cinfo, TRUE);
    if (in.app1Size > 0)
        jpeg_write_marker(&cinfo, JPEG_APP0 + 1, in.app1, in.app1Size);
    while (cinfo.next_scanline < cinfo.image_height) {
        (*in.rows)(int(cinfo.next_scanline), in.rgb);
        JSAMPROW row = in.row;
        if (in.convert != nullptr)
            in.convert(in.rgb, in.row, in.width);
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
void InvertedCmykRow(const QRgb* in, unsigned char* out, int width)
{
    for (int x = 0; x < width; ++x, out += 4) {
        const int rgb[3] = { qRed(in[x]), qGreen(in[x]), qBlue(in[x]) };
        const int k = std::max({ rgb[0], rgb[1], rgb[2] });
        for (int c = 0; c < 3; ++c)
            out[c] = k == 0 ? 255 : static_cast<unsigned char>((rgb[c] * 255 + k / 2) / k);
        out[3] = static_cast<unsigned char>(k);
    }
}

// Qt's own grey of a colour, as QImage::Format_Grayscale8 converts it.
void GreyRow(const QRgb* in, unsigned char* out, int width)
{
    for (int x = 0; x < width; ++x)
        out[x] = static_cast<unsigned char>(qGray(in[x]));
}

// Each component's DC, then each component's AC band, first at point transform bits and then
// refined one bit at a time: the longest progression that libjpeg accepts as valid.
std::vector<jpeg_scan_info> BitByBitScans(int components, int bits)
{
    std::vector<jpeg_scan_info> scans;
    auto add = [&scans](int component, int ss, int se, int ah, int al) {
        jpeg_scan_info scan {};
        scan.comps_in_scan = 1;
        scan.component_index[0] = component;
        scan.Ss = ss;
        scan.Se = se;
        scan.Ah = ah;
        scan.Al = al;
        scans.push_back(scan);
    };
    for (int c = 0; c < components; ++c) {
        add(c, 0, 0, 0, bits);
        for (int al = bits - 1; al >= 0; --al)
            add(c, 0, 0, al + 1, al);
        add(c, 1, 63, 0, bits);
        for (int al = bits - 1; al >= 0; --al)
            add(c, 1, 63, al + 1, al);
    }
    return scans;
}

} // namespace

std::vector<unsigned char> EncodeJpeg(const QImage& image, const TJpegOptions& options)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        throw std::runtime_error("Cannot encode an empty image as JPEG");
    const QImage rgb32 = image.convertToFormat(QImage::Format_RGB32);
    const TRowSource rows = [&rgb32](int y, QRgb* pixels) {
        std::memcpy(pixels, rgb32.constScanLine(y), std::size_t(rgb32.width()) * sizeof(QRgb));
    };
    return EncodeJpegRows(image.width(), image.height(), rows, options);
}

std::vector<unsigned char> EncodeJpegRows(
    int width, int height, const TRowSource& rows, const TJpegOptions& options)
{
    if (width <= 0 || height <= 0 || width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION)
        throw std::runtime_error("Cannot encode a picture of that size as JPEG");
    if (options.exifOrientation < 0 || options.exifOrientation > 8)
        throw std::runtime_error("EXIF orientation must be 0 (none) or 1 to 8");
    if (options.refinements < 0 || options.refinements > 10)
        throw std::runtime_error("refinements must be 0 (simple progression) or 1 to 10");

    TEncodeInput in {};
    in.rows = &rows;
    in.width = width;
    in.height = height;
    in.quality = std::clamp(options.quality, 1, 100);
    in.progressive = options.progressive;
    in.hSampling = options.sampling == TJpegSampling::s444 ? 1 : 2;
    in.vSampling = options.sampling == TJpegSampling::s420 ? 2 : 1;

    std::vector<QRgb> rgb(static_cast<std::size_t>(width));
    std::vector<unsigned char> converted;
    in.rgb = rgb.data();
    if (options.grayscale) {
        in.components = 1;
        in.colorSpace = JCS_GRAYSCALE;
        in.convert = GreyRow;
    } else if (options.cmyk) {
        in.components = 4;
        in.colorSpace = JCS_CMYK;
        in.convert = InvertedCmykRow;
    } else {
        // RGB32 is a native 32-bit word, so its bytes are B, G, R, X on little-endian.
        in.components = 4;
        in.colorSpace = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
        in.convert = nullptr;
    }
    if (in.convert != nullptr) {
        converted.resize(std::size_t(width) * std::size_t(in.components));
        in.row = converted.data();
    } else {
        in.row = reinterpret_cast<unsigned char*>(rgb.data());
    }

    std::vector<unsigned char> app1;
    if (options.exifOrientation != 0)
        app1 = ExifOrientationSegment(options.exifOrientation);
    in.app1 = app1.data();
    in.app1Size = static_cast<unsigned>(app1.size());
    in.ycck = options.cmyk && options.ycck;
    in.arithmetic = options.arithmetic;
    in.restartInterval = std::clamp(options.restartInterval, 0, 65535);
    std::vector<jpeg_scan_info> scans;
    if (options.progressive && options.refinements > 0) {
        scans = BitByBitScans(options.grayscale ? 1 : options.cmyk ? 4 : 3, options.refinements);
        in.scans = scans.data();
        in.scanCount = int(scans.size());
    }

    TEncoder encoder {};
    const bool ok = Compress(in, &encoder);
    std::vector<unsigned char> result;
    if (ok)
        result.assign(encoder.out, encoder.out + encoder.outSize);
    std::free(encoder.out);
    if (!ok)
        throw std::runtime_error(std::string("Cannot encode JPEG: ") + encoder.err.message);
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
