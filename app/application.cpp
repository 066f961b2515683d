#include "application.h"

#include <QApplication>
#include <QIcon>

void SetUpApplication()
{
    // Lets Wayland desktops match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.vantrelle.vantrelle"));
    QIcon icon;
    for (int size : { 16, 32, 48, 64, 128, 256 })
        icon.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/vantrelle.png").arg(size));
    QApplication::setWindowIcon(icon);
}
