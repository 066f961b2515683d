// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>

// Plain C++, so the placement rule is tested without a window system.

struct TScreenPoint
{
    int Left = 0;
    int Top = 0;
    bool operator==(const TScreenPoint&) const = default;
};

struct TScreenSize
{
    int Width = 0;
    int Height = 0;
    bool operator==(const TScreenSize&) const = default;
};

struct TScreenArea
{
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// Where the window's outer top-left corner goes when its whole frame fits there.
inline constexpr TScreenPoint kWindowPlace { 121, 107 };

// The outer top-left corner for a frame of that size in the screen's available area: the wanted
// corner when the frame lies inside the area there, else the nearest corner that keeps it inside.
// Along a side the frame is longer than the area, the area's own edge: the rest stays off it.
constexpr TScreenPoint PlaceWindow(
    const TScreenArea& area, int frameWidth, int frameHeight, TScreenPoint wanted = kWindowPlace)
{
    const auto fit = [](int at, int start, int length, int size) {
        return size >= length ? start : std::clamp(at, start, start + length - size);
    };
    return { fit(wanted.Left, area.Left, area.Width, frameWidth),
        fit(wanted.Top, area.Top, area.Height, frameHeight) };
}

// The size inside the frame, at most the wanted one, at which the frame of those thicknesses
// (both sides added) fits in the area, so that nothing of the window is out of reach.
constexpr TScreenSize FitInArea(const TScreenArea& area, TScreenSize wanted, TScreenSize frame)
{
    return { std::max(0, std::min(wanted.Width, area.Width - frame.Width)),
        std::max(0, std::min(wanted.Height, area.Height - frame.Height)) };
}
