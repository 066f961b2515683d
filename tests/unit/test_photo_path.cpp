// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/photo_path.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::string_literals;

namespace {

// Runs three tables of cases: PhotoPath turns a name into a path, PhotoPathIsSafe accepts or
// refuses a path, and PhotoFileExists judges real entries in a temporary folder. Some PhotoPath
// results are fed to PhotoPathIsSafe, so the two are also checked as a chain. The last table shows
// that an existing file is still refused when its path has a ".." component or a NUL.
struct TPathCase
{
    std::string name;
    std::string path;
};

TEST(PhotoPath, SlashesAndBackslashesBecomeTheSeparator)
{
    const TPathCase cases[] = {
        { "Caerphilly", "./pics/Caerphilly.jpg" },
        { "", "./pics/.jpg" },
        { "Ch\xc3\xa2teau", "./pics/Ch\xc3\xa2teau.jpg" },
        { "Dun/Laoghaire", "./pics/Dun/Laoghaire.jpg" },
        { "Dun\\Laoghaire", "./pics/Dun/Laoghaire.jpg" },
        { "a\\/b//c\\\\", "./pics/a//b//c//.jpg" },
        { "\xff", "./pics/\xff.jpg" },
    };
    for (const TPathCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PhotoPath(c.name), c.path);
    }
}

struct TSafeCase
{
    std::string path;
    // The expected answer; in the PhotoFileExists table it says whether the path counts as an
    // existing photo.
    bool safe;
};

TEST(PhotoPathIsSafe, DotDotAsAWholeComponentOrNul)
{
    // The s suffix keeps what follows a NUL: as a plain literal, ./pics/a\0b.jpg would end at
    // ./pics/a and no longer hold the NUL under test.
    const TSafeCase cases[] = {
        { "./pics/Conwy.jpg", true },
        { "./pics/.jpg", true },
        { PhotoPath(".."), true }, // "...jpg"
        { "./pics/.../x.jpg", true },
        { "./pics/a..b.jpg", true },
        { "./pics/a../x.jpg", true },
        { "./pics/..a/x.jpg", true },
        { "./pics/ ../x.jpg", true },
        { "./pics//x.jpg", true },
        { PhotoPath("../castles"), false },
        { PhotoPath("..\\..\\etc\\passwd"), false },
        { "./pics/a/../../x.jpg", false },
        { "..", false },
        { "../x.jpg", false },
        { "./pics/..", false },
        { "./pics/../", false },
        { "./pics/a\0b.jpg"s, false },
        { "\0"s, false },
    };
    for (const TSafeCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(PhotoPathIsSafe(c.path), c.safe);
    }
}

class PhotoFileExistsTest : public ::testing::Test
{
protected:
    std::string At(const std::string& relative) const { return (dir.Path() / relative).string(); }
    void Write(const std::string& relative) const { std::ofstream(At(relative)) << "x"; }

    TTempFolder dir;
};

TEST_F(PhotoFileExistsTest, AnythingButAFolderExists)
{
    Write("photo.jpg");
    // Nothing writes to this pipe, so a check that opened it for reading in the usual blocking way
    // would hang.
    ASSERT_EQ(::mkfifo(At("pipe.jpg").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/null", At("device.jpg"));
    std::filesystem::create_directory(At("folder.jpg"));
    std::filesystem::create_directory(At("sub"));
    Write("sub/inner.jpg");
    std::filesystem::create_symlink(At("photo.jpg"), At("link.jpg"));
    std::filesystem::create_symlink(At("link.jpg"), At("link2.jpg"));
    std::filesystem::create_symlink(At("folder.jpg"), At("dirlink.jpg"));
    // gone.jpg is never created, so the link itself exists but its target does not.
    std::filesystem::create_symlink(At("gone.jpg"), At("dangling.jpg"));

    const TSafeCase cases[] = {
        { At("photo.jpg"), true },
        { At("link.jpg"), true },
        { At("link2.jpg"), true },
        { At("sub/inner.jpg"), true },
        { At("pipe.jpg"), true },
        { At("device.jpg"), true },
        { At("missing.jpg"), false },
        { At("folder.jpg"), false },
        { At("dirlink.jpg"), false },
        { At("dangling.jpg"), false },
        { At("sub/../photo.jpg"), false }, // exists, but leaves its folder on the way
        { At("photo.jpg") + "\0"s, false },
    };
    for (const TSafeCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(PhotoFileExists(c.path), c.safe);
    }
}

} // namespace
