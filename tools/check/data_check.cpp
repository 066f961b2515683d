// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/check/data_check.h"

#include "catalogue/castle_list.h"
#include "platform/photo_header.h"
#include "platform/photo_loader.h"
#include "platform/photo_path.h"

#include <QChar>
#include <QString>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

constexpr char kCastleFile[] = "castles.txt";
constexpr char kPhotoFolder[] = "pics";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Left-out lines named per list; the rest are counted.
constexpr std::size_t kShownNumbers = 10;

struct TRegion
{
    const char* label;
    const char* rule;
    std::size_t length;
};

// In the order ReadCastles takes its lists.
constexpr std::array<TRegion, 4> kRegions { {
    { kRegionSCO, "code SCO", kLengthSCO },
    { kRegionENG, "code ENG", kLengthENG },
    { kRegionNWEUR1, "2 in column 5", kLengthNWEUR1 },
    { kRegionNWEUR2, "every entry", kLengthNWEUR2 },
} };

using TLists = std::array<TCastles, kListCount>;

// Names are quoted whole up to this length; a longer one (a line as long as the file) is cut.
constexpr std::size_t kQuotedBytes = 200;

std::string Quoted(std::string_view bytes)
{
    if (bytes.size() <= kQuotedBytes)
        return '"' + Readable(std::string(bytes)) + '"';
    // Cut before a character that the cut would split.
    std::size_t cut = kQuotedBytes;
    while (cut > kQuotedBytes - 3 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80)
        --cut;
    return '"' + Readable(std::string(bytes.substr(0, cut))) + "\"... ("
        + std::to_string(bytes.size()) + " bytes)";
}

bool IsValidUtf8(std::string_view bytes)
{
    char32_t cp;
    for (std::size_t i = 0, length; i < bytes.size(); i += length)
        if ((length = DecodeUtf8(bytes, i, cp)) == 0)
            return false;
    return true;
}

std::string LineText(std::size_t number)
{
    return "line " + std::to_string(number) + ": ";
}

// "3", "3 and 7", "3, 5 and 7", or the first ten and how many more: numbers holds the first
// ones of total.
std::string NumberList(const std::vector<std::size_t>& numbers, std::size_t total)
{
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            text += i + 1 == total ? " and " : ", ";
        text += std::to_string(numbers[i]);
    }
    if (numbers.size() < total)
        text += " and " + std::to_string(total - numbers.size()) + " more";
    return text;
}

std::string NumberList(const std::vector<std::size_t>& numbers)
{
    const std::size_t shown = std::min(numbers.size(), kShownNumbers);
    return NumberList({ numbers.begin(), numbers.begin() + shown }, numbers.size());
}

// "UTF-16" or "UTF-32" when the bytes begin with that encoding's byte-order mark, in either
// byte order, else nullptr. UTF-32's little-endian mark begins with UTF-16's, so it is first.
const char* EncodingOfMark(std::string_view head)
{
    using namespace std::string_view_literals;
    if (head.starts_with("\xFF\xFE\0\0"sv) || head.starts_with("\0\0\xFE\xFF"sv))
        return "UTF-32";
    if (head.starts_with("\xFF\xFE"sv) || head.starts_with("\xFE\xFF"sv))
        return "UTF-16";
    return nullptr;
}

// A photo path longer than the system takes can never be opened.
bool PhotoPathTooLong(const std::string& name)
{
    return name.size() + PhotoPath({}).size() >= PATH_MAX;
}

// "./pics/x.jpg" as the user sees it from the data folder.
std::string ShownPath(const std::string& path)
{
    return path.compare(0, 2, "./") == 0 ? path.substr(2) : path;
}

