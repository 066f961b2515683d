#include "catalogue/castle_list.h"
#include "tests/support/temp_folder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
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
    TRows SCO, ENG, NWEUR1, NWEUR2;
};

struct TFileCase
{
    std::string title;
    std::string bytes;
    TExpected expected;
};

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
const std::string kNul = "\0"s;
const std::string kBom = "\xEF\xBB\xBF";

TRows Rows(const TCastles& list)
{
    TRows rows;
    for (const TCastle& c : list)
        rows.emplace_back(c.Code, c.Name);
    return rows;
}

TRows Padded(TRows rows, std::size_t length)
{
    rows.resize(length);
    return rows;
}

// Lists with stale content, so a read that forgot to recreate them shows.
struct TLists
{
    TCastles SCO = TCastles(3, TCastle { "OLD", "stale" });
    TCastles ENG = TCastles(200, TCastle { "OLD", "stale" });
    TCastles NWEUR1;
    TCastles NWEUR2 = TCastles(1, TCastle { "OLD", "stale" });
};

void ExpectLists(const TLists& lists, const TExpected& expected)
{
    EXPECT_EQ(Rows(lists.SCO), Padded(expected.SCO, kLengthSCO)) << "Scotland list";
    EXPECT_EQ(Rows(lists.ENG), Padded(expected.ENG, kLengthENG)) << "England list";
    EXPECT_EQ(Rows(lists.NWEUR1), Padded(expected.NWEUR1, kLengthNWEUR1))
        << "North-West Europe I list";
    EXPECT_EQ(Rows(lists.NWEUR2), Padded(expected.NWEUR2, kLengthNWEUR2))
        << "North-West Europe II list";
}

void ExpectBlankLists(const TLists& lists)
{
    ExpectLists(lists, TExpected {});
}

std::string ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

const TExpected kThreeCastles {
    { { "SCO", "Stirling" } },
    { { "ENG", "Alnwick" } },
    { { "ENG", "Alnwick" }, { "WAL", "Conwy" } },
    { { "ENG", "Alnwick" }, { "SCO", "Stirling" }, { "WAL", "Conwy" } },
};

struct TLine
{
    std::string code;
    char mark;
    std::string name;
};

// A file made of simple ASCII lines, with the lists a reader must build from it.
TFileCase Generated(std::string title, const std::vector<TLine>& lines)
{
    TFileCase c { std::move(title), {}, {} };
    for (const TLine& line : lines) {
        c.bytes += line.code + " " + line.mark + " " + line.name + "\r\n";
        const std::pair<std::string, std::string> row { line.code, line.name };
        if (c.expected.NWEUR2.size() < kLengthNWEUR2)
            c.expected.NWEUR2.push_back(row);
        if (line.mark == '2' && c.expected.NWEUR1.size() < kLengthNWEUR1)
            c.expected.NWEUR1.push_back(row);
        if (line.code == "ENG" && c.expected.ENG.size() < kLengthENG)
            c.expected.ENG.push_back(row);
        if (line.code == "SCO" && c.expected.SCO.size() < kLengthSCO)
            c.expected.SCO.push_back(row);
    }
    return c;
}

