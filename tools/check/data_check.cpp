#include "tools/check/data_check.h"

#include "catalogue/castle_list.h"
#include "platform/photo_loader.h"
#include "platform/photo_path.h"

#include <QChar>
#include <QString>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr char kCastleFile[] = "castles.txt";
constexpr char kPhotoFolder[] = "pics";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Far beyond any real castle list; they bound the time and memory of a check.
constexpr std::uint64_t kMaxListBytes = std::uint64_t(16) << 20;
constexpr std::size_t kMaxEntries = 10000;

struct TLine
{
    std::size_t number; // in the file, empty lines counted
    std::string text;
};

struct TSplitFile
{
    std::vector<TLine> lines; // the non-empty ones: one entry each
    std::size_t lineCount = 0;
    std::size_t ctrlZLine = 0; // line of a Ctrl-Z that ends the content; 0 when there is none
    std::size_t bytesAfterCtrlZ = 0;
};

// The castle reader hands out entries only, and the report needs the lines they come from and
// their numbers. Same breaks (LF, CR LF, CR) and the same end at a Ctrl-Z; CheckAgreement
// holds the two to giving the same entries.
TSplitFile SplitLines(std::string_view bytes)
{
    TSplitFile file;
    std::size_t number = 1, start = 0, i = 0;
    const auto endLine = [&](std::size_t end) {
        if (end > start)
            file.lines.push_back({ number, std::string(bytes.substr(start, end - start)) });
        file.lineCount = number;
    };
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c == '\x1A') {
            endLine(i);
            file.ctrlZLine = number;
            file.bytesAfterCtrlZ = bytes.size() - i - 1;
            return file;
        }
        if (c == '\n' || c == '\r') {
            endLine(i);
            ++i;
            if (c == '\r' && i < bytes.size() && bytes[i] == '\n')
                ++i;
            ++number;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < bytes.size())
        endLine(bytes.size());
    return file;
}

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

using TLists = std::array<TCastles, 4>;

// Which region lists the line's entry goes into, by the reader's own rules: a file of this one
// line fills the first entry of exactly those lists.
std::array<bool, 4> ListsOf(const std::string& line)
{
    TLists lists;
    ReadCastlesBytes(line, lists[0], lists[1], lists[2], lists[3]);
    std::array<bool, 4> in {};
    for (std::size_t k = 0; k < lists.size(); ++k)
        in[k] = !lists[k].front().Code.empty();
    return in;
}

bool SameEntry(const TCastle& a, const TCastle& b)
{
    return a.Code == b.Code && a.Name == b.Name;
}

// members[k] holds the lines whose entries the list k takes, in file order, beyond its length
// too. The reader keeps the first ones; this check holds the report to what it really read.
void CheckAgreement(const TLists& lists, const std::array<std::vector<std::size_t>, 4>& members,
    const TSplitFile& file)
{
    for (std::size_t k = 0; k < lists.size(); ++k)
        for (std::size_t j = 0; j < lists[k].size(); ++j) {
            const TCastle expected = j < members[k].size()
                ? CastleFromLine(file.lines[members[k][j]].text)
                : TCastle {};
            if (!SameEntry(lists[k][j], expected))
                throw std::logic_error(std::string("the castle reader filled the list ")
                    + kRegions[k].label + " differently from this check's reading of "
                    + kCastleFile);
        }
}

std::string Quoted(const std::string& bytes)
{
    return '"' + Readable(bytes) + '"';
}

std::string LineText(std::size_t number)
{
    return "line " + std::to_string(number) + ": ";
}

// "3", "3 and 7", "3, 5 and 7", or the first ten and how many more.
std::string NumberList(const std::vector<std::size_t>& numbers)
{
    constexpr std::size_t kShown = 10;
    const std::size_t shown = numbers.size() > kShown ? kShown : numbers.size();
    std::string text;
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0)
            text += i + 1 == numbers.size() ? " and " : ", ";
        text += std::to_string(numbers[i]);
    }
    if (shown < numbers.size())
        text += " and " + std::to_string(numbers.size() - shown) + " more";
    return text;
}

