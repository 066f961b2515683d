// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/castle_list.h"
#include "tests/support/sanitizer.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace std::string_literals;

namespace {

using TRows = std::vector<std::pair<std::string, std::string>>;

// The filled front of each list; everything after it must be blank.
struct TExpected
{
    // The cases fill these by position, in this order. A line coded SCO or ENG belongs to its
    // country's list, a line marked 2 to NWEUR1, and each entry to NWEUR2, so one line can appear
    // in three of them.
    TRows SCO, ENG, NWEUR1, NWEUR2;
};

// One content of castles.txt with the lists it must give. The same bytes are read from memory in
// pieces of several sizes and from a real file, and the result has to be the same.
struct TFileCase
{
    std::string title;
    std::string bytes;
    TExpected expected;
};

// The characters from here to kNul are put at the ends of names, where they must be trimmed, and
// some of them also inside a name, where they must stay.
const std::string kTab = "\t";
const std::string kNbsp = "\xC2\xA0";
const std::string kEllipsis = "\xE2\x80\xA6";
const std::string kZwnbsp = "\xEF\xBB\xBF";
const std::string kLrm = "\xE2\x80\x8E";
const std::string kRlm = "\xE2\x80\x8F";
const std::string kFigureSpace = "\xE2\x80\x87";
const std::string kNel = "\xC2\x85";
const std::string kLastC1 = "\xC2\x9F";
const std::string kDel = "\x7F";
// The s suffix keeps the zero byte: the string has length 1, where a plain literal would be taken
// as an empty C string.
const std::string kNul = "\0"s;
// The same three bytes as kZwnbsp. This name is used where they open the file and so become part
// of the first line's code.
const std::string kBom = "\xEF\xBB\xBF";

// Reduces a list to its codes and names, so that it can be compared with the expected rows, blank
// slots included.
TRows Rows(const TCastles& list)
{
    TRows rows;
    for (const TCastle& c : list)
        rows.emplace_back(c.Code, c.Name);
    return rows;
}

// Fills the expected rows up to the full length with pairs of empty strings, so a comparison
// checks both the length of a list and that its unused slots are blank. With 1 row and length 35,
// 34 blank rows follow. Rows past the length would be cut off, so a case must not expect more than
// a list can hold.
TRows Padded(TRows rows, std::size_t length)
{
    rows.resize(length);
    return rows;
}

// Lists with stale content, so a read that forgot to recreate them shows.
struct TLists
{
    // The stale sizes differ on purpose: shorter than the list must become here, longer for ENG
    // with 200, and empty for NWEUR1. A read has to bring each to its fixed length.
    TCastles SCO = TCastles(3, TCastle { "OLD", "stale" });
    TCastles ENG = TCastles(200, TCastle { "OLD", "stale" });
    TCastles NWEUR1;
    TCastles NWEUR2 = TCastles(1, TCastle { "OLD", "stale" });
};

// Compares all four lists even when an early one differs, since EXPECT_EQ does not stop the test;
// the label says which list a failure belongs to.
void ExpectLists(const TLists& lists, const TExpected& expected)
{
    EXPECT_EQ(Rows(lists.SCO), Padded(expected.SCO, kLengthSCO)) << "Scotland list";
    EXPECT_EQ(Rows(lists.ENG), Padded(expected.ENG, kLengthENG)) << "England list";
    EXPECT_EQ(Rows(lists.NWEUR1), Padded(expected.NWEUR1, kLengthNWEUR1))
        << "North-West Europe I list";
    EXPECT_EQ(Rows(lists.NWEUR2), Padded(expected.NWEUR2, kLengthNWEUR2))
        << "North-West Europe II list";
}

// Nothing expected still means lists of their full length with blank slots; lists left empty would
// fail here.
void ExpectBlankLists(const TLists& lists)
{
    ExpectLists(lists, TExpected {});
}

// Turns the outcome into text, so a table can hold success and failure alike. Only
// std::runtime_error is caught; an exception of another kind passes through and fails the test.
std::string ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

// ASSERT_TRUE needs a function that returns void, and a failure leaves only this helper: the
// calling test is marked failed but runs on.
void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    // Binary mode matters to these tests, since CR, LF and Ctrl-Z must reach the file just as the
    // case spells them.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

// What the three-line file of the first cases gives. Alnwick and Conwy are marked 2 and so enter
// NWEUR1; Stirling, marked 1, is only in the Scottish list and NWEUR2. Conwy has no country list
// of its own.
const TExpected kThreeCastles {
    { { "SCO", "Stirling" } },
    { { "ENG", "Alnwick" } },
    { { "ENG", "Alnwick" }, { "WAL", "Conwy" } },
    { { "ENG", "Alnwick" }, { "SCO", "Stirling" }, { "WAL", "Conwy" } },
};

// The parts of a line from which Generated() makes both the file's bytes and the lists expected of
// them.
struct TLine
{
    std::string code;
    // '2' puts the castle into NWEUR1 as well.
    char mark;
    std::string name;
};

// A file made of simple ASCII lines that fit their lists, with the lists a reader must build.
TFileCase Generated(std::string title, const std::vector<TLine>& lines)
{
    TFileCase c { std::move(title), {}, {} };
    for (const TLine& line : lines) {
        // Code, blank, mark and blank take six characters when the code has three letters, so the
        // name begins at the seventh, where the reader looks for it.
        c.bytes += line.code + " " + line.mark + " " + line.name + "\r\n";
        const std::pair<std::string, std::string> row { line.code, line.name };
        // The tests that follow are independent of each other: an English line marked 2 goes to
        // NWEUR2, NWEUR1 and ENG. No list is cut at its capacity here, so the caller must keep
        // within it.
        c.expected.NWEUR2.push_back(row);
        if (line.mark == '2')
            c.expected.NWEUR1.push_back(row);
        if (line.code == "ENG")
            c.expected.ENG.push_back(row);
        if (line.code == "SCO")
            c.expected.SCO.push_back(row);
    }
    return c;
}

// Lines of several kinds, interleaved so that file order matters in every list.
std::vector<TLine> Interleaved(
    const std::vector<std::tuple<std::string, int, int>>& kinds) // code, count, marked "2"
{
    // Takes one line of each kind in turn until all kinds are used up. With A having 2 castles, 1
    // of them marked, and B having 1 unmarked, the order is A castle 0 with mark 2, B castle 0
    // with mark 1, A castle 1 with mark 1.
    std::vector<TLine> lines;
    std::vector<int> done(kinds.size(), 0);
    // A round that adds nothing ends the loop; kinds with fewer castles drop out earlier and the
    // others go on.
    for (bool added = true; added;) {
        added = false;
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            const auto& [code, count, marked] = kinds[k];
            if (done[k] == count)
                continue;
            // The number before the increment: it counts from 0 within the kind, so the comparison
            // with marked gives the mark 2 to exactly the first ones.
            const int n = done[k]++;
            lines.push_back(
                { code, n < marked ? '2' : '1', code + " castle " + std::to_string(n) });
            added = true;
        }
    }
    return lines;
}