// Lines of several kinds, interleaved so that file order matters in every list.
std::vector<TLine> Interleaved(
    const std::vector<std::tuple<std::string, int, int>>& kinds) // code, count, marked "2"
{
    std::vector<TLine> lines;
    std::vector<int> done(kinds.size(), 0);
    for (bool added = true; added;) {
        added = false;
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            const auto& [code, count, marked] = kinds[k];
            if (done[k] == count)
                continue;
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
    TFileCase trimming { "trimming of names", "", {} };
    for (const auto& [line, name] : names) {
        trimming.bytes += line + "\n";
        trimming.expected.ENG.emplace_back("ENG", name);
        trimming.expected.NWEUR2.emplace_back("ENG", name);
    }
    cases.push_back(trimming);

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
    const std::string donan = "Eilean Don\xC3\xA1";
    cases.push_back(
        { "accented names keep their letters", "IRL 2 " + blarney + "\nSCO 1 " + donan + "  \n",
            { { { "SCO", donan } }, {}, { { "IRL", blarney } },
                { { "IRL", blarney }, { "SCO", donan } } } });

    std::string longName;
    for (int i = 0; longName.size() < 300; ++i)
        longName += "Castle" + std::to_string(i) + (i % 3 == 0 ? "\xC3\xA9 " : " ");
    longName += "end";
    cases.push_back({ "name longer than 255 bytes", "SCO 1 " + longName,
        { { { "SCO", longName } }, {}, {}, { { "SCO", longName } } } });

    // Reads of the file are kReadChunkSize bytes long; put a CR as the last byte of the first.
    const std::string wide = "ENG 1 " + std::string(kReadChunkSize - 7, 'w');
    cases.push_back({ "lone CR at the end of a read", wide + "\rSCO 1 Stirling\r",
        { { { "SCO", "Stirling" } }, { { "ENG", wide.substr(6) } }, {},
            { { "ENG", wide.substr(6) }, { "SCO", "Stirling" } } } });
    cases.push_back({ "CR LF across two reads", wide + "\r\nSCO 1 Stirling\r\n",
        { { { "SCO", "Stirling" } }, { { "ENG", wide.substr(6) } }, {},
            { { "ENG", wide.substr(6) }, { "SCO", "Stirling" } } } });

    TFileCase full = Generated("a full file fills every list",
        Interleaved({ { "SCO", 35, 20 }, { "ENG", 49, 20 }, { "WAL", 10, 5 }, { "IRL", 10, 5 } }));
    EXPECT_EQ(full.expected.SCO.size(), kLengthSCO);
    EXPECT_EQ(full.expected.ENG.size(), kLengthENG);
    EXPECT_EQ(full.expected.NWEUR1.size(), kLengthNWEUR1);
    EXPECT_EQ(full.expected.NWEUR2.size(), kLengthNWEUR2);
    cases.push_back(full);

    cases.push_back(Generated("too many entries of each kind",
        Interleaved({ { "SCO", 40, 40 }, { "ENG", 55, 0 }, { "WAL", 15, 15 } })));

    std::vector<TLine> late = Interleaved({ { "WAL", 110, 110 } });
    late.push_back({ "ENG", '1', "Warwick" });
    late.push_back({ "SCO", '2', "Stirling" });
    cases.push_back(Generated("country lists still fill after the full lists", late));

    return cases;
}

TEST(CastleFile, ReadsEveryCaseFromMemoryAndFromCastlesTxt)
{
    const TWorkingFolder workDir;
    for (const TFileCase& c : FileCases()) {
        SCOPED_TRACE(c.title);
        for (std::size_t chunk :
            { kReadChunkSize, std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(7) }) {
            SCOPED_TRACE("pieces of " + std::to_string(chunk) + " bytes");
            TLists lists;
            ReadCastlesBytes(c.bytes, lists.SCO, lists.ENG, lists.NWEUR1, lists.NWEUR2, chunk);
            ExpectLists(lists, c.expected);
        }
        SCOPED_TRACE("castles.txt");
        WriteFile("castles.txt", c.bytes);
        TLists lists;
        ReadCastles(lists.SCO, lists.ENG, lists.NWEUR1, lists.NWEUR2);
        ExpectLists(lists, c.expected);
    }
}

TEST(CastleFile, MissingFileIsFileNotFoundAndLeavesBlankLists)
{
    const TWorkingFolder workDir;
    TLists lists;
    EXPECT_EQ(ErrorOf([&] { ReadCastles(lists.SCO, lists.ENG, lists.NWEUR1, lists.NWEUR2); }),
        "File not found");
    ExpectBlankLists(lists);
}

TEST(CastleFile, DirectoryNamedCastlesTxtGivesTheSystemMessage)
{
    const TWorkingFolder workDir;
    std::filesystem::create_directory("castles.txt");
    TLists lists;
    EXPECT_EQ(ErrorOf([&] { ReadCastles(lists.SCO, lists.ENG, lists.NWEUR1, lists.NWEUR2); }),
        "Is a directory");
    ExpectBlankLists(lists);
}

TEST(CastleFile, UnreadableFileGivesPermissionDenied)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const TWorkingFolder workDir;
    WriteFile("castles.txt", "ENG 2 Alnwick\n");
    ASSERT_EQ(::chmod("castles.txt", 0), 0);
    TLists lists;
    EXPECT_EQ(ErrorOf([&] { ReadCastles(lists.SCO, lists.ENG, lists.NWEUR1, lists.NWEUR2); }),
        "Permission denied");
    ExpectBlankLists(lists);
}

TEST(CastleFile, PathErrorsGiveTheirMessages)
{
    const TWorkingFolder workDir;
    WriteFile("castles.txt", "ENG 2 Alnwick\n");
    const std::vector<std::pair<std::string, std::string>> cases {
        { "missing/castles.txt", "File not found" },
        { "castles.txt/castles.txt", "Not a directory" },
    };
    for (const auto& [path, message] : cases) {
        SCOPED_TRACE(path);
        TLists lists;
        EXPECT_EQ(ErrorOf([&] {
            ReadCastlesFile(path, lists.SCO, lists.ENG, lists.NWEUR1, lists.NWEUR2);
        }),
            message);
        ExpectBlankLists(lists);
    }
}

TEST(CastleFile, FifoWithoutWriterReadsAsEmpty)
{
    const TWorkingFolder workDir;
    ASSERT_EQ(::mkfifo("castles.txt", 0600), 0) << errno;
    TLists lists;
    EXPECT_EQ(ErrorOf([&] { ReadCastles(lists.SCO, lists.ENG, lists.NWEUR1, lists.NWEUR2); }),
        "(no error)");
    ExpectBlankLists(lists);
}

TEST(CastleCatalogue, CountryNameByFirstCapitalLetter)
{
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
    TCastles SCO, ENG, NWEUR1, NWEUR2;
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
    EXPECT_EQ(&RegionList(kRegionENG, SCO, ENG, NWEUR1, NWEUR2), &ENG);
    EXPECT_EQ(&RegionList(kRegionSCO, SCO, ENG, NWEUR1, NWEUR2), &SCO);
    EXPECT_EQ(&RegionList(kRegionNWEUR1, SCO, ENG, NWEUR1, NWEUR2), &NWEUR1);
    EXPECT_EQ(&RegionList(kRegionNWEUR2, SCO, ENG, NWEUR1, NWEUR2), &NWEUR2);
}

} // namespace
