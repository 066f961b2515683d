// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct TUsage
{
    const char* title;
    std::vector<std::string> arguments;
    int status;
    std::string out; // the start of standard output
    std::string err; // the whole of standard error
};

void PrintTo(const TUsage& u, std::ostream* out)
{
    *out << u.title;
}

const std::string kTryHelp = "Try 'vantrelle --help' for more information.\n";

class ProgramUsage : public testing::TestWithParam<TUsage>
{
};

// None of these needs a display: the program answers before it makes its window.
TEST_P(ProgramUsage, AnswersWithoutDisplay)
{
    const TUsage& u = GetParam();
    TTempFolder dir;
    std::ofstream(dir.Path() / "castles.txt") << "SCO 2 Edinburgh Castle\n";
    const TRun run = RunProgram(VANTRELLE_PROGRAM, dir.Path(), u.arguments,
        { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" });
    EXPECT_EQ(run.status, u.status) << run.output;
    EXPECT_EQ(run.out.substr(0, u.out.size()), u.out) << run.output;
    if (u.out.empty()) {
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(run.err, u.err);
}

INSTANTIATE_TEST_SUITE_P(Arguments, ProgramUsage,
    testing::Values(TUsage { "help", { "--help" }, 0, "Usage: vantrelle [OPTION]... [DIR]\n", "" },
        TUsage { "short_help", { "-h" }, 0, "Usage: vantrelle", "" },
        TUsage { "help_after_qt_options", { "-platform", "xcb", "-style=fusion", "--help" }, 0,
            "Usage: vantrelle", "" },
        TUsage {
            "version", { "--version" }, 0, "vantrelle " VANTRELLE_VERSION "\nCopyright (C) ", "" },
        TUsage { "unknown_option", { "--bogus" }, 2, "",
            "vantrelle: unknown option --bogus\n" + kTryHelp },
        TUsage { "two_folders", { ".", "." }, 2, "", "vantrelle: one folder only\n" + kTryHelp },
        TUsage { "qt_option_without_value", { ".", "-style" }, 2, "",
            "vantrelle: option -style needs a value\n" + kTryHelp },
        TUsage { "double_dash_is_no_value", { "-platform", "--", "." }, 2, "",
            "vantrelle: option -platform needs a value\n" + kTryHelp },
        TUsage { "control_characters_escaped", { "--\x1B]0;x\a" }, 2, "",
            "vantrelle: unknown option --\\x1B]0;x\\x07\n" + kTryHelp },
        TUsage { "folder_name_escaped", { "mi\x1B[2Jss\a\xC3\xA9" }, 2, "",
            "vantrelle: cannot enter the folder mi\\x1B[2Jss\\x07\xC3\xA9: No such file or "
            "directory\n" },
        TUsage { "no_such_folder", { "missing" }, 2, "",
            "vantrelle: cannot enter the folder missing: No such file or directory\n" },
        TUsage { "file_for_folder", { "castles.txt" }, 2, "",
            "vantrelle: cannot enter the folder castles.txt: Not a directory\n" }),
    [](const testing::TestParamInfo<TUsage>& info) { return std::string(info.param.title); });

} // namespace
