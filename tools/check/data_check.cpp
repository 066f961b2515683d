// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/check/data_check.h"

#include "catalogue/castle_list.h"
#include "platform/photo_header.h"
#include "platform/photo_loader.h"
#include "platform/photo_path.h"
#include "platform/translation.h"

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
    { kRegionSCO, QT_TRANSLATE_NOOP("DataCheck", "code SCO"), kLengthSCO },
    { kRegionENG, QT_TRANSLATE_NOOP("DataCheck", "code ENG"), kLengthENG },
    { kRegionNWEUR1, QT_TRANSLATE_NOOP("DataCheck", "2 in column 5"), kLengthNWEUR1 },
    { kRegionNWEUR2, QT_TRANSLATE_NOOP("DataCheck", "every entry"), kLengthNWEUR2 },
} };

using TLists = std::array<TCastles, kListCount>;

// A text of the report (marked with QT_TRANSLATE_NOOP in the context "DataCheck") in the
// user's language, its placeholders filled.
std::string Tr(const char* text, std::initializer_list<std::string> arguments = {})
{
    return FillText(Translate("DataCheck", text), arguments);
}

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
    return Tr(QT_TRANSLATE_NOOP("DataCheck", "%1... (%2 bytes)"),
        { '"' + Readable(std::string(bytes.substr(0, cut))) + '"', std::to_string(bytes.size()) });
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
    return Tr(QT_TRANSLATE_NOOP("DataCheck", "line %1: "), { std::to_string(number) });
}

// "3", "3 and 7", "3, 5 and 7", or the first ten and how many more: numbers holds the first
// ones of total.
std::string NumberList(const std::vector<std::size_t>& numbers, std::size_t total)
{
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::string number = std::to_string(numbers[i]);
        if (i == 0)
            text = number;
        else if (i + 1 == total)
            text = Tr(QT_TRANSLATE_NOOP("DataCheck", "%1 and %2"), { text, number });
        else
            text += ", " + number;
    }
    if (numbers.size() < total)
        text = Tr(QT_TRANSLATE_NOOP("DataCheck", "%1 and %2 more"),
            { text, std::to_string(total - numbers.size()) });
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
        text = Tr(
            QT_TRANSLATE_NOOP("DataCheck", "%1 leads to %2"), { path, Readable(target.string()) });
    }
    const char* kind = nullptr;
    switch (fs::status(path, error).type()) {
    case fs::file_type::regular:
        kind = regularToo ? QT_TRANSLATE_NOOP("DataCheck", "a file") : nullptr;
        break;
    case fs::file_type::directory:
        kind = QT_TRANSLATE_NOOP("DataCheck", "a folder");
        break;
    case fs::file_type::fifo:
        kind = QT_TRANSLATE_NOOP("DataCheck", "a named pipe");
        break;
    case fs::file_type::character:
        kind = QT_TRANSLATE_NOOP("DataCheck", "a character device");
        break;
    case fs::file_type::block:
        kind = QT_TRANSLATE_NOOP("DataCheck", "a block device");
        break;
    case fs::file_type::socket:
        kind = QT_TRANSLATE_NOOP("DataCheck", "a socket");
        break;
    default:
        break;
    }
    if (kind != nullptr)
        text = text.empty() ? Tr(QT_TRANSLATE_NOOP("DataCheck", "%1 is %2"), { path, Tr(kind) })
                            : text + ", " + Tr(kind);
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
        out << Tr(QT_TRANSLATE_NOOP("DataCheck", "Vantrelle data check: %1"), { Readable(title) })
            << '\n';
        for (const auto& section : sections) {
            out << '\n' << section.heading << '\n';
            if (section.findings.empty())
                out << "  " << Tr(QT_TRANSLATE_NOOP("DataCheck", "nothing to report")) << '\n';
            for (const auto& [severity, text] : section.findings) {
                out << "  ";
                if (severity == TSeverity::Problem)
                    out << Tr(QT_TRANSLATE_NOOP("DataCheck", "problem: %1"), { text });
                else if (severity == TSeverity::Warning)
                    out << Tr(QT_TRANSLATE_NOOP("DataCheck", "warning: %1"), { text });
                else if (severity == TSeverity::Note)
                    out << Tr(QT_TRANSLATE_NOOP("DataCheck", "note: %1"), { text });
                else
                    out << text;
                out << '\n';
            }
        }
        out << '\n';
        std::vector<std::string> counts;
        if (problems > 0)
            counts.push_back(Count(QT_TRANSLATE_N_NOOP("DataCheck", "%n problem(s)"), problems));
        if (warnings > 0)
            counts.push_back(Count(QT_TRANSLATE_N_NOOP("DataCheck", "%n warning(s)"), warnings));
        if (notes > 0)
            counts.push_back(Count(QT_TRANSLATE_N_NOOP("DataCheck", "%n note(s)"), notes));
        std::string joined;
        for (const std::string& count : counts)
            joined += (joined.empty() ? "" : ", ") + count;
        if (problems > 0)
            out << Tr(QT_TRANSLATE_NOOP("DataCheck", "Result: %1"), { joined });
        else
            out << Tr(QT_TRANSLATE_NOOP("DataCheck", "Result: complete, and every photo loads"))
                << (joined.empty() ? "" : "; ") << joined;
        out << '\n';
        return problems == 0 ? 0 : 1;
    }

