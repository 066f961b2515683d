// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/castle_list.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "castle list invariant broken: %s\n", what);
        std::abort();
    }
}

// The non-empty lines as a plain splitter finds them: LF, CR LF and CR end a line, and a Ctrl-Z
// ends the content. Written apart from the reader, which works on pieces of a stream.
std::vector<std::string_view> NonEmptyLines(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.find('\x1A'));
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes[i] != '\n' && bytes[i] != '\r')
            continue;
        if (i > start)
            lines.push_back(bytes.substr(start, i - start));
        if (i + 1 < bytes.size() && bytes[i] == '\r' && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    return lines;
}

// Length of the valid UTF-8 character at s[i] with its code point in cp; 0 when s[i] begins
// none (RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF).
std::size_t CharacterAt(std::string_view s, std::size_t i, char32_t& cp)
{
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t length;
    char32_t least;
    if (b < 0x80) {
        cp = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        length = 2, cp = b & 0x1F, least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3, cp = b & 0x0F, least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        length = 4, cp = b & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (s.size() - i < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80)
            return 0;
        cp = cp << 6 | (c & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

bool InTrimmingSet(char32_t cp)
{
    return cp <= 0x1F || cp == 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0xA0 || cp == 0x2007
        || cp == 0x2026 || cp == 0xFEFF || cp == 0x200E || cp == 0x200F;
}

// Neither the first nor the last character of the name, read from the front with an invalid
// byte as a character of its own, is a valid character of the trimming set.
void CheckTrimmed(std::string_view name)
{
    char32_t cp = 0;
    bool lastValid = false;
    char32_t last = 0;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t length = CharacterAt(name, i, cp);
        if (i == 0)
            Check(length == 0 || !InTrimmingSet(cp), "name begins with a trimmed character");
        lastValid = length != 0;
        last = cp;
        i += length == 0 ? 1 : length;
    }
    Check(!lastValid || !InTrimmingSet(last), "name ends with a trimmed character");
}

struct TLists
{
    TCastles SCO, ENG, NWEUR1, NWEUR2;
};

bool Same(const TCastles& a, const TCastles& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].Code != b[i].Code || a[i].Name != b[i].Name)
            return false;
    return true;
}

bool Same(const TLists& a, const TLists& b)
{
    return Same(a.SCO, b.SCO) && Same(a.ENG, b.ENG) && Same(a.NWEUR1, b.NWEUR1)
        && Same(a.NWEUR2, b.NWEUR2);
}

// Every line the reader offers, empty ones too.
struct TSeenLine
{
    std::size_t number;
    std::uint64_t offset;
    std::string text;
    bool entry;
    std::array<TPlacing, kListCount> placing;
    std::array<std::size_t, kListCount> position;
    bool endsContent;
};

TLists Read(std::string_view bytes, std::size_t chunkSize, std::vector<TSeenLine>* seen = nullptr)
{
    TLists lists;
    TLineObserver observer;
    if (seen != nullptr)
        observer = [seen](const TCastleLine& line) {
            seen->push_back({ line.number, line.offset, std::string(line.text), line.entry,
                line.placing, line.position, line.endsContent });
            Check(!line.entry || line.castle.Code == CastleFromLine(line.text).Code,
                "offered code differs from the line's");
            Check(!line.entry || line.castle.Name == CastleFromLine(line.text).Name,
                "offered name differs from the line's");
        };
    ReadCastlesBytes(bytes, lists.SCO, lists.ENG, lists.NWEUR1, lists.NWEUR2, chunkSize, observer);
    return lists;
}

void Place(TCastles& list, std::size_t& count, const TCastle& entry)
{
    if (count < list.size())
        list[count++] = entry;
}

