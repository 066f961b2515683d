// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/data_set.h"
#include "tests/support/run_program.h"
#include "tests/support/sanitizer.h"
#include "tests/support/temp_folder.h"
#include "tools/jpeg_writer/jpeg_writer.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs vantrelle-check with the arguments in the folder cwd.
TRun RunCheck(const fs::path& cwd, const std::vector<std::string>& arguments)
{
    return RunProgram(VANTRELLE_CHECK, cwd, arguments);
}

// Counts the places where what begins in text. The search goes on one byte after a hit, so
// overlapping hits count too; an empty what would give the text's length plus one.
int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The shared data set, with what only the checker's cases change.
struct TCheckSet : TDataSet
{
    // A relative target is resolved from the data folder, where castles.txt stands: "pics"
    // therefore leads to the photo folder beside it.
    std::string listLink; // when set, castles.txt is a link to this path instead of the file
    std::uintmax_t listSize = 0; // when larger, zeros fill castles.txt up to it (sparse)
    enum class TEncoding {
        UTF8,
        UTF16LE,
        UTF16BE,
        UTF32LE,
        UTF32BE
    } encoding
        = TEncoding::UTF8; // after head
    // pics/<file> is a link to the standard photo at this path of the data folder.
    std::map<std::string, std::string> photoLinks;
    // With writePics false, what stands at pics instead of the folder: nothing, a named pipe, a
    // regular file, or a link to picsLink.
    enum class TPics { Nothing, Fifo, File, Link } picsInstead = TPics::Nothing;
    std::string picsLink;

    // Starts from the complete set, so a case states just its difference from data that gives no
    // finding.
    TCheckSet()
        : TDataSet(Complete())
    { }

    // The ASCII list as UTF-16 or UTF-32: one or three NUL bytes beside every byte.
    std::string Encoded(const std::string& bytes) const
    {
        // The list passes through unchanged. The branch below makes each byte one code unit by
        // adding NUL bytes, which is right for ASCII text only: 'A' becomes "A\0" in UTF-16LE,
        // "\0A" in UTF-16BE and "A\0\0\0" in UTF-32LE.
        if (encoding == TEncoding::UTF8)
            return bytes;
        const bool utf32 = encoding == TEncoding::UTF32LE || encoding == TEncoding::UTF32BE;
        const std::string nuls(utf32 ? 3 : 1, '\0');
        const bool little = encoding == TEncoding::UTF16LE || encoding == TEncoding::UTF32LE;
        std::string wide;
        for (const char c : bytes)
            wide += little ? c + nuls : nuls + c;
        return wide;
    }

    // Lets the shared set write the folder first and then replaces or adds what the checker's
    // cases change. The order matters: the list file has to exist before it is resized or
    // exchanged for a link, and the photo links take the place of files in a pics folder that is
    // already there.
    void Write(const fs::path& folder) const
    {
        TDataSet::Write(folder);
        const fs::path list = folder / "castles.txt";
        if (!listLink.empty()) {
            // A link cannot be created under a name that exists, so the written list goes first.
            // Removing a file that is not there is no error.
            fs::remove(list);
            fs::create_symlink(listLink, list);
        } else if (writeList && !listIsFifo) {
            // The first head.size() bytes of the list are cut off and head is put back as raw
            // bytes. A byte-order mark thus keeps its exact bytes while the text after it is
            // widened; encoding the whole list would widen the mark too.
            WriteBytes(list, head + Encoded(List().substr(head.size())));
            // The file is only ever made longer: the default size of 0 leaves it as written. The
            // added part reads as zeros.
            if (fs::file_size(list) < listSize)
                fs::resize_file(list, listSize);
        }
        // Each of these needs writePics to be false. With the folder already in place, mkfifo
        // would return an error and create_symlink would throw.
        const fs::path pics = folder / "pics";
        if (picsInstead == TPics::Fifo)
            EXPECT_EQ(::mkfifo(pics.c_str(), 0600), 0);
        else if (picsInstead == TPics::File)
            WriteBytes(pics, StandardPhoto());
        else if (picsInstead == TPics::Link)
            fs::create_symlink(picsLink, pics);
        for (const auto& [file, target] : photoLinks) {
            // The target may lie in a folder that does not exist yet, such as "elsewhere" or
            // "pics/stock". The standard photo is written there before the file in pics gives way
            // to the link. The link holds folder / target, so folder must be absolute: a relative
            // one would be resolved from inside pics.
            fs::create_directories((folder / target).parent_path());
            WriteBytes(folder / target, StandardPhoto());
            fs::remove(folder / "pics" / file);
            fs::create_symlink(folder / target, folder / "pics" / file);
        }
    }
};

// One change to the complete set and what the checker must make of it. The expected texts may
// stand anywhere in the report, but the three counts have to match exactly, so a finding that no
// text mentions still fails the case.
struct TCase
{
    const char* title;
    std::function<void(TCheckSet&)> change;
    // The checker's exit status. In these cases it is 1 as soon as there is a problem; warnings
    // and notes alone leave it at 0.
    int status;
    std::vector<std::string> expected; // each appears in the report
    int problems; // lines tagged "problem:"
    int warnings; // lines tagged "warning:"
    int notes = 0; // lines tagged "note:"
};

