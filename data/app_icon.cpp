// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/app_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// Drawn on a 256-unit square. The main edges lie on multiples of 16 units, so they fall on
// whole pixels at every icon size and the small icons stay sharp.
constexpr double Design = 256;

// Traces the wall clockwise from the bottom left, and drawPolygon closes it along the bottom.
// Merlons and gaps share one width, hence the odd divisor: 48 to 96 with 2 merlons gives 48 / 3 =
// 16, so teeth at 48-64 and 80-96. The teeth rise 16 units above top, which is the floor of the
// gaps.
QPolygonF Battlemented(double left, double right, double top, double bottom, int merlons)
{
    const double width = (right - left) / (2 * merlons - 1);
    const double merlon = 16;
    QPolygonF outline;
    outline << QPointF(left, bottom);
    for (int i = 0; i < merlons; ++i) {
        const double x = left + 2 * i * width;
        outline << QPointF(x, top - merlon) << QPointF(x + width, top - merlon);
        if (i + 1 < merlons)
            outline << QPointF(x + width, top) << QPointF(x + 2 * width, top);
    }
    outline << QPointF(right, bottom);
    return outline;
}

QPainterPath Arch(double left, double right, double top, double bottom)
{
    QPainterPath arch;
    // The circle's lower half overlaps the rectangle; the default odd-even rule would leave that
    // overlap as a hole.
    arch.setFillRule(Qt::WindingFill);
    const double width = right - left;
    // Starts at the circle's centre: for Arch(112, 144, 144, 192) the circle spans 144 to 176 and
    // the rectangle 160 to 192.
    arch.addRect(QRectF(left, top + width / 2, width, bottom - top - width / 2));
    arch.addEllipse(QRectF(left, top, width, width));
    return arch.simplified();
}

} // namespace

// Paints back to front in design units, so later shapes cover earlier ones. Detail falls with
// size: blocks up to 16 pixels, a plain keep without windows up to 32, the full drawing above.
QImage DrawAppIcon(int size)
{
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / Design, size / Design);
    // One output pixel in design units, 8 at size 32; used below as the least line width.
    const double pixel = Design / size;

    const QRectF badge(8, 8, 240, 240);
    QLinearGradient sky(0, 8, 0, 248);
    sky.setColorAt(0, QColor(46, 98, 184));
    // Reached at y = 188, close to the hill's crest at 182.
    sky.setColorAt(0.75, QColor(142, 192, 238));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawEllipse(badge);

    QPainterPath circle;
    circle.addEllipse(badge);
    p.save();
    // Cuts off the hill's square corners outside the badge; restore() lifts the clip again.
    p.setClipPath(circle);
    QPainterPath hill;
    hill.moveTo(0, 256);
    hill.lineTo(0, 200);
    hill.cubicTo(64, 176, 192, 176, 256, 200);
    hill.lineTo(256, 256);
    hill.closeSubpath();
    QLinearGradient grass(0, 176, 0, 248);
    grass.setColorAt(0, QColor(104, 168, 72));
    grass.setColorAt(1, QColor(44, 104, 44));
    p.setBrush(grass);
    p.drawPath(hill);
    p.restore();

    const QColor outlineColour(64, 50, 42);
    QPen outline(outlineColour);
    // Below 64 pixels 4 units are less than a pixel, so the pixel width takes over.
    outline.setWidthF(std::max(4.0, pixel));
    outline.setJoinStyle(Qt::MiterJoin);
    // Spans the whole castle in shared coordinates, so the left tower comes out lighter than the
    // right.
    QLinearGradient stone(48, 0, 208, 0);
    stone.setColorAt(0, QColor(246, 236, 210));
    stone.setColorAt(1, QColor(200, 184, 150));
    const QColor shadow(186, 168, 134);

    p.setPen(Qt::NoPen);
    if (size <= 16) {
        // At 16 pixels an outline only smears: whole-pixel blocks without antialiasing read
        // better, one pixel per 16 units.
        p.setBrush(outlineColour);
        p.drawRect(QRectF(128, 16, 16, 48));
        p.setBrush(QColor(206, 40, 44));
        p.drawPolygon(QPolygonF() << QPointF(144, 16) << QPointF(192, 28) << QPointF(144, 40));
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setBrush(stone);
        // Covers the pole's foot, so it must follow the pole.
        p.drawRect(QRectF(112, 48, 32, 144));
        p.drawRect(QRectF(96, 128, 64, 64));
        p.drawPolygon(Battlemented(48, 96, 96, 192, 2));
        p.drawPolygon(Battlemented(160, 208, 96, 192, 2));
        p.setBrush(shadow);
        p.drawRect(QRectF(80, 96, 16, 96));
        p.drawRect(QRectF(192, 96, 16, 96));
        p.setBrush(outlineColour);
        p.drawRect(QRectF(112, 144, 32, 48));
        p.end();
        return icon.convertToFormat(QImage::Format_ARGB32);
    }

    const double poleWidth = std::max(6.0, pixel);
    p.setBrush(outlineColour);
    p.drawRect(QRectF(128 - poleWidth / 2, 16, poleWidth, 40));
    QPolygonF pennant;
    pennant << QPointF(128, 16) << QPointF(176, 28) << QPointF(128, 40);
    p.setBrush(QColor(206, 40, 44));
    p.drawPolygon(pennant);

    const bool small = size <= 32;
    p.setPen(outline);
    p.setBrush(stone);
    // At 32 pixels a merlon here would be 32 / 3 units, about 1.3 pixels. The plain box keeps the
    // same top, 64 - 16 = 48.
    p.drawPolygon(small ? QPolygonF(QRectF(112, 48, 32, 144)) : Battlemented(112, 144, 64, 192, 2));
    p.drawPolygon(QPolygonF(QRectF(96, 128, 64, 64)));
    p.drawPolygon(Battlemented(48, 96, 96, 192, 2));
    p.drawPolygon(Battlemented(160, 208, 96, 192, 2));

    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    // Stops 2 units short of the tower's edge, clear of the inner half of a 4-unit outline.
    p.drawRect(QRectF(82, 98, 12, 92));
    p.drawRect(QRectF(194, 98, 12, 92));

    p.setBrush(outlineColour);
    p.drawPath(Arch(112, 144, 144, 192));
    if (!small) {
        p.drawPath(Arch(66, 78, 124, 156));
        p.drawPath(Arch(178, 190, 124, 156));
        p.drawPath(Arch(122, 134, 80, 108));
    }
    p.end();
    return icon.convertToFormat(QImage::Format_ARGB32);
}
