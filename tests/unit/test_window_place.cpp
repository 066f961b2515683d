// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/window_place.h"

#include <gtest/gtest.h>

namespace {

// Checks the arithmetic that puts a window on a screen: PlaceWindow picks the top left corner for
// a given size, and FitInArea cuts a wanted size down so that the window with its frame fits.
// Areas are given as left, top, width and height, and may start away from the origin or at
// negative coordinates.
struct TPlaceCase
{
    const char* what;
    TScreenArea area;
    int width;
    int height;
    TScreenPoint expected;
};

TEST(WindowPlace, WantedCornerOrTheNearestThatFits)
{
    // The wanted corner is 121, 107 in screen coordinates, not counted from the area. It moves
    // back to keep the far edges inside, as in 800 - 762 = 38, but not past the area's own corner:
    // 700 - 762 = -62 becomes 0. A window that is too large thus keeps its left or top edge in
    // view.
    const TPlaceCase cases[] = {
        { "fits with room", { 0, 0, 1920, 1080 }, 762, 532, { 121, 107 } },
        { "right and bottom edges on the area's", { 0, 0, 883, 639 }, 762, 532, { 121, 107 } },
        { "a pixel too narrow and too low", { 0, 0, 882, 638 }, 762, 532, { 120, 106 } },
        { "800x600", { 0, 0, 800, 600 }, 762, 532, { 38, 68 } },
        { "as large as the area", { 0, 0, 762, 532 }, 762, 532, { 0, 0 } },
        { "a panel above and to the left", { 200, 150, 1080, 930 }, 762, 532, { 200, 150 } },
        { "a panel below", { 0, 0, 1024, 560 }, 762, 532, { 121, 28 } },
        { "an area left of and above the origin", { -1280, -200, 1280, 1024 }, 762, 532,
            { -762, 107 } },
        { "wider than the area", { 0, 24, 700, 1000 }, 762, 532, { 0, 107 } },
        { "taller than the area", { 0, 24, 1000, 500 }, 762, 532, { 121, 24 } },
        { "scale 2 on 1280x1024", { 0, 0, 640, 512 }, 762, 532, { 0, 0 } },
        { "larger, area with an offset", { 10, 20, 640, 480 }, 762, 532, { 10, 20 } },
    };
    for (const TPlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TScreenPoint place = PlaceWindow(c.area, c.width, c.height);
        EXPECT_EQ(place.Left, c.expected.Left);
        EXPECT_EQ(place.Top, c.expected.Top);
    }
}

TEST(WindowPlace, SizeWhoseFrameFitsTheArea)
{
    struct TFitCase
    {
        const char* what;
        TScreenArea area;
        TScreenSize wanted;
        TScreenSize frame;
        TScreenSize expected;
    };
    // Each side is the smaller of the wanted size and the area less the frame, but not below 0:
    // 560 - 31 = 529 replaces 580, while 20 - 30 gives 0.
    const TFitCase cases[] = {
        { "fits with room", { 0, 0, 1920, 1080 }, { 860, 520 }, { 8, 31 }, { 860, 520 } },
        { "frame just fits", { 0, 0, 868, 551 }, { 860, 520 }, { 8, 31 }, { 860, 520 } },
        { "a pixel too small", { 0, 0, 867, 550 }, { 860, 520 }, { 8, 31 }, { 859, 519 } },
        { "800x600", { 0, 0, 800, 600 }, { 860, 520 }, { 8, 31 }, { 792, 520 } },
        { "800x600 with a panel", { 0, 0, 800, 560 }, { 860, 580 }, { 8, 31 }, { 792, 529 } },
        { "the offset of the area counts for nothing", { 300, 200, 640, 480 }, { 860, 520 },
            { 0, 0 }, { 640, 480 } },
        { "no frame known", { 0, 0, 400, 300 }, { 860, 520 }, { 0, 0 }, { 400, 300 } },
        { "a frame larger than the area", { 0, 0, 20, 20 }, { 860, 520 }, { 30, 40 }, { 0, 0 } },
    };
    for (const TFitCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FitInArea(c.area, c.wanted, c.frame), c.expected);
    }
}

} // namespace
