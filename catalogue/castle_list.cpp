// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/castle_list.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr char kCtrlZ = 26;
constexpr std::size_t kNameColumn = 6; // code points before the name
constexpr std::size_t kMarkByte = 4;
constexpr std::size_t kCodeBytes = 3;

bool IsContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

bool IsTrimmed(char32_t cp)
{
    return cp <= 0x20 || (cp >= 0x7F && cp <= 0xA0) || cp == 0x2007 || cp == 0x2026 || cp == 0xFEFF
        || cp == 0x200E || cp == 0x200F;
}

// Start of the character that ends at s.size(), when it is a valid sequence. A valid sequence
// begins with a byte that is no continuation byte, and every character that began earlier ended
// before that byte, so the nearest such byte is where the forward reading would have started it.
bool LastCharacter(std::string_view s, std::size_t& start, char32_t& cp)
{
    for (std::size_t k = 1; k <= 4 && k <= s.size(); ++k) {
        const std::size_t at = s.size() - k;
        if (!IsContinuation(static_cast<unsigned char>(s[at]))) {
            start = at;
            return DecodeUtf8(s, at, cp) == k;
        }
    }
    return false;
}

struct TFiller
{
    TCastles& SCO;
    TCastles& ENG;
    TCastles& NWEUR1;
    TCastles& NWEUR2;
    std::array<std::size_t, kListCount> counts {};
    std::array<TCastle*, kListCount> targets {}; // where the current line's entry goes

    // Entries beyond a list's length are left out of that list; the first ones in file order
    // stay, and the other lists go on filling.
    void Place(TCastleLine& line, std::size_t k, TCastles& list)
    {
        std::size_t& count = counts[k];
        if (count < list.size()) {
            line.placing[k] = TPlacing::Placed;
            line.position[k] = count;
            targets[k] = &list[count++];
        } else {
            line.placing[k] = TPlacing::ListFull;
        }
    }

    void Add(TCastleLine& line)
    {
        targets = {};
        line.castle = CastleFromLine(line.text);
        Place(line, kListNWEUR2, NWEUR2);
        if (line.text.size() > kMarkByte && line.text[kMarkByte] == '2')
            Place(line, kListNWEUR1, NWEUR1);
        if (line.castle.Code == "ENG")
            Place(line, kListENG, ENG);
        else if (line.castle.Code == "SCO")
            Place(line, kListSCO, SCO);
    }

    // Copies the entry into its lists and moves it into the last one: a name as long as the file
    // is then held once per list and no more.
    void Store(TCastleLine& line)
    {
        TCastle** last = nullptr;
        for (TCastle*& target : targets)
            if (target != nullptr) {
                if (last != nullptr)
                    **last = line.castle;
                last = &target;
            }
        if (last != nullptr)
            **last = std::move(line.castle);
        targets = {};
    }
};

// The line being read, grown with realloc: a long line's block is then mapped memory that the
// system moves rather than copies as it grows, and takes back when it is freed.
class TLineBuffer
{
public:
    TLineBuffer() = default;
    TLineBuffer(const TLineBuffer&) = delete;
    TLineBuffer& operator=(const TLineBuffer&) = delete;
    ~TLineBuffer() { std::free(data); }

    std::string_view View() const { return { data, size }; }
    bool Empty() const { return size == 0; }

    void Append(std::string_view bytes)
    {
        if (bytes.size() > capacity - size) {
            const std::size_t wanted = std::max(size + bytes.size(), 2 * capacity);
            char* grown = static_cast<char*>(std::realloc(data, wanted));
            if (grown == nullptr)
                throw std::bad_alloc();
            data = grown;
            capacity = wanted;
        }
        if (!bytes.empty())
            std::memcpy(data + size, bytes.data(), bytes.size());
        size += bytes.size();
    }

    // Empties the buffer; one that a long line made large is freed, so that it is not held
    // while the rest of the file is read.
    void Clear()
    {
        size = 0;
        if (capacity > kKeptCapacity) {
            std::free(data);
            data = nullptr;
            capacity = 0;
        }
    }

private:
    static constexpr std::size_t kKeptCapacity = std::size_t(1) << 20;
    char* data = nullptr;
    std::size_t size = 0;
    std::size_t capacity = 0;
};

