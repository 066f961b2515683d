// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/command_line.h"
#include "platform/translation.h"
#include "tools/check/data_check.h"

#include <QtGlobal>
#include <cerrno>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Command-line front end of the data check: it reads the arguments, makes the chosen folder the
// working directory and lets CheckDataSet write its report to standard output. Help and version
// texts end the run early with status 0. A usage error or a folder that can't be entered goes
// through UsageError and ends with 2, and otherwise the result of CheckDataSet is the exit status.
// QT_TRANSLATE_NOOP only marks the text for extraction, so the lookup happens when it is printed,
// after InstallTranslations has run.
const char* const kUsage = QT_TRANSLATE_NOOP("CheckUsage",
    "Usage: vantrelle-check [DIR]\n"
    "\n"
    "Reads castles.txt and the pics folder of DIR (the current folder when none is given)\n"
    "the way Vantrelle reads its working directory, and reports what the program will make\n"
    "of them: entries per region list against 35, 49, 50 and 104, blank and left-out entries,\n"
    "names changed by trimming, a byte-order mark, a list saved as UTF-16 or UTF-32, codes\n"
    "in small letters, duplicate names, names that cannot be offered or photographed, photos\n"
    "that are missing, unreadable, corrupt or smaller than the 400x300 photo area, photo links\n"
    "that lead outside pics, and photos no castle uses. A photo more than twice the area both\n"
    "ways is noted with the share of it that the area shows; notes leave the exit status as is.\n"
    "\n"
    "To play with this data set, start Vantrelle on it: vantrelle DIR.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Exit status: 0 when every list is filled exactly and every photo loads, 1 otherwise,\n"
    "2 on a usage error.\n");

// Returns the exit status so that main can report and leave in one statement. It writes to
// standard error, which keeps a redirected report free of messages.
int UsageError(const std::string& message)
{
    std::cerr << "vantrelle-check: " << message << "\n\n" << TranslatedText("CheckUsage", kUsage);
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    // The report is written in the user's language.
    InstallTranslations();

    const TCommandLine line = ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.Action) {
    case TCommandLine::TAction::Help:
        std::cout << TranslatedText("CheckUsage", kUsage);
        return 0;
    case TCommandLine::TAction::Version:
        std::cout << VersionText("vantrelle-check", TranslatedText("CommandLine", kVersionLicence));
        return 0;
    case TCommandLine::TAction::UsageError:
        return UsageError(UsageErrorText(line.ErrorText, line.ErrorArgument));
    case TCommandLine::TAction::Run:
        break;
    }
    // The folder also becomes the report's title, so a run without DIR is titled ".".
    const std::string dir = line.Folder.empty() ? std::string(".") : line.Folder;
    // CheckDataSet takes no path and reads the working directory, so this must come first.
    if (::chdir(dir.c_str()) != 0) {
        // Saved at once, because the calls that build the message may change errno.
        const int error = errno;
        // Both values go into one arg call, so a folder name containing %2 is not itself replaced.
        return UsageError(Translate(
            "CheckUsage", QT_TRANSLATE_NOOP("CheckUsage", "cannot open the folder %1: %2"))
                              .arg(QString::fromStdString(Printable(dir)),
                                  QString::fromLocal8Bit(std::strerror(error)))
                              .toStdString());
    }

    try {
        return CheckDataSet(std::cout, dir);
    } catch (const std::exception& e) {
        std::cerr << "vantrelle-check: "
                  << Translate("CheckUsage", QT_TRANSLATE_NOOP("CheckUsage", "internal error: %1"))
                         .arg(QString::fromStdString(Printable(e.what())))
                         .toStdString()
                  << '\n';
        // The same status as for a data set with faults; only the message on standard error tells
        // them apart.
        return 1;
    }
}
