// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One cold start, run as a fresh process by startup_bench: builds the window as the program does
// (or, built with VANTRELLE_BARE, a bare window of the same form), shows it and runs the event
// loop until the window has been painted and no event is left. It prints the monotonic clock at
// that moment and its peak memory. With the argument "photo" it then starts a slideshow and
// waits for the first slide's photo, paints it, and prints its peak memory once more. Last come
// its resident memory when idle, once the photo is shown, and, with the argument "rest" in place
// of "photo", 5 s after the photo with the slideshow paused (else the shown one again).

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
#include <QPushButton>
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
    long restResidentKiB = idleResidentKiB;

#ifndef VANTRELLE_BARE
    const QLatin1String mode(argc > 1 ? argv[1] : "");
    if (mode == QLatin1String("photo") || mode == QLatin1String("rest")) {
        window.findChild<QAction*>(QStringLiteral("mSettingsRegionSCO"))->trigger();
        window.findChild<QAction*>(QStringLiteral("mSettingsSlideshow1"))->trigger();
        window.findChild<QAction*>(QStringLiteral("mFileSlideshow"))->trigger();
        QLabel* image = window.findChild<QLabel*>(QStringLiteral("imCastle"));
        RunUntil(application, [&] { return !image->pixmap().isNull(); });
        image->repaint();
        // The one slide's photo was taken from its decode, so no decode runs any more.
        shownKiB = PeakKiB();
        shownResidentKiB = ResidentKiB();
        restResidentKiB = shownResidentKiB;
        if (mode == QLatin1String("rest")) {
            // A player who stays on the photo: no tick, no decode, only the event loop running
            // while the decoder's memory is handed back.
            window.findChild<QPushButton*>(QStringLiteral("btPause"))->click();
            QTimer::singleShot(5000, &application, &QCoreApplication::quit);
            application.exec();
            restResidentKiB = ResidentKiB();
        }
    }
#endif
    std::printf("%lld %ld %ld %ld %ld %ld\n", idleNs, idleKiB, shownKiB, idleResidentKiB,
        shownResidentKiB, restResidentKiB);
    std::fflush(stdout);
    return 0;
}