std::vector<TFileCase> FileCases()
{
    // The code is the first three bytes, the mark the fifth byte, and the name starts at the
    // seventh character. With a byte-order mark before "ENG 2 Alnwick", its three bytes are the
    // code, the fifth byte is 'N' and so no mark 2, and the seventh character is the blank before
    // Alnwick, which is trimmed. With "2-Alnwick" that character is the hyphen, which stays.
    std::vector<TFileCase> cases {
        { "LF line ends", "ENG 2 Alnwick\nSCO 1 Stirling\nWAL 2 Conwy\n", kThreeCastles },
        { "CR LF line ends", "ENG 2 Alnwick\r\nSCO 1 Stirling\r\nWAL 2 Conwy\r\n", kThreeCastles },
        { "CR line ends", "ENG 2 Alnwick\rSCO 1 Stirling\rWAL 2 Conwy\r", kThreeCastles },
        { "mixed line ends, last line without a break",
            "ENG 2 Alnwick\r\nSCO 1 Stirling\rWAL 2 Conwy", kThreeCastles },
        { "empty lines before, between and after the entries",
            "\n\r\n\rENG 2 Alnwick\n\rSCO 1 Stirling\r\r\n\nWAL 2 Conwy\n\n\r", kThreeCastles },
        { "empty file", "", {} },
        { "only empty lines", "\n\r\n\r\r\n\n", {} },
        { "Ctrl-Z in the middle of a line ends the file",
            "ENG 2 Alnwick\nSCO 1 Stir\x1A"
            "ling\nWAL 2 Conwy\n",
            { { { "SCO", "Stir" } }, { { "ENG", "Alnwick" } }, { { "ENG", "Alnwick" } },
                { { "ENG", "Alnwick" }, { "SCO", "Stir" } } } },
        { "Ctrl-Z at the start of a line", "ENG 2 Alnwick\n\x1ASCO 1 Stirling\n",
            { {}, { { "ENG", "Alnwick" } }, { { "ENG", "Alnwick" } }, { { "ENG", "Alnwick" } } } },
        { "Ctrl-Z between CR and LF", "ENG 2 Alnwick\r\x1A\nSCO 1 Stirling\n",
            { {}, { { "ENG", "Alnwick" } }, { { "ENG", "Alnwick" } }, { { "ENG", "Alnwick" } } } },
        { "byte-order mark is the first line's code", kBom + "ENG 2 Alnwick\nSCO 1 Stirling\n",
            { { { "SCO", "Stirling" } }, {}, {}, { { kBom, "Alnwick" }, { "SCO", "Stirling" } } } },
        { "byte-order mark moves the name one character left", kBom + "ENG 2-Alnwick\n",
            { {}, {}, {}, { { kBom, "-Alnwick" } } } },
        { "line of blanks is an entry", "        \nENG 2 Alnwick\n",
            { {}, { { "ENG", "Alnwick" } }, { { "ENG", "Alnwick" } },
                { { "   ", "" }, { "ENG", "Alnwick" } } } },
        { "lines shorter than seven characters", "EN\nSCO\nENG 2\nSCO 2 \n",
            { { { "SCO", "" }, { "SCO", "" } }, { { "ENG", "" } }, { { "ENG", "" }, { "SCO", "" } },
                { { "EN", "" }, { "SCO", "" }, { "ENG", "" }, { "SCO", "" } } } },
        { "codes in small letters enter no country list",
            "eng 2 Alnwick\nsco 1 Stirling\nEng 1 Warwick\n",
            { {}, {}, { { "eng", "Alnwick" } },
                { { "eng", "Alnwick" }, { "sco", "Stirling" }, { "Eng", "Warwick" } } } },
        { "Welsh castle with mark 1", "WAL 1 Conwy\n", { {}, {}, {}, { { "WAL", "Conwy" } } } },
        { "Scottish castle with mark 2 and trailing blanks", "SCO 2 Stirling   \n",
            { { { "SCO", "Stirling" } }, {}, { { "SCO", "Stirling" } },
                { { "SCO", "Stirling" } } } },
        { "separators are not examined", "IR  2 Blarney\nIRLX2xTrim\n",
            { {}, {}, { { "IR ", "Blarney" }, { "IRL", "Trim" } },
                { { "IR ", "Blarney" }, { "IRL", "Trim" } } } },
        { "control bytes other than CR and LF belong to the line",
            "ENG 1 Bam" + kNul + "burgh\x0B\f\n" + kNul + "NG 1 Dover\n",
            { {}, { { "ENG", "Bam" + kNul + "burgh" } }, {},
                { { "ENG", "Bam" + kNul + "burgh" }, { kNul + "NG", "Dover" } } } },
    };

    // Each pair is a line and the name left after trimming. Some literals are split after an
    // escape because a hex escape takes in each hex digit that follows: the A of "\xA1" "A" would
    // otherwise belong to it.
    const std::vector<std::pair<std::string, std::string>> names {
        { "ENG 1 " + kTab + kNbsp + kEllipsis + "Bamburgh" + kEllipsis + kNbsp + kTab, "Bamburgh" },
        { "ENG 1 " + kZwnbsp + kLrm + kRlm + kFigureSpace + kNel + kLastC1 + kDel + kNul
                + "Bamburgh" + kNul + kDel + kLastC1 + kNel + kFigureSpace + kRlm + kLrm + kZwnbsp,
            "Bamburgh" },
        { "ENG 1 Bam" + kTab + kNbsp + kEllipsis + kZwnbsp + kLrm + " burgh",
            "Bam" + kTab + kNbsp + kEllipsis + kZwnbsp + kLrm + " burgh" },
        { "ENG 1 " + kNbsp + kEllipsis + kTab + kRlm, "" },
        // Neighbours of the trimmed characters stay: U+00A1, U+2006, U+2008, U+200D, U+2025,
        // U+2027, U+FEFE and "!".
        { "ENG 1 \xC2\xA1"
          "A\xE2\x80\x86",
            "\xC2\xA1"
            "A\xE2\x80\x86" },
        { "ENG 1 \xE2\x80\x88"
          "B\xE2\x80\x8D",
            "\xE2\x80\x88"
            "B\xE2\x80\x8D" },
        { "ENG 1 \xE2\x80\xA5"
          "C\xE2\x80\xA7",
            "\xE2\x80\xA5"
            "C\xE2\x80\xA7" },
        { "ENG 1 \xEF\xBB\xBE"
          "D!",
            "\xEF\xBB\xBE"
            "D!" },
        // A byte that begins no valid sequence stops the trimming at either end.
        { "ENG 1  \xFF"
          "Alnwick  ",
            "\xFF"
            "Alnwick" },
        { "ENG 1 Alnwick\xFF " + kNbsp, "Alnwick\xFF" },
        { "ENG 1 \x80 Alnwick", "\x80 Alnwick" },
        { "ENG 1 Alnwick \x80\x80\x80\x80", "Alnwick \x80\x80\x80\x80" },
        { "ENG 1 Alnwick \x80\x80\x80", "Alnwick \x80\x80\x80" },
        { "ENG 1 Alnwick " + kEllipsis + "\x80", "Alnwick " + kEllipsis + "\x80" },
        { "ENG 1 Alnwick\x80" + kEllipsis + kNbsp, "Alnwick\x80" },
        { "ENG 1 \xE2\x80 Alnwick \xE2\x80", "\xE2\x80 Alnwick \xE2\x80" },
        // Overlong forms, surrogates and code points past U+10FFFF are invalid.
        { "ENG 1 \xC0\xA0"
          "A\xC0\xA0",
            "\xC0\xA0"
            "A\xC0\xA0" },
        { "ENG 1 \xE0\x82\xA0"
          "B\xE0\x82\xA0",
            "\xE0\x82\xA0"
            "B\xE0\x82\xA0" },
        { "ENG 1 \xF0\x80\x80\xA0"
          "C\xF0\x80\x80\xA0",
            "\xF0\x80\x80\xA0"
            "C\xF0\x80\x80\xA0" },
        { "ENG 1 \xED\xA0\x80"
          "D\xED\xBF\xBF",
            "\xED\xA0\x80"
            "D\xED\xBF\xBF" },
        { "ENG 1 \xF4\x90\x80\x80"
          "E\xF4\x90\x80\x80",
            "\xF4\x90\x80\x80"
            "E\xF4\x90\x80\x80" },
        // Valid multi-byte letters at the ends are kept whole.
        { "ENG 1 \xF4\x8F\xBF\xBF"
          "F\xF0\x90\x80\x80 ",
            "\xF4\x8F\xBF\xBF"
            "F\xF0\x90\x80\x80" },
    };
    // All the names go into one file, so one case covers the table. It should stay within the 49
    // places of the England list: Padded() would cut further names from the expected rows too, and
    // that list would no longer check them.
    TFileCase trimming { "trimming of names", "", {} };
    for (const auto& [line, name] : names) {
        trimming.bytes += line + "\n";
        // The lines are English and marked 1, so they belong to ENG and NWEUR2 while NWEUR1 stays
        // blank.
        trimming.expected.ENG.emplace_back("ENG", name);
        trimming.expected.NWEUR2.emplace_back("ENG", name);
    }
    cases.push_back(trimming);

    // Bytes and characters drift apart here. In the first line the two-byte letter makes the code
    // C3 89 N and the fifth byte a blank, so the castle is not marked, yet the seventh character
    // still begins Name1. In the fifth line the three bytes of the surrogate count as three
    // characters, N, G and the blank make six, and the name is "2 Name5". The second, third and
    // seventh lines have '2' as their fifth byte and enter NWEUR1.
    cases.push_back({ "name taken from the seventh code point, code and mark by bytes",
        "\xC3\x89NG 2 Name1\n"
        "\xFF\xFFG 2 Name2\n"
        "\xE2\x80G 2 Name3\n"
        "\xF0\x9F\x8F\xB0NG 2 Name4\n"
        // Each byte of a surrogate, an overlong form or a code point past U+10FFFF is a
        // character of its own.
        "\xED\xA0\x80NG 2 Name5\n"
        "\xF4\x90\x80\x80G 2 Name6\n"
        "\xC0\x80G 2 Name7\n"
        "\xE0\x80\x80G 2 Name8\n",
        { {}, {}, { { "\xFF\xFFG", "Name2" }, { "\xE2\x80G", "Name3" }, { "\xC0\x80G", "Name7" } },
            { { "\xC3\x89N", "Name1" }, { "\xFF\xFFG", "Name2" }, { "\xE2\x80G", "Name3" },
                { "\xF0\x9F\x8F", "Name4" }, { "\xED\xA0\x80", "2 Name5" },
                { "\xF4\x90\x80", "2 Name6" }, { "\xC0\x80G", "Name7" },
                { "\xE0\x80\x80", "Name8" } } } });

    const std::string blarney = "Caisle\xC3\xA1n na Bl\xC3\xA1rnan";
    // This name ends in a two-byte letter followed by blanks in the file, so the trimming has to
    // stop right after a whole character.
    const std::string donan = "Eilean Don\xC3\xA1";
    cases.push_back(
        { "accented names keep their letters", "IRL 2 " + blarney + "\nSCO 1 " + donan + "  \n",
            { { { "SCO", donan } }, {}, { { "IRL", blarney } },
                { { "IRL", blarney }, { "SCO", donan } } } });

    std::string longName;
    // Adds pieces until 300 bytes are reached, with a two-byte letter in every third one, so the
    // length in bytes and in characters differs.
    for (int i = 0; longName.size() < 300; ++i)
        longName += "Castle" + std::to_string(i) + (i % 3 == 0 ? "\xC3\xA9 " : " ");
    // Without this the name would end in a blank, which the reader trims, and the expected name
    // would not match.
    longName += "end";
    cases.push_back({ "name longer than 255 bytes", "SCO 1 " + longName,
        { { { "SCO", longName } }, {}, {}, { { "SCO", longName } } } });

    // Reads of the file are kReadChunkSize bytes long; put a CR as the last byte of the first.
    const std::string wide = "ENG 1 " + std::string(kReadChunkSize - 7, 'w');
    // The six bytes before the name and kReadChunkSize - 7 letters make one byte less than a read,
    // which leaves its last byte to the CR. The reader cannot yet see whether an LF follows; here
    // the next read begins with the S of the Scottish line, which must not be lost.
    cases.push_back({ "lone CR at the end of a read", wide + "\rSCO 1 Stirling\r",
        { { { "SCO", "Stirling" } }, { { "ENG", wide.substr(6) } }, {},
            { { "ENG", wide.substr(6) }, { "SCO", "Stirling" } } } });
    // The same length, but the second read begins with the LF. It completes the break and must not
    // become the first byte of the Scottish line, where it would shift the code, mark and name.
    cases.push_back({ "CR LF across two reads", wide + "\r\nSCO 1 Stirling\r\n",
        { { { "SCO", "Stirling" } }, { { "ENG", wide.substr(6) } }, {},
            { { "ENG", wide.substr(6) }, { "SCO", "Stirling" } } } });

    // 35 + 49 + 10 + 10 castles make 104 for NWEUR2, and 20 + 20 + 5 + 5 marked ones make 50 for
    // NWEUR1, so each list is used to its last slot with nothing left over.
    TFileCase full = Generated("a full file fills every list",
        Interleaved({ { "SCO", 35, 20 }, { "ENG", 49, 20 }, { "WAL", 10, 5 }, { "IRL", 10, 5 } }));
    // These check the case itself: should a list's length change, they tell that the file no
    // longer fills it exactly.
    EXPECT_EQ(full.expected.SCO.size(), kLengthSCO);
    EXPECT_EQ(full.expected.ENG.size(), kLengthENG);
    EXPECT_EQ(full.expected.NWEUR1.size(), kLengthNWEUR1);
    EXPECT_EQ(full.expected.NWEUR2.size(), kLengthNWEUR2);
    cases.push_back(full);

    return cases;
}

