// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/application.h"
#include "app/main_window.h"
#include "platform/command_line.h"

#include <QApplication>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr char kUsage[] = R"(Usage: vantrelle [OPTION]... [DIR]

A photo quiz about the castles of England, Scotland, Wales and Ireland. Reads castles.txt
and the pics folder of DIR, or of the working directory when no DIR is given.

      --fit      show each photo whole, scaled down to fit the photo area, as
                 Options > Fit photos to the area does; without it the area shows
                 the middle of a photo larger than 400x300
  -h, --help     show this help and exit
      --version  show the version and exit

Qt's own options are accepted too, before --: among them -platform NAME,
-style NAME, -stylesheet FILE, -reverse and -display HOST:SCREEN.

Without castles.txt in the folder the program reports "File not found." and opens with
no quiz; vantrelle-check DIR reports what the program will make of a folder.

Exit status: 0 when the window is closed, 2 on a usage error or a folder that cannot be
entered.
)";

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

} // namespace

int main(int argc, char* argv[])
{
    // Read before the application object is made: --help and a usage error need no display.
    const TCommandLine line
        = ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc), kQtOptions);
    switch (line.Action) {
    case TCommandLine::TAction::Help:
        std::cout << kUsage;
        return 0;
    case TCommandLine::TAction::Version:
        std::cout << VersionText("vantrelle");
        return 0;
    case TCommandLine::TAction::UsageError:
        std::cerr << "vantrelle: " << line.Error
                  << "\nTry 'vantrelle --help' for more information.\n";
        return 2;
    case TCommandLine::TAction::Run:
        break;
    }
    // The data is read from the working directory, so a named folder becomes it.
    if (!line.Folder.empty() && ::chdir(line.Folder.c_str()) != 0) {
        std::cerr << "vantrelle: cannot enter the folder " << Printable(line.Folder) << ": "
                  << std::strerror(errno) << '\n';
        return 2;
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
    SetUpApplication();
    TfVantrelle window({}, line.Fit);
    window.show();
    return application.exec();
}
