// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/temp_folder.h"

#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

TTempFolder::TTempFolder()
{
    std::string pattern = (fs::temp_directory_path() / "vantrelle-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    path = pattern;
}

TTempFolder::~TTempFolder()
{
    // Tests lock some files and folders; make everything writable again before removing it.
    std::error_code ignored;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto it = fs::recursive_directory_iterator(path, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored))
        if (!it->is_symlink(ignored)) // a link's target may lie outside the folder
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path, ignored);
}

TWorkingFolder::TWorkingFolder()
    : previous(fs::current_path())
{
    fs::current_path(Path());
}

TWorkingFolder::~TWorkingFolder()
{
    std::error_code ignored;
    fs::current_path(previous, ignored);
}
