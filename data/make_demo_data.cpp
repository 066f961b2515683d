#include "data/app_icon.h"
#include "data/castle_scene.h"
#include "tools/jpeg_writer/jpeg_writer.h"

#include <QImage>
#include <QString>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <numeric>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

struct TDemoCastle
{
    std::string code;
    bool marked = false; // "2" in column 5
    std::string name;
};

struct TPhoto
{
    std::size_t castle;
    int width;
    int height;
    TJpegOptions options;
};

// FNV-1a of the name's bytes, so a castle keeps its picture when the list is reordered.
std::uint32_t NameHash(const std::string& name)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

std::vector<TDemoCastle> ReadList(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot open " + path);
    std::vector<TDemoCastle> castles;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        if (line.size() < 7)
            throw std::runtime_error(path + ": line without a name: \"" + line + "\"");
        castles.push_back({ line.substr(0, 3), line[4] == '2', line.substr(6) });
    }
    return castles;
}

// The demo list has to fill the four region lists exactly; a slip while editing it should
// stop the build instead of leaving blank entries in the quiz.
void CheckList(const std::vector<TDemoCastle>& castles)
{
    std::map<std::string, int> perCode;
    int marked = 0;
    std::set<std::string> names;
    for (const TDemoCastle& c : castles) {
        ++perCode[c.code];
        marked += c.marked ? 1 : 0;
        const bool blankEnd = c.name.front() == ' ' || c.name.back() == ' ';
        if (blankEnd || c.name.find_first_of("/\\") != std::string::npos
            || c.name.find("--") != std::string::npos)
            throw std::runtime_error("unsuitable castle name \"" + c.name + "\"");
        if (!names.insert(c.name).second)
            throw std::runtime_error("castle listed twice: \"" + c.name + "\"");
    }
    if (castles.size() != 104 || perCode["SCO"] != 35 || perCode["ENG"] != 49 || marked != 50)
        throw std::runtime_error(
            "the list needs 104 castles, 35 SCO, 49 ENG and 50 marked 2; it has "
            + std::to_string(castles.size()) + ", " + std::to_string(perCode["SCO"]) + ", "
            + std::to_string(perCode["ENG"]) + " and " + std::to_string(marked));
}

// Mostly ordinary sizes, a dozen small ones, a few large ones and two of 12 megapixels, with
// baseline and progressive files mixed. Castles are ranked by hash, not by line, so the
// choice does not move when the list is reordered.
std::vector<TPhoto> ChoosePhotos(const std::vector<TDemoCastle>& castles)
{
    struct TSize
    {
        int width;
        int height;
    };
    static const TSize small[]
        = { { 320, 240 }, { 300, 225 }, { 240, 320 }, { 256, 192 }, { 360, 270 }, { 320, 200 } };
    static const TSize large[]
        = { { 1600, 1200 }, { 2048, 1536 }, { 1920, 1080 }, { 2592, 1944 }, { 1200, 1600 } };
    static const TSize medium[] = { { 400, 300 }, { 480, 360 }, { 500, 375 }, { 640, 480 },
        { 600, 450 }, { 800, 600 }, { 720, 540 }, { 1024, 768 }, { 960, 720 }, { 900, 600 },
        { 854, 480 }, { 600, 800 }, { 450, 600 }, { 768, 576 }, { 640, 427 } };
    constexpr std::size_t largeCount = std::size(large);
    constexpr std::size_t smallCount = 12;

    std::vector<std::size_t> order(castles.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const std::uint32_t ha = NameHash(castles[a].name);
        const std::uint32_t hb = NameHash(castles[b].name);
        return ha != hb ? ha < hb : castles[a].name < castles[b].name;
    });

    std::vector<TPhoto> photos;
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        const std::uint32_t hash = NameHash(castles[order[rank]].name) * 0x9E3779B1u;
        const std::uint32_t bits = hash ^ (hash >> 15);
        TSize size;
        if (rank < 2)
            size = rank == 0 ? TSize { 4000, 3000 } : TSize { 3000, 4000 };
        else if (rank < 2 + largeCount)
            size = large[rank - 2];
        else if (rank < 2 + largeCount + smallCount)
            size = small[bits % std::size(small)];
        else
            size = medium[bits % std::size(medium)];

        TJpegOptions options;
        options.quality = 82 + static_cast<int>((bits >> 16) % 11);
        options.progressive = rank < 2 ? rank == 1 : (bits >> 8) % 5 < 2;
        const unsigned sampling = (bits >> 12) % 7;
        options.sampling = sampling == 0 ? TJpegSampling::s444
            : sampling == 1              ? TJpegSampling::s422
                                         : TJpegSampling::s420;
        photos.push_back({ order[rank], size.width, size.height, options });
    }
    return photos;
}

void WritePhotos(const std::vector<TDemoCastle>& castles, std::vector<TPhoto> photos,
    const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    // Largest first, so the big ones do not end up last on a single thread.
    std::stable_sort(photos.begin(), photos.end(), [](const TPhoto& a, const TPhoto& b) {
        return std::int64_t(a.width) * a.height > std::int64_t(b.width) * b.height;
    });

    std::atomic<std::size_t> next { 0 };
    std::mutex failureLock;
    std::string failure;
    auto work = [&] {
        for (std::size_t i = next++; i < photos.size(); i = next++) {
            const TPhoto& photo = photos[i];
            const TDemoCastle& castle = castles[photo.castle];
            try {
                const QImage scene
                    = DrawCastleScene(photo.width, photo.height, NameHash(castle.name));
                WriteJpegFile((folder / (castle.name + ".jpg")).string(), scene, photo.options);
            } catch (const std::exception& e) {
                const std::lock_guard<std::mutex> lock(failureLock);
                if (failure.empty())
                    failure = e.what();
            }
        }
    };
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < count; ++i)
        threads.emplace_back(work);
    for (std::thread& t : threads)
        t.join();
    if (!failure.empty())
        throw std::runtime_error(failure);
}

void WriteIcons(const std::filesystem::path& theme)
{
    for (int size : { 16, 32, 48, 64, 128, 256 }) {
        const std::string square = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = theme / "hicolor" / square / "apps";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / "vantrelle.png").string();
        if (!DrawAppIcon(size).save(QString::fromStdString(path), "PNG"))
            throw std::runtime_error("cannot write " + path);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: make_demo_data <castles.txt> <pics folder> <icon theme folder>\n";
        return 2;
    }
    try {
        const std::vector<TDemoCastle> castles = ReadList(argv[1]);
        CheckList(castles);
        const std::vector<TPhoto> photos = ChoosePhotos(castles);
        WritePhotos(castles, photos, argv[2]);
        WriteIcons(argv[3]);
        const auto progressive = std::count_if(
            photos.begin(), photos.end(), [](const TPhoto& p) { return p.options.progressive; });
        std::cout << "make_demo_data: " << photos.size() << " photos (" << progressive
                  << " progressive) and 6 icons\n";
    } catch (const std::exception& e) {
        std::cerr << "make_demo_data: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
