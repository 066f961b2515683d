// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace {

using TAction = TCommandLine::TAction;
using TValue = TPassedOption::TValue;

// Checks how ReadCommandLine sorts arguments into an action, one folder, the fit flag, the options
// handed on to the toolkit and an error text. A table pairs argument lists with expected results,
// and one loop runs every row against the option list below, whose four entries each take their
// value in a different way. Two smaller tests cover the call without an option list and the
// version text. Names stand here without dashes, because the rows give them with one dash or two.
constexpr TPassedOption kPassed[] = {
    { "platform", TValue::Next },
    { "style", TValue::NextOrJoined },
    { "qmljsdebugger", TValue::Joined },
    { "reverse", TValue::None },
};

// Rows fill these members by position, so a new member belongs at the end with a default, as the
// last two have.
struct TCase
{
    const char* title;
    // Holds no program name: the first element is already an argument, so { "castles" } names a
    // folder.
    std::vector<std::string> arguments;
    TAction action;
    // Empty when no folder counts, which includes usage errors found after one was read, as in {
    // "dir", "-style" }.
    std::string folder;
    // Compared as a whole, and empty for every action but UsageError.
    std::string error;
    std::vector<std::string> passed = {}; // what the toolkit is given
    bool fit = false;
};

// Arguments are read left to right and the first deciding one wins: --help before --bogus gives
// Help, the reverse gives the error. An option that needs a value takes the next word even if it
// is --help, but not a double dash. So "-style fusion -reverse --platform xcb -- -platform" passes
// on the first five words, drops the double dash and keeps the last word as the folder. In error
// texts a control or invalid byte becomes a backslash, x and two hex digits: the bell character
// reads \x07.
const TCase kCases[] = {
    { "nothing", {}, TAction::Run, "", "" },
    { "folder", { "castles" }, TAction::Run, "castles", "" },
    { "help", { "--help" }, TAction::Help, "", "" },
    { "short help", { "-h" }, TAction::Help, "", "" },
    { "version", { "--version" }, TAction::Version, "", "" },
    { "help wins over a later error", { "--help", "--bogus", "a", "b" }, TAction::Help, "", "" },
    { "error before help", { "--bogus", "--help" }, TAction::UsageError, "",
        "unknown option --bogus" },
    { "unknown option", { "-x" }, TAction::UsageError, "", "unknown option -x" },
    { "unknown long option", { "--verbose" }, TAction::UsageError, "", "unknown option --verbose" },
    { "two folders", { "a", "b" }, TAction::UsageError, "", "one folder only" },
    { "empty folder", { "" }, TAction::UsageError, "", "the folder name is empty" },
    { "double dash ends options", { "--", "-data" }, TAction::Run, "-data", "" },
    { "help after double dash is a folder", { "--", "--help" }, TAction::Run, "--help", "" },
    { "lone dash is a folder", { "-" }, TAction::Run, "-", "" },
    { "passed option and its value", { "-platform", "offscreen", "dir" }, TAction::Run, "dir", "",
        { "-platform", "offscreen" } },
    { "passed option with two dashes", { "--platform", "offscreen" }, TAction::Run, "", "",
        { "--platform", "offscreen" } },
    { "value that looks like a folder is not one", { "-style", "fusion", "dir" }, TAction::Run,
        "dir", "", { "-style", "fusion" } },
    { "joined value", { "-style=fusion", "dir" }, TAction::Run, "dir", "", { "-style=fusion" } },
    { "joined value where the toolkit takes none", { "-platform=offscreen" }, TAction::UsageError,
        "", "unknown option -platform=offscreen" },
    { "value only joined", { "-qmljsdebugger=port:1234" }, TAction::Run, "", "",
        { "-qmljsdebugger=port:1234" } },
    { "value only joined, given apart", { "-qmljsdebugger", "port:1234" }, TAction::UsageError, "",
        "unknown option -qmljsdebugger" },
    { "flag", { "-reverse", "dir" }, TAction::Run, "dir", "", { "-reverse" } },
    { "flag with a value", { "-reverse=yes" }, TAction::UsageError, "",
        "unknown option -reverse=yes" },
    { "missing value", { "dir", "-style" }, TAction::UsageError, "",
        "option -style needs a value" },
    { "value may start with a dash", { "-style", "--help" }, TAction::Run, "", "",
        { "-style", "--help" } },
    { "double dash is no value", { "-platform", "--", "dir" }, TAction::UsageError, "",
        "option -platform needs a value" },
    { "toolkit's options after double dash are not passed", { "--", "-reverse" }, TAction::Run,
        "-reverse", "" },
    { "only the toolkit's options are passed, in order",
        { "-style", "fusion", "-reverse", "--platform", "xcb", "--", "-platform" }, TAction::Run,
        "-platform", "", { "-style", "fusion", "-reverse", "--platform", "xcb" } },
    { "folder between passed options",
        {
            "-reverse",
            "dir",
            "-style=fusion",
            "--",
        },
        TAction::Run, "dir", "", { "-reverse", "-style=fusion" } },
    { "control characters are shown as escapes", { "--bo\x1B[31mgus\a" }, TAction::UsageError, "",
        "unknown option --bo\\x1B[31mgus\\x07" },
    { "C1 controls and invalid bytes too, byte by byte", { "-\xC2\x9B\xFF\x7F" },
        TAction::UsageError, "", "unknown option -\\xC2\\x9B\\xFF\\x7F" },
    { "printable UTF-8 stays", { "--ch\xC3\xA2teau\xE2\x80\xA6" }, TAction::UsageError, "",
        "unknown option --ch\xC3\xA2teau\xE2\x80\xA6" },
    { "prefix of a passed option", { "-plat", "x" }, TAction::UsageError, "",
        "unknown option -plat" },
    { "fit", { "--fit" }, TAction::Run, "", "", {}, true },
    { "fit beside a folder and a passed option", { "-reverse", "dir", "--fit" }, TAction::Run,
        "dir", "", { "-reverse" }, true },
    { "fit after double dash is a folder", { "--", "--fit" }, TAction::Run, "--fit", "" },
    { "fit takes no value", { "--fit=yes" }, TAction::UsageError, "", "unknown option --fit=yes" },
    { "fit has one spelling", { "-fit" }, TAction::UsageError, "", "unknown option -fit" },
};