// What the entry at path is when it is not what the program needs (castles.txt refused by the
// reader, pics that is no folder): where a link leads, and what is there unless it is a regular
// file, or also then when regularToo. Empty when there is nothing to add.
std::string WhatIsThere(const char* path, bool regularToo = false)
{
    namespace fs = std::filesystem;
    std::error_code error;
    std::string text;
    if (fs::is_symlink(fs::symlink_status(path, error))) {
        fs::path target = fs::canonical(path, error);
        if (error)
            target = fs::read_symlink(path, error);
        text = std::string(path) + " leads to " + Readable(target.string());
    }
    const char* kind = nullptr;
    switch (fs::status(path, error).type()) {
    case fs::file_type::regular:
        kind = regularToo ? "a file" : nullptr;
        break;
    case fs::file_type::directory:
        kind = "a folder";
        break;
    case fs::file_type::fifo:
        kind = "a named pipe";
        break;
    case fs::file_type::character:
        kind = "a character device";
        break;
    case fs::file_type::block:
        kind = "a block device";
        break;
    case fs::file_type::socket:
        kind = "a socket";
        break;
    default:
        break;
    }
    if (kind != nullptr)
        text += text.empty() ? std::string(path) + " is " + kind : std::string(", ") + kind;
    return text.empty() ? text : " (" + text + ")";
}

// The canonical path of a photo when it lies outside the canonical pics/ folder, which a link
// on its way can make it; empty otherwise.
std::string OutsidePics(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path folder = fs::canonical(kPhotoFolder, error);
    if (error)
        return {};
    const fs::path target = fs::canonical(path, error);
    if (error)
        return {};
    const fs::path inside = target.lexically_relative(folder);
    if (!inside.empty() && *inside.begin() != "..")
        return {};
    return target.string();
}

// A note tells what the player may want to know; like an info line it changes no exit status.
enum class TSeverity { Info, Note, Warning, Problem };

class TReport
{
public:
    void Section(const std::string& heading) { sections.push_back({ heading, {} }); }
    void Info(const std::string& text) { Add(TSeverity::Info, text); }
    // A summary line, before the findings it sums up.
    void InfoFirst(const std::string& text)
    {
        auto& findings = sections.back().findings;
        findings.emplace(findings.begin(), TSeverity::Info, text);
    }
    void Note(const std::string& text) { Add(TSeverity::Note, text); }
    void Warning(const std::string& text) { Add(TSeverity::Warning, text); }
    void Problem(const std::string& text) { Add(TSeverity::Problem, text); }

    void Add(TSeverity severity, const std::string& text)
    {
        sections.back().findings.emplace_back(severity, text);
        problems += severity == TSeverity::Problem ? 1 : 0;
        warnings += severity == TSeverity::Warning ? 1 : 0;
        notes += severity == TSeverity::Note ? 1 : 0;
    }

    int Write(std::ostream& out, const std::string& title) const
    {
        out << "Vantrelle data check: " << Readable(title) << '\n';
        for (const auto& section : sections) {
            out << '\n' << section.heading << '\n';
            if (section.findings.empty())
                out << "  nothing to report\n";
            for (const auto& [severity, text] : section.findings) {
                out << "  ";
                if (severity == TSeverity::Problem)
                    out << "problem: ";
                else if (severity == TSeverity::Warning)
                    out << "warning: ";
                else if (severity == TSeverity::Note)
                    out << "note: ";
                out << text << '\n';
            }
        }
        out << '\n';
        if (problems == 0)
            out << "Result: complete, and every photo loads";
        else
            out << "Result: " << Count(problems, "problem");
        if (warnings > 0)
            out << (problems == 0 ? "; " : ", ") << Count(warnings, "warning");
        if (notes > 0)
            out << (problems == 0 && warnings == 0 ? "; " : ", ") << Count(notes, "note");
        out << '\n';
        return problems == 0 ? 0 : 1;
    }

private:
    struct TSection
    {
        std::string heading;
        std::vector<std::pair<TSeverity, std::string>> findings;
    };

    static std::string Count(int n, const char* noun)
    {
        return std::to_string(n) + ' ' + noun + (n == 1 ? "" : "s");
    }

    std::vector<TSection> sections;
    int problems = 0;
    int warnings = 0;
    int notes = 0;
};

class TChecker
{
public:
    explicit TChecker(TReport& report)
        : report(report)
    { }

    void Run()
    {
        report.Section(kCastleFile);
        if (!ReadList() || !ReportFile())
            return;
        ReportLists();
        ReportNames();
        ReportPhotos();
    }

private:
    using TFindings = std::vector<std::pair<TSeverity, std::string>>;