// Splits a stream of chunks into lines. Only the line being read is held, so memory follows the
// longest line, not the file.
class TLineReader
{
public:
    TLineReader(TFiller& filler, const TLineObserver& observer)
        : filler(filler)
        , observer(observer)
    { }

    bool Ended() const { return ended; }

    void Feed(std::string_view chunk)
    {
        std::size_t i = 0;
        if (afterCR && !chunk.empty()) {
            afterCR = false;
            if (chunk[0] == '\n') {
                i = 1;
                ++lineStart;
            }
        }
        while (i < chunk.size() && !ended) {
            const std::size_t stop = chunk.find_first_of(kBreaks, i);
            if (stop == std::string_view::npos) {
                pending.Append(chunk.substr(i));
                break;
            }
            pending.Append(chunk.substr(i, stop - i));
            const bool ctrlZ = chunk[stop] == kCtrlZ;
            EndLine(ctrlZ);
            i = stop + 1;
            if (ctrlZ) {
                ended = true;
            } else if (chunk[stop] == '\r') {
                if (i == chunk.size())
                    afterCR = true;
                else if (chunk[i] == '\n')
                    ++i;
            }
            lineStart = consumed + i;
        }
        consumed += chunk.size();
    }

    // A last line without a line break is a line; the end of the file after a break is none.
    void Finish()
    {
        if (!ended && !pending.Empty())
            EndLine(false);
        ended = true;
    }

private:
    static constexpr std::string_view kBreaks { "\n\r\x1A", 3 };

    void EndLine(bool endsContent)
    {
        if (!pending.Empty() || observer) {
            TCastleLine line;
            line.number = lineNumber;
            line.offset = lineStart;
            line.text = pending.View();
            line.entry = !pending.Empty();
            line.endsContent = endsContent;
            if (line.entry)
                filler.Add(line);
            if (observer)
                observer(line);
            if (line.entry)
                filler.Store(line);
        }
        ++lineNumber;
        pending.Clear();
    }

    TFiller& filler;
    const TLineObserver& observer;
    TLineBuffer pending;
    std::size_t lineNumber = 1;
    std::uint64_t lineStart = 0;
    std::uint64_t consumed = 0; // bytes fed before the current chunk
    bool afterCR = false;
    bool ended = false;
};

void CreateLists(TCastles& SCO, TCastles& ENG, TCastles& NWEUR1, TCastles& NWEUR2)
{
    SCO = TCastles(kLengthSCO);
    ENG = TCastles(kLengthENG);
    NWEUR1 = TCastles(kLengthNWEUR1);
    NWEUR2 = TCastles(kLengthNWEUR2);
}

[[noreturn]] void RaiseSystemError(int error)
{
    throw std::runtime_error(std::system_category().message(error));
}