// The offered lines follow each other from line 1, each is where its offset says, their
// entries are the file's non-empty lines, and what each list did with them is its rule: the
// entry is of the list's kind, and it is placed at the next free index while one is left.
void CheckOffered(std::string_view bytes, const std::vector<TSeenLine>& seen,
    const std::vector<std::string_view>& nonEmpty, const TLists& lists)
{
    const std::array<const TCastles*, kListCount> byIndex { &lists.SCO, &lists.ENG, &lists.NWEUR1,
        &lists.NWEUR2 };
    std::array<std::size_t, kListCount> counts {};
    std::size_t entries = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const TSeenLine& line = seen[i];
        Check(line.number == i + 1, "line numbers do not follow each other from 1");
        Check(
            line.offset <= bytes.size() && bytes.substr(line.offset, line.text.size()) == line.text,
            "a line is not at its offset");
        Check(line.entry == !line.text.empty(), "an empty line is an entry or the reverse");
        Check(!line.endsContent
                || (i + 1 == seen.size() && bytes.size() > line.offset + line.text.size()
                    && bytes[line.offset + line.text.size()] == '\x1A'),
            "the content ends without a Ctrl-Z, or lines follow it");
        if (!line.entry)
            continue;
        Check(entries < nonEmpty.size() && nonEmpty[entries] == line.text,
            "offered lines differ from the file's");
        ++entries;
        const std::string code = line.text.substr(0, 3);
        const std::array<bool, kListCount> ofKind { code == "SCO", code == "ENG",
            line.text.size() >= 5 && line.text[4] == '2', true };
        for (std::size_t k = 0; k < kListCount; ++k) {
            if (!ofKind[k]) {
                Check(line.placing[k] == TPlacing::NotOfKind, "placed in a list not of its kind");
            } else if (counts[k] < byIndex[k]->size()) {
                Check(line.placing[k] == TPlacing::Placed && line.position[k] == counts[k],
                    "not placed at the next free index");
                Check((*byIndex[k])[counts[k]].Name == CastleFromLine(line.text).Name,
                    "the list holds another entry where the line was placed");
                ++counts[k];
            } else {
                Check(line.placing[k] == TPlacing::ListFull, "left out of a list with room");
            }
        }
    }
    Check(entries == nonEmpty.size(), "fewer lines offered than the file has");
    Check(
        bytes.find('\x1A') == std::string_view::npos || (!seen.empty() && seen.back().endsContent),
        "a Ctrl-Z was not told");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<TSeenLine> seen;
    const TLists lists = Read(bytes, kReadChunkSize, &seen);

    Check(lists.SCO.size() == kLengthSCO && lists.ENG.size() == kLengthENG
            && lists.NWEUR1.size() == kLengthNWEUR1 && lists.NWEUR2.size() == kLengthNWEUR2,
        "a region list changed its length");

    // Each line's entry takes its code and name from that line; placed by the same rules
    // (file order, first come first placed), they give exactly the reader's lists.
    TLists expected;
    expected.SCO.resize(kLengthSCO);
    expected.ENG.resize(kLengthENG);
    expected.NWEUR1.resize(kLengthNWEUR1);
    expected.NWEUR2.resize(kLengthNWEUR2);
    std::size_t all = 0, nweur1 = 0, eng = 0, sco = 0;
    const std::vector<std::string_view> nonEmpty = NonEmptyLines(bytes);
    for (const std::string_view line : nonEmpty) {
        const TCastle entry = CastleFromLine(line);
        Check(entry.Code == line.substr(0, 3), "code is not the line's first three bytes");
        Check(line.find(entry.Name) != std::string_view::npos, "name is not taken from its line");
        CheckTrimmed(entry.Name);
        Place(expected.NWEUR2, all, entry);
        if (line.size() >= 5 && line[4] == '2')
            Place(expected.NWEUR1, nweur1, entry);
        if (entry.Code == "ENG")
            Place(expected.ENG, eng, entry);
        else if (entry.Code == "SCO")
            Place(expected.SCO, sco, entry);
    }
    Check(Same(lists, expected), "lists differ from the entries of the file's lines");
    CheckOffered(bytes, seen, nonEmpty, lists);

    // A line break, or CR LF, falling across two reads must not change anything. Byte by byte
    // only for short inputs, which keeps the fuzzer fast.
    if (size <= 512) {
        std::vector<TSeenLine> byByte;
        Check(Same(lists, Read(bytes, 1, &byByte)), "reading byte by byte gives other lists");
        CheckOffered(bytes, byByte, nonEmpty, lists);
    }
    Check(Same(lists, Read(bytes, 2 + size % 61)), "reading in small pieces gives other lists");
    return 0;
}
