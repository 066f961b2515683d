// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tools/jpeg_writer/jpeg_edit.h"

#include <QRgb>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Writes the file whole, replacing what was there; throws std::runtime_error when it cannot.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
void WriteBytes(const std::filesystem::path& path, const TBytes& bytes);

// A photo-like JPEG: a plain colour with a darker middle; the colour tells photos apart.
TBytes TestPhoto(int width, int height, QRgb colour = 0xff5a78a0);

// "SCO 2 Name\n": code, mark and name as one line of castles.txt, with the line end given.
std::string CastleLine(
    const std::string& code, char mark, const std::string& name, const std::string& end = "\n");

// A data set folder: the lines of castles.txt and the photos under pics/, written by Write().
struct TDataSet
{
    std::vector<std::string> lines;
    std::map<std::string, TBytes> photos; // by file name under pics/
    std::vector<std::string> folders; // under pics/
    std::string lineBreak = "\n";
    std::string head; // bytes before the first line
    std::string tail; // bytes after the last line break
    bool writeList = true;
    bool listIsFifo = false; // a named pipe without a writer instead of the file
    bool writePics = true;

    // The complete list in file order: 35 SCO, 49 ENG, 10 WAL and 10 IRL named "Scottish
    // Castle 1", "English Castle 1", "Welsh Castle 1", "Irish Castle 1" and so on; 50 marked 2
    // (the first 14 of Scotland, 20 of England, all of Wales and 6 of Ireland). photo gives the
    // photo of the castle at each place of the list; without it every photo is the standard one.
    static TDataSet Complete(const std::function<TBytes(std::size_t index)>& photo = {});

    // A photo of the photo area's size, 400x300.
    static const TBytes& StandardPhoto();

    // One line and its photo.
    void Add(const std::string& code, char mark, const std::string& name,
        TBytes photo = StandardPhoto());

    // The bytes of castles.txt.
    std::string List() const;

    // castles.txt and pics/ into the folder, which must exist.
    void Write(const std::filesystem::path& folder) const;
};