    // A line that some list keeps: only these can reach the quiz or the slideshow. Its entry is
    // the one in the list, and what its line says is told while the line is read, so that no
    // line is held: one may be as long as the file.
    struct TKeptLine
    {
        std::size_t number;
        const TCastle* castle;
        TFindings findings;
    };

    bool ReadList()
    {
        try {
            ReadCastlesFile(kCastleFile, lists[kListSCO], lists[kListENG], lists[kListNWEUR1],
                lists[kListNWEUR2], [this](const TCastleLine& line) { Observe(line); });
        } catch (const std::exception& e) {
            report.Problem(std::string("cannot be read: ") + e.what() + WhatIsThere(kCastleFile)
                + "; the program reports this at start and prepares no quiz");
            return false;
        }
        return true;
    }

    void Observe(const TCastleLine& line)
    {
        lineCount = line.number;
        if (line.offset == 0) {
            bom = line.text.substr(0, kByteOrderMark.size()) == kByteOrderMark;
            markedEncoding = EncodingOfMark(line.text);
        }
        if (line.endsContent) {
            ctrlZLine = line.number;
            ctrlZOffset = line.offset + line.text.size();
        }
        if (!line.entry)
            return;
        ++entryCount;
        nulLines += line.text.find('\0') != std::string_view::npos ? 1 : 0;
        const TCastle* kept = nullptr;
        for (std::size_t k = 0; k < kListCount; ++k) {
            if (line.placing[k] == TPlacing::NotOfKind)
                continue;
            ++ofKind[k];
            if (line.placing[k] == TPlacing::ListFull && leftOut[k].size() < kShownNumbers)
                leftOut[k].push_back(line.number);
            if (line.placing[k] == TPlacing::Placed) {
                keptIn[k].push_back(keptLines.size());
                kept = &lists[k][line.position[k]];
            }
        }
        if (kept != nullptr)
            keptLines.push_back({ line.number, kept, LineFindings(line, line.offset == 0 && bom) });
    }

    // False when the list is not worth reading line by line.
    bool ReportFile()
    {
        report.Info(
            std::to_string(entryCount) + " entries on " + std::to_string(lineCount) + " lines");
        // Read as UTF-8, every line of a UTF-16 or UTF-32 list is garbage: one finding says it
        // all. Without a mark, NUL bytes in most lines are taken for UTF-16, the common one.
        if (markedEncoding != nullptr || nulLines * 2 > entryCount) {
            report.Problem(std::string("the file is ")
                + (markedEncoding != nullptr ? markedEncoding : "UTF-16") + "; save it as UTF-8");
            return false;
        }
        if (bom)
            report.Warning("the file begins with a byte-order mark, which is read as the first "
                           "three bytes of line 1: that castle's code is the mark, so it is in "
                           "no country list, and its column 5 falls on the code's second letter");
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(kCastleFile, error);
        if (ctrlZLine != 0 && !error && size > ctrlZOffset + 1)
            report.Warning(LineText(ctrlZLine) + "a Ctrl-Z byte ends the list here; the "
                + std::to_string(size - ctrlZOffset - 1) + " bytes after it are not read");
        return true;
    }

    void ReportLists()
    {
        report.Section("Region lists");
        for (std::size_t k = 0; k < kRegions.size(); ++k) {
            const TRegion& region = kRegions[k];
            const std::size_t n = ofKind[k];
            const std::string head = std::string(region.label) + " (" + region.rule + "): ";
            if (n == region.length) {
                report.Info(head + std::to_string(n) + " of " + std::to_string(n));
            } else if (n < region.length) {
                report.Problem(head + std::to_string(n) + " of " + std::to_string(region.length)
                    + "; the other " + std::to_string(region.length - n)
                    + " stay blank, with an empty name and no photo");
            } else {
                const std::size_t left = n - region.length;
                report.Problem(head + std::to_string(n) + " for " + std::to_string(region.length)
                    + "; left out of this list: " + (left == 1 ? "line " : "lines ")
                    + NumberList(leftOut[k], left));
            }
        }
    }

