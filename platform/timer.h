// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTimer>
#include <functional>

// QTimer restarts its period on every start() or setInterval(), even when nothing changes.
// The slideshow relies on calmer rules: enabling an enabled timer or setting the interval in
// force changes nothing, and no tick is handled once the timer is disabled.
class TTimer
{
public:
    TTimer();

    void SetEnabled(bool enabled);
    bool Enabled() const { return active; }
    void SetInterval(int ms);
    int Interval() const { return timer.interval(); }
    // Milliseconds until the next tick; -1 while disabled.
    int RemainingTime() const { return timer.remainingTime(); }

    std::function<void()> OnTimer;

private:
    QTimer timer;
    bool active = false;
};