// "./pics/x.jpg" as the user sees it from the data folder.
std::string ShownPath(const std::string& path)
{
    return path.compare(0, 2, "./") == 0 ? path.substr(2) : path;
}

bool ReadWhole(const char* path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

enum class TSeverity { Info, Warning, Problem };

class TReport
{
public:
    void Section(const std::string& heading) { sections_.push_back({ heading, {} }); }
    void Info(const std::string& text) { Add(TSeverity::Info, text); }
    // A summary line, before the findings it sums up.
    void InfoFirst(const std::string& text)
    {
        auto& findings = sections_.back().findings;
        findings.emplace(findings.begin(), TSeverity::Info, text);
    }
    void Warning(const std::string& text) { Add(TSeverity::Warning, text); }
    void Problem(const std::string& text) { Add(TSeverity::Problem, text); }

    int Write(std::ostream& out, const std::string& title) const
    {
        out << "Vantrelle data check: " << Readable(title) << '\n';
        for (const auto& section : sections_) {
            out << '\n' << section.heading << '\n';
            if (section.findings.empty())
                out << "  nothing to report\n";
            for (const auto& [severity, text] : section.findings) {
                out << "  ";
                if (severity == TSeverity::Problem)
                    out << "problem: ";
                else if (severity == TSeverity::Warning)
                    out << "warning: ";
                out << text << '\n';
            }
        }
        out << '\n';
        if (problems_ == 0)
            out << "Result: complete, and every photo loads";
        else
            out << "Result: " << Count(problems_, "problem");
        if (warnings_ > 0)
            out << (problems_ == 0 ? "; " : ", ") << Count(warnings_, "warning");
        out << '\n';
        return problems_ == 0 ? 0 : 1;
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

    void Add(TSeverity severity, const std::string& text)
    {
        sections_.back().findings.emplace_back(severity, text);
        problems_ += severity == TSeverity::Problem ? 1 : 0;
        warnings_ += severity == TSeverity::Warning ? 1 : 0;
    }

    std::vector<TSection> sections_;
    int problems_ = 0;
    int warnings_ = 0;
};

class TChecker
{
public:
    explicit TChecker(TReport& report)
        : report_(report)
    { }

    void Run()
    {
        report_.Section(kCastleFile);
        if (!ReadList())
            return;
        ReportFile();
        ReportLists();
        ReportNames();
        ReportPhotos();
    }

private:
    bool ReadList()
    {
        try {
            ReadCastles(lists_[0], lists_[1], lists_[2], lists_[3]);
        } catch (const std::exception& e) {
            report_.Problem(std::string("cannot be read: ") + e.what()
                + "; the program reports this at start and prepares no quiz");
            return false;
        }
        // The report reads the file whole, a FIFO would hold it up, and a list of a few hundred
        // castles is a few kilobytes.
        struct stat st
        {
        };
        if (::stat(kCastleFile, &st) != 0 || !S_ISREG(st.st_mode)) {
            report_.Problem("is not a regular file; this check reads only regular files");
            return false;
        }
        if (static_cast<std::uint64_t>(st.st_size) > kMaxListBytes) {
            report_.Problem("holds " + std::to_string(st.st_size)
                + " bytes; this check reads castle lists of up to " + std::to_string(kMaxListBytes)
                + " bytes");
            return false;
        }
        std::string bytes;
        if (!ReadWhole(kCastleFile, bytes)) {
            report_.Problem(std::string("cannot be read a second time: ") + std::strerror(errno));
            return false;
        }
        bom_ = bytes.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0;
        file_ = SplitLines(bytes);
        if (file_.lines.size() > kMaxEntries) {
            report_.Problem("holds " + std::to_string(file_.lines.size())
                + " entries; the program takes no more than 104, and this check looks at lists "
                  "of up to "
                + std::to_string(kMaxEntries));
            return false;
        }
        for (std::size_t i = 0; i < file_.lines.size(); ++i) {
            const std::array<bool, 4> in = ListsOf(file_.lines[i].text);
            for (std::size_t k = 0; k < in.size(); ++k)
                if (in[k])
                    members_[k].push_back(i);
        }
        CheckAgreement(lists_, members_, file_);
        return true;
    }

    // Lines whose entries list k holds: the first ones, up to its length.
    std::vector<std::size_t> Kept(std::size_t k) const
    {
        const auto& all = members_[k];
        return { all.begin(), all.begin() + std::min(all.size(), kRegions[k].length) };
    }

    void ReportFile()
    {
        report_.Info(std::to_string(file_.lines.size()) + " entries on "
            + std::to_string(file_.lineCount) + " lines");
        if (bom_)
            report_.Warning("the file begins with a byte-order mark, which is read as the first "
                            "three bytes of line 1: that castle's code is the mark, so it is in "
                            "no country list, and its column 5 falls on the code's second letter");
        if (file_.ctrlZLine != 0 && file_.bytesAfterCtrlZ != 0)
            report_.Warning(LineText(file_.ctrlZLine) + "a Ctrl-Z byte ends the list here; the "
                + std::to_string(file_.bytesAfterCtrlZ) + " bytes after it are not read");
    }

    void ReportLists()
    {
        report_.Section("Region lists");
        for (std::size_t k = 0; k < kRegions.size(); ++k) {
            const TRegion& region = kRegions[k];
            const std::size_t n = members_[k].size();
            const std::string head = std::string(region.label) + " (" + region.rule + "): ";
            if (n == region.length) {
                report_.Info(head + std::to_string(n) + " of " + std::to_string(n));
            } else if (n < region.length) {
                report_.Problem(head + std::to_string(n) + " of " + std::to_string(region.length)
                    + "; the other " + std::to_string(region.length - n)
                    + " stay blank, with an empty name and no photo");
            } else {
                std::vector<std::size_t> left;
                for (std::size_t j = region.length; j < n; ++j)
                    left.push_back(file_.lines[members_[k][j]].number);
                report_.Problem(head + std::to_string(n) + " for " + std::to_string(region.length)
                    + "; left out of this list: " + (left.size() == 1 ? "line " : "lines ")
                    + NumberList(left));
            }
        }
    }

    void ReportNames()
    {
        report_.Section("Names");
        for (std::size_t i = 0; i < file_.lines.size(); ++i)
            ReportLine(file_.lines[i], i == 0 && bom_);

        for (std::size_t k = 0; k < kRegions.size(); ++k) {
            std::map<std::string, std::vector<std::size_t>> seen;
            for (const std::size_t i : Kept(k)) {
                const TCastle entry = CastleFromLine(file_.lines[i].text);
                if (!entry.Name.empty())
                    seen[entry.Name].push_back(file_.lines[i].number);
            }
            for (const auto& [name, numbers] : seen)
                if (numbers.size() > 1)
                    report_.Warning(std::string(kRegions[k].label) + ": " + Quoted(name) + " is "
                        + std::to_string(numbers.size()) + " times in this list, lines "
                        + NumberList(numbers));
        }
    }

    void ReportLine(const TLine& line, bool afterByteOrderMark)
    {
        const TCastle entry = CastleFromLine(line.text);
        const std::string at = LineText(line.number);

        const std::string_view head = std::string_view(line.text).substr(0, 6);
        const bool asciiHead = std::all_of(
            head.begin(), head.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (!asciiHead && !afterByteOrderMark)
            report_.Warning(at
                + "columns 1 to 6 are not all plain ASCII, so the code, the mark "
                  "and the start of the name are taken from elsewhere in the line");
        if (asciiHead && line.text.size() > 6 && line.text.substr(6) != entry.Name)
            report_.Warning(at + "the name " + Quoted(line.text.substr(6)) + " is trimmed to "
                + Quoted(entry.Name));

        const bool smallLetters = std::any_of(
            entry.Code.begin(), entry.Code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
        if (smallLetters)
            report_.Warning(at + "the code " + Quoted(entry.Code)
                + " has small letters; only ENG and SCO place a castle in a country list");
        else if (*CountryName(entry.Code) == '\0')
            report_.Warning(at + "the code " + Quoted(entry.Code)
                + " names no country (E, I, S or W first), so the slideshow shows none");

        const std::string path = PhotoPath(entry.Name);
        if (entry.Name.empty())
            report_.Problem(at + "the name is empty: it cannot be offered or photographed");
        else if (entry.Name.find('\0') != std::string::npos)
            report_.Problem(at + "the name " + Quoted(entry.Name)
                + " holds a NUL byte: its photo can never be opened");
        else if (!PhotoPathIsSafe(path))
            report_.Problem(at + "the name " + Quoted(entry.Name)
                + " makes a \"..\" folder of its photo path, which the program never opens");
        if (QString::fromUtf8(entry.Name.data(), static_cast<qsizetype>(entry.Name.size())).toUtf8()
            != QByteArray::fromStdString(entry.Name))
            report_.Warning(at + "the name " + Quoted(entry.Name)
                + " is not valid UTF-8; the bytes shown as \\xHH appear as replacement marks");
        if (entry.Name.find("--") != std::string::npos)
            report_.Warning(at + "the name " + Quoted(entry.Name)
                + " holds \"--\", which marks the \"--No correct answer--\" item in the drop-down "
                  "list");
        if (entry.Name == "No correct answer")
            report_.Warning(at
                + "a castle named \"No correct answer\" cannot be told apart from "
                  "the proposal of that name");
    }

    void ReportPhotos()
    {
        report_.Section("Photos");
        struct stat st
        {
        };
        if (::stat(kPhotoFolder, &st) != 0 || !S_ISDIR(st.st_mode)) {
            report_.Problem(std::string(kPhotoFolder) + "/ is missing: no photo can be shown");
            return;
        }

        // Every castle that a list holds, once, at its first line.
        std::set<std::string> names;
        std::vector<std::pair<std::size_t, std::string>> castles;
        for (std::size_t k = 0; k < kRegions.size(); ++k)
            for (const std::size_t i : Kept(k)) {
                const std::string name = CastleFromLine(file_.lines[i].text).Name;
                if (names.insert(name).second)
                    castles.emplace_back(i, name);
            }
        std::sort(castles.begin(), castles.end());

        std::set<std::string> used;
        int checked = 0, loaded = 0;
        for (const auto& [i, name] : castles) {
            const std::string path = PhotoPath(name);
            used.insert(path);
            if (name.empty() || !PhotoPathIsSafe(path))
                continue; // told under Names
            ++checked;
            loaded += CheckPhoto(file_.lines[i].number, name, path) ? 1 : 0;
        }
        report_.InfoFirst(std::to_string(checked) + " photos looked at, " + std::to_string(loaded)
            + " of them load");
        ReportUnusedPhotos(used);
    }

    bool CheckPhoto(std::size_t number, const std::string& name, const std::string& path)
    {
        const std::string at = LineText(number) + Quoted(name) + ": " + Readable(ShownPath(path));
        struct stat st
        {
        };
        if (::stat(path.c_str(), &st) != 0) {
            const int error = errno;
            report_.Problem(at
                + (error == ENOENT ? std::string(" is missing")
                                   : " " + std::string(std::strerror(error))));
            return false;
        }
        if (!S_ISREG(st.st_mode)) {
            report_.Problem(at + " is not a regular file");
            return false;
        }
        QImage photo;
        try {
            photo = LoadPhoto(path);
        } catch (const std::exception& e) {
            report_.Problem(LineText(number) + Quoted(name) + ": " + Readable(e.what()));
            return false;
        }
        if (photo.width() < kPhotoAreaWidth || photo.height() < kPhotoAreaHeight)
            report_.Warning(at + " is " + std::to_string(photo.width()) + "x"
                + std::to_string(photo.height()) + ", smaller than the "
                + std::to_string(kPhotoAreaWidth) + "x" + std::to_string(kPhotoAreaHeight)
                + " photo area");
        return true;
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
            report_.Warning(Readable(ShownPath(path)) + " is the photo of no castle in the lists");
    }

    TReport& report_;
    TLists lists_;
    TSplitFile file_;
    bool bom_ = false;
    std::array<std::vector<std::size_t>, 4> members_;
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
            if (decoded.toUtf8() == piece && points.size() == 1) {
                const char32_t cp = points.front();
                switch (QChar::category(cp)) {
                case QChar::Other_Control:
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
