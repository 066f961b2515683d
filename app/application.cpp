#include "application.h"

#include <QApplication>
#include <QIcon>

void PrepareApplication()
{
    // The window is laid out in screen pixels: a desktop factor of 1.25 or 1.5 would push it
    // off small screens and blur the photo, so only whole factors (2 from 192 dpi) apply.
    // QT_SCALE_FACTOR, the user's own choice, still multiplies whatever this gives.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Floor);
}

void SetUpApplication()
{
    // Lets Wayland desktops match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.vantrelle.vantrelle"));
    QIcon icon;
    for (int size : { 16, 32, 48, 64, 128, 256 })
        icon.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/vantrelle.png").arg(size));
    QApplication::setWindowIcon(icon);
}