TEST(CommandLine, ReadsOptionsAndOneFolder)
{
    for (const TCase& c : kCases) {
        // The checks below don't stop at a failure, so the title is what tells which row a message
        // belongs to.
        SCOPED_TRACE(c.title);
        const TCommandLine line = ReadCommandLine(c.arguments, kPassed);
        EXPECT_EQ(line.Action, c.action);
        EXPECT_EQ(line.Folder, c.folder);
        EXPECT_EQ(line.Error, c.error);
        EXPECT_EQ(line.Fit, c.fit);
        // Error rows leave the expected list at its empty default, so options gathered before the
        // error are not compared.
        if (line.Action != TAction::UsageError) {
            EXPECT_EQ(line.Passed, c.passed);
        }
    }
}

// Without a second argument no toolkit option is known, so the same words that kPassed accepts are
// refused at the first one.
TEST(CommandLine, PassesNothingOnUnlessTold)
{
    const TCommandLine line = ReadCommandLine({ "-platform", "offscreen" });
    EXPECT_EQ(line.Action, TAction::UsageError);
    EXPECT_EQ(line.Error, "unknown option -platform");
}

TEST(CommandLine, VersionNamesProgramAndLicence)
{
    const std::string text = VersionText("vantrelle");
    // The macro must be a string literal, since it is joined to the text before it. If there is no
    // line break, find gives npos and substr returns the whole text.
    EXPECT_EQ(text.substr(0, text.find('\n')), "vantrelle " VANTRELLE_VERSION);
    EXPECT_NE(text.find("GPLv3+"), std::string::npos);
}

} // namespace
