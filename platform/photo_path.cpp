// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "photo_path.h"

#include <sys/stat.h>

namespace {
constexpr char kDirectorySeparator = '/';
}

// The name is not checked here: "../x" gives "./pics/../x.jpg", which PhotoPathIsSafe refuses.
std::string PhotoPath(const std::string& name)
{
    std::string path = "./pics/" + name + ".jpg";
    for (char& c : path)
        if (c == '/' || c == '\\')
            c = kDirectorySeparator;
    return path;
}

bool PhotoPathIsSafe(const std::string& path)
{
    if (path.find('\0') != std::string::npos)
        return false;
    std::string::size_type start = 0;
    // Components are compared whole, so "a..b" passes. After the last one start is size() + 1,
    // where compare would throw, so the loop must end there.
    while (start <= path.size()) {
        std::string::size_type end = path.find(kDirectorySeparator, start);
        if (end == std::string::npos)
            end = path.size();
        if (path.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

bool PhotoFileExists(const std::string& path)
{
    struct stat st
    {
    };
    // The check comes first, so a refused path never reaches stat; any stat failure gives false.
    return PhotoPathIsSafe(path) && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}
