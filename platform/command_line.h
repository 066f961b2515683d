// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// An option that the program does not read itself but passes on, as the toolkit's own
// options: its name without dashes, and where its value is, if it has one.
struct TPassedOption
{
    enum class TValue {
        None,
        Next, // "-platform offscreen"
        NextOrJoined, // "-style fusion" or "-style=fusion"
        Joined, // "-qmljsdebugger=port:1234"
    };
    const char* Name;
    TValue Value;
};

// What a command line "[OPTION]... [DIR]" asks for, read the GNU way: --help and --version
// answer at once, "--" ends the options, and one folder at most is named.
struct TCommandLine
{
    enum class TAction { Run, Help, Version, UsageError };
    TAction Action = TAction::Run;
    std::string Folder; // empty: the working directory
    bool Fit = false; // --fit: photos are shown whole, fitted to the photo area
    // For a usage error: what is wrong, without the program's name, ready to print.
    std::string Error;
    // The same as a text to translate ("unknown option %1", context "CommandLine") and what
    // fills its %1, ready to print; Error is the one with the other.
    const char* ErrorText = nullptr;
    std::string ErrorArgument;
    // The passed-on options as given, each followed by its value when that is apart: all that
    // the toolkit may see, since it would take its options from anywhere, even after "--".
    std::vector<std::string> Passed;
};

// arguments are those after the program's name. A passed-on option is taken with one dash or
// two, as Qt takes its own; "--" is never its value.
TCommandLine ReadCommandLine(
    const std::vector<std::string>& arguments, std::span<const TPassedOption> passedOn = {});

// The text as it may go to a terminal: control characters (C0, DEL, C1) and bytes that are no
// valid UTF-8 as \xHH, one for each byte, so that a name cannot send escape sequences; the
// rest, printable UTF-8 included, as it is.
std::string Printable(std::string_view text);

// The licence lines of --version, a text to translate in the context "CommandLine".
extern const char* const kVersionLicence;

// What --version prints, GNU style: the program's name and version, then its licence.
std::string VersionText(const std::string& program, const std::string& licence = kVersionLicence);
