// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct TRun
{
    int status = -1; // the exit status, -1 when the program did not exit by itself
    std::string out; // what it wrote to standard output
    std::string err; // and to standard error
    std::string output; // both, standard output first
};

// Runs a program with the arguments in the folder cwd and waits for its end. The variables
// named in unset are taken out of its environment (DISPLAY, to show that it needs none), then
// those of set ("LANGUAGE=de") put in.
TRun RunProgram(const std::filesystem::path& program, const std::filesystem::path& cwd,
    const std::vector<std::string>& arguments, const std::vector<std::string>& unset = {},
    const std::vector<std::string>& set = {});