TEST(CastleFile, ReadsEveryCaseFromMemoryAndFromCastlesTxt)
{
    // castles.txt is written and read by its bare name, so the working directory has to be a
    // folder of the test's own until the end.
    const TWorkingFolder workDir;
    for (const TFileCase& c : FileCases()) {
        SCOPED_TRACE(c.title);
        // Small pieces split the content between CR and LF, within multi-byte characters and
        // within the code, where a reader that looks at one piece alone would go wrong.
        for (std::size_t chunk :
            { kReadChunkSize, std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(7) }) {
            SCOPED_TRACE("pieces of " + std::to_string(chunk) + " bytes");
            // New stale lists for each read, so that a correct result of the read before cannot
            // hide a failure.
            TLists lists;
            ReadCastlesBytes(c.bytes, lists.SCO, lists.ENG, lists.NWEUR1, lists.NWEUR2, chunk);
            ExpectLists(lists, c.expected);
        }
        SCOPED_TRACE("castles.txt");
        // Each case replaces the file of the one before it.
        WriteFile("castles.txt", c.bytes);
        TLists lists;
        ReadCastles(lists.SCO, lists.ENG, lists.NWEUR1, lists.NWEUR2);
        ExpectLists(lists, c.expected);
    }
}

// One thing that can stand at the path of the list, and the message its read must give.
struct TErrorCase
{
    std::string title;
    // Run once the case's own working folder is current, so relative names land there.
    std::function<void()> make; // puts what the case needs into the working directory
    std::string path; // handed to the reader
    std::string error; // "(no error)" when the read succeeds
    bool readableByRoot = false; // root reads it anyway, so the case says nothing then
};