private:
    struct TSection
    {
        std::string heading;
        std::vector<std::pair<TSeverity, std::string>> findings;
    };

    static std::string Count(const char* text, int n)
    {
        return TranslatedText("DataCheck", text, n);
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
            report.Problem(Tr(QT_TRANSLATE_NOOP("DataCheck",
                                  "cannot be read: %1%2; the program reports this at start and "
                                  "prepares no quiz"),
                { ErrorShown(e.what()).toStdString(), WhatIsThere(kCastleFile) }));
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
        report.Info(Tr(QT_TRANSLATE_NOOP("DataCheck", "%1 entries on %2 lines"),
            { std::to_string(entryCount), std::to_string(lineCount) }));
        // Read as UTF-8, every line of a UTF-16 or UTF-32 list is garbage: one finding says it
        // all. Without a mark, NUL bytes in most lines are taken for UTF-16, the common one.
        if (markedEncoding != nullptr || nulLines * 2 > entryCount) {
            report.Problem(Tr(QT_TRANSLATE_NOOP("DataCheck", "the file is %1; save it as UTF-8"),
                { markedEncoding != nullptr ? markedEncoding : "UTF-16" }));
            return false;
        }
        if (bom)
            report.Warning(Tr(QT_TRANSLATE_NOOP("DataCheck",
                "the file begins with a byte-order mark, which is read as the first three bytes "
                "of line 1: that castle's code is the mark, so it is in no country list, and its "
                "column 5 falls on the code's second letter")));
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(kCastleFile, error);
        if (ctrlZLine != 0 && !error && size > ctrlZOffset + 1)
            report.Warning(LineText(ctrlZLine)
                + Tr(QT_TRANSLATE_NOOP("DataCheck",
                         "a Ctrl-Z byte ends the list here; the %1 bytes after it are not read"),
                    { std::to_string(size - ctrlZOffset - 1) }));
        return true;
    }

    void ReportLists()
    {
        report.Section(Tr(QT_TRANSLATE_NOOP("DataCheck", "Region lists")));
        for (std::size_t k = 0; k < kRegions.size(); ++k) {
            const TRegion& region = kRegions[k];
            const std::size_t n = ofKind[k];
            const std::string head = Tr(QT_TRANSLATE_NOOP("DataCheck", "%1 (%2): "),
                { RegionShown(region.label).toStdString(), Tr(region.rule) });
            const std::string count = std::to_string(n), length = std::to_string(region.length);
            if (n == region.length) {
                report.Info(
                    head + Tr(QT_TRANSLATE_NOOP("DataCheck", "%1 of %2"), { count, count }));
            } else if (n < region.length) {
                report.Problem(head
                    + Tr(QT_TRANSLATE_NOOP("DataCheck",
                             "%1 of %2; the other %3 stay blank, with an empty name and no photo"),
                        { count, length, std::to_string(region.length - n) }));
            } else {
                const std::size_t left = n - region.length;
                report.Problem(head
                    + FillText(Translate("DataCheck",
                                   QT_TRANSLATE_N_NOOP(
                                       "DataCheck", "%1 for %2; left out of this list: line(s) %3"),
                                   int(left)),
                        { count, length, NumberList(leftOut[k], left) }));
            }
        }
    }

    void ReportNames()
    {
        report.Section(Tr(QT_TRANSLATE_NOOP("DataCheck", "Names")));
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
                    report.Warning(Tr(
                        QT_TRANSLATE_NOOP("DataCheck", "%1: %2 is %3 times in this list, lines %4"),
                        { RegionShown(kRegions[k].label).toStdString(), Quoted(name),
                            std::to_string(numbers.size()), NumberList(numbers) }));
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
                + Tr(QT_TRANSLATE_NOOP("DataCheck",
                    "columns 1 to 6 are not all plain ASCII, so the code, the mark and the start "
                    "of the name are taken from elsewhere in the line")));
        if (asciiHead && line.text.size() > 6 && line.text.substr(6) != entry.Name)
            warning(at
                + Tr(QT_TRANSLATE_NOOP("DataCheck", "the name %1 is trimmed to %2"),
                    { Quoted(line.text.substr(6)), Quoted(entry.Name) }));

        const bool smallLetters = std::any_of(
            entry.Code.begin(), entry.Code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
        if (smallLetters)
            warning(at
                + Tr(QT_TRANSLATE_NOOP("DataCheck",
                         "the code %1 has small letters; only ENG and SCO place a castle in a "
                         "country list"),
                    { Quoted(entry.Code) }));
        else if (*CountryName(entry.Code) == '\0')
            warning(at
                + Tr(QT_TRANSLATE_NOOP("DataCheck",
                         "the code %1 names no country (E, I, S or W first), so the slideshow "
                         "shows none"),
                    { Quoted(entry.Code) }));

        if (entry.Name.empty())
            problem(at
                + Tr(QT_TRANSLATE_NOOP(
                    "DataCheck", "the name is empty: it cannot be offered or photographed")));
        else if (PhotoPathTooLong(entry.Name))
            problem(at
                + Tr(
                    QT_TRANSLATE_NOOP("DataCheck",
                        "the name %1 is too long for a file's path: its photo can never be opened"),
                    { Quoted(entry.Name) }));
        else if (entry.Name.find('\0') != std::string::npos)
            problem(at
                + Tr(QT_TRANSLATE_NOOP("DataCheck",
                         "the name %1 holds a NUL byte: its photo can never be opened"),
                    { Quoted(entry.Name) }));
        else if (!PhotoPathIsSafe(PhotoPath(entry.Name)))
            problem(at
                + Tr(QT_TRANSLATE_NOOP("DataCheck",
                         "the name %1 makes a \"..\" folder of its photo path, which the program "
                         "never opens"),
                    { Quoted(entry.Name) }));
        if (!IsValidUtf8(entry.Name))
            warning(at
                + Tr(QT_TRANSLATE_NOOP("DataCheck",
                         "the name %1 is not valid UTF-8; the bytes shown as \\xHH appear as "
                         "replacement marks"),
                    { Quoted(entry.Name) }));
        if (entry.Name.find("--") != std::string::npos)
            warning(at
                + Tr(QT_TRANSLATE_NOOP("DataCheck",
                         "the name %1 holds \"--\", which marks the \"--No correct answer--\" item "
                         "in the drop-down list"),
                    { Quoted(entry.Name) }));
        if (entry.Name == "No correct answer")
            warning(at
                + Tr(QT_TRANSLATE_NOOP("DataCheck",
                    "a castle named \"No correct answer\" cannot be told apart from the proposal "
                    "of that name")));
        return findings;
    }

    void ReportPhotos()
    {
        report.Section(Tr(QT_TRANSLATE_NOOP("DataCheck", "Photos")));
        struct stat st
        {
        };
        // A pics that exists but is no folder is named as what it is, not as missing, which
        // would send the user looking for a folder that is there.
        const bool found = ::stat(kPhotoFolder, &st) == 0;
        if (!found || !S_ISDIR(st.st_mode)) {
            report.Problem(Tr(found
                    ? QT_TRANSLATE_NOOP("DataCheck", "%1 is not a folder%2: no photo can be shown")
                    : QT_TRANSLATE_NOOP("DataCheck", "%1/ is missing%2: no photo can be shown"),
                { kPhotoFolder, WhatIsThere(kPhotoFolder, true) }));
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
        report.InfoFirst(Tr(QT_TRANSLATE_NOOP("DataCheck", "%1 photos looked at, %2 of them load"),
            { std::to_string(checked), std::to_string(loaded) }));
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
            report.Problem(error == ENOENT
                    ? Tr(QT_TRANSLATE_NOOP("DataCheck", "%1 is missing"), { at })
                    : at + " " + std::strerror(error));
            return false;
        }
        if (!S_ISREG(st.st_mode)) {
            report.Problem(Tr(QT_TRANSLATE_NOOP("DataCheck", "%1 is not a regular file"), { at }));
            return false;
        }
        const std::string outside = OutsidePics(path);
        if (!outside.empty())
            report.Warning(Tr(QT_TRANSLATE_NOOP("DataCheck",
                                  "%1 leads outside %2/, to %3; the program follows the link"),
                { at, kPhotoFolder, Readable(outside) }));
        if (!decoded.tried) // it became a regular file after the others were decoded
            Decode(path, &decoded);
        if (!decoded.error.empty()) {
            report.Problem(LineText(number) + Quoted(name) + ": " + Readable(decoded.error));
            return false;
        }
        const QSize photo = decoded.size;
        if (photo.width() < kPhotoAreaWidth || photo.height() < kPhotoAreaHeight)
            report.Warning(
                Tr(QT_TRANSLATE_NOOP("DataCheck", "%1 is %2x%3, smaller than the %4x%5 photo area"),
                    { at, std::to_string(photo.width()), std::to_string(photo.height()),
                        std::to_string(kPhotoAreaWidth), std::to_string(kPhotoAreaHeight) }));
        const QSize whole = decoded.whole;
        if (whole.width() > 2 * kPhotoAreaWidth && whole.height() > 2 * kPhotoAreaHeight)
            report.Note(Tr(QT_TRANSLATE_NOOP("DataCheck",
                               "%1 shows %2 of its %3x%4 pixels; Options > Fit photos to the area "
                               "shows it whole"),
                { at, ShareShown(whole), std::to_string(whole.width()),
                    std::to_string(whole.height()) }));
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
            report.Warning(
                Tr(QT_TRANSLATE_NOOP("DataCheck", "%1 is the photo of no castle in the lists"),
                    { Readable(ShownPath(path)) }));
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
