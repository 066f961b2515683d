// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One cold start, run as a fresh process by startup_bench: builds the window as the program does
// (or, built with VANTRELLE_BARE, a bare window of the same form), shows it and runs the event
// loop until the window has been painted and no event is left. It prints the monotonic clock at
// that moment and its peak memory. With the argument "photo" it then starts a slideshow and
// waits for the first slide's photo, paints it, and prints its peak memory once more. Last come
// its resident memory when idle and once the photo is shown.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

#ifdef VANTRELLE_BARE
#include "app/form.h"

#include <QMainWindow>
#include <QMenu>
#else
#include "app/application.h"
#include "app/main_window.h"

#include <QAction>
#endif

namespace {

long PeakKiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Resident memory now, not the peak: what stays once the work is done.
long ResidentKiB()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::sscanf(line, "VmRSS: %ld kB", &kib) == 1)
            break;
    std::fclose(status);
    return kib;
}

long long MonotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

class TPaintWatch : public QObject
{
public:
    bool bPainted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            bPainted = true;
        return QObject::eventFilter(watched, event);
    }
};

// Runs the event loop until ready() holds at a moment when the loop has nothing else to do:
// a zero timer only fires once the events queued before it have been handled.
template <class Ready> void RunUntil(QApplication& application, Ready ready)
{
    QTimer idle;
    idle.setInterval(0);
    QObject::connect(&idle, &QTimer::timeout, &application, [&] {
        if (ready())
            application.quit();
    });
    idle.start();
    application.exec();
}

#ifdef VANTRELLE_BARE
// The same form, font and geometry as the program's window, and nothing else.
class TBareWindow : public QMainWindow, private Ui::fVantrelle
{
public:
    TBareWindow() { BuildForm(this, *this); }
};
#endif

} // namespace

int main(int argc, char* argv[])
{
#ifndef VANTRELLE_BARE
    PrepareApplication();
#endif
    QApplication application(argc, argv);
#ifdef VANTRELLE_BARE
    TBareWindow window;
#else
    // As the program's own entry does.
    SetUpApplication();
    TfVantrelle window;
#endif
    TPaintWatch watch;
    window.installEventFilter(&watch);
    window.show();
    RunUntil(application, [&] { return watch.bPainted; });
    const long long idleNs = MonotonicNs();
    const long idleKiB = PeakKiB();
    const long idleResidentKiB = ResidentKiB();
    long shownKiB = idleKiB;
    long shownResidentKiB = idleResidentKiB;

#ifndef VANTRELLE_BARE
    if (argc > 1 && QLatin1String(argv[1]) == QLatin1String("photo")) {
        window.findChild<QAction*>(QStringLiteral("mSettingsRegionSCO"))->trigger();
        window.findChild<QAction*>(QStringLiteral("mSettingsSlideshow1"))->trigger();
        window.findChild<QAction*>(QStringLiteral("mFileSlideshow"))->trigger();
        QLabel* image = window.findChild<QLabel*>(QStringLiteral("imCastle"));
        RunUntil(application, [&] { return !image->pixmap().isNull(); });
        image->repaint();
        // The one slide's photo was taken from its decode, so no decode runs any more.
        shownKiB = PeakKiB();
        shownResidentKiB = ResidentKiB();
    }
#endif
    std::printf(
        "%lld %ld %ld %ld %ld\n", idleNs, idleKiB, shownKiB, idleResidentKiB, shownResidentKiB);
    std::fflush(stdout);
    return 0;
}