const std::vector<TCase>& Cases()
{
    static const std::vector<TCase> cases = {
        { "complete", [](TCheckSet&) {}, 0,
            { "104 entries on 104 lines", "Scotland (code SCO): 35 of 35",
                "England (code ENG): 49 of 49", "North-West Europe (I) (2 in column 5): 50 of 50",
                "North-West Europe (II) (every entry): 104 of 104",
                "104 photos looked at, 104 of them load",
                "Result: complete, and every photo loads\n" },
            0, 0 },
        { "cr_line_ends_and_empty_lines",
            [](TCheckSet& s) {
                s.lineBreak = "\r";
                s.lines.insert(s.lines.begin() + 3, "");
                // Two empty lines, as CR LF is one line end and the single LF another. With the
                // blank line inserted above, 104 + 1 + 2 gives the expected 107 lines, while the
                // entries stay at 104.
                s.head = "\r\n\n";
            },
            0, { "104 entries on 107 lines", "Result: complete" }, 0, 0 },
        { "missing_photo", [](TCheckSet& s) { s.photos.erase("English Castle 7.jpg"); }, 1,
            { "line 42: \"English Castle 7\": pics/English Castle 7.jpg is missing",
                "104 photos looked at, 103 of them load", "Result: 1 problem\n" },
            1, 0 },
        { "corrupt_photo",
            [](TCheckSet& s) {
                auto& bytes = s.photos["Welsh Castle 2.jpg"];
                bytes.resize(40); // inside the headers: nothing to decode
            },
            1, { "line 86: \"Welsh Castle 2\": Cannot decode photo \"./pics/Welsh Castle 2.jpg\"" },
            1, 0 },
        { "not_a_jpeg",
            [](TCheckSet& s) {
                const std::string text = "not a photo";
                s.photos["Irish Castle 1.jpg"].assign(text.begin(), text.end());
            },
            1, { "line 95: \"Irish Castle 1\": Cannot decode photo" }, 1, 0 },
        { "small_photo",
            [](TCheckSet& s) { s.photos["Scottish Castle 3.jpg"] = TestPhoto(200, 300); }, 0,
            { "line 3: \"Scottish Castle 3\": pics/Scottish Castle 3.jpg is 200x300, smaller than "
              "the 400x300 photo area",
                "Result: complete, and every photo loads; 1 warning\n" },
            0, 1 },
        // More than twice the area both ways: the share the area shows, rounded to the nearest
        // whole per cent; a share under one half of one per cent is "<1%".
        { "large_photos_are_noted",
            [](TCheckSet& s) {
                // The photo area has 400 x 300 = 120000 pixels. Of 4000x3000 that is exactly 1%;
                // of 801x601, or 481401 pixels, 24.9%, told as 25%; of 6000x4500 about 0.44%, told
                // as "<1%".
                s.photos["Scottish Castle 3.jpg"] = TestPhoto(4000, 3000);
                s.photos["Scottish Castle 4.jpg"] = TestPhoto(801, 601);
                s.photos["Scottish Castle 5.jpg"] = TestPhoto(6000, 4500);
                // This photo and the next have one side at exactly twice the area's, 600 high or
                // 800 wide, and get no note. That leaves four notes: Scottish Castles 3, 4 and 5
                // and Welsh Castle 1, whose 1700x1300 pixels give 5.4%.
                s.photos["Scottish Castle 6.jpg"] = TestPhoto(1700, 600);
                s.photos["Scottish Castle 7.jpg"] = TestPhoto(800, 3000);
                s.photos["Welsh Castle 1.jpg"] = TestPhoto(1700, 1300);
            },
            0,
            { "line 3: \"Scottish Castle 3\": pics/Scottish Castle 3.jpg shows 1% of its "
              "4000x3000 pixels; Options > Fit photos to the area shows it whole\n",
                "line 4: \"Scottish Castle 4\": pics/Scottish Castle 4.jpg shows 25% of its "
                "801x601 "
                "pixels",
                "line 5: \"Scottish Castle 5\": pics/Scottish Castle 5.jpg shows <1% of its "
                "6000x4500 pixels",
                "shows 5% of its 1700x1300 pixels",
                "Result: complete, and every photo loads; 4 notes\n" },
            0, 0, 4 },
        { "large_photo_is_fine",
            [](TCheckSet& s) { s.photos["Scottish Castle 3.jpg"] = TestPhoto(800, 600); }, 0,
            { "Result: complete" }, 0, 0 },
        { "short_list",
            [](TCheckSet& s) {
                s.lines.erase(s.lines.begin() + 20, s.lines.begin() + 22); // two unmarked SCO
            },
            1,
            { "Scotland (code SCO): 33 of 35; the other 2 stay blank",
                "North-West Europe (II) (every entry): 102 of 104; the other 2 stay blank",
                "England (code ENG): 49 of 49" },
            2, 2 },
        { "overflow",
            [](TCheckSet& s) {
                s.Add("ENG", '1', "English Castle 50");
                s.Add("ENG", '2', "English Castle 51");
            },
            1,
            { "England (code ENG): 51 for 49; left out of this list: lines 105 and 106",
                "North-West Europe (I) (2 in column 5): 51 for 50; left out of this list: "
                "line 106",
                "North-West Europe (II) (every entry): 106 for 104; left out of this list: "
                "lines 105 and 106",
                "pics/English Castle 50.jpg is the photo of no castle in the lists" },
            3, 2 },
        { "byte_order_mark", [](TCheckSet& s) { s.head = "\xEF\xBB\xBF"; }, 1,
            { "the file begins with a byte-order mark", "Scotland (code SCO): 34 of 35",
                "North-West Europe (I) (2 in column 5): 49 of 50" },
            2, 2 },
        { "trimmed_names",
            [](TCheckSet& s) {
                // The first name has a tab and blanks before it and a no-break space and a blank
                // after it, the second an ellipsis at its end. Their photos keep the plain names,
                // so status 0 also shows that the trimmed name is the one looked up.
                s.lines[0] = "SCO 2 \t Scottish Castle 1\xC2\xA0 ";
                s.lines[1] = "SCO 2 Scottish Castle 2\xE2\x80\xA6";
            },
            0,
            { "line 1: the name \"\\t Scottish Castle 1<U+00A0> \" is trimmed to \"Scottish Castle "
              "1\"",
                "line 2: the name \"Scottish Castle 2\xE2\x80\xA6\" is trimmed to \"Scottish "
                "Castle "
                "2\"" },
            0, 2 },
        { "inner_blanks_stay",
            [](TCheckSet& s) {
                // The literal is split because a hex escape takes in as many hex digits as follow:
                // written in one piece, the C and a of "Castle" would become part of \xA0.
                s.lines[0] = "SCO 2 Scottish\xC2\xA0"
                             "Castle 1";
                s.photos["Scottish\xC2\xA0"
                         "Castle 1.jpg"]
                    = TDataSet::StandardPhoto();
                // Left in place, the old photo would belong to no castle and add a warning to a
                // case that expects none.
                s.photos.erase("Scottish Castle 1.jpg");
            },
            0, { "Result: complete" }, 0, 0 },
        { "small_letters", [](TCheckSet& s) { s.lines[40] = "eng 2 English Castle 6"; }, 1,
            { "line 41: the code \"eng\" has small letters; only ENG and SCO place a castle in a "
              "country list",
                "England (code ENG): 48 of 49" },
            1, 1 },
        { "duplicates",
            [](TCheckSet& s) {
                s.lines[40] = "ENG 2 English Castle 3";
                s.photos.erase("English Castle 6.jpg");
            },
            0,
            { "England: \"English Castle 3\" is 2 times in this list, lines 38 and 41",
                "North-West Europe (I): \"English Castle 3\" is 2 times in this list, lines 38 and "
                "41",
                "North-West Europe (II): \"English Castle 3\" is 2 times in this list, lines 38 "
                "and "
                "41" },
            0, 3 },
        { "names_that_cannot_be_photographed",
            [](TCheckSet& s) {
                s.lines[35] = "ENG 2 ";
                s.lines[36] = "ENG 2 ../English Castle 2";
                // The length is given because a plain C string would end at the NUL: 13 bytes up
                // to "English", the NUL and the 8 of "Castle 3" make 22.
                s.lines[37] = std::string("ENG 2 English\0Castle 3", 22);
                // Without their castles these photos would be reported as belonging to none. The
                // three bad names are not looked up either, so the count of photos falls from 104
                // to 101.
                for (const char* old :
                    { "English Castle 1", "English Castle 2", "English Castle 3" })
                    s.photos.erase(std::string(old) + ".jpg");
            },
            1,
            { "line 36: the name is empty: it cannot be offered or photographed",
                "line 37: the name \"../English Castle 2\" makes a \"..\" folder of its photo path",
                "line 38: the name \"English\\x00Castle 3\" holds a NUL byte",
                "101 photos looked at, 101 of them load" },
            3, 0 },
        { "names_that_mislead",
            [](TCheckSet& s) {
                // Each new name gets a photo of its own and the three old photos go, so the two
                // warnings can come from the names alone. The second name is the very text a
                // player picks when the right name is not offered.
                s.lines[0] = "SCO 2 Scottish--Castle";
                s.photos["Scottish--Castle.jpg"] = TDataSet::StandardPhoto();
                s.lines[1] = "SCO 2 No correct answer";
                s.photos["No correct answer.jpg"] = TDataSet::StandardPhoto();
                s.lines[2] = "SCO 2 Scottish Castle..3"; // ".." inside a name is harmless
                s.photos["Scottish Castle..3.jpg"] = TDataSet::StandardPhoto();
                for (const char* old :
                    { "Scottish Castle 1", "Scottish Castle 2", "Scottish Castle 3" })
                    s.photos.erase(std::string(old) + ".jpg");
            },
            0,
            { "line 1: the name \"Scottish--Castle\" holds \"--\"",
                "line 2: a castle named \"No correct answer\" cannot be told apart" },
            0, 2 },
        { "invalid_utf8",
            [](TCheckSet& s) {
                s.lines[35] = "ENG 2 English Castle 1\xFF";
                // The photo is stored under the same raw bytes, so the castle loads although its
                // name is not valid UTF-8. The plain "English Castle 1.jpg" stays behind and gives
                // the second warning.
                s.photos["English Castle 1\xFF.jpg"] = TDataSet::StandardPhoto();
            },
            0,
            { "line 36: the name \"English Castle 1\\xFF\" is not valid UTF-8",
                "pics/English Castle 1.jpg is the photo of no castle in the lists" },
            0, 2 },
        { "control_characters_escaped",
            [](TCheckSet& s) {
                // An escape sequence, the control character U+009B in UTF-8 and a bell: a terminal
                // could act on them, so the report must show them as \x codes. The blank at the
                // end makes the checker quote the name, and the photo is stored under the trimmed
                // form.
                s.lines[35] = "ENG 2 English\x1B[2J\xC2\x9B\aCastle 1 ";
                s.photos["English\x1B[2J\xC2\x9B\aCastle 1.jpg"] = TDataSet::StandardPhoto();
            },
            0,
            { "line 36: the name \"English\\x1B[2J\\xC2\\x9B\\x07Castle 1 \" is trimmed to "
              "\"English\\x1B[2J\\xC2\\x9B\\x07Castle 1\"",
                "pics/English Castle 1.jpg is the photo of no castle in the lists" },
            0, 2 },
        { "unknown_country", [](TCheckSet& s) { s.lines[94] = "XRL 2 Irish Castle 1"; }, 0,
            { "line 95: the code \"XRL\" names no country" }, 0, 1 },
        { "ctrl_z_ends_the_list",
            [](TCheckSet& s) {
                // What follows the Ctrl-Z is the line break, 1 byte, and the tail, 20 bytes with
                // its own line end: together the 21 that the report must name.
                s.lines[103] += "\x1A";
                s.tail = "SCO 1 After the end\n";
            },
            0, { "line 104: a Ctrl-Z byte ends the list here; the 21 bytes after it are not read" },
            0, 1 },
        { "photo_is_a_folder",
            [](TCheckSet& s) {
                s.photos.erase("Irish Castle 4.jpg");
                s.folders.push_back("Irish Castle 4.jpg");
            },
            1, { "line 98: \"Irish Castle 4\": pics/Irish Castle 4.jpg is not a regular file" }, 1,
            0 },
        { "no_castle_list", [](TCheckSet& s) { s.writeList = false; }, 1,
            { "problem: cannot be read: File not found" }, 1, 0 },
        { "castle_list_is_a_pipe", [](TCheckSet& s) { s.listIsFifo = true; }, 1,
            { "problem: cannot be read: Not a regular file (castles.txt is a named pipe); the "
              "program reports this at start" },
            1, 0 },
        { "castle_list_links_to_a_terminal", [](TCheckSet& s) { s.listLink = "/dev/ptmx"; }, 1,
            { "problem: cannot be read: Not a regular file (castles.txt leads to /dev/ptmx, a "
              "character device)" },
            1, 0 },
        { "castle_list_links_to_endless_zeros", [](TCheckSet& s) { s.listLink = "/dev/zero"; }, 1,
            { "problem: cannot be read: Not a regular file (castles.txt leads to /dev/zero, a "
              "character device)" },
            1, 0 },
        { "castle_list_is_a_folder", [](TCheckSet& s) { s.listLink = "pics"; }, 1,
            { "problem: cannot be read: Is a directory (castles.txt leads to " }, 1, 0 },
        { "castle_list_of_many_entries",
            [](TCheckSet& s) { s.lines.resize(10001, "WAL 1 Welsh Castle 1"); }, 1,
            { "10001 entries on 10001 lines",
                "North-West Europe (II) (every entry): 10001 for 104; left out of this list: "
                "lines 105, 106, 107, 108, 109, 110, 111, 112, 113, 114 and 9887 more",
                "Result: 1 problem\n" },
            1, 0 },
        { "lines_in_no_list_are_only_named_as_left_out",
            [](TCheckSet& s) { s.Add("eng", '1', "English Castle 50"); }, 1,
            { "North-West Europe (II) (every entry): 105 for 104; left out of this list: line 105",
                "pics/English Castle 50.jpg is the photo of no castle in the lists" },
            1, 1 },
        { "castle_list_past_16_mib_that_the_program_reads",
            [](TCheckSet& s) {
                s.tail = "\x1A";
                s.listSize = std::uintmax_t(17) << 20;
            },
            0,
            { "104 entries on 105 lines",
                "line 105: a Ctrl-Z byte ends the list here; the 17823336 bytes after it are not "
                "read",
                "Result: complete, and every photo loads; 1 warning\n" },
            0, 1 },
        { "castle_list_past_the_program_stop",
            [](TCheckSet& s) { s.listSize = (std::uintmax_t(64) << 20) + 1; }, 1,
            { "problem: cannot be read: File too large; the program reports this at start" }, 1,
            0 },
        { "utf16_with_its_mark",
            [](TCheckSet& s) {
                // Only the head is written raw; the CR LF line ends are widened with the rest of
                // the list. The one problem has to be the whole result, with no findings about
                // lines or photos after it.
                s.head = "\xFF\xFE";
                s.encoding = TCheckSet::TEncoding::UTF16LE;
                s.lineBreak = "\r\n";
            },
            1, { "problem: the file is UTF-16; save it as UTF-8\n\nResult: 1 problem\n" }, 1, 0 },
        { "utf16_big_endian_without_mark",
            [](TCheckSet& s) { s.encoding = TCheckSet::TEncoding::UTF16BE; }, 1,
            { "problem: the file is UTF-16; save it as UTF-8" }, 1, 0 },
        { "utf32_little_endian_with_its_mark",
            [](TCheckSet& s) {
                // Both NULs belong to the mark, so the length is given. The mark begins with the
                // same two bytes as that of UTF-16LE, and the checker must still answer UTF-32.
                s.head = std::string("\xFF\xFE\0\0", 4);
                s.encoding = TCheckSet::TEncoding::UTF32LE;
            },
            1, { "problem: the file is UTF-32; save it as UTF-8\n\nResult: 1 problem\n" }, 1, 0 },
        { "utf32_big_endian_with_its_mark",
            [](TCheckSet& s) {
                // Without the length the string would be empty, as its first byte is a NUL.
                s.head = std::string("\0\0\xFE\xFF", 4);
                s.encoding = TCheckSet::TEncoding::UTF32BE;
                s.lineBreak = "\r\n";
            },
            1, { "problem: the file is UTF-32; save it as UTF-8" }, 1, 0 },
        { "utf16_big_endian_with_its_mark",
            [](TCheckSet& s) {
                s.head = "\xFE\xFF";
                s.encoding = TCheckSet::TEncoding::UTF16BE;
            },
            1, { "problem: the file is UTF-16; save it as UTF-8" }, 1, 0 },
        { "a_few_nul_bytes_are_no_utf16",
            [](TCheckSet& s) {
                // Half of the 104 lines get one NUL at their end and one warning each. The case
                // holds the encoding test to its limit: NULs this sparse must not turn a readable
                // list into UTF-16, and all the photos must still be found.
                for (int i = 0; i < 52; ++i)
                    s.lines[i] += std::string(1, '\0');
            },
            0, { "104 entries on 104 lines", "Result: complete" }, 0, 52 },
        { "photo_link_outside_pics",
            [](TCheckSet& s) { s.photoLinks["Scottish Castle 5.jpg"] = "elsewhere/Castle.jpg"; }, 0,
            { "line 5: \"Scottish Castle 5\": pics/Scottish Castle 5.jpg leads outside pics/, to /",
                "/elsewhere/Castle.jpg; the program follows the link\n",
                "104 photos looked at, 104 of them load" },
            0, 1 },
        { "photo_link_inside_pics",
            [](TCheckSet& s) { s.photoLinks["Scottish Castle 5.jpg"] = "pics/stock/Castle.jpg"; },
            0,
            { "Result: complete, and every photo loads; 1 warning\n",
                "pics/stock/Castle.jpg is the photo of no castle" },
            0, 1 },
        { "no_pics_folder", [](TCheckSet& s) { s.writePics = false; }, 1,
            { "problem: pics/ is missing: no photo can be shown" }, 1, 0 },
        { "pics_is_a_file",
            [](TCheckSet& s) {
                s.writePics = false;
                s.picsInstead = TCheckSet::TPics::File;
            },
            1, { "problem: pics is not a folder (pics is a file): no photo can be shown" }, 1, 0 },
        { "pics_is_a_named_pipe",
            [](TCheckSet& s) {
                // Both fields are needed: the first keeps the folder from being written, the
                // second puts the pipe in its place. The checker has to tell what it is without
                // waiting for a writer at the other end.
                s.writePics = false;
                s.picsInstead = TCheckSet::TPics::Fifo;
            },
            1, { "problem: pics is not a folder (pics is a named pipe): no photo can be shown" }, 1,
            0 },
        { "pics_leads_to_a_device",
            [](TCheckSet& s) {
                s.writePics = false;
                s.picsInstead = TCheckSet::TPics::Link;
                s.picsLink = "/dev/null";
            },
            1,
            { "problem: pics is not a folder (pics leads to /dev/null, a character device): no "
              "photo can be shown" },
            1, 0 },
        { "pics_leads_nowhere",
            [](TCheckSet& s) {
                s.writePics = false;
                s.picsInstead = TCheckSet::TPics::Link;
                // A relative target that nobody creates. The link itself exists, but the report
                // must call pics missing and name where the link leads, unlike the device above,
                // which is there and is no folder.
                s.picsLink = "gone";
            },
            1, { "problem: pics/ is missing (pics leads to gone): no photo can be shown" }, 1, 0 },
    };
    return cases;
}

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it the
// struct would be shown as a dump of its bytes.
void PrintTo(const TCase& c, std::ostream* out)
{
    *out << c.title;
}