// The target need not exist: a link to "gone.txt" is made all the same and leads nowhere. A
// relative target is looked up from the link's folder.
void Link(const std::string& target, const std::string& link = "castles.txt")
{
    std::filesystem::create_symlink(target, link);
}

// A regular file of the given size that holds no byte but zeros after head; sparse, so it
// costs no disk.
void Sparse(std::uintmax_t size, const std::string& head = "")
{
    WriteFile("castles.txt", head);
    // Growing the file adds zeros after head without writing them.
    std::filesystem::resize_file("castles.txt", size);
}

std::vector<TErrorCase> ErrorCases()
{
    // One byte over the limit is enough to be refused. The limit counts content, not the size of
    // the file: the same size with Ctrl-Z as its first byte is read without an error, as an empty
    // list.
    constexpr std::uintmax_t kPastTheStop = kMaxCastleFileBytes + 1;
    return {
        { "missing castles.txt", [] {}, "castles.txt", "File not found" },
        { "link to nothing", [] { Link("gone.txt"); }, "castles.txt", "File not found" },
        { "missing folder on the path", [] {}, "missing/castles.txt", "File not found" },
        { "file as a folder on the path", [] { WriteFile("castles.txt", "ENG 2 Alnwick\n"); },
            "castles.txt/castles.txt", "Not a directory" },
        { "folder", [] { std::filesystem::create_directory("castles.txt"); }, "castles.txt",
            "Is a directory" },
        { "link to a folder",
            [] {
                std::filesystem::create_directory("lists");
                Link("lists");
            },
            "castles.txt", "Is a directory" },
        { "FIFO without a writer", [] { ASSERT_EQ(::mkfifo("castles.txt", 0600), 0) << errno; },
            "castles.txt", "Not a regular file" },
        { "link to /dev/ptmx, whose read would wait for ever", [] { Link("/dev/ptmx"); },
            "castles.txt", "Not a regular file" },
        { "link to /dev/zero, which never ends", [] { Link("/dev/zero"); }, "castles.txt",
            "Not a regular file" },
        { "link to /dev/null", [] { Link("/dev/null"); }, "castles.txt", "Not a regular file" },
        { "regular file past the stop", [] { Sparse(kPastTheStop); }, "castles.txt",
            "File too large" },
        { "regular file past the stop whose content a Ctrl-Z ends early",
            [] { Sparse(kPastTheStop, "\x1A"); }, "castles.txt", "(no error)" },
        { "unreadable file",
            [] {
                WriteFile("castles.txt", "ENG 2 Alnwick\n");
                // Taken away after writing, since the file could not be opened for writing
                // afterwards; the temporary folder gives the owner's rights back before it removes
                // the file.
                ASSERT_EQ(::chmod("castles.txt", 0), 0);
            },
            "castles.txt", "Permission denied", true },
    };
}

