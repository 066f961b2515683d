#pragma once

#include <QImage>
#include <string>
#include <vector>

enum class TJpegSampling { s444, s422, s420 };

struct TJpegOptions
{
    int quality = 88;
    bool progressive = false;
    TJpegSampling sampling = TJpegSampling::s420;
    bool grayscale = false; // one component
    bool cmyk = false; // Adobe CMYK with the APP14 marker, inverted as Photoshop writes it
    int exifOrientation = 0; // 1..8 writes an EXIF APP1 with that orientation tag; 0 none
};

// The image's pixels are written as stored; exifOrientation only labels them, so a viewer that
// honours the tag shows them turned. Throws std::runtime_error when libjpeg refuses.
std::vector<unsigned char> EncodeJpeg(const QImage& image, const TJpegOptions& options);
void WriteJpegFile(const std::string& path, const QImage& image,
    const TJpegOptions& options); // throws std::runtime_error
