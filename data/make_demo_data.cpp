// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/castle_list.h"
#include "data/app_icon.h"
#include "data/castle_scene.h"
#include "tools/jpeg_writer/jpeg_writer.h"

#include <QImage>
#include <QString>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Builds the demo data in one pass: the castle list is read and checked, each castle gets a
// picture size and JPEG options, several threads paint and write the photos, and the icons come
// last. Sizes, options and scene seeds all derive from the castle's name, so nothing depends on
// chance or on thread timing. Photos point into the castle list by index, so the list must stay
// the same from choosing to writing. Failures travel as exceptions to main, which prints them and
// returns 1.
struct TPhoto
{
    // Index into the list given to ChoosePhotos, not the rank by hash; WritePhotos needs that same
    // list.
    std::size_t castle;
    int width;
    int height;
    TJpegOptions options;
};

// FNV-1a of the name's bytes, so a castle keeps its picture when the list is reordered.
std::uint32_t NameHash(const std::string& name)
{
    std::uint32_t hash = 2166136261u;
    // Unsigned bytes keep a non-ASCII character from being sign-extended and flipping the upper
    // bits of the hash.
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// The demo list is read by the program's own reader and has to fill the four region lists
// exactly; a slip while editing it should stop the build instead of leaving blank or twice-asked
// entries in the quiz. Gives the castles in file order, which is the order of the full list.
TCastles ReadList(const std::string& path)
{
    std::array<TCastles, kListCount> lists;
    std::array<std::size_t, kListCount> ofKind {};
    std::map<std::string, std::size_t> lineOf;
    std::string failure;
    // Keeps only the first fault; reading still goes on to the end of the file.
    const auto fail = [&](std::size_t number, const std::string& text) {
        if (failure.empty())
            failure = path + ": line " + std::to_string(number) + ": " + text;
    };
    ReadCastlesFile(path, lists[kListSCO], lists[kListENG], lists[kListNWEUR1], lists[kListNWEUR2],
        [&](const TCastleLine& line) {
            if (!line.entry)
                return;
            // Entries beyond a list's length count too, so a surplus is noticed although the list
            // itself cannot hold it.
            for (std::size_t k = 0; k < kListCount; ++k)
                ofKind[k] += line.placing[k] == TPlacing::NotOfKind ? 0 : 1;
            // The name becomes a file name in WritePhotos: a slash would lead into another folder,
            // and two equal names would write the same file. For a known name emplace leaves the
            // map alone and gives the earlier element, hence the first line number.
            const std::string& name = line.castle.Name;
            if (name.empty())
                fail(line.number, "the castle has no name");
            else if (name.find_first_of("/\\") != std::string::npos
                || name.find("--") != std::string::npos)
                fail(line.number, "unsuitable castle name \"" + name + "\"");
            else if (const auto [at, added] = lineOf.emplace(name, line.number); !added)
                fail(line.number,
                    "\"" + name + "\" is listed twice, first on line "
                        + std::to_string(at->second));
        });
    if (!failure.empty())
        throw std::runtime_error(failure);
    const std::array<std::size_t, kListCount> lengths { kLengthSCO, kLengthENG, kLengthNWEUR1,
        kLengthNWEUR2 };
    // The required numbers in the message are literals and have to be changed together with the
    // kLength constants.
    if (ofKind != lengths)
        throw std::runtime_error(path + ": the list needs 35 SCO, 49 ENG, 50 marked 2 and 104 "
            + "castles in all; it has " + std::to_string(ofKind[kListSCO]) + ", "
            + std::to_string(ofKind[kListENG]) + ", " + std::to_string(ofKind[kListNWEUR1])
            + " and " + std::to_string(ofKind[kListNWEUR2]));
    return lists[kListNWEUR2];
}

// Mostly ordinary sizes, a dozen small ones, a few large ones and two of 12 megapixels, with
// baseline and progressive files mixed. Castles are ranked by hash, not by line, so the
// choice does not move when the list is reordered.
std::vector<TPhoto> ChoosePhotos(const TCastles& castles)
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
    // Ranks 0 and 1 are the 12 megapixel pictures, 2 to 6 take each large size once, 7 to 18 are
    // small and the rest medium; with 104 castles that leaves 85 medium ones.
    constexpr std::size_t largeCount = std::size(large);
    constexpr std::size_t smallCount = 12;

    std::vector<std::size_t> order(castles.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const std::uint32_t ha = NameHash(castles[a].Name);
        const std::uint32_t hb = NameHash(castles[b].Name);
        // Equal hashes fall back to the name, so even then the order does not depend on the list.
        return ha != hb ? ha < hb : castles[a].Name < castles[b].Name;
    });

    std::vector<TPhoto> photos;
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        // The ranks already follow the plain hash, so it is mixed again before sizes and options
        // are picked from it.
        const std::uint32_t hash = NameHash(castles[order[rank]].Name) * 0x9E3779B1u;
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
        // The remainder is 0 to 10, which gives a quality from 82 to 92.
        options.quality = 82 + static_cast<int>((bits >> 16) % 11);
        // The two biggest pictures are one baseline and one progressive; elsewhere remainders 0
        // and 1 of 5 mean progressive, about two in five.
        options.progressive = rank < 2 ? rank == 1 : (bits >> 8) % 5 < 2;
        // Of the seven remainders, 0 gives 4:4:4, 1 gives 4:2:2 and the other five 4:2:0.
        const unsigned sampling = (bits >> 12) % 7;
        options.sampling = sampling == 0 ? TJpegSampling::s444
            : sampling == 1              ? TJpegSampling::s422
                                         : TJpegSampling::s420;
        photos.push_back({ order[rank], size.width, size.height, options });
    }
    return photos;
}

// Takes its own copy of the photos because it sorts them.
void WritePhotos(
    const TCastles& castles, std::vector<TPhoto> photos, const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    // Largest first, so the big ones do not end up last on a single thread.
    std::stable_sort(photos.begin(), photos.end(), [](const TPhoto& a, const TPhoto& b) {
        return std::int64_t(a.width) * a.height > std::int64_t(b.width) * b.height;
    });

    // Each increment hands an index to exactly one thread, so the photos need no lock.
    std::atomic<std::size_t> next { 0 };
    std::mutex failureLock;
    std::string failure;
    auto work = [&] {
        for (std::size_t i = next++; i < photos.size(); i = next++) {
            const TPhoto& photo = photos[i];
            const TCastle& castle = castles[photo.castle];
            // An exception leaving a thread's function would end the program, so it is kept as
            // text and the thread goes on with the next photo.
            try {
                const QImage scene
                    = DrawCastleScene(photo.width, photo.height, NameHash(castle.Name));
                WriteJpegFile((folder / (castle.Name + ".jpg")).string(), scene, photo.options);
            } catch (const std::exception& e) {
                const std::lock_guard<std::mutex> lock(failureLock);
                if (failure.empty())
                    failure = e.what();
            }
        }
    };
    // hardware_concurrency may return 0 when the number is unknown; the clamp still gives one
    // thread.
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < count; ++i)
        threads.emplace_back(work);
    // The threads use this function's locals by reference, so all must finish before it returns or
    // throws. After the joins, failure can be read without the lock.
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
        // save reports failure by returning false, so it is turned into an exception here.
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
        // The list is checked before anything is written, so a faulty one leaves both folders
        // untouched.
        const TCastles castles = ReadList(argv[1]);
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
