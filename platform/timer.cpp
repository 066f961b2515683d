// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "timer.h"

// Drives a callback from a precise QTimer, with its own flag deciding whether a timeout gets
// through.
TTimer::TTimer()
{
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1000);
    QObject::connect(&timer, &QTimer::timeout, [this] {
        if (active && OnTimer)
            OnTimer();
    });
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == active)
        return;
    active = enabled;
    if (enabled)
        timer.start();
    else
        timer.stop();
}

void TTimer::SetInterval(int ms)
{
    if (ms == timer.interval())
        return;
    // Time already elapsed is dropped: 1000 changed to 500 after 400 ms ticks 500 ms from now.
    timer.setInterval(ms);
    if (active)
        timer.start();
}