TEST(CastleFile, ReadErrorsGiveTheirMessagesAndLeaveBlankLists)
{
    for (const TErrorCase& c : ErrorCases()) {
        SCOPED_TRACE(c.title);
        // Root may open a file whatever its mode, so no error would come.
        if (c.readableByRoot && ::geteuid() == 0)
            continue;
        // A folder for each case, because they put a file, a folder, a link or a pipe under the
        // same name, and some need nothing there at all.
        const TWorkingFolder workDir;
        c.make();
        TLists lists;
        EXPECT_EQ(ErrorOf([&] {
            // The usual name goes through ReadCastles(), which takes no path; the other paths need
            // ReadCastlesFile().
            if (c.path == "castles.txt")
                ReadCastles(lists.SCO, lists.ENG, lists.NWEUR1, lists.NWEUR2);
            else
                ReadCastlesFile(c.path, lists.SCO, lists.ENG, lists.NWEUR1, lists.NWEUR2);
        }),
            c.error);
        // Holds after each failure, and also for the case that succeeds, whose content ends before
        // its first line. The stale rows must be gone in both.
        ExpectBlankLists(lists);
    }
}

// One observed line as text: its number, offset, bytes and what each list made of it.
std::string Described(const TCastleLine& line)
{
    // In the order of the indices of placing and position; another order would put the wrong names
    // into the text.
    static constexpr const char* kNames[kListCount] = { "SCO", "ENG", "NWEUR1", "NWEUR2" };
    std::string text
        = "line " + std::to_string(line.number) + " at " + std::to_string(line.offset) + ": ";
    // An empty line is counted and offered but gives no castle, so its text and placings are left
    // out.
    if (!line.entry) {
        text += "empty";
    } else {
        text += '"' + std::string(line.text) + "\" as " + line.castle.Code + "|" + line.castle.Name;
        // A list the line does not belong to is not named, so "NWEUR1 full" differs from no NWEUR1
        // at all. Positions count from 0, while line numbers count from 1.
        for (std::size_t k = 0; k < kListCount; ++k) {
            if (line.placing[k] == TPlacing::Placed)
                text += std::string(", ") + kNames[k] + " " + std::to_string(line.position[k]);
            else if (line.placing[k] == TPlacing::ListFull)
                text += std::string(", ") + kNames[k] + " full";
        }
    }
    // Outside the branches above, since Ctrl-Z can also end an empty line.
    if (line.endsContent)
        text += ", then Ctrl-Z";
    return text;
}

// The lines as text make a failure readable and check number, offset, content and placing in one
// comparison.
struct TObservedCase
{
    std::string title;
    std::string bytes;
    std::vector<std::string> lines; // every line the observer is offered, Described
};