class CheckReport : public testing::TestWithParam<TCase>
{
};

// Checks the shared data set with the case's change, named as an argument from another folder;
// environment is set for the checker ("LANGUAGE=de").
TRun CheckChangedSet(
    const std::function<void(TCheckSet&)>& change, const std::vector<std::string>& environment = {})
{
    TTempFolder dir;
    TCheckSet set;
    // The change has to come before the write, since the files are made from the fields. The
    // checker is then started in another folder, so it can find the data only through its
    // argument.
    change(set);
    set.Write(dir.Path());
    return RunProgram(
        VANTRELLE_CHECK, fs::temp_directory_path(), { dir.Path().string() }, {}, environment);
}

// Runs once per entry of Cases(). The tags are counted with their two leading blanks and the
// colon, so the closing "Result: 1 problem" is not taken for a finding.
TEST_P(CheckReport, TellsWhatTheProgramMakesOfTheData)
{
    const TCase& c = GetParam();
    const TRun run = CheckChangedSet(c.change);
    // Puts the whole report beside a failure, as the missing text alone would not show what the
    // checker wrote instead.
    SCOPED_TRACE(run.output);
    EXPECT_EQ(run.status, c.status);
    for (const std::string& text : c.expected)
        EXPECT_NE(run.output.find(text), std::string::npos) << "missing: " << text;
    EXPECT_EQ(Count(run.output, "  problem: "), c.problems);
    EXPECT_EQ(Count(run.output, "  warning: "), c.warnings);
    EXPECT_EQ(Count(run.output, "  note: "), c.notes);
}

