// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <map>

void PrepareApplication()
{
    // The window is laid out in screen pixels: a desktop factor of 1.25 or 1.5 would push it
    // off small screens and blur the photo, so only whole factors (2 from 192 dpi) apply.
    // QT_SCALE_FACTOR, the user's own choice, still multiplies whatever this gives.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Floor);
}

namespace {

// The program's icon in its drawn sizes, each read from the resources only when a size is
// asked for. A QIcon built with addFile decodes every size at once; offscreen nobody asks,
// and an X window asks once, for the sizes it hands to the window manager.
class TIconFiles : public QIconEngine
{
public:
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int size : kSizes)
            sizes.push_back(QSize(size, size));
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return QSize(side, side);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        // The smallest drawn size that is not smaller, else the largest, scaled to the side.
        int drawn = kSizes[std::size(kSizes) - 1];
        for (int candidate : kSizes)
            if (candidate >= side) {
                drawn = candidate;
                break;
            }
        QPixmap& picture = pictures[drawn];
        if (picture.isNull())
            picture = QPixmap::fromImage(
                QImageReader(QStringLiteral(":/icons/hicolor/%1x%1/apps/vantrelle.png").arg(drawn))
                    .read());
        if (picture.isNull() || drawn == side)
            return picture;
        return picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QIconEngine* clone() const override { return new TIconFiles(*this); }

private:
    static constexpr int kSizes[] = { 16, 32, 48, 64, 128, 256 };
    std::map<int, QPixmap> pictures;
};

} // namespace

void SetUpApplication()
{
    // Lets Wayland desktops match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.vantrelle.vantrelle"));
    // At the event loop's second turn, after the window is shown: handed to the window system
    // before that, or in the first turn beside the window's first paint, the icon held the
    // first picture back.
    QTimer::singleShot(0, qApp, [] {
        QTimer::singleShot(0, qApp, [] { QApplication::setWindowIcon(QIcon(new TIconFiles)); });
    });
}