    void ReportNames()
    {
        report.Section("Names");
        for (const TKeptLine& line : keptLines)
            for (const auto& [severity, text] : line.findings)
                report.Add(severity, text);

        for (std::size_t k = 0; k < kRegions.size(); ++k) {
            std::map<std::string_view, std::vector<std::size_t>> seen;
            for (const std::size_t i : keptIn[k])
                if (!keptLines[i].castle->Name.empty())
                    seen[keptLines[i].castle->Name].push_back(keptLines[i].number);
            for (const auto& [name, numbers] : seen)
                if (numbers.size() > 1)
                    report.Warning(std::string(kRegions[k].label) + ": " + Quoted(name) + " is "
                        + std::to_string(numbers.size()) + " times in this list, lines "
                        + NumberList(numbers));
        }
    }

    static TFindings LineFindings(const TCastleLine& line, bool afterByteOrderMark)
    {
        TFindings findings;
        const auto warning
            = [&](const std::string& text) { findings.emplace_back(TSeverity::Warning, text); };
        const auto problem
            = [&](const std::string& text) { findings.emplace_back(TSeverity::Problem, text); };
        const TCastle& entry = line.castle;
        const std::string at = LineText(line.number);

        const std::string_view head = line.text.substr(0, 6);
        const bool asciiHead = std::all_of(
            head.begin(), head.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (!asciiHead && !afterByteOrderMark)
            warning(at
                + "columns 1 to 6 are not all plain ASCII, so the code, the mark "
                  "and the start of the name are taken from elsewhere in the line");
        if (asciiHead && line.text.size() > 6 && line.text.substr(6) != entry.Name)
            warning(at + "the name " + Quoted(line.text.substr(6)) + " is trimmed to "
                + Quoted(entry.Name));

        const bool smallLetters = std::any_of(
            entry.Code.begin(), entry.Code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
        if (smallLetters)
            warning(at + "the code " + Quoted(entry.Code)
                + " has small letters; only ENG and SCO place a castle in a country list");
        else if (*CountryName(entry.Code) == '\0')
            warning(at + "the code " + Quoted(entry.Code)
                + " names no country (E, I, S or W first), so the slideshow shows none");

        if (entry.Name.empty())
            problem(at + "the name is empty: it cannot be offered or photographed");
        else if (PhotoPathTooLong(entry.Name))
            problem(at + "the name " + Quoted(entry.Name)
                + " is too long for a file's path: its photo can never be opened");
        else if (entry.Name.find('\0') != std::string::npos)
            problem(at + "the name " + Quoted(entry.Name)
                + " holds a NUL byte: its photo can never be opened");
        else if (!PhotoPathIsSafe(PhotoPath(entry.Name)))
            problem(at + "the name " + Quoted(entry.Name)
                + " makes a \"..\" folder of its photo path, which the program never opens");
        if (!IsValidUtf8(entry.Name))
            warning(at + "the name " + Quoted(entry.Name)
                + " is not valid UTF-8; the bytes shown as \\xHH appear as replacement marks");
        if (entry.Name.find("--") != std::string::npos)
            warning(at + "the name " + Quoted(entry.Name)
                + " holds \"--\", which marks the \"--No correct answer--\" item in the drop-down "
                  "list");
        if (entry.Name == "No correct answer")
            warning(at
                + "a castle named \"No correct answer\" cannot be told apart from "
                  "the proposal of that name");
        return findings;
    }

    void ReportPhotos()
    {
        report.Section("Photos");
        struct stat st
        {
        };
        // A pics that exists but is no folder is named as what it is, not as missing, which
        // would send the user looking for a folder that is there.
        const bool found = ::stat(kPhotoFolder, &st) == 0;
        if (!found || !S_ISDIR(st.st_mode)) {
            report.Problem(std::string(kPhotoFolder) + (found ? " is not a folder" : "/ is missing")
                + WhatIsThere(kPhotoFolder, true) + ": no photo can be shown");
            return;
        }

        // Every castle that a list holds, once, at its first line.
        std::set<std::string_view> names;
        std::vector<const TKeptLine*> castles;
        for (const TKeptLine& line : keptLines)
            if (names.insert(line.castle->Name).second)
                castles.push_back(&line);

        std::set<std::string> used;
        std::vector<std::string> paths;
        for (const TKeptLine* line : castles) {
            const std::string& name = line->castle->Name;
            // An empty, overlong or unsafe name is told under Names; no file has such a path.
            if (name.empty() || PhotoPathTooLong(name)) {
                paths.emplace_back();
                continue;
            }
            const std::string path = PhotoPath(name);
            used.insert(path);
            paths.push_back(PhotoPathIsSafe(path) ? path : std::string());
        }
        const std::vector<TDecoded> decoded = DecodeAll(paths);
        int checked = 0, loaded = 0;
        for (std::size_t i = 0; i < castles.size(); ++i) {
            if (paths[i].empty())
                continue;
            ++checked;
            loaded += CheckPhoto(castles[i]->number, castles[i]->castle->Name, paths[i], decoded[i])
                ? 1
                : 0;
        }
        report.InfoFirst(std::to_string(checked) + " photos looked at, " + std::to_string(loaded)
            + " of them load");
        ReportUnusedPhotos(used);
    }

    // What the program's own decode made of one photo.
    struct TDecoded
    {
        bool tried = false;
        QSize size; // of the part the area shows
        QSize whole; // of the whole photo, upright, when its header tells it
        std::string error; // empty when it loaded
    };

    static void Decode(const std::string& path, TDecoded* decoded)
    {
        decoded->tried = true;
        try {
            decoded->size = LoadPhoto(path).size();
            TPhotoHeader header;
            if (ReadPhotoHeader(path, &header))
                decoded->whole = UprightPhotoSize(header);
        } catch (const std::exception& e) {
            decoded->error = e.what();
        }
    }

    // Each photo may cost up to the loader's bound on work, so a folder of heavy ones is decoded
    // a few at a time; the findings are still told in list order. Few threads, and the memory
    // their decodes hold together within a budget: a decode whose need, told by the photo's
    // header, does not fit in what the others leave waits for them; one alone always runs.
    static std::vector<TDecoded> DecodeAll(const std::vector<std::string>& paths)
    {
        constexpr std::size_t kMemoryBudget = std::size_t(512) << 20;
        std::vector<TDecoded> decoded(paths.size());
        std::atomic<std::size_t> next = 0;
        std::mutex mutex;
        std::condition_variable freed;
        std::size_t held = 0;
        int running = 0;
        const auto work = [&] {
            for (std::size_t i; (i = next++) < paths.size();) {
                if (paths[i].empty() || !IsRegularFile(paths[i]))
                    continue;
                const std::size_t need = std::min(PhotoDecodeMemory(paths[i]), kMemoryBudget);
                {
                    std::unique_lock lock(mutex);
                    freed.wait(lock, [&] { return running == 0 || held + need <= kMemoryBudget; });
                    held += need;
                    ++running;
                }
                Decode(paths[i], &decoded[i]);
                {
                    const std::lock_guard lock(mutex);
                    held -= need;
                    --running;
                }
                freed.notify_all();
            }
        };
        const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1U, 4U);
        std::vector<std::thread> threads;
        for (unsigned t = 1; t < count; ++t)
            threads.emplace_back(work);
        work();
        for (std::thread& thread : threads)
            thread.join();
        return decoded;
    }

    static bool IsRegularFile(const std::string& path)
    {
        struct stat st
        {
        };
        return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    }

    bool CheckPhoto(
        std::size_t number, const std::string& name, const std::string& path, TDecoded decoded)
    {
        const std::string at = LineText(number) + Quoted(name) + ": " + Readable(ShownPath(path));
        struct stat st
        {
        };
        if (::stat(path.c_str(), &st) != 0) {
            const int error = errno;
            report.Problem(at
                + (error == ENOENT ? std::string(" is missing")
                                   : std::string(" ") + std::strerror(error)));
            return false;
        }
        if (!S_ISREG(st.st_mode)) {
            report.Problem(at + " is not a regular file");
            return false;
        }
        const std::string outside = OutsidePics(path);
        if (!outside.empty())
            report.Warning(at + " leads outside " + kPhotoFolder + "/, to " + Readable(outside)
                + "; the program follows the link");
        if (!decoded.tried) // it became a regular file after the others were decoded
            Decode(path, &decoded);
        if (!decoded.error.empty()) {
            report.Problem(LineText(number) + Quoted(name) + ": " + Readable(decoded.error));
            return false;
        }
        const QSize photo = decoded.size;
        if (photo.width() < kPhotoAreaWidth || photo.height() < kPhotoAreaHeight)
            report.Warning(at + " is " + std::to_string(photo.width()) + "x"
                + std::to_string(photo.height()) + ", smaller than the "
                + std::to_string(kPhotoAreaWidth) + "x" + std::to_string(kPhotoAreaHeight)
                + " photo area");
        const QSize whole = decoded.whole;
        if (whole.width() > 2 * kPhotoAreaWidth && whole.height() > 2 * kPhotoAreaHeight)
            report.Note(at + " shows " + ShareShown(whole) + " of its "
                + std::to_string(whole.width()) + "x" + std::to_string(whole.height())
                + " pixels; Options > Fit photos to the area shows it whole");
        return true;
    }

    // The share of a photo's pixels that the area shows at their own size, to the nearest whole
    // per cent; "<1%" below one half of one.
    static std::string ShareShown(QSize whole)
    {
        const double percent = 100.0 * kPhotoAreaWidth * kPhotoAreaHeight
            / (double(whole.width()) * double(whole.height()));
        const long rounded = std::lround(percent);
        return rounded < 1 ? std::string("<1%") : std::to_string(rounded) + "%";
    }

    // A photo no castle uses is most often one whose name differs from the list's by a letter.
    void ReportUnusedPhotos(const std::set<std::string>& used)
    {
        namespace fs = std::filesystem;
        std::error_code error;
        std::vector<std::string> unused;
        for (fs::recursive_directory_iterator it(kPhotoFolder, error), end; !error && it != end;
             it.increment(error)) {
            const fs::path& file = it->path();
            if (file.extension() != ".jpg" || !it->is_regular_file(error))
                continue;
            const std::string path = "./" + file.generic_string();
            if (!used.count(path))
                unused.push_back(path);
        }
        std::sort(unused.begin(), unused.end());
        for (const std::string& path : unused)
            report.Warning(Readable(ShownPath(path)) + " is the photo of no castle in the lists");
    }

    TReport& report;
    TLists lists;
    std::size_t lineCount = 0, entryCount = 0, nulLines = 0;
    bool bom = false;
    const char* markedEncoding = nullptr; // named by a byte-order mark other than UTF-8's
    std::size_t ctrlZLine = 0; // line of a Ctrl-Z that ends the content; 0 when there is none
    std::uint64_t ctrlZOffset = 0;
    std::vector<TKeptLine> keptLines; // in file order
    std::array<std::vector<std::size_t>, kListCount> keptIn; // indices into keptLines, by list
    std::array<std::size_t, kListCount> ofKind {}; // entries of each list's kind, kept or not
    std::array<std::vector<std::size_t>, kListCount> leftOut; // the first lines left out
};

} // namespace