// The titles become the ends of the test names, so they must differ from one another and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(DataSets, CheckReport, testing::ValuesIn(Cases()),
    [](const testing::TestParamInfo<TCase>& info) { return std::string(info.param.title); });

// The photo taken out proves that the data in the working directory was really read, and the
// heading must name that folder as ".".
TEST(CheckFolder, IsTheWorkingDirectoryWhenNoneIsGiven)
{
    TTempFolder dir;
    TDataSet set = TDataSet::Complete();
    set.photos.erase("Welsh Castle 9.jpg");
    set.Write(dir.Path());

    const TRun run = RunCheck(dir.Path(), {});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("Vantrelle data check: .\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("pics/Welsh Castle 9.jpg is missing"), std::string::npos)
        << run.output;
}

TEST(CheckPhoto, ThatCannotBeReadIsAProblem)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file, so no photo can be made unreadable";
    TTempFolder dir;
    TDataSet::Complete().Write(dir.Path());
    // The permissions go once the set is written. The file is still there, so the report must give
    // the system's reason instead of calling the photo missing.
    fs::permissions(dir.Path() / "pics" / "Scottish Castle 30.jpg", fs::perms::none);

    const TRun run = RunCheck(dir.Path(), {});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("line 30: \"Scottish Castle 30\": Cannot open photo "
                              "\"./pics/Scottish Castle 30.jpg\": Permission denied"),
        std::string::npos)
        << run.output;
}

