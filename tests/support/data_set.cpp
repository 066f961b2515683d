// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/data_set.h"

#include "tools/jpeg_writer/jpeg_writer.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>

namespace fs = std::filesystem;

void WriteBytes(const fs::path& path, std::string_view bytes)
{
    // Binary mode writes line breaks and photo bytes exactly as given.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // One test serves for the open and the write: a stream that failed to open stays failed
    // through write().
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

void WriteBytes(const fs::path& path, const TBytes& bytes)
{
    // The view borrows the vector's storage for the call. Its length is passed along, so zero
    // bytes inside a photo do not end it.
    WriteBytes(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

TBytes TestPhoto(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    // For 400x300 the darker rectangle is 200x150 with its corner at (100, 75).
    painter.fillRect(width / 4, height / 4, width / 2, height / 2, QColor(colour).darker());
    painter.end();
    return EncodeJpeg(image, TJpegOptions {});
}

std::string CastleLine(
    const std::string& code, char mark, const std::string& name, const std::string& end)
{
    return code + ' ' + mark + ' ' + name + end;
}

TDataSet TDataSet::Complete(const std::function<TBytes(std::size_t index)>& photo)
{
    const struct
    {
        const char* code;
        const char* people;
        int count;
        int marked;
    } countries[] = { { "SCO", "Scottish", 35, 14 }, { "ENG", "English", 49, 20 },
        { "WAL", "Welsh", 10, 10 }, { "IRL", "Irish", 10, 6 } };
    TDataSet set;
    // The index given to photo is the number of lines before Add() appends one: 0 for the first
    // Scottish castle, 35 for the first English one.
    for (const auto& country : countries)
        for (int i = 1; i <= country.count; ++i)
            set.Add(country.code, i <= country.marked ? '2' : '1',
                std::string(country.people) + " Castle " + std::to_string(i),
                photo ? photo(set.lines.size()) : StandardPhoto());
    return set;
}

const TBytes& TDataSet::StandardPhoto()
{
    // Encoded once, at the first call; Add() takes its photo by value, so the default argument
    // copies this one.
    static const TBytes bytes = TestPhoto(400, 300);
    return bytes;
}

void TDataSet::Add(const std::string& code, char mark, const std::string& name, TBytes photo)
{
    // Stored without a line end, because List() puts lineBreak after each line.
    lines.push_back(CastleLine(code, mark, name, ""));
    // Photos are keyed by file name: adding a name twice gives two lines but keeps the later photo
    // only.
    photos[name + ".jpg"] = std::move(photo);
}

std::string TDataSet::List() const
{
    std::string bytes = head;
    for (const std::string& line : lines)
        bytes += line + lineBreak;
    return bytes + tail;
}

void TDataSet::Write(const fs::path& folder) const
{
    // The pipe takes the place of the file, whatever writeList says.
    if (listIsFifo && ::mkfifo((folder / "castles.txt").c_str(), 0600) != 0)
        throw std::runtime_error("cannot make the named pipe castles.txt");
    if (writeList && !listIsFifo)
        WriteBytes(folder / "castles.txt", List());
    if (!writePics)
        return;
    fs::create_directories(folder / "pics");
    // The subfolders come before the photos, so a photo whose key names one of them finds its
    // folder there.
    for (const std::string& sub : folders)
        fs::create_directories(folder / "pics" / sub);
    for (const auto& [file, bytes] : photos)
        WriteBytes(folder / "pics" / file, bytes);
}
