// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "command_line.h"

#include "catalogue/castle_list.h"
#include "catalogue/translatable.h"

#include <cstdio>

namespace {

// text holds "%1" where the argument goes, if it takes one.
TCommandLine Failure(const char* text, const std::string& argument = {})
{
    TCommandLine line;
    line.Action = TCommandLine::TAction::UsageError;
    line.ErrorText = text;
    line.ErrorArgument = Printable(argument);
    line.Error = text;
    if (const std::size_t at = line.Error.find("%1"); at != std::string::npos)
        line.Error.replace(at, 2, line.ErrorArgument);
    return line;
}

// The option's name without its one or two leading dashes, and whether "=" joins a value to it.
struct TSpelled
{
    std::string Name;
    bool HasValue = false;
};

TSpelled Spelled(const std::string& argument)
{
    const std::size_t dashes = argument.starts_with("--") ? 2 : 1;
    TSpelled spelled;
    const std::size_t equals = argument.find('=', dashes);
    spelled.Name = argument.substr(dashes, equals == std::string::npos ? equals : equals - dashes);
    spelled.HasValue = equals != std::string::npos;
    return spelled;
}

} // namespace

TCommandLine ReadCommandLine(
    const std::vector<std::string>& arguments, std::span<const TPassedOption> passedOn)
{
    TCommandLine line;
    bool haveFolder = false, optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (isOption && argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (isOption) {
            if (argument == "--help" || argument == "-h") {
                line.Action = TCommandLine::TAction::Help;
                return line;
            }
            if (argument == "--version") {
                line.Action = TCommandLine::TAction::Version;
                return line;
            }
            if (argument == "--fit") {
                line.Fit = true;
                continue;
            }
            const TSpelled spelled = Spelled(argument);
            const TPassedOption* known = nullptr;
            for (const TPassedOption& option : passedOn)
                if (spelled.Name == option.Name)
                    known = &option;
            using TValue = TPassedOption::TValue;
            const TValue value = known ? known->Value : TValue::None;
            const bool joins = value == TValue::NextOrJoined || value == TValue::Joined;
            if (known == nullptr || (spelled.HasValue && !joins)
                || (!spelled.HasValue && value == TValue::Joined))
                return Failure(QT_TRANSLATE_NOOP("CommandLine", "unknown option %1"), argument);
            line.Passed.push_back(argument);
            if (!spelled.HasValue && value != TValue::None) {
                if (i + 1 == arguments.size() || arguments[i + 1] == "--")
                    return Failure(
                        QT_TRANSLATE_NOOP("CommandLine", "option %1 needs a value"), argument);
                line.Passed.push_back(arguments[++i]);
            }
            continue;
        }
        if (haveFolder)
            return Failure(QT_TRANSLATE_NOOP("CommandLine", "one folder only"));
        if (argument.empty())
            return Failure(QT_TRANSLATE_NOOP("CommandLine", "the folder name is empty"));
        line.Folder = argument;
        haveFolder = true;
    }
    return line;
}

std::string Printable(std::string_view text)
{
    std::string shown;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const std::size_t length = DecodeUtf8(text, i, cp);
        const std::size_t bytes = length == 0 ? 1 : length;
        if (length != 0 && cp >= 0x20 && !(cp >= 0x7F && cp <= 0x9F)) {
            shown.append(text.substr(i, bytes));
        } else {
            for (std::size_t k = i; k < i + bytes; ++k) {
                char code[8];
                std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned char>(text[k]));
                shown += code;
            }
        }
        i += bytes;
    }
    return shown;
}

const char* const kVersionLicence = QT_TRANSLATE_NOOP("CommandLine",
    "Copyright (C) 2026 The Vantrelle developers\n"
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n");

std::string VersionText(const std::string& program, const std::string& licence)
{
    return program + " " VANTRELLE_VERSION "\n" + licence;
}