// The peak resident memory of the largest child this process has waited for, in bytes.
std::size_t ChildrenPeak()
{
    rusage usage {};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    // Linux gives ru_maxrss in KiB, hence the shift by 10. The value is a maximum over the
    // children waited for and never falls, so a later reading minus an earlier one cannot wrap
    // below zero.
    return static_cast<std::size_t>(usage.ru_maxrss) << 10;
}

// castles.txt of one line of head and 'a's, lineBytes long, and then short castle lines.
void WriteHugeList(const fs::path& folder, const std::string& head, std::size_t lineBytes,
    std::size_t castlesAfter)
{
    std::ofstream file(folder / "castles.txt", std::ios::binary);
    // lineBytes includes head and must not be smaller, or the unsigned difference would wrap
    // round. Every castle line adds 8 bytes with its line break, so the file has lineBytes + 8 *
    // castlesAfter bytes.
    file << head << std::string(lineBytes - head.size(), 'a');
    for (std::size_t i = 0; i < castlesAfter; ++i)
        file << "\nWAL 1 x";
}

// Each case costs more than the one before, so the peak of the largest child so far is this
// one's. The budget is the file's size: at most one and a half times it beyond the lists, which
// hold an accepted name once for each list it is in.
TEST(CheckMemory, HugeLineCostsNoMoreThanTheFileBeyondTheLists)
{
    if (!kMemoryMeasured)
        GTEST_SKIP() << "the sanitizer's allocator holds memory of its own";
    struct THugeLine
    {
        const char* title;
        std::string head;
        std::size_t lineBytes;
        std::size_t castlesAfter;
        std::size_t copies; // of the name that the lists hold
    };
    const std::size_t limit = std::size_t(64) << 20;
    const THugeLine cases[] = {
        { "refused within the line", "", limit, 104, 0 },
        { "in three lists, then refused", "SCO 2 ", limit - 4096, 104 + 1024, 3 },
        { "in three lists, accepted", "SCO 2 ", limit - 104 * 8 - 1, 104, 3 },
    };
    TTempFolder small;
    // The head is already 7 bytes long, so no 'a' is added: an ordinary short list, whose run
    // gives the memory the checker needs in any case.
    WriteHugeList(small.Path(), "SCO 2 a", 7, 104);
    RunCheck(small.Path(), {});
    const std::size_t base = ChildrenPeak();
    for (const THugeLine& c : cases) {
        SCOPED_TRACE(c.title);
        TTempFolder dir;
        WriteHugeList(dir.Path(), c.head, c.lineBytes, c.castlesAfter);
        const std::size_t size = fs::file_size(dir.Path() / "castles.txt");
        const TRun run = RunCheck(dir.Path(), {});
        // No pics folder is written, so even the accepted list ends with a problem.
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.output.find("File too large") != std::string::npos, size > limit);
        EXPECT_LT(run.output.size(), 4096u) << "a huge name is quoted whole";
        // For the last case this is three names of nearly 64 MiB, about 192 MiB. With one and a
        // half times the file, another 96 MiB, the checker may use some 288 MiB above the base.
        const std::size_t held = c.copies * (c.lineBytes - c.head.size());
        EXPECT_LE(ChildrenPeak() - base, held + size * 3 / 2)
            << "peak " << (ChildrenPeak() >> 20) << " MiB, from " << (base >> 20)
            << " MiB, the lists hold " << (held >> 20) << " MiB";
    }
}

