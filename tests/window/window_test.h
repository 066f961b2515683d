// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QTest>
#include <functional>
#include <map>
#include <string>

// Every test class registers itself here; main runs one class by name, or all of them.
std::map<std::string, std::function<QObject*()>>& WindowTestClasses();

#define VANTRELLE_WINDOW_TEST(Class)                                                               \
    static const bool Class##Registered = (                                                        \
        WindowTestClasses()[#Class] = [] { return static_cast<QObject*>(new Class); }, true)
