// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <string>

// Installs the program's translation for the first of the languages that it ships, and Qt's
// own translation for that language beside it. A language the program does not ship gets
// neither, so its boxes do not speak two languages; the English plural forms of the sources
// are installed beneath in every case. English first, or none shipped, keeps the texts as
// written. Installed on the application object when there is one; without one (a command line
// answered before the window, the checker) they are kept here for Translate, so that no
// application object changes the process's locale. Returns the language ("de"), or empty.
QString InstallTranslations(const QStringList& languages = QLocale::system().uiLanguages());

// QCoreApplication::translate, also without an application object; %n, if given, is n.
QString Translate(const char* context, const char* text, int n = -1);

// A translated text with its %1 to %9 filled in one pass with the arguments' bytes as they
// are: a name holding "%2" stays as it is, and so do bytes that are no UTF-8.
std::string FillText(const QString& translated, std::initializer_list<std::string> arguments);

// The same as UTF-8, for a terminal.
std::string TranslatedText(const char* context, const char* text, int n = -1);

// A usage error of the command line in the language installed, its argument filled in.
std::string UsageErrorText(const char* errorText, const std::string& argument);

// A region label ("North-West Europe (I)") and a country name ("Wales") as the player reads
// them; the labels themselves stay the program's keys, and compare as they are.
QString RegionShown(const std::string& label);
QString CountryShown(const char* country);

// An error's message in the user's language where it is one of the program's own fixed texts
// ("File not found"); any other message, the system's or libjpeg's, as it is.
QString ErrorShown(const char* message);