// Large progressive photos, each of whose decodes keeps about 150 MiB of coefficients, with
// broken ones between them: decoded a few at a time, within the checker's memory budget for its
// decodes together, and told in list order as ever.
TEST(CheckMemory, LargePhotosDecodeWithinTheBudget)
{
    if (!kMemoryMeasured)
        GTEST_SKIP() << "the sanitizer's allocator holds memory of its own";
    constexpr int kWidth = 8192;
    TJpegOptions options;
    options.progressive = true;
    const TBytes large = EncodeJpegRows(
        kWidth, 6144,
        [](int y, QRgb* pixels) {
            for (int x = 0; x < kWidth; ++x)
                pixels[x] = qRgb((x >> 3) & 255, (y >> 3) & 255, ((x + y) >> 4) & 255);
        },
        options);
    const std::string text = "not a photo";
    const TBytes broken(text.begin(), text.end());
    // Photos 1 to 8 of the list: large ones, with broken ones at 3 and 6.
    const TDataSet set = TDataSet::Complete([&](std::size_t index) {
        if (index == 2 || index == 5)
            return broken;
        return index < 8 ? large : TDataSet::StandardPhoto();
    });
    TTempFolder small;
    TDataSet::Complete().Write(small.Path());
    // The base is only of use if the ordinary set ran through, so a failure here ends the test.
    ASSERT_EQ(RunCheck(small.Path(), {}).status, 0);
    const std::size_t base = ChildrenPeak();
    TTempFolder dir;
    set.Write(dir.Path());
    const TRun run = RunCheck(dir.Path(), {});
    EXPECT_EQ(run.status, 1);
    // The broken photos lie between slow ones. Comparing where the two messages stand shows that
    // the report keeps the order of the list, whichever decode ends first.
    const std::size_t third = run.output.find("line 3: \"Scottish Castle 3\": Cannot decode photo");
    const std::size_t sixth = run.output.find("line 6: \"Scottish Castle 6\": Cannot decode photo");
    EXPECT_NE(third, std::string::npos) << run.output;
    EXPECT_NE(sixth, std::string::npos) << run.output;
    EXPECT_LT(third, sixth) << run.output;
    EXPECT_EQ(Count(run.output, "Cannot decode photo"), 2) << run.output;
    EXPECT_NE(run.output.find("104 photos looked at, 102 of them load"), std::string::npos)
        << run.output;
    // Six photos of about 150 MiB each would need some 900 MiB if decoded together, so this bound
    // fails when the checker does not hold decodes back.
    EXPECT_LE(ChildrenPeak() - base, std::size_t(512) << 20)
        << "peak " << (ChildrenPeak() >> 20) << " MiB, from " << (base >> 20) << " MiB";
}

