// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>

// A fresh folder under the system's temporary folder, removed with all it holds when the object
// goes, even files a test made read-only and names that are not valid UTF-8.
class TTempFolder
{
public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

// A temporary folder that is the working directory for the life of the object, as the program
// reads castles.txt and pics/ from there.
class TWorkingFolder : public TTempFolder
{
public:
    TWorkingFolder();
    ~TWorkingFolder();

private:
    std::filesystem::path previous;
};
