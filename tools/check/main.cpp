// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/command_line.h"
#include "tools/check/data_check.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr char kUsage[] = R"(Usage: vantrelle-check [DIR]

Reads castles.txt and the pics folder of DIR (the current folder when none is given)
the way Vantrelle reads its working directory, and reports what the program will make
of them: entries per region list against 35, 49, 50 and 104, blank and left-out entries,
names changed by trimming, a byte-order mark, a list saved as UTF-16 or UTF-32, codes
in small letters, duplicate names, names that cannot be offered or photographed, photos
that are missing, unreadable, corrupt or smaller than the 400x300 photo area, photo links
that lead outside pics, and photos no castle uses. A photo more than twice the area both
ways is noted with the share of it that the area shows; notes leave the exit status as is.

To play with this data set, start Vantrelle on it: vantrelle DIR.

  -h, --help     show this help and exit
      --version  show the version and exit

Exit status: 0 when every list is filled exactly and every photo loads, 1 otherwise,
2 on a usage error.
)";

int UsageError(const char* message, const std::string& detail = {})
{
    std::cerr << "vantrelle-check: " << message << detail << "\n\n" << kUsage;
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    const TCommandLine line = ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.Action) {
    case TCommandLine::TAction::Help:
        std::cout << kUsage;
        return 0;
    case TCommandLine::TAction::Version:
        std::cout << VersionText("vantrelle-check");
        return 0;
    case TCommandLine::TAction::UsageError:
        return UsageError(line.Error.c_str());
    case TCommandLine::TAction::Run:
        break;
    }
    const std::string dir = line.Folder.empty() ? std::string(".") : line.Folder;
    if (::chdir(dir.c_str()) != 0)
        return UsageError("cannot open the folder ", Printable(dir) + ": " + std::strerror(errno));

    try {
        return CheckDataSet(std::cout, dir);
    } catch (const std::exception& e) {
        std::cerr << "vantrelle-check: internal error: " << Printable(e.what()) << '\n';
        return 1;
    }
}