// A command line and its answer. Status 2 stands for a command line or folder that is refused,
// while 0 and 1 come from help or from a check that ran.
struct TUsage
{
    const char* title;
    std::vector<std::string> arguments;
    int status;
    const char* expected;
};

void PrintTo(const TUsage& u, std::ostream* out)
{
    *out << u.title;
}

class CheckUsage : public testing::TestWithParam<TUsage>
{
};

TEST_P(CheckUsage, AnswersTheCommandLine)
{
    const TUsage& u = GetParam();
    TTempFolder dir;
    TDataSet::Complete().Write(dir.Path());
    // For the case with "--": the folder exists but is empty, so the run gets as far as the
    // missing castles.txt and ends with 1. Were "-data" taken for an option, the status would be
    // 2.
    fs::create_directory(dir.Path() / "-data");

    // Started inside the data folder, so that ".", "missing" and "castles.txt" are resolved
    // against it.
    const TRun run = RunCheck(dir.Path(), u.arguments);
    EXPECT_EQ(run.status, u.status) << run.output;
    EXPECT_NE(run.output.find(u.expected), std::string::npos) << run.output;
}

// The last two cases hold control bytes that the error message must show as \x codes. The two
// bytes after the bell are a valid UTF-8 letter and must come through unchanged.
INSTANTIATE_TEST_SUITE_P(Arguments, CheckUsage,
    testing::Values(TUsage { "help", { "--help" }, 0, "Usage: vantrelle-check [DIR]" },
        TUsage { "short_help", { "-h" }, 0, "Exit status: 0 when" },
        TUsage {
            "unknown_option", { "--verbose" }, 2, "vantrelle-check: unknown option --verbose" },
        TUsage { "two_folders", { ".", "." }, 2, "vantrelle-check: one folder only" },
        TUsage { "no_such_folder", { "missing" }, 2,
            "vantrelle-check: cannot open the folder missing: No such file or directory" },
        TUsage { "file_for_folder", { "castles.txt" }, 2, "cannot open the folder castles.txt" },
        TUsage { "folder_after_double_dash", { "--", "-data" }, 1, "castles.txt" },
        TUsage { "dot", { "." }, 0, "Result: complete" },
        TUsage { "option_escaped", { "--\x1B]0;x\a" }, 2,
            "vantrelle-check: unknown option --\\x1B]0;x\\x07\n" },
        TUsage { "folder_escaped", { "mi\x1B[2Jss\a\xC3\xA9" }, 2,
            "vantrelle-check: cannot open the folder mi\\x1B[2Jss\\x07\xC3\xA9: No such" }),
    [](const testing::TestParamInfo<TUsage>& info) { return std::string(info.param.title); });

} // namespace

