#include "timer.h"

TTimer::TTimer()
{
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1000);
    QObject::connect(&timer, &QTimer::timeout, [this] {
        if (bEnabled && OnTimer)
            OnTimer();
    });
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == bEnabled)
        return;
    bEnabled = enabled;
    if (enabled)
        timer.start();
    else
        timer.stop();
}

void TTimer::SetInterval(int ms)
{
    if (ms == timer.interval())
        return;
    timer.setInterval(ms);
    if (bEnabled)
        timer.start();
}
