#pragma once

#include <cstddef>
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

inline constexpr char kRegionSCO[] = "Scotland";
inline constexpr char kRegionENG[] = "England";
inline constexpr char kRegionNWEUR1[] = "North-West Europe (I)";
inline constexpr char kRegionNWEUR2[] = "North-West Europe (II)";

// Size of one read from the castle file; a line break may fall across two reads.
inline constexpr std::size_t kReadChunkSize = 65536;

// A castle list is a few kilobytes. Past this the file is taken for a device or a stream
// without end (castles.txt linked to /dev/zero) and reading stops with "File too large".
inline constexpr std::size_t kMaxCastleFileBytes = std::size_t(64) << 20;

// Reads castles.txt from the working directory into the four region lists. The lists are
// recreated at their full lengths (all blank) before the file is opened, so after an error they
// hold what was read so far. Throws std::runtime_error: "File not found" for a missing file,
// otherwise the system's message for the failing open, read or close.
void ReadCastles(TCastles& SCO, TCastles& ENG, TCastles& NWEUR1, TCastles& NWEUR2);

// The same, from the file at the given path.
void ReadCastlesFile(
    const std::string& path, TCastles& SCO, TCastles& ENG, TCastles& NWEUR1, TCastles& NWEUR2);

// The same, from bytes in memory, handed to the line reader in pieces of at most chunkSize
// bytes (0 counts as 1), exactly as a file's reads would be.
void ReadCastlesBytes(std::string_view bytes, TCastles& SCO, TCastles& ENG, TCastles& NWEUR1,
    TCastles& NWEUR2, std::size_t chunkSize = kReadChunkSize);

// The entry of one non-empty line: the first three bytes as Code and TrimName(line) as Name.
TCastle CastleFromLine(std::string_view line);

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
