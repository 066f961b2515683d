// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// One command line and the answer expected from it. An empty out means that nothing at all may be
// printed there, not that the output goes unchecked.
struct TUsage
{
    const char* title;
    std::vector<std::string> arguments;
    int status;
    std::string out; // the start of standard output
    std::string err; // the whole of standard error
};

// GoogleTest finds this overload through the argument's type and uses it in its messages; without
// it a failed case would be shown as a dump of the struct's bytes.
void PrintTo(const TUsage& u, std::ostream* out)
{
    *out << u.title;
}

// Ends the errors about the options and the number of arguments; an error about entering a folder
// comes without it.
const std::string kTryHelp = "Try 'vantrelle --help' for more information.\n";

// Empty, because each case makes its own folder in the test body; the class only ties the test to
// its list of parameters.
class ProgramUsage : public testing::TestWithParam<TUsage>
{
};

// None of these needs a display: the program answers before it makes its window.
TEST_P(ProgramUsage, AnswersWithoutDisplay)
{
    const TUsage& u = GetParam();
    TTempFolder dir;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program starts. The file_for_folder case passes its name where a folder is expected.
    std::ofstream(dir.Path() / "castles.txt") << "SCO 2 Edinburgh Castle\n";
    // The variables named last are taken out of the program's environment, so that an answer that
    // needed a display would fail here even when the tests run on a desktop.
    const TRun run = RunProgram(VANTRELLE_PROGRAM, dir.Path(), u.arguments,
        { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" });
    EXPECT_EQ(run.status, u.status) << run.output;
    // Only as many characters as the case gives are compared: "Usage: vantrelle" checks the first
    // 16. If the program printed less, substr returns what there is and the comparison fails
    // without throwing.
    EXPECT_EQ(run.out.substr(0, u.out.size()), u.out) << run.output;
    // An empty expected start matches any output, as substr(0, 0) is always empty, so silence on
    // standard output needs this check of its own.
    if (u.out.empty()) {
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(run.err, u.err);
}

// Answers end with status 0, usage errors with 2. In the two escaping cases the control bytes ESC
// and BEL come back as the visible texts \x1B and \x07, while the two bytes of a UTF-8 letter, C3
// A9, pass unchanged. The titles become part of the test names, so they must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Arguments, ProgramUsage,
    testing::Values(TUsage { "help", { "--help" }, 0, "Usage: vantrelle [OPTION]... [DIR]\n", "" },
        TUsage { "short_help", { "-h" }, 0, "Usage: vantrelle", "" },
        TUsage { "help_after_qt_options", { "-platform", "xcb", "-style=fusion", "--help" }, 0,
            "Usage: vantrelle", "" },
        TUsage {
            "version", { "--version" }, 0, "vantrelle " VANTRELLE_VERSION "\nCopyright (C) ", "" },
        TUsage { "unknown_option", { "--bogus" }, 2, "",
            "vantrelle: unknown option --bogus\n" + kTryHelp },
        TUsage { "two_folders", { ".", "." }, 2, "", "vantrelle: one folder only\n" + kTryHelp },
        TUsage { "qt_option_without_value", { ".", "-style" }, 2, "",
            "vantrelle: option -style needs a value\n" + kTryHelp },
        TUsage { "double_dash_is_no_value", { "-platform", "--", "." }, 2, "",
            "vantrelle: option -platform needs a value\n" + kTryHelp },
        TUsage { "control_characters_escaped", { "--\x1B]0;x\a" }, 2, "",
            "vantrelle: unknown option --\\x1B]0;x\\x07\n" + kTryHelp },
        TUsage { "folder_name_escaped", { "mi\x1B[2Jss\a\xC3\xA9" }, 2, "",
            "vantrelle: cannot enter the folder mi\\x1B[2Jss\\x07\xC3\xA9: No such file or "
            "directory\n" },
        TUsage { "no_such_folder", { "missing" }, 2, "",
            "vantrelle: cannot enter the folder missing: No such file or directory\n" },
        TUsage { "file_for_folder", { "castles.txt" }, 2, "",
            "vantrelle: cannot enter the folder castles.txt: Not a directory\n" }),
    [](const testing::TestParamInfo<TUsage>& info) { return std::string(info.param.title); });

} // namespace

namespace {

// Reads the bytes as they are, with no newline conversion. A file that cannot be opened gives an
// empty string, which then fails the comparison with the help text.
std::string FileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One setting of the user's language variables, and which of the two sets of texts it must lead
// to.
struct TLanguage
{
    const char* title;
    std::vector<std::string> environment; // set after every locale variable is taken out
    bool german; // else the English texts, byte for byte as the program has always written them
};

void PrintTo(const TLanguage& l, std::ostream* out)
{
    *out << l.title;
}

class ProgramLanguage : public testing::TestWithParam<TLanguage>
{
};

// Taken out before a case's own variables are set; a value left from the session running the tests
// could otherwise choose the language, most of all in none_set, which sets nothing itself.
const std::vector<std::string> kLocaleVariables
    = { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "DISPLAY", "WAYLAND_DISPLAY" };

} // namespace

// What is printed before any window speaks the first of the user's languages that the program
// ships; English first, or no language shipped, gives the English texts unchanged.
TEST_P(ProgramLanguage, HelpVersionAndUsageErrors)
{
    const TLanguage& l = GetParam();
    TTempFolder dir;
    // Each call starts the program anew with the same environment, so the four answers below
    // differ only by their arguments.
    const auto run = [&](const std::vector<std::string>& arguments) {
        return RunProgram(
            VANTRELLE_PROGRAM, dir.Path(), arguments, kLocaleVariables, l.environment);
    };
    const TRun help = run({ "--help" });
    const TRun version = run({ "--version" });
    const TRun bogus = run({ "--bogus" });
    const TRun missing = run({ "missing" });
    // The first two runs are answers and end with 0, the other two are errors and end with 2,
    // whatever the language.
    for (const TRun* answer : { &help, &version, &bogus, &missing })
        EXPECT_EQ(answer->status, answer == &help || answer == &version ? 0 : 2) << answer->output;
    if (l.german) {
        // 39 is the length of the expected first line with its newline; the rest of the German
        // help is only sampled by the next check.
        EXPECT_EQ(help.out.substr(0, 39), "Aufruf: vantrelle [OPTION]... [ORDNER]\n");
        EXPECT_NE(help.out.find("Optionen > Fotos einpassen"), std::string::npos) << help.out;
        EXPECT_EQ(version.out,
            "vantrelle " VANTRELLE_VERSION "\nCopyright (C) 2026 Die Vantrelle-Entwickler\n"
            "Lizenz GPLv3+: GNU GPL Version 3 oder neuer <https://gnu.org/licenses/gpl.html>.\n"
            "Dies ist freie Software: Sie dürfen sie verändern und weitergeben.\n"
            "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n");
        EXPECT_EQ(bogus.err,
            "vantrelle: unbekannte Option --bogus\n»vantrelle --help« gibt weitere "
            "Informationen.\n");
        // Only the start is compared, so the reason after the colon may be in either language.
        EXPECT_TRUE(
            missing.err.starts_with("vantrelle: in den Ordner missing lässt sich nicht wechseln: "))
            << missing.err;
    } else {
        // The English help must equal the reference file byte for byte, so a change of wording has
        // to be made in both.
        EXPECT_EQ(help.out, FileText(VANTRELLE_HELP_EN));
        EXPECT_EQ(version.out,
            "vantrelle " VANTRELLE_VERSION "\nCopyright (C) 2026 The Vantrelle developers\n"
            "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n");
        EXPECT_EQ(bogus.err, "vantrelle: unknown option --bogus\n" + kTryHelp);
        // Here the reason is compared too: it must be English even in the case that sets LANG to
        // fr_FR.UTF-8.
        EXPECT_EQ(
            missing.err, "vantrelle: cannot enter the folder missing: No such file or directory\n");
    }
    for (const TRun* answer : { &help, &version })
        EXPECT_EQ(answer->err, "");
}

// LANGUAGE is a list tried in order: fr:de skips French, which is not shipped, and gives German,
// while en_GB:de stops at English. It counts even under LC_ALL=C, where gettext itself would
// ignore it. LC_MESSAGES wins over LANG, and de_AT is served by the same German texts as de_DE.
INSTANTIATE_TEST_SUITE_P(Languages, ProgramLanguage,
    testing::Values(TLanguage { "c_utf8", { "LC_ALL=C.UTF-8" }, false },
        TLanguage { "c", { "LC_ALL=C" }, false }, TLanguage { "none_set", {}, false },
        TLanguage { "language_de_under_c", { "LANGUAGE=de", "LC_ALL=C" }, true },
        TLanguage { "lang_de_DE", { "LANG=de_DE.UTF-8" }, true },
        TLanguage { "lc_messages_de_AT", { "LANG=C.UTF-8", "LC_MESSAGES=de_AT.UTF-8" }, true },
        TLanguage { "french_not_shipped", { "LANGUAGE=fr", "LANG=fr_FR.UTF-8" }, false },
        TLanguage { "english_before_german", { "LANGUAGE=en_GB:de" }, false },
        TLanguage { "french_before_german", { "LANGUAGE=fr:de" }, true }),
    [](const testing::TestParamInfo<TLanguage>& info) { return std::string(info.param.title); });