int CheckDataSet(std::ostream& out, const std::string& title)
{
    TReport report;
    TChecker(report).Run();
    return report.Write(out, title);
}

std::string Readable(const std::string& bytes)
{
    std::string text;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x20 && b < 0x7F) {
            text += b == '\\' ? "\\\\" : std::string(1, static_cast<char>(b));
            ++i;
            continue;
        }
        if (b == '\t') {
            text += "\\t";
            ++i;
            continue;
        }
        // A character is valid when Qt's decoder gives it back byte for byte.
        const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
        if (length != 0 && i + length <= bytes.size()) {
            const QByteArray piece(bytes.data() + i, static_cast<qsizetype>(length));
            const QString decoded = QString::fromUtf8(piece);
            const QList<uint> points = decoded.toUcs4();
            // A C1 control goes byte by byte, as the other control bytes do, below.
            if (decoded.toUtf8() == piece && points.size() == 1
                && QChar::category(points.front()) != QChar::Other_Control) {
                const char32_t cp = points.front();
                switch (QChar::category(cp)) {
                case QChar::Other_Format:
                case QChar::Separator_Space:
                case QChar::Separator_Line:
                case QChar::Separator_Paragraph: {
                    char code[16];
                    std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(cp));
                    text += code;
                    break;
                }
                default:
                    text.append(piece.constData(), length);
                }
                i += length;
                continue;
            }
        }
        char code[8];
        std::snprintf(code, sizeof code, "\\x%02X", b);
        text += code;
        ++i;
    }
    return text;
}