// Closes the descriptor on the error paths; the normal path closes it itself and checks.
struct TFdCloser
{
    int fd;
    ~TFdCloser()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

std::size_t DecodeUtf8(std::string_view s, std::size_t i, char32_t& cp)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char b0 = byte(0);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
        if (b0 == 0xE0)
            low = 0xA0;
        else if (b0 == 0xED)
            high = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
        if (b0 == 0xF0)
            low = 0x90;
        else if (b0 == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (s.size() - i < length)
        return 0;
    const unsigned char b1 = byte(1);
    if (b1 < low || b1 > high)
        return 0;
    cp = (cp << 6) | (b1 & 0x3F);
    for (std::size_t k = 2; k < length; ++k) {
        if (!IsContinuation(byte(k)))
            return 0;
        cp = (cp << 6) | (byte(k) & 0x3F);
    }
    return length;
}

std::string TrimName(std::string_view line)
{
    std::size_t begin = 0;
    char32_t cp;
    for (std::size_t column = 0; column < kNameColumn && begin < line.size(); ++column) {
        const std::size_t length = DecodeUtf8(line, begin, cp);
        begin += length == 0 ? 1 : length;
    }
    std::string_view name = line.substr(begin);

    while (!name.empty()) {
        const std::size_t length = DecodeUtf8(name, 0, cp);
        if (length == 0 || !IsTrimmed(cp))
            break;
        name.remove_prefix(length);
    }
    std::size_t start;
    while (!name.empty() && LastCharacter(name, start, cp) && IsTrimmed(cp))
        name = name.substr(0, start);
    return std::string(name);
}

TCastle CastleFromLine(std::string_view line)
{
    return TCastle { std::string(line.substr(0, kCodeBytes)), TrimName(line) };
}

void ReadCastlesBytes(std::string_view bytes, TCastles& SCO, TCastles& ENG, TCastles& NWEUR1,
    TCastles& NWEUR2, std::size_t chunkSize, const TLineObserver& observer)
{
    CreateLists(SCO, ENG, NWEUR1, NWEUR2);
    TFiller filler { SCO, ENG, NWEUR1, NWEUR2 };
    TLineReader reader(filler, observer);
    if (chunkSize == 0)
        chunkSize = 1;
    for (std::size_t i = 0; i < bytes.size() && !reader.Ended(); i += chunkSize)
        reader.Feed(bytes.substr(i, chunkSize));
    reader.Finish();
}

void ReadCastlesFile(const std::string& path, TCastles& SCO, TCastles& ENG, TCastles& NWEUR1,
    TCastles& NWEUR2, const TLineObserver& observer)
{
    CreateLists(SCO, ENG, NWEUR1, NWEUR2);
    TFiller filler { SCO, ENG, NWEUR1, NWEUR2 };
    TLineReader reader(filler, observer);

    // Non-blocking, so that opening a FIFO or a device cannot wait; whatever is not a regular
    // file is refused before the first read, which could wait for ever (a terminal, /dev/ptmx).
    TFdCloser file { ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK) };
    if (file.fd < 0) {
        if (errno == ENOENT)
            throw std::runtime_error(QT_TRANSLATE_NOOP("Error", "File not found"));
        RaiseSystemError(errno);
    }
    struct stat st
    {
    };
    if (::fstat(file.fd, &st) != 0)
        RaiseSystemError(errno);
    if (S_ISDIR(st.st_mode))
        RaiseSystemError(EISDIR);
    if (!S_ISREG(st.st_mode))
        throw std::runtime_error(QT_TRANSLATE_NOOP("Error", "Not a regular file"));

    // A regular file grows while it is read, or is sparse and huge: the stop stays.
    const auto buffer = std::make_unique<char[]>(kReadChunkSize);
    std::size_t total = 0;
    while (!reader.Ended()) {
        const ssize_t got = ::read(file.fd, buffer.get(), kReadChunkSize);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            RaiseSystemError(errno);
        }
        if (got == 0)
            break;
        total += static_cast<std::size_t>(got);
        if (total > kMaxCastleFileBytes)
            RaiseSystemError(EFBIG);
        reader.Feed(std::string_view(buffer.get(), static_cast<std::size_t>(got)));
    }
    reader.Finish();

    const int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0)
        RaiseSystemError(errno);
}

void ReadCastles(TCastles& SCO, TCastles& ENG, TCastles& NWEUR1, TCastles& NWEUR2)
{
    ReadCastlesFile("castles.txt", SCO, ENG, NWEUR1, NWEUR2);
}

const char* CountryName(const std::string& Code)
{
    if (Code.empty())
        return "";
    switch (Code[0]) {
    case 'E':
        return QT_TRANSLATE_NOOP("Country", "England");
    case 'I':
        return QT_TRANSLATE_NOOP("Country", "Ireland");
    case 'S':
        return QT_TRANSLATE_NOOP("Country", "Scotland");
    case 'W':
        return QT_TRANSLATE_NOOP("Country", "Wales");
    default:
        return "";
    }
}

TCastles& RegionList(
    const std::string& label, TCastles& SCO, TCastles& ENG, TCastles& NWEUR1, TCastles& NWEUR2)
{
    if (label == kRegionENG)
        return ENG;
    if (label == kRegionSCO)
        return SCO;
    if (label == kRegionNWEUR1)
        return NWEUR1;
    return NWEUR2;
}
