// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// "./pics/" + name + ".jpg", every slash and backslash turned into the directory separator.
std::string PhotoPath(const std::string& name);

// False for a path that could leave the pics folder or that the file system would cut short:
// a ".." component or a NUL byte. Such a path is treated as a photo that does not exist.
bool PhotoPathIsSafe(const std::string& path);

// True when something other than a folder exists under the path (links followed) and the path
// is safe. A FIFO or a device counts: it exists, and its load then says why it cannot be shown.
bool PhotoFileExists(const std::string& path);
