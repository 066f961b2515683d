#pragma once

#include "app/main_window.h"

// Reaches into the window for the little that no player can see: the slideshow timer, whose
// ticks a test delivers itself so that it never waits in real time, and the photo decoded
// ahead. Everything else a test reads from the controls and messages. It needs no test
// framework, so the benchmarks drive the window through it too.
class TfVantrelleProbe
{
public:
    explicit TfVantrelleProbe(TfVantrelle& window)
        : w(window)
    { }

    TTimer& Timer() const { return w.tiRQ; }
    // One tick as the timer would deliver it, through the same guard.
    void Tick() const { w.tiRQ.OnTimer(); }
    TPhotoPrefetch& Prefetch() const { return w.pfNextPhoto; }

private:
    TfVantrelle& w;
};
