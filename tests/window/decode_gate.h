// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/photo_prefetch.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>

// Holds every decode it is given in flight, as a long decode would be, until the test lets one go
// or its stop flag is set. A decode held past the safety limit is let go too, and counted: the
// window then waited on it, or never stopped it.
class TDecodeGate
{
public:
    TPrefetchEvents Events()
    {
        TPrefetchEvents events;
        events.Decoding
            = [this](const std::string& path, const std::atomic<bool>& stop) { Hold(path, stop); };
        return events;
    }

    // The path of a decode held now; empty when none.
    std::string Holding()
    {
        const std::lock_guard lock(mutex);
        return held.empty() ? std::string() : *held.begin();
    }
    std::size_t HeldCount()
    {
        const std::lock_guard lock(mutex);
        return held.size();
    }
    // Lets one decode go, the one held now or the next.
    void Release()
    {
        const std::lock_guard lock(mutex);
        ++permits;
        changed.notify_all();
    }
    int Stopped()
    {
        const std::lock_guard lock(mutex);
        return stopped;
    }
    int Overdue()
    {
        const std::lock_guard lock(mutex);
        return overdue;
    }

    // The hook itself, on the decoding thread.
    void Hold(const std::string& path, const std::atomic<bool>& stop)
    {
        std::unique_lock lock(mutex);
        const auto entry = held.insert(path);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The stop flag is no condition variable of ours: it is looked at every millisecond.
        while (permits == 0 && !stop) {
            if (std::chrono::steady_clock::now() > limit) {
                ++overdue;
                break;
            }
            changed.wait_for(lock, std::chrono::milliseconds(1));
        }
        if (stop)
            ++stopped;
        else if (permits > 0)
            --permits;
        held.erase(entry);
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::multiset<std::string> held;
    int permits = 0;
    int stopped = 0;
    int overdue = 0;
};
