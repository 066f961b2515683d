// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/main_window.h"
#include "platform/photo_path.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <cstddef>
#include <optional>
#include <string>

// Reaches into the window for the little that no player can see: the slideshow timer, whose
// ticks a test delivers itself so that it never waits in real time, the photo decoded ahead, and
// the castle the random source will draw next. Everything else a test reads from the controls
// and messages. It needs no test framework, so the benchmarks drive the window through it too.
class TfVantrelleProbe
{
public:
    explicit TfVantrelleProbe(TfVantrelle& window)
        : w(window)
    { }

    TTimer& Timer() const { return w.tiRQ; }
    // One tick as the timer would deliver it, through the same guard; a tick that finds its
    // slide's photo still being decoded ahead is held back until that decode ends, and this
    // returns once the slide is shown.
    void Tick() const
    {
        TickNow();
        while (w.bAwaitingPhoto)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // The tick alone: it may leave the window waiting for the photo.
    void TickNow() const { w.tiRQ.OnTimer(); }
    TPhotoPrefetch& Prefetch() const { return w.pfNextPhoto; }
    // The photo the next question will ask, from a copy of the random source as the decode ahead
    // draws it (start: the first question of a round); empty when none is left.
    std::string NextQuestionPhoto(bool start) const
    {
        const std::optional<int> next = w.NextAsked(start);
        return next ? PhotoPath(w.AskedCastles()[static_cast<std::size_t>(*next)].Name)
                    : std::string();
    }

private:
    TfVantrelle& w;
};
