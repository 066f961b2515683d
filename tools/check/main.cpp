#include "tools/check/data_check.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

constexpr char kUsage[] = R"(Usage: vantrelle-check [DIR]

Reads castles.txt and the pics folder of DIR (the current folder when none is given)
the way Vantrelle reads its working directory, and reports what the program will make
of them: entries per region list against 35, 49, 50 and 104, blank and left-out entries,
names changed by trimming, a byte-order mark, codes in small letters, duplicate names,
names that cannot be offered or photographed, photos that are missing, unreadable,
corrupt or smaller than the 400x300 photo area, and photos no castle uses.

Vantrelle itself reads its data from its working directory, so to play with this data
set start it from DIR.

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
    std::string dir(".");
    bool haveDir = false, optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            std::cout << kUsage;
            return 0;
        }
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && argument.size() > 1 && argument[0] == '-')
            return UsageError("unknown option ", argument);
        if (haveDir)
            return UsageError("one folder only");
        dir = argument;
        haveDir = true;
    }
    if (dir.empty())
        return UsageError("the folder name is empty");
    if (::chdir(dir.c_str()) != 0)
        return UsageError("cannot open the folder ", dir + ": " + std::strerror(errno));

    try {
        return CheckDataSet(std::cout, dir);
    } catch (const std::exception& e) {
        std::cerr << "vantrelle-check: internal error: " << e.what() << '\n';
        return 1;
    }
}
