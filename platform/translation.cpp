// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "translation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>
#include <vector>

namespace {
// A Qt resource path: these files are looked up among the resources, not on disk.
const QString kOwnFolder = QStringLiteral(":/i18n");

// Those installed while there is no application object, the last one asked first.
std::vector<std::unique_ptr<QTranslator>>& KeptTranslators()
{
    // The list owns its translators until the process exits; nothing here hands them to an
    // application object created later.
    static std::vector<std::unique_ptr<QTranslator>> kept;
    return kept;
}

// QTranslator::load would fall back from "vantrelle_de_AT" to "vantrelle_de" and on to
// "vantrelle": only the exact file is taken here.
bool Install(const QString& folder, const QString& name)
{
    const QString file = folder + QLatin1Char('/') + name + QStringLiteral(".qm");
    if (!QFileInfo::exists(file))
        return false;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file))
        return false;
    // Qt installs translators on the application object, so without one Translate has to search
    // the kept list itself.
    if (QCoreApplication::instance() == nullptr) {
        KeptTranslators().push_back(std::move(translator));
        return true;
    }
    // The application object becomes the owner before release() gives up the pointer, so the
    // translator is freed with it even if the install call returns false.
    translator->setParent(QCoreApplication::instance());
    return QCoreApplication::installTranslator(translator.release());
}
}

QString InstallTranslations(const QStringList& languages)
{
    // Installed first, so it is asked last: "1 problem" but "2 problems".
    Install(kOwnFolder, QStringLiteral("vantrelle_en"));
    // A copy, because its dashes are rewritten to match the file names: "de-AT" becomes "de_AT",
    // which is tried before its base "de".
    for (QString language : languages) {
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        const QString base = language.section(QLatin1Char('_'), 0, 0);
        // English ends the search even when a later language has a file: "en-GB" followed by "de"
        // installs nothing more.
        if (base == QLatin1String("en"))
            return {};
        for (const QString& name : { language, base }) {
            if (!Install(kOwnFolder, QStringLiteral("vantrelle_") + name))
                continue;
            const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
            // Qt's file may exist only for the base language, so "de_AT" falls back to "de" here.
            // Failing both is no error: the program's own translation stays installed and its name
            // is still returned.
            if (!Install(qtFolder, QStringLiteral("qtbase_") + name))
                Install(qtFolder, QStringLiteral("qtbase_") + base);
            return name;
        }
    }
    return {};
}

QString Translate(const char* context, const char* text, int n)
{
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::translate(context, text, nullptr, n);
    QString translated;
    const auto& kept = KeptTranslators();
    // Newest first, as Qt does with installed translators, so the English plurals are asked only
    // when the chosen language has no such text. A null string means not found.
    for (auto it = kept.rbegin(); it != kept.rend() && translated.isNull(); ++it)
        translated = (*it)->translate(context, text, nullptr, n);
    if (translated.isNull())
        translated = QString::fromUtf8(text);
    // The default n of -1 leaves a "%n" in the text untouched.
    if (n >= 0)
        translated.replace(QLatin1String("%n"), QString::number(n));
    return translated;
}

std::string FillText(const QString& translated, std::initializer_list<std::string> arguments)
{
    const std::string text = translated.toStdString();
    std::string filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The subtraction is converted to unsigned, so a character below '1' gives a huge index
        // that fails the size test, and "%0" is copied as it stands. So is "%3" with two
        // arguments, index 2. For a last byte, 9 is out of range with up to nine arguments.
        const std::size_t index = i + 1 < text.size() ? std::size_t(text[i + 1] - '1') : 9;
        if (text[i] == '%' && index < arguments.size()) {
            filled += arguments.begin()[index];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

std::string TranslatedText(const char* context, const char* text, int n)
{
    return Translate(context, text, n).toStdString();
}

std::string UsageErrorText(const char* errorText, const std::string& argument)
{
    return FillText(Translate("CommandLine", errorText), { argument });
}

QString RegionShown(const std::string& label)
{
    return Translate("Region", label.c_str());
}

QString CountryShown(const char* country)
{
    // country must not be null, as its first byte is read at once.
    return *country == '\0' ? QString() : Translate("Country", country);
}

QString ErrorShown(const char* message)
{
    return Translate("Error", message);
}
