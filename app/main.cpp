// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/application.h"
#include "app/main_window.h"
#include "platform/command_line.h"
#include "platform/translation.h"

#include <QApplication>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char* const kUsage = QT_TRANSLATE_NOOP("Usage",
    "Usage: vantrelle [OPTION]... [DIR]\n"
    "\n"
    "A photo quiz about the castles of England, Scotland, Wales and Ireland. Reads castles.txt\n"
    "and the pics folder of DIR, or of the working directory when no DIR is given.\n"
    "\n"
    "      --fit      show each photo whole, scaled down to fit the photo area, as\n"
    "                 Options > Fit photos to the area does; without it the area shows\n"
    "                 the middle of a photo larger than 400x300\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Qt's own options are accepted too, before --: among them -platform NAME,\n"
    "-style NAME, -stylesheet FILE, -reverse and -display HOST:SCREEN.\n"
    "\n"
    "Without castles.txt in the folder the program reports \"File not found.\" and opens with\n"
    "no quiz; vantrelle-check DIR reports what the program will make of a folder.\n"
    "\n"
    "Exit status: 0 when the window is closed, 2 on a usage error or a folder that cannot be\n"
    "entered.\n");

// The options that QGuiApplication and QApplication take from the command line themselves.
using TValue = TPassedOption::TValue;
constexpr TPassedOption kQtOptions[] = {
    { "platform", TValue::Next },
    { "platformpluginpath", TValue::Next },
    { "platformtheme", TValue::Next },
    { "plugin", TValue::Next },
    { "qwindowgeometry", TValue::Next },
    { "qwindowicon", TValue::Next },
    { "qwindowtitle", TValue::Next },
    { "session", TValue::Next },
    { "display", TValue::Next },
    { "geometry", TValue::Next },
    { "style", TValue::NextOrJoined },
    { "stylesheet", TValue::NextOrJoined },
    { "qmljsdebugger", TValue::Joined },
    { "reverse", TValue::None },
    { "widgetcount", TValue::None },
};

// Answers what the command line asks before any window: help, version, a usage error, or a
// folder that cannot be entered (error is errno of the attempt).
int Answer(const TCommandLine& line, int error)
{
    switch (line.Action) {
    case TCommandLine::TAction::Help:
        std::cout << TranslatedText("Usage", kUsage);
        return 0;
    case TCommandLine::TAction::Version:
        std::cout << VersionText("vantrelle", TranslatedText("CommandLine", kVersionLicence));
        return 0;
    case TCommandLine::TAction::UsageError:
        std::cerr << "vantrelle: " << UsageErrorText(line.ErrorText, line.ErrorArgument) << '\n'
                  << TranslatedText("CommandLine",
                         QT_TRANSLATE_NOOP(
                             "CommandLine", "Try 'vantrelle --help' for more information."))
                  << '\n';
        return 2;
    case TCommandLine::TAction::Run:
        break;
    }
    std::cerr << "vantrelle: "
              << Translate("CommandLine",
                     QT_TRANSLATE_NOOP("CommandLine", "cannot enter the folder %1: %2"))
                     .arg(QString::fromStdString(Printable(line.Folder)),
                         QString::fromLocal8Bit(std::strerror(error)))
                     .toStdString()
              << '\n';
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    // Read before the application object is made: --help and a usage error need no display.
    const TCommandLine line
        = ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc), kQtOptions);
    // The data is read from the working directory, so a named folder becomes it.
    const bool run = line.Action == TCommandLine::TAction::Run
        && (line.Folder.empty() || ::chdir(line.Folder.c_str()) == 0);
    if (!run) {
        const int error = errno;
        InstallTranslations();
        return Answer(line, error);
    }

    // Qt reads its options anywhere in what it is given: it gets only those read as its own.
    std::vector<std::string> passed = line.Passed;
    std::vector<char*> qtArguments { argv[0] };
    for (std::string& argument : passed)
        qtArguments.push_back(argument.data());
    qtArguments.push_back(nullptr);
    int qtCount = static_cast<int>(qtArguments.size()) - 1;

    PrepareApplication();
    QApplication application(qtCount, qtArguments.data());
    // Before the window is built, so that the form is made in the player's language.
    InstallTranslations();
    SetUpApplication();
    TfVantrelle window({}, line.Fit);
    window.show();
    return application.exec();
}