namespace {

// Reads the bytes as they are, without changing line ends. A file that cannot be opened gives an
// empty string, so a comparison with it fails instead of throwing.
std::string FileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The locale variables that could name a language, taken out before the case's own are set.
const std::vector<std::string> kLocaleVariables = { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" };

// Has no status and no counts, unlike TCase: the findings themselves are tested in English, and
// these cases look at the wording alone.
struct TLanguageCase
{
    const char* title;
    std::function<void(TCheckSet&)> change;
    std::vector<std::string> expected; // each appears in the German report
};

void PrintTo(const TLanguageCase& c, std::ostream* out)
{
    *out << c.title;
}

class CheckInGerman : public testing::TestWithParam<TLanguageCase>
{
};

} // namespace

// In the C locale the report on the demo data is byte for byte the one the checker has always
// written; a German desktop gets the same report in German.
TEST(CheckLanguage, DemoReportInEnglishAsAlwaysAndInGerman)
{
    const std::vector<std::string> english = { "LC_ALL=C.UTF-8" };
    // Taking out the locale variables keeps the tester's own language settings from deciding the
    // result. The demo folder is the working directory, so both reports name it as ".".
    const TRun before = RunProgram(VANTRELLE_CHECK, VANTRELLE_DEMO, {}, kLocaleVariables, english);
    EXPECT_EQ(before.status, 0);
    EXPECT_EQ(before.out, FileText(VANTRELLE_DEMO_REPORT_EN));

    const TRun german
        = RunProgram(VANTRELLE_CHECK, VANTRELLE_DEMO, {}, kLocaleVariables, { "LANG=de_DE.UTF-8" });
    SCOPED_TRACE(german.output);
    EXPECT_EQ(german.status, 0);
    // Samples from the heading, the sections, a warning, a note and the result, so that a part
    // left in English is noticed.
    for (const char* text : { "Vantrelle-Datenprüfung: .\n", "\nRegionslisten\n",
             "  Nordwesteuropa (II) (jeder Eintrag): 104 von 104\n", "\n  nichts zu melden\n",
             "  Fotos geprüft: 104, davon ladbar: 104\n",
             "  Warnung: Zeile 6: \"Dover Castle\": pics/Dover Castle.jpg misst 320x200 und ist "
             "kleiner als die Fotofläche von 400x300\n",
             "; Optionen > Fotos einpassen zeigt es ganz\n",
             "Ergebnis: vollständig, und jedes Foto lädt; 12 Warnungen, 13 Hinweise\n" })
        EXPECT_NE(german.out.find(text), std::string::npos) << "missing: " << text;
    // Every line of the English report is changed, but for the castle list's file name.
    for (const char* line : { "Photos\n", "warning: ", "note: ", "Result: " })
        EXPECT_EQ(german.out.find(line), std::string::npos) << line;
}

// Uses the same changed sets as the English cases and differs in the LANGUAGE it hands to the
// checker.
TEST_P(CheckInGerman, TellsTheFindingsInGerman)
{
    const TLanguageCase& c = GetParam();
    const TRun run = CheckChangedSet(c.change, { "LANGUAGE=de" });
    SCOPED_TRACE(run.output);
    for (const std::string& text : c.expected)
        EXPECT_NE(run.out.find(text), std::string::npos) << "missing: " << text;
}

INSTANTIATE_TEST_SUITE_P(DataSets, CheckInGerman,
    testing::Values(
        TLanguageCase { "one_problem", [](TCheckSet& s) { s.photos.erase("English Castle 7.jpg"); },
            { "  Problem: Zeile 42: \"English Castle 7\": pics/English Castle 7.jpg fehlt\n",
                "Fotos geprüft: 104, davon ladbar: 103\n", "\nErgebnis: 1 Problem\n" } },
        TLanguageCase { "pics_is_a_file",
            [](TCheckSet& s) {
                s.writePics = false;
                s.picsInstead = TCheckSet::TPics::File;
            },
            { "Problem: pics ist kein Ordner (pics ist eine Datei): Es lässt sich kein Foto "
              "zeigen\n" } },
        // A name is put into the translated sentence as it is, placeholders and all.
        TLanguageCase { "names_hold_placeholders",
            [](TCheckSet& s) {
                s.lines[37] = "ENG 2 English %3 Castle";
                s.lines[40] = s.lines[37];
            },
            { "England: \"English %3 Castle\" steht 2-mal in dieser Liste, in den Zeilen 38 und "
              "41\n" } },
        // The program's own frame of a decoding error is German, libjpeg's reason as it comes.
        TLanguageCase { "not_a_jpeg",
            [](TCheckSet& s) {
                const std::string text = "not a photo";
                s.photos["Irish Castle 1.jpg"].assign(text.begin(), text.end());
            },
            { "Zeile 95: \"Irish Castle 1\": Das Foto „./pics/Irish Castle 1.jpg“ lässt sich "
              "nicht decodieren: Not a JPEG file" } },
        TLanguageCase { "missing_list", [](TCheckSet& s) { s.writeList = false; },
            { "Problem: lässt sich nicht lesen: Datei nicht gefunden; das Programm meldet dies "
              "beim Start und bereitet kein Quiz vor\n" } }),
    [](const testing::TestParamInfo<TLanguageCase>& info) {
        return std::string(info.param.title);
    });