std::vector<TObservedCase> ObservedCases()
{
    return {
        { "every kind of line break; empty lines are counted",
            "ENG 2 Alnwick\r\n\nSCO 1 Stirling\rWAL 2 Conwy",
            { "line 1 at 0: \"ENG 2 Alnwick\" as ENG|Alnwick, ENG 0, NWEUR1 0, NWEUR2 0",
                "line 2 at 15: empty",
                "line 3 at 16: \"SCO 1 Stirling\" as SCO|Stirling, SCO 0, NWEUR2 1",
                "line 4 at 31: \"WAL 2 Conwy\" as WAL|Conwy, NWEUR1 1, NWEUR2 2" } },
        { "a break at the end starts no line", "ENG 1 Dover\n\r\n",
            { "line 1 at 0: \"ENG 1 Dover\" as ENG|Dover, ENG 0, NWEUR2 0",
                "line 2 at 12: empty" } },
        { "empty file", "", {} },
        { "one break", "\r", { "line 1 at 0: empty" } },
        { "Ctrl-Z inside a line", "ENG 2 Alnwick\nSCO 1 Stir\x1Aling\nWAL 2 Conwy\n",
            { "line 1 at 0: \"ENG 2 Alnwick\" as ENG|Alnwick, ENG 0, NWEUR1 0, NWEUR2 0",
                "line 2 at 14: \"SCO 1 Stir\" as SCO|Stir, SCO 0, NWEUR2 1, then Ctrl-Z" } },
        { "Ctrl-Z after a CR", "ENG 2 Alnwick\r\x1A\nSCO 1 Stirling\n",
            { "line 1 at 0: \"ENG 2 Alnwick\" as ENG|Alnwick, ENG 0, NWEUR1 0, NWEUR2 0",
                "line 2 at 14: empty, then Ctrl-Z" } },
        { "short and blank lines are entries", "EN\n   \n",
            { "line 1 at 0: \"EN\" as EN|, NWEUR2 0", "line 2 at 3: \"   \" as    |, NWEUR2 1" } },
    };
}

TEST(CastleFile, OffersEveryLineWithWhatBecameOfIt)
{
    const TWorkingFolder workDir;
    for (const TObservedCase& c : ObservedCases()) {
        SCOPED_TRACE(c.title);
        std::vector<std::string> seen;
        // The observer adds to seen by reference, so seen must be cleared before each read, or the
        // lines of the previous one would still stand in front.
        const TLineObserver observer
            = [&](const TCastleLine& line) { seen.push_back(Described(line)); };
        // Numbers and offsets must not depend on how the content is cut into pieces.
        for (std::size_t chunk : { kReadChunkSize, std::size_t(1), std::size_t(2) }) {
            SCOPED_TRACE("pieces of " + std::to_string(chunk) + " bytes");
            seen.clear();
            TLists lists;
            ReadCastlesBytes(
                c.bytes, lists.SCO, lists.ENG, lists.NWEUR1, lists.NWEUR2, chunk, observer);
            EXPECT_EQ(seen, c.lines);
        }
        SCOPED_TRACE("castles.txt");
        WriteFile("castles.txt", c.bytes);
        seen.clear();
        TLists lists;
        // ReadCastlesFile() is used here because it takes an observer along with the path.
        ReadCastlesFile("castles.txt", lists.SCO, lists.ENG, lists.NWEUR1, lists.NWEUR2, observer);
        EXPECT_EQ(seen, c.lines);
    }
}

// Rows code|prefix1 ... code|prefixLast.
TRows Numbered(const std::string& code, const std::string& prefix, int first, int last)
{
    TRows rows;
    // Both ends are included, so 1 to 35 gives 35 rows.
    for (int n = first; n <= last; ++n)
        rows.emplace_back(code, prefix + std::to_string(n));
    return rows;
}

