// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/translatable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct TCastle
{
    std::string Code;
    std::string Name;
};
using TCastles = std::vector<TCastle>;

// Fixed lengths of the four region lists, as announced in the region menu captions.
inline constexpr std::size_t kLengthSCO = 35;
inline constexpr std::size_t kLengthENG = 49;
inline constexpr std::size_t kLengthNWEUR1 = 50;
inline constexpr std::size_t kLengthNWEUR2 = 104;

inline constexpr char kRegionSCO[] = QT_TRANSLATE_NOOP("Region", "Scotland");
inline constexpr char kRegionENG[] = QT_TRANSLATE_NOOP("Region", "England");
inline constexpr char kRegionNWEUR1[] = QT_TRANSLATE_NOOP("Region", "North-West Europe (I)");
inline constexpr char kRegionNWEUR2[] = QT_TRANSLATE_NOOP("Region", "North-West Europe (II)");

// Size of one read from the castle file; a line break may fall across two reads.
inline constexpr std::size_t kReadChunkSize = 65536;

// A castle list is a few kilobytes. Past this a regular file is taken for a mistake (a file that
// grows while it is read, or a sparse one) and reading stops with "File too large"; anything but
// a regular file is refused before it is read.
inline constexpr std::size_t kMaxCastleFileBytes = std::size_t(64) << 20;

// The four region lists in the order ReadCastles takes them.
inline constexpr std::size_t kListSCO = 0;
inline constexpr std::size_t kListENG = 1;
inline constexpr std::size_t kListNWEUR1 = 2;
inline constexpr std::size_t kListNWEUR2 = 3;
inline constexpr std::size_t kListCount = 4;

// What became of one entry in one region list.
enum class TPlacing {
    NotOfKind, // the list takes no entry of this kind
    Placed, // stored in the list, at the entry's position
    ListFull, // of the list's kind, but the list was full: left out, the first ones stay
};

// One line of the file as the reader took it. Handed to a line observer while the line is read
// and gone afterwards: the reader stores no lines. The entry goes into its lists when the
// observer returns, so during the call they do not hold it yet.
struct TCastleLine
{
    std::size_t number = 0; // from 1, empty lines counted
    std::uint64_t offset = 0; // of the line's first byte in the file
    std::string_view text; // the line's bytes without its line break
    bool entry = false; // false for an empty line, which is skipped and counts for no list
    TCastle castle; // Code and Name of the entry
    std::array<TPlacing, kListCount> placing {}; // by list, kListSCO to kListNWEUR2
    std::array<std::size_t, kListCount> position {}; // index in the list where Placed
    bool endsContent = false; // a Ctrl-Z follows the text: nothing after it is read
};

// Called once for every line, empty ones too, in file order.
using TLineObserver = std::function<void(const TCastleLine&)>;

// Reads castles.txt from the working directory into the four region lists. The lists are
// recreated at their full lengths (all blank) before the file is opened, so after an error they
// hold what was read so far. Throws std::runtime_error: "File not found" for a missing file,
// "Not a regular file" for anything but a regular file (links followed), otherwise the system's
// message for the failing open, read or close.
void ReadCastles(TCastles& SCO, TCastles& ENG, TCastles& NWEUR1, TCastles& NWEUR2);

// The same, from the file at the given path, offering each line to observer when one is given.
void ReadCastlesFile(const std::string& path, TCastles& SCO, TCastles& ENG, TCastles& NWEUR1,
    TCastles& NWEUR2, const TLineObserver& observer = {});

// The same, from bytes in memory, handed to the line reader in pieces of at most chunkSize
// bytes (0 counts as 1), exactly as a file's reads would be.
void ReadCastlesBytes(std::string_view bytes, TCastles& SCO, TCastles& ENG, TCastles& NWEUR1,
    TCastles& NWEUR2, std::size_t chunkSize = kReadChunkSize, const TLineObserver& observer = {});

// The entry of one non-empty line: the first three bytes as Code and TrimName(line) as Name.
TCastle CastleFromLine(std::string_view line);

// Length of the strictly valid UTF-8 sequence starting at s[i] (no overlongs, no surrogates,
// nothing above U+10FFFF), with its code point in cp; 0 when s[i] begins no complete valid one.
std::size_t DecodeUtf8(std::string_view s, std::size_t i, char32_t& cp);

// The name of a raw line: everything after its first six UTF-8 code points (an invalid byte
// counts as one), trimmed at both ends of blanks, control characters, no-break and figure
// spaces, ellipses, zero-width no-break spaces and direction marks.
std::string TrimName(std::string_view line);

// "England", "Ireland", "Scotland" or "Wales" by the first byte of the code ('E', 'I', 'S',
// 'W'); an empty string for any other byte or an empty code.
const char* CountryName(const std::string& Code);

// The region list a label selects; any label other than the first three selects NWEUR2.
TCastles& RegionList(
    const std::string& label, TCastles& SCO, TCastles& ENG, TCastles& NWEUR1, TCastles& NWEUR2);
