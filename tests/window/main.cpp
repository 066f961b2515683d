// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/application.h"
#include "window_test.h"

#include <QApplication>
#include <cstring>
#include <iostream>
#include <memory>

std::map<std::string, std::function<QObject*()>>& WindowTestClasses()
{
    static std::map<std::string, std::function<QObject*()>> classes;
    return classes;
}

// window_tests [Class [QTest arguments...]]
// window_tests --list     the names of the test classes, one a line, for ctest to run each
int main(int argc, char* argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const auto& entry : WindowTestClasses())
            std::cout << entry.first << '\n';
        std::cout.flush();
        return std::cout ? 0 : 1;
    }
    // As the program does, so the window is scaled as the program's is.
    PrepareApplication();
    QApplication application(argc, argv);
    std::string only;
    if (argc > 1 && argv[1][0] != '-') {
        only = argv[1];
        if (!WindowTestClasses().count(only)) {
            std::cerr << "no test class " << only << '\n';
            return 2;
        }
        argv[1] = argv[0];
        --argc;
        ++argv;
    }
    int failures = 0;
    for (const auto& [name, make] : WindowTestClasses()) {
        if (!only.empty() && name != only)
            continue;
        std::unique_ptr<QObject> test(make());
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