// Keeps the order of the parts, which stands for file order in a list filled by several countries.
TRows Joined(std::initializer_list<TRows> parts)
{
    TRows rows;
    for (const TRows& part : parts)
        rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

// 36 Scottish and 51 English castles, all marked 2, then 18 Welsh ones: each list gets more of
// its kind than it holds. The first ones in file order stay; the others are left out.
TEST(CastleFile, OverflowKeepsTheFirstEntriesOfEachList)
{
    // The order of the three loops decides who is left out: the later a country comes, the less
    // room it finds in the two shared lists.
    std::string bytes;
    for (int n = 1; n <= 36; ++n)
        bytes += "SCO 2 S" + std::to_string(n) + "\n";
    for (int n = 1; n <= 51; ++n)
        bytes += "ENG 2 E" + std::to_string(n) + "\n";
    for (int n = 1; n <= 18; ++n)
        bytes += "WAL 1 W" + std::to_string(n) + "\n";

    // Kept by line number, so that single lines can be looked up below.
    std::map<std::size_t, std::string> seen;
    TLists lists;
    ReadCastlesBytes(bytes, lists.SCO, lists.ENG, lists.NWEUR1, lists.NWEUR2, kReadChunkSize,
        [&](const TCastleLine& line) { seen[line.number] = Described(line); });

    // Scotland loses S36 and England E50 and E51. NWEUR1 takes 36 Scottish castles and 14 English
    // ones to make 50; NWEUR2 takes 36, 51 and 17 to make 104. A castle refused by its country's
    // list can still be in these two.
    ExpectLists(lists,
        { Numbered("SCO", "S", 1, 35), Numbered("ENG", "E", 1, 49),
            Joined({ Numbered("SCO", "S", 1, 36), Numbered("ENG", "E", 1, 14) }),
            Joined({ Numbered("SCO", "S", 1, 36), Numbered("ENG", "E", 1, 51),
                Numbered("WAL", "W", 1, 17) }) });

    const std::vector<std::pair<std::size_t, std::string>> expected {
        { 35, "line 35 at 331: \"SCO 2 S35\" as SCO|S35, SCO 34, NWEUR1 34, NWEUR2 34" },
        { 36, "line 36 at 341: \"SCO 2 S36\" as SCO|S36, SCO full, NWEUR1 35, NWEUR2 35" },
        { 50, "line 50 at 472: \"ENG 2 E14\" as ENG|E14, ENG 13, NWEUR1 49, NWEUR2 49" },
        { 51, "line 51 at 482: \"ENG 2 E15\" as ENG|E15, ENG 14, NWEUR1 full, NWEUR2 50" },
        { 85, "line 85 at 822: \"ENG 2 E49\" as ENG|E49, ENG 48, NWEUR1 full, NWEUR2 84" },
        { 86, "line 86 at 832: \"ENG 2 E50\" as ENG|E50, ENG full, NWEUR1 full, NWEUR2 85" },
        { 104, "line 104 at 1003: \"WAL 1 W17\" as WAL|W17, NWEUR2 103" },
        { 105, "line 105 at 1013: \"WAL 1 W18\" as WAL|W18, NWEUR2 full" },
    };
    // 36 + 51 + 18 lines: one that finds no room anywhere is offered to the observer as well.
    EXPECT_EQ(seen.size(), 105u);
    for (const auto& [number, text] : expected)
        EXPECT_EQ(seen[number], text);
}

// Past the end of the two north-west Europe lists, the country lists still take their first
// entries, and the entries that fill them are left out of the full lists.
TEST(CastleFile, CountryListsFillAfterTheFullLists)
{
    // 110 castles marked 2 fill NWEUR1 with its 50 and NWEUR2 with its 104 before any English or
    // Scottish line comes.
    std::string bytes;
    for (int n = 1; n <= 110; ++n)
        bytes += "WAL 2 W" + std::to_string(n) + "\n";
    // A reader that stopped once NWEUR2 was full would miss these two, and both country lists
    // would stay blank.
    bytes += "ENG 2 Warwick\nSCO 1 Stirling\n";

    std::vector<std::string> seen;
    TLists lists;
    ReadCastlesBytes(bytes, lists.SCO, lists.ENG, lists.NWEUR1, lists.NWEUR2, kReadChunkSize,
        [&](const TCastleLine& line) {
            // Only the two lines after the Welsh ones matter here. They begin at 1102, after 9
            // lines of 9 bytes, 90 of 10 and 11 of 11.
            if (line.number > 110)
                seen.push_back(Described(line));
        });
    ExpectLists(lists,
        { { { "SCO", "Stirling" } }, { { "ENG", "Warwick" } }, Numbered("WAL", "W", 1, 50),
            Numbered("WAL", "W", 1, 104) });
    // The Scottish line is marked 1 and so was never meant for NWEUR1, which is why only NWEUR2 is
    // called full.
    EXPECT_EQ(seen,
        (std::vector<std::string> {
            "line 111 at 1102: \"ENG 2 Warwick\" as ENG|Warwick, ENG 0, NWEUR1 full, NWEUR2 full",
            "line 112 at 1116: \"SCO 1 Stirling\" as SCO|Stirling, SCO 0, NWEUR2 full" }));
}

// This process's resident memory and its peak since the last ResetPeak(), in bytes.
struct TMemory
{
    // Zero means that the system did not tell the figure.
    std::size_t resident = 0;
    std::size_t peak = 0;
};

// Goes through Linux's status file word by word and reads a number after the two labels it knows;
// other words are passed over. Where the file does not exist the loop does not run and both
// figures stay 0, which makes the memory test skip.
TMemory Memory()
{
    TMemory memory;
    std::ifstream status("/proc/self/status");
    for (std::string name; status >> name;) {
        std::size_t kilobytes = 0;
        // The file gives kilobytes of 1024 bytes; the shift by 10 makes bytes of them.
        if (name == "VmRSS:" && status >> kilobytes)
            memory.resident = kilobytes << 10;
        else if (name == "VmHWM:" && status >> kilobytes)
            memory.peak = kilobytes << 10;
    }
    return memory;
}

// On Linux, writing 5 to this file sets the process's peak back to what it holds now. Returns
// false where that is not possible, so the caller can skip the measurement.
bool ResetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    // The stream holds the digit back until it is flushed; without this a refused write would not
    // show in good().
    clear.flush();
    return clear.good();
}

// Counts the text only, not the list's own structure or spare capacity. A name in three lists
// counts three times, since each holds a copy.
std::size_t HeldBytes(const std::initializer_list<const TCastles*>& lists)
{
    std::size_t held = 0;
    for (const TCastles* list : lists)
        for (const TCastle& castle : *list)
            held += castle.Code.size() + castle.Name.size();
    return held;
}

// One file with a single very long line and short ones after it. Its total size decides whether
// the read is accepted.
struct THugeLine
{
    const char* title;
    std::string head; // the huge line's first bytes; 'a' fills it up to lineBytes
    std::size_t lineBytes;
    // Each adds 8 bytes, the line break included.
    std::size_t castlesAfter; // short lines after the huge one
    bool refused;
};

// The file's own size is the budget: reading costs at most one and a half times it beyond what
// the lists keep (an accepted name is copied into each of its lists), and gives the rest back.
TEST(CastleFileMemory, HugeLineCostsNoMoreThanTheFileBeyondTheLists)
{
    if (!kMemoryMeasured)
        GTEST_SKIP() << "the sanitizer's allocator holds memory of its own";
    // Tried once before the costly files are written; the second condition finds a system that
    // takes the reset but reports no peak.
    if (!ResetPeak() || Memory().peak == 0)
        GTEST_SKIP() << "this system does not tell a process's peak memory";
    constexpr std::size_t kMiB = std::size_t(1) << 20;
    const std::size_t limit = kMaxCastleFileBytes;
    // The first file comes to one byte below the limit, as its short lines take the 104 * 8 bytes
    // left for them. The second is 4096 bytes short after the huge line, and 1128 short lines of 8
    // bytes take it 4928 past. The third has used the whole limit before its first short line.
    const THugeLine cases[] = {
        { "in three lists, accepted", "SCO 2 ", limit - 104 * 8 - 1, 104, false },
        { "in three lists, then refused", "SCO 2 ", limit - 4096, 104 + 1024, true },
        { "refused within the line", "", limit, 104, true },
    };
    for (const THugeLine& c : cases) {
        SCOPED_TRACE(c.title);
        TWorkingFolder dir;
        {
            // The inner block closes the file before its size is asked, and frees the fill block
            // before memory is measured.
            std::ofstream file("castles.txt", std::ios::binary);
            file << c.head;
            const std::string block(kMiB, 'a');
            // lineBytes includes the head, so only the rest is filled. Writing in blocks of 1 MiB
            // avoids holding the whole line in the test itself.
            for (std::size_t left = c.lineBytes - c.head.size(); left > 0;) {
                const std::size_t n = std::min(left, block.size());
                file.write(block.data(), static_cast<std::streamsize>(n));
                left -= n;
            }
            for (std::size_t i = 0; i < c.castlesAfter; ++i)
                file << "\nWAL 1 x";
        }
        const std::size_t size = std::filesystem::file_size("castles.txt");
        // Guards the table's arithmetic: a case that landed on the wrong side of the limit would
        // measure something other than its title says.
        ASSERT_EQ(size > limit, c.refused);

        TCastles SCO, ENG, NWEUR1, NWEUR2;
        // Reset just before the baseline is taken, so that memory used while writing the file does
        // not count as the reader's peak.
        ASSERT_TRUE(ResetPeak());
        const TMemory before = Memory();
        std::string error;
        try {
            ReadCastles(SCO, ENG, NWEUR1, NWEUR2);
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        // Taken before the checks, while the lists are still alive, so what they hold is part of
        // the resident figure and has to be allowed for.
        const TMemory after = Memory();
        EXPECT_EQ(error, c.refused ? "File too large" : "");
        const std::size_t held = HeldBytes({ &SCO, &ENG, &NWEUR1, &NWEUR2 });
        // With a file of 100 MiB and 300 MiB held by the lists, the peak could rise by 450 MiB at
        // most.
        EXPECT_LE(after.peak - before.resident, held + size * 3 / 2)
            << "peak " << (after.peak >> 20) << " MiB, from " << (before.resident >> 20)
            << " MiB, the lists hold " << (held >> 20) << " MiB";
        // Memory that was needed only while reading must be given back; 10 MiB are allowed for
        // what the process keeps besides the lists. Adding on the right avoids a difference of
        // unsigned values, which would wrap if the process had shrunk.
        EXPECT_LE(after.resident, before.resident + held + 10 * kMiB)
            << "resident " << (after.resident >> 20) << " MiB, from " << (before.resident >> 20)
            << " MiB, the lists hold " << (held >> 20) << " MiB";
    }
}

TEST(CastleCatalogue, CountryNameByFirstCapitalLetter)
{
    // Only the first byte counts, as "E" and "Wxx" show, and it must be one of four capitals.
    // Small letters, a leading blank, a byte-order mark and an empty code give an empty name.
    const std::vector<std::pair<std::string, std::string>> cases {
        { "ENG", "England" },
        { "E", "England" },
        { "IRL", "Ireland" },
        { "SCO", "Scotland" },
        { "WAL", "Wales" },
        { "Wxx", "Wales" },
        { "eng", "" },
        { "sco", "" },
        { "NIR", "" },
        { "", "" },
        { kBom, "" },
        { " EN", "" },
    };
    for (const auto& [code, country] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(std::string(CountryName(code)), country);
    }
}

TEST(CastleCatalogue, RegionListByLabel)
{
    // The lists can stay empty, because the test compares addresses: RegionList() must return the
    // very list it was given, not an equal one.
    TCastles SCO, ENG, NWEUR1, NWEUR2;
    // Labels must match exactly. A different case, a trailing blank or a missing bracket leads to
    // NWEUR2, which is also the answer to an empty label.
    const std::vector<std::pair<std::string, const TCastles*>> cases {
        { "England", &ENG },
        { "Scotland", &SCO },
        { "North-West Europe (I)", &NWEUR1 },
        { "North-West Europe (II)", &NWEUR2 },
        { "", &NWEUR2 },
        { "england", &NWEUR2 },
        { "Scotland ", &NWEUR2 },
        { "North-West Europe", &NWEUR2 },
        { "North-West Europe I", &NWEUR2 },
    };
    for (const auto& [label, list] : cases) {
        SCOPED_TRACE(label);
        EXPECT_EQ(&RegionList(label, SCO, ENG, NWEUR1, NWEUR2), list);
    }
    // The table spells the labels out; these lines check that the shared constants lead to the
    // same lists. For kRegionNWEUR2 this cannot tell a match from the fallback, as both give
    // NWEUR2.
    EXPECT_EQ(&RegionList(kRegionENG, SCO, ENG, NWEUR1, NWEUR2), &ENG);
    EXPECT_EQ(&RegionList(kRegionSCO, SCO, ENG, NWEUR1, NWEUR2), &SCO);
    EXPECT_EQ(&RegionList(kRegionNWEUR1, SCO, ENG, NWEUR1, NWEUR2), &NWEUR1);
    EXPECT_EQ(&RegionList(kRegionNWEUR2, SCO, ENG, NWEUR1, NWEUR2), &NWEUR2);
}

} // namespace
