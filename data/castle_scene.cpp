// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/castle_scene.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// One generator is handed by reference through the whole scene, and each call takes the next
// output from it. Every choice therefore depends on how many draws came before: adding, removing
// or reordering a single draw changes all that is drawn afterwards for the same seed.
class TSceneRandom
{
public:
    explicit TSceneRandom(std::uint32_t seed)
        : engine(seed)
    { }

    // Built from raw outputs rather than std distributions, so a picture does not depend on
    // the standard library's version.
    double Unit() { return static_cast<double>(engine() >> 8) / 16777216.0; }
    // Covers low up to but, rounding aside, not including high, because Unit stays below 1.
    double Range(double low, double high) { return low + (high - low) * Unit(); }
    // Both ends are included. Int(4, 8) scales Unit by 5 and truncates to 0..4, which gives 4 to 8
    // with equal weight. A negative low is fine, since the truncation happens on the non-negative
    // product before low is added.
    int Int(int low, int high) { return low + static_cast<int>(Unit() * (high - low + 1)); }
    // Unit is below 1, so a probability of 1 always succeeds and 0 never does. A draw is used up
    // either way.
    bool Chance(double p) { return Unit() < p; }
    std::uint32_t Bits() { return static_cast<std::uint32_t>(engine()); }

private:
    std::mt19937 engine;
};

// Rounds first and clamps afterwards, so the colour helpers may overshoot freely: 200 brightened
// by 1.45 is 290 and ends as 255 instead of making an invalid QColor.
int Channel(double v)
{
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

// Factors above 1 brighten and factors below 1 darken, and alpha is kept. Once a channel reaches
// 255 the others still grow, so strong brightening of a pale colour also washes out its hue.
QColor Shade(const QColor& c, double f)
{
    return QColor(Channel(c.red() * f), Channel(c.green() * f), Channel(c.blue() * f), c.alpha());
}

// A t of 0 gives a and a t of 1 gives b, with alpha blended like the other channels. For example,
// red 82 mixed towards 255 by 0.12 becomes 82 + 173 * 0.12 = 102.76, stored as 103.
QColor Mix(const QColor& a, const QColor& b, double t)
{
    return QColor(Channel(a.red() + (b.red() - a.red()) * t),
        Channel(a.green() + (b.green() - a.green()) * t),
        Channel(a.blue() + (b.blue() - a.blue()) * t),
        Channel(a.alpha() + (b.alpha() - a.alpha()) * t));
}

QColor WithAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

// Each channel gets its own offset, so the hue wanders as well as the brightness. The three draws
// are separate statements, which fixes their order as red, green, blue. The result is opaque
// whatever alpha came in.
QColor Jitter(TSceneRandom& random, const QColor& c, int amount)
{
    const int r = c.red() + random.Int(-amount, amount);
    const int g = c.green() + random.Int(-amount, amount);
    const int b = c.blue() + random.Int(-amount, amount);
    return QColor(Channel(r), Channel(g), Channel(b));
}

// Each entry is equally likely, so listing a colour twice would double its weight. The list must
// not be empty, because index 0 is read even then.
QColor Pick(TSceneRandom& random, std::initializer_list<QColor> colours)
{
    const int i = random.Int(0, static_cast<int>(colours.size()) - 1);
    return *(colours.begin() + i);
}

// The palette and the light are settled once, before anything is painted, and then passed around
// as const. That is what makes the hills, water, towers and trees agree on the time of day and on
// the side the light comes from.
struct TLook
{
    QColor skyTop, skyBottom, cloud, sunGlow;
    bool sun = false;
    bool evening = false;
    bool overcast = false;
    bool lightLeft = true; // which side of every tower catches the light
    double shadow = 0.62; // brightness of the faces turned away from the light
    QColor farHills, grass, water, rock;
    QColor stone, roof, flag, foliage;
};

TLook ChooseLook(TSceneRandom& random)
{
    TLook look;
    // Ten equal outcomes choose the weather: 0 to 3 clear blue, 4 and 5 overcast, 6 and 7 evening,
    // 8 and 9 a pale sky that has a visible sun half of the time. A sun is thus in about three
    // pictures out of ten. A shadow value nearer to 1 flattens the contrast between lit and dark
    // faces, which suits the overcast case.
    const int sky = random.Int(0, 9);
    if (sky <= 3) {
        look.skyTop = QColor(52, 104, 180);
        look.skyBottom = QColor(168, 200, 232);
        look.cloud = QColor(255, 255, 255);
    } else if (sky <= 5) {
        look.skyTop = QColor(116, 126, 140);
        look.skyBottom = QColor(196, 200, 204);
        look.cloud = QColor(228, 229, 232);
        look.overcast = true;
        look.shadow = 0.8;
    } else if (sky <= 7) {
        look.skyTop = QColor(64, 84, 146);
        look.skyBottom = QColor(246, 178, 116);
        look.cloud = QColor(250, 200, 168);
        look.sunGlow = QColor(255, 214, 150);
        look.sun = true;
        look.evening = true;
        look.shadow = 0.55;
    } else {
        look.skyTop = QColor(98, 142, 200);
        look.skyBottom = QColor(232, 218, 200);
        look.cloud = QColor(255, 250, 244);
        look.sunGlow = QColor(255, 246, 220);
        look.sun = random.Chance(0.5);
    }
    look.skyTop = Jitter(random, look.skyTop, 12);
    look.skyBottom = Jitter(random, look.skyBottom, 10);
    look.lightLeft = random.Chance(0.5);

    look.grass = Jitter(random,
        Pick(random,
            { QColor(82, 122, 58), QColor(98, 130, 62), QColor(116, 118, 68),
                QColor(70, 108, 60) }),
        10);
    look.rock = Jitter(random, Pick(random, { QColor(118, 112, 102), QColor(96, 92, 88) }), 10);
    look.stone = Jitter(random,
        Pick(random,
            { QColor(150, 146, 138), QColor(168, 114, 90), QColor(196, 172, 128),
                QColor(214, 208, 196), QColor(112, 110, 106), QColor(212, 180, 162),
                QColor(138, 132, 118) }),
        10);
    look.roof = Jitter(random,
        Pick(random,
            { QColor(66, 72, 88), QColor(80, 84, 94), QColor(128, 72, 58), QColor(102, 110, 118) }),
        6);
    look.flag = Pick(random,
        { QColor(190, 30, 35), QColor(30, 60, 150), QColor(230, 190, 40), QColor(240, 240, 236),
            QColor(30, 120, 60) });
    look.foliage = Jitter(random, QColor(46, 76, 40), 10);
    // Low sunlight tints the lit materials by different amounts, the stone most. This has to come
    // after the base colours are chosen, since it mixes into them.
    if (look.evening) {
        const QColor warm(255, 168, 108);
        look.grass = Mix(look.grass, warm, 0.12);
        look.stone = Mix(look.stone, warm, 0.18);
        look.foliage = Mix(look.foliage, warm, 0.08);
    }
    // Distant hills and water are derived from the sky colours and must follow their jitter, so
    // that both keep matching the sky that is really painted.
    look.farHills = Mix(look.skyBottom, QColor(62, 82, 104), 0.38);
    look.water = Mix(look.skyTop, QColor(26, 56, 74), 0.45);
    return look;
}

// Midpoint displacement: a hill line across the whole width.
QPolygonF Ridge(TSceneRandom& random, double width, double baseY, double amplitude, double bottom)
{
    // The count has to be a power of two. The step then halves cleanly from 64 down to 2 and each
    // index between the two ends is filled exactly once: 32, then 16 and 48, and so on to the odd
    // ones.
    const int n = 64;
    std::vector<double> y(n + 1);
    y[0] = baseY - random.Range(0, amplitude);
    y[n] = baseY - random.Range(0, amplitude);
    double spread = amplitude;
    for (int step = n; step > 1; step /= 2) {
        // Both neighbours at distance step / 2 were set by a coarser pass or are the two ends, so
        // the loop must run from large steps to small ones. The spread shrinks to 55% per level:
        // the first pass shapes whole hills and the last adds only small roughness.
        for (int i = step / 2; i < n; i += step)
            y[i] = (y[i - step / 2] + y[i + step / 2]) / 2 + random.Range(-spread, spread) * 0.6;
        spread *= 0.55;
    }
    QPolygonF ridge;
    // The polygon is closed one pixel outside the left and right borders, which keeps its slanting
    // side edges out of the picture.
    ridge << QPointF(-1, bottom);
    for (int i = 0; i <= n; ++i)
        ridge << QPointF(width * i / n, y[i]);
    ridge << QPointF(width + 1, bottom);
    return ridge;
}

// Builds a cloud from 5 to 10 overlapping soft ellipses scattered around the centre, more widely
// sideways than up and down. Expects a painter without a pen, as otherwise each puff would get an
// outline.
void DrawCloud(QPainter& p, TSceneRandom& random, QPointF centre, double size, const QColor& colour)
{
    struct TPuff
    {
        QPointF at;
        double radius;
        double stretch;
    };
    // The puffs are stored before anything is drawn because both passes below must use the same
    // positions and sizes.
    std::vector<TPuff> puffs(random.Int(5, 10));
    for (TPuff& puff : puffs) {
        puff.radius = size * random.Range(0.35, 0.75);
        puff.at
            = centre + QPointF(random.Range(-1.2, 1.2) * size, random.Range(-0.25, 0.15) * size);
        puff.stretch = random.Range(1.4, 2.2);
    }
    // All the grey undersides first, so that no shadow lies across a lit puff.
    for (int pass = 0; pass < 2; ++pass) {
        for (const TPuff& puff : puffs) {
            p.save();
            p.translate(puff.at);
            // Scaling after the translation stretches the ellipse and its gradient about the
            // puff's own centre. The save and restore around it stop these transforms from piling
            // up from one puff to the next.
            p.scale(puff.stretch, 1.0);
            const double r = puff.radius;
            if (pass == 0) {
                QRadialGradient underside(QPointF(0, r * 0.25), r);
                underside.setColorAt(0, WithAlpha(Shade(colour, 0.82), 80));
                underside.setColorAt(0.6, WithAlpha(Shade(colour, 0.82), 35));
                underside.setColorAt(1, WithAlpha(Shade(colour, 0.82), 0));
                p.setBrush(underside);
                p.drawEllipse(QPointF(0, r * 0.2), r, r);
            } else {
                QRadialGradient lit(QPointF(0, -r * 0.2), r);
                // The alpha falls to 0 exactly at the ellipse's rim, so no edge shows, and since
                // even the middle is translucent the cloud grows denser where puffs overlap.
                lit.setColorAt(0, WithAlpha(colour, 190));
                lit.setColorAt(0.4, WithAlpha(colour, 140));
                lit.setColorAt(0.75, WithAlpha(colour, 50));
                lit.setColorAt(1, WithAlpha(colour, 0));
                p.setBrush(lit);
                p.drawEllipse(QPointF(0, 0), r, r);
            }
            p.restore();
        }
    }
}

void DrawSky(QPainter& p, TSceneRandom& random, const TLook& look, double w, double h,
    double horizon, QPointF sun)
{
    // The gradient ends at the horizon, and below it the fill simply continues in the bottom
    // colour. The land or water painted later covers that part.
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, look.skyTop);
    sky.setColorAt(1, look.skyBottom);
    p.fillRect(QRectF(0, 0, w, h), sky);

    const double scale = std::min(w, h);
    if (look.sun) {
        const double glowRadius = std::max(w, h) * 0.45;
        QRadialGradient glow(sun, glowRadius);
        glow.setColorAt(0, WithAlpha(look.sunGlow, 190));
        glow.setColorAt(0.15, WithAlpha(look.sunGlow, 80));
        glow.setColorAt(1, WithAlpha(look.sunGlow, 0));
        p.setBrush(glow);
        p.drawEllipse(sun, glowRadius, glowRadius);
        // The disc goes over its glow and before the clouds, so that clouds can drift across the
        // sun.
        p.setBrush(QColor(255, 244, 214));
        p.drawEllipse(sun, scale * 0.03, scale * 0.03);
    }

    int clouds = random.Int(3, 9);
    if (look.overcast)
        clouds = random.Int(14, 22);
    for (int i = 0; i < clouds; ++i) {
        // Centres may lie up to a tenth of the width outside the picture, which lets clouds be cut
        // by its borders instead of all fitting neatly inside.
        const QPointF centre(random.Range(-0.1, 1.1) * w, random.Range(0.05, 0.75) * horizon);
        const double size = scale * random.Range(0.04, look.overcast ? 0.16 : 0.1);
        DrawCloud(p, random, centre, size, look.cloud);
    }
}

// Serves both for a sea that fills everything below the horizon and for a narrow strip of water in
// a landscape; top and bottom set the extent and the streaks adapt to it.
void DrawWater(QPainter& p, TSceneRandom& random, const TLook& look, double w, double h, double top,
    double bottom, QPointF sun)
{
    QLinearGradient water(0, top, 0, bottom);
    water.setColorAt(0, Mix(look.skyBottom, look.water, 0.4));
    water.setColorAt(1, Shade(look.water, 0.82));
    p.fillRect(QRectF(0, top, w, bottom - top), water);

    // One streak for every two pixels of height, plus 8 so that a thin strip still shows some. A
    // height of 200 gives 108.
    const int streaks = static_cast<int>((bottom - top) * 0.5) + 8;
    const double thickness = std::max(1.0, h * 0.0015);
    for (int i = 0; i < streaks; ++i) {
        const double depth = random.Unit();
        // Squaring the depth crowds the streaks towards the far edge, as perspective does: a depth
        // of 0.5 lands a quarter of the way down. Length and thickness grow with the same depth,
        // so near ripples look larger.
        const double y = top + (bottom - top) * depth * depth;
        double x = random.Range(-0.1, 1.0) * w;
        int alpha = random.Int(20, 70);
        // With a sun in the sky, about a third of the streaks are moved beneath it and made more
        // opaque, which forms its reflection. The band widens from 8% of the width on either side
        // at the top to 16% at the bottom.
        if (look.sun && random.Chance(0.35)) {
            x = sun.x() + random.Range(-0.08, 0.08) * w * (1 + depth);
            alpha += 60;
        }
        const double length = w * random.Range(0.01, 0.08) * (0.4 + depth);
        p.fillRect(QRectF(x - length / 2, y, length, thickness * (0.6 + depth)),
            WithAlpha(look.sun ? look.sunGlow : look.skyBottom, alpha));
    }
}

void DrawFields(
    QPainter& p, TSceneRandom& random, const TLook& look, double w, double h, double horizon)
{
    QLinearGradient field(0, horizon, 0, h);
    field.setColorAt(0, Mix(look.grass, look.skyBottom, 0.35));
    field.setColorAt(1, Shade(look.grass, 0.8));
    p.fillRect(QRectF(0, horizon, w, h - horizon), field);

    const int patches = random.Int(4, 9);
    for (int i = 0; i < patches; ++i) {
        const double y0 = horizon + (h - horizon) * random.Range(0.0, 0.3);
        const double y1 = y0 + (h - horizon) * random.Range(0.03, 0.12);
        const double x0 = random.Range(-0.2, 0.9) * w;
        const double x1 = x0 + random.Range(0.15, 0.5) * w;
        // Each patch is a trapezoid whose lower edge sticks out by half its height on both sides,
        // so it reads as a field lying flat and seen in perspective.
        QPolygonF patch;
        patch << QPointF(x0, y0) << QPointF(x1, y0 + random.Range(-0.01, 0.01) * h)
              << QPointF(x1 + (y1 - y0) * 0.5, y1) << QPointF(x0 - (y1 - y0) * 0.5, y1);
        p.setBrush(WithAlpha(
            random.Chance(0.5) ? QColor(200, 190, 110) : QColor(40, 70, 30), random.Int(25, 55)));
        p.drawPolygon(patch);
    }

    // Hedgerows grow thicker towards the viewer.
    const int hedges = random.Int(3, 7);
    for (int i = 0; i < hedges; ++i) {
        const double depth = random.Range(0.02, 0.4);
        const double y = horizon + (h - horizon) * depth;
        QPen pen(WithAlpha(Shade(look.foliage, 0.9), 150));
        // On a height of 1000 a hedge at depth 0.4 is 4.8 wide, while one at 0.02 would be 0.24
        // and is raised to 1 so that it does not fade away.
        pen.setWidthF(std::max(1.0, h * 0.012 * depth));
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(random.Range(-0.2, 0.4) * w, y),
            QPointF(random.Range(0.6, 1.2) * w, y + random.Range(-0.02, 0.02) * h));
        // The other drawing functions fill shapes on the assumption that no pen is set, so the pen
        // is removed again after each hedge.
        p.setPen(Qt::NoPen);
    }
}

// Makes a repeating grey tile of 8 courses with 6 blocks each. It is meant to be multiplied onto a
// coloured shape, where white leaves the colour alone and grey darkens it, so one tile serves
// stone of any colour. The course height may be fractional and is rounded, with minimum sizes that
// keep the divisions below valid.
QImage MasonryTile(
    TSceneRandom& random, double course, double blockRatio, double contrast, double variation)
{
    const int rows = 8;
    const int cols = 6;
    const int courseHeight = std::max(2, static_cast<int>(std::lround(course)));
    const int blockWidth = std::max(
        3, static_cast<int>(std::lround(course * blockRatio * random.Range(0.85, 1.15))));
    const int tileWidth = blockWidth * cols;
    QImage tile(tileWidth, courseHeight * rows, QImage::Format_RGB32);

    // Joints finer than a couple of pixels would only alias; let the block tones carry them.
    const double mortar = contrast * std::clamp((course - 1.5) / 4.0, 0.0, 1.0);
    std::vector<int> offset(rows);
    std::vector<double> tone(rows * cols);
    // Each course is shifted by its own amount, so that the upright joints do not line up from one
    // course to the next.
    for (int& o : offset)
        o = random.Int(0, tileWidth - 1);
    for (double& t : tone)
        t = 1.0 - variation * random.Unit();

    for (int y = 0; y < tile.height(); ++y) {
        const int row = y / courseHeight;
        auto* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < tileWidth; ++x) {
            // The shift wraps around within the tile, so its left and right edges join without a
            // seam. With blocks 10 wide the tile is 60 wide: x = 55 and an offset of 12 give 67,
            // wrapped to 7, which is block 0. The wrapped value stays below 60, so the block index
            // stays below 6.
            const int shifted = (x + offset[row]) % tileWidth;
            double v = tone[row * cols + shifted / blockWidth];
            // A joint is the first pixel row of a course or the first pixel column of a block. Its
            // darkening fades with the course height: at 1.5 pixels it is nothing, at 3.5 half the
            // contrast, from 5.5 on the full contrast.
            if (y % courseHeight == 0 || shifted % blockWidth == 0)
                v *= 1.0 - mortar;
            v *= 1.0 - 0.05 * random.Unit();
            const int g = Channel(255 * v);
            line[x] = qRgb(g, g, g);
        }
    }
    return tile;
}

// Selects the outline and what is added on top. Battlements and Ruin are part of the masonry
// outline itself; Cone and Roof leave a flat top that DrawRoof then covers.
enum class TTop { Battlements, Cone, Roof, Ruin };

// Describes one piece of masonry in picture coordinates, with all sizes already multiplied by u.
// Merlons lie within the body's top, cut into by nothing below it, while roofs rise above it; zero
// slits or window rows simply draw none. A wall's shading takes precedence over round.
struct TBlock
{
    QRectF body; // from the top of the masonry down into the ground
    TTop top = TTop::Battlements;
    bool round = false;
    bool wall = false;
    bool corbelled = false; // a parapet wider than the body, carried on corbels
    double merlon = 3; // battlement height
    double roofHeight = 0;
    int slits = 0;
    int windowRows = 0;
    int windowCols = 0;
    QColor stone;
};

// What all the blocks of one castle share. The look is held by reference and must outlive this
// struct. The two tiles are made once per castle, so that the blocks have courses of equal size.
struct TCastleTools
{
    const TLook& look;
    double u;
    QImage masonry;
    QImage slates;
};

// Returns the upper edge from left to right, with the merlons rising above top. Merlons and gaps
// are equally wide and the line starts and ends with a merlon, hence 2 * count - 1 parts. A span
// of 100 with a unit of 1 gives 15 merlons and 14 gaps, each 100 / 29 = 3.45 wide. There are at
// least two merlons, however narrow the span.
QPolygonF Crenellations(double x0, double x1, double top, double merlon, double unit)
{
    const double span = x1 - x0;
    const int count = std::max(2, static_cast<int>(std::lround((span / (unit * 3.4) + 1) / 2)));
    const double width = span / (2 * count - 1);
    QPolygonF line;
    for (int i = 0; i < count; ++i) {
        const double left = x0 + 2 * i * width;
        line << QPointF(left, top - merlon) << QPointF(left + width, top - merlon);
        if (i + 1 < count)
            line << QPointF(left + width, top) << QPointF(left + 2 * width, top);
    }
    return line;
}

// Runs from the bottom left corner up, along the top and down to the bottom right. A ruined top
// draws random numbers, so a second call would give a different shape; callers must keep the
// result if they fill it more than once.
QPolygonF BlockOutline(const TBlock& b, TSceneRandom& random, double u)
{
    const double x0 = b.body.left();
    const double x1 = b.body.right();
    const double top = b.body.top();
    const double bottom = b.body.bottom();
    QPolygonF outline;
    outline << QPointF(x0, bottom);
    if (b.top == TTop::Ruin) {
        const int points = random.Int(4, 8);
        for (int i = 0; i <= points; ++i) {
            // The drop is never negative, so a ruin crumbles downwards from the body's top and
            // does not rise above it. One point in four gets an extra, deeper notch.
            double drop = random.Range(0, u * 4);
            if (random.Chance(0.25))
                drop += random.Range(u * 3, u * 9);
            outline << QPointF(x0 + (x1 - x0) * i / points, top + drop);
        }
    } else if (b.top == TTop::Battlements && b.corbelled) {
        // The parapet juts out by over on each side, and the outline slopes out to it at 45
        // degrees, as it moves the same distance sideways and up.
        const double over = u * 1.1;
        const double parapet = u * 2.6;
        outline << QPointF(x0, top + parapet + over) << QPointF(x0 - over, top + parapet);
        outline << Crenellations(x0 - over, x1 + over, top, b.merlon, u);
        outline << QPointF(x1 + over, top + parapet) << QPointF(x1, top + parapet + over);
    } else if (b.top == TTop::Battlements) {
        outline << Crenellations(x0, x1, top, b.merlon, u);
    } else {
        outline << QPointF(x0, top) << QPointF(x1, top);
    }
    outline << QPointF(x1, bottom);
    return outline;
}

// Shades the body from side to side to suggest its form, in picture coordinates taken from the
// body. A parapet reaching past the body just continues the end colours. With a shadow of 0.62 the
// half tone is 0.81 + 0.08 = 0.89 of the stone's brightness.
QBrush BodyBrush(const TBlock& b, const TLook& look)
{
    QLinearGradient g(b.body.left(), 0, b.body.right(), 0);
    const QColor lit = Shade(b.stone, 1.08);
    const QColor dark = Shade(b.stone, look.shadow);
    const QColor half = Shade(b.stone, (1 + look.shadow) / 2 + 0.08);
    if (b.wall) {
        g.setColorAt(0, look.lightLeft ? lit : half);
        g.setColorAt(1, look.lightLeft ? half : lit);
    } else if (b.round) {
        g.setColorAt(0, look.lightLeft ? half : dark);
        // A round tower is brightest at 30% from the lit side rather than at its very edge, and
        // falls off both ways, which makes it look curved.
        g.setColorAt(look.lightLeft ? 0.3 : 0.7, lit);
        g.setColorAt(1, look.lightLeft ? dark : half);
    } else if (look.lightLeft) {
        // The front face, then the side turned from the light.
        g.setColorAt(0, lit);
        // The two stops lie only half a percent apart, which gives a nearly sharp corner at 78% of
        // the width: front face before it, shaded side after it. The other branch mirrors this at
        // 22%.
        g.setColorAt(0.78, b.stone);
        g.setColorAt(0.785, dark);
        g.setColorAt(1, Shade(dark, 0.95));
    } else {
        g.setColorAt(0, Shade(dark, 0.95));
        g.setColorAt(0.215, dark);
        g.setColorAt(0.22, b.stone);
        g.setColorAt(1, lit);
    }
    return g;
}

// Joins a rectangle and a circle as wide as it, whose upper half forms the arch. The two overlap,
// and the winding rule keeps that overlap filled where the default odd-even rule would leave a
// hole. The height should be at least the width, or the circle reaches below the rectangle.
void DrawArch(QPainter& p, const QRectF& r, const QBrush& brush)
{
    QPainterPath arch;
    arch.setFillRule(Qt::WindingFill);
    arch.addRect(QRectF(r.left(), r.top() + r.width() / 2, r.width(), r.height() - r.width() / 2));
    arch.addEllipse(QRectF(r.left(), r.top(), r.width(), r.width()));
    p.fillPath(arch, brush);
}

// Handles a cone and, for any other top, a hipped shape with a ridge and two chimneys. The eaves
// hang over the sides and start slightly below the body's top, so no gap opens between roof and
// masonry.
void DrawRoof(QPainter& p, const TBlock& b, const TCastleTools& tools)
{
    const double u = tools.u;
    const double x0 = b.body.left();
    const double x1 = b.body.right();
    const double top = b.body.top();
    const double over = u * 0.8;
    QPolygonF roof;
    if (b.top == TTop::Cone) {
        roof << QPointF(x0 - over, top + u * 0.6) << QPointF((x0 + x1) / 2, top - b.roofHeight)
             << QPointF(x1 + over, top + u * 0.6);
    } else {
        const double inset = (x1 - x0) * 0.14;
        roof << QPointF(x0 - over, top + u * 0.4) << QPointF(x0 + inset, top - b.roofHeight)
             << QPointF(x1 - inset, top - b.roofHeight) << QPointF(x1 + over, top + u * 0.4);
        // Chimney stacks at the gable ends stand above the ridge.
        for (double x : { x0 + inset * 0.4, x1 - inset * 0.4 - u * 2.2 }) {
            QRectF stack(x, top - b.roofHeight - u * 2.5, u * 2.2, b.roofHeight + u * 2.5);
            // The stacks reach down to the body's top and are painted before the roof, which then
            // hides their lower part.
            p.fillRect(stack, Shade(b.stone, 0.9));
            p.fillRect(
                QRectF(stack.left() - u * 0.3, stack.top(), stack.width() + u * 0.6, u * 0.6),
                Shade(b.stone, 0.7));
        }
    }
    QLinearGradient g(x0 - over, 0, x1 + over, 0);
    const QColor lit = Shade(tools.look.roof, 1.35);
    const QColor dark = Shade(tools.look.roof, 0.75);
    g.setColorAt(0, tools.look.lightLeft ? lit : dark);
    g.setColorAt(1, tools.look.lightLeft ? dark : lit);
    p.setBrush(g);
    p.drawPolygon(roof);
    // The slate tile is multiplied over the same polygon that just received its light and dark
    // gradient. The mode must be set back afterwards, or everything painted later would only
    // darken the picture.
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.setBrush(QBrush(tools.slates));
    p.drawPolygon(roof);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (b.top == TTop::Cone) {
        QPen pen(Shade(tools.look.roof, 0.6));
        pen.setWidthF(std::max(1.0, u * 0.3));
        p.setPen(pen);
        const double x = (x0 + x1) / 2;
        p.drawLine(QPointF(x, top - b.roofHeight), QPointF(x, top - b.roofHeight - u * 1.8));
        p.setPen(Qt::NoPen);
    }
}

// Paints arrow slits, windows and corbel gaps over the finished masonry. The body's height used
// here includes the part sunk into the ground, so the positions are fractions of that full height.
void DrawOpenings(QPainter& p, TSceneRandom& random, const TBlock& b, const TCastleTools& tools)
{
    const double u = tools.u;
    const QColor dark(28, 26, 30);
    const QColor lit(255, 198, 112);
    const double h = b.body.height();
    for (int i = 0; i < b.slits; ++i) {
        const double y = b.body.top() + h * random.Range(0.2, 0.6);
        const double x = b.body.center().x() + b.body.width() * random.Range(-0.15, 0.15);
        const QRectF slit(x - u * 0.35, y, u * 0.7, u * random.Range(2.4, 3.6));
        DrawArch(p, slit, dark);
    }
    if (b.windowRows > 0) {
        // Dividing by one more than the number of columns puts the windows on the inner lines: a
        // width of 90 with 2 columns gives cells of 30 and centres at 30 and 60. The rows start
        // 10% down and share the next 55% of the height, which keeps them away from the foot.
        const double cell = b.body.width() / (b.windowCols + 1);
        const double rowGap = h * 0.55 / b.windowRows;
        const double windowWidth = std::min(u * 2.4, cell * 0.5);
        for (int row = 0; row < b.windowRows; ++row) {
            for (int col = 0; col < b.windowCols; ++col) {
                // Some windows are left out to break up the regular grid.
                if (random.Chance(0.15))
                    continue;
                const bool glowing = tools.look.evening && random.Chance(0.3);
                const QRectF window(b.body.left() + cell * (col + 1) - windowWidth / 2,
                    b.body.top() + h * 0.1 + rowGap * row, windowWidth, windowWidth * 1.7);
                DrawArch(p, window, glowing ? lit : dark);
            }
        }
    }
    if (b.corbelled && b.top == TTop::Battlements) {
        // The openings between the corbels under the parapet.
        const double over = u * 1.1;
        const double y = b.body.top() + u * 2.6;
        const int count = std::max(2, static_cast<int>(b.body.width() / (u * 2)));
        // The steps span the parapet including its overhang. Each gap starts 0.3 of a step in and
        // is 0.4 wide, so it sits in the middle with equal stone on both sides.
        const double step = (b.body.width() + 2 * over) / count;
        for (int i = 0; i < count; ++i)
            p.fillRect(QRectF(b.body.left() - over + step * (i + 0.3), y, step * 0.4, over * 0.8),
                WithAlpha(dark, 170));
    }
}

// Layers one block: shaded stone, masonry texture, darkening at the foot, roof, openings. Blocks
// paint over each other in call order, so the caller has to go from back to front. Expects no pen
// and the normal composition mode, and leaves the painter that way.
void DrawBlock(QPainter& p, TSceneRandom& random, const TBlock& b, const TCastleTools& tools)
{
    // Computed once and used for both fills, so that the texture matches the ragged edge of a ruin
    // exactly.
    const QPolygonF outline = BlockOutline(b, random, tools.u);
    p.setBrush(BodyBrush(b, tools.look));
    p.drawPolygon(outline);
    // Each block gets its own courses, so that a tower does not melt into the wall behind it.
    QBrush masonry(tools.masonry);
    masonry.setTransform(QTransform::fromTranslate(
        random.Range(0, tools.masonry.width()), random.Range(0, tools.masonry.height())));
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.setBrush(masonry);
    p.drawPolygon(outline);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    // Damp and shade gather towards the foot of the masonry.
    QLinearGradient foot(0, b.body.top() + b.body.height() * 0.55, 0, b.body.bottom());
    foot.setColorAt(0, QColor(20, 24, 18, 0));
    foot.setColorAt(1, QColor(20, 24, 18, 90));
    p.setBrush(foot);
    // The gradient is fully transparent down to 55% of the height, so filling the whole rectangle
    // leaves the upper part as it was.
    p.drawRect(b.body);

    if (b.top == TTop::Cone || b.top == TTop::Roof)
        DrawRoof(p, b, tools);
    DrawOpenings(p, random, b, tools);
}

void DrawGate(QPainter& p, const QRectF& gate, double u)
{
    DrawArch(p, gate, QColor(22, 20, 18));
    // The grille is clipped to the arch's upper part, which makes it look like a half-raised
    // portcullis with a dark passage below. For a gate 8 wide and 13.8 high the bars end at 4 +
    // 13.8 * 0.3 = 8.14 from the top.
    QPainterPath opening;
    opening.setFillRule(Qt::WindingFill);
    opening.addRect(
        QRectF(gate.left(), gate.top() + gate.width() / 2, gate.width(), gate.height() * 0.3));
    opening.addEllipse(QRectF(gate.left(), gate.top(), gate.width(), gate.width()));
    p.save();
    p.setClipPath(opening);
    QPen pen(QColor(78, 70, 60));
    pen.setWidthF(std::max(1.0, u * 0.35));
    p.setPen(pen);
    for (double x = gate.left() + u * 1.2; x < gate.right(); x += u * 1.5)
        p.drawLine(QPointF(x, gate.top()), QPointF(x, gate.bottom()));
    for (double y = gate.top() + u * 1.5; y < gate.bottom(); y += u * 1.5)
        p.drawLine(QPointF(gate.left(), y), QPointF(gate.right(), y));
    // Brings back the missing pen as well as the unclipped state.
    p.restore();
}

// The foot is where the pole stands, and the pole rises 9u above it. DrawCastle sets aside 10u
// above its tallest part for this, so a longer pole needs a change there too.
void DrawFlag(QPainter& p, TSceneRandom& random, QPointF foot, double u, const TLook& look)
{
    QPen pole(QColor(48, 44, 40));
    pole.setWidthF(std::max(1.0, u * 0.35));
    p.setPen(pole);
    const QPointF tip = foot - QPointF(0, u * 9);
    p.drawLine(foot, tip);
    p.setPen(Qt::NoPen);

    const double length = u * random.Range(5, 7.5);
    const double depth = u * random.Range(3, 4);
    const double wave = u * random.Range(0.4, 1.0) * (look.lightLeft ? 1 : -1);
    const double side = random.Chance(0.5) ? 1 : -1; // the way the wind blows
    QPainterPath flag;
    flag.moveTo(tip);
    // The upper and lower edges bend by the same control offset, so the cloth keeps its depth
    // along its whole length. The curve passes halfway to its control point, so the ripple is half
    // of wave.
    flag.quadTo(tip + QPointF(side * length / 2, -wave), tip + QPointF(side * length, 0));
    flag.lineTo(tip + QPointF(side * length, depth));
    flag.quadTo(tip + QPointF(side * length / 2, depth - wave), tip + QPointF(0, depth));
    flag.closeSubpath();
    QLinearGradient shade(tip, tip + QPointF(side * length, 0));
    shade.setColorAt(0, look.flag);
    shade.setColorAt(0.5, Shade(look.flag, 0.78));
    shade.setColorAt(1, look.flag);
    p.fillPath(flag, shade);
}

// Settled before the hill is painted, because the hill, the castle and the grass in front of it
// are all built around the same centre, base and unit.
struct TPlacement
{
    double centre; // x of the castle's middle
    double base; // y where the masonry meets the ground
    double width;
    double u; // one hundredth of the castle's width
};

// Lays the castle out in units of u and draws it back to front: keep, curtain wall, towers.
void DrawCastle(
    QPainter& p, TSceneRandom& random, const TLook& look, const TPlacement& at, double headroom)
{
    const double u = at.u;
    // One decision for the whole castle: in a ruin the keep, the wall and the towers all get
    // broken tops, and there are neither cones nor a flag.
    const bool ruin = random.Chance(0.28);
    const bool cones = !ruin && random.Chance(0.35);
    const bool roundTowers = random.Chance(0.5);
    const bool hasKeep = random.Chance(0.8);
    const int towerCount = random.Int(2, 5);

    // Heights and widths here are still plain numbers of units. Towers and keep are given heights
    // on top of the wall's, so they always stand above it.
    double wallHeight = random.Range(13, 24);
    const double towerWidth = random.Range(9, 15);
    std::vector<double> towerHeight(towerCount);
    for (double& t : towerHeight)
        t = wallHeight + random.Range(8, 22);
    const double keepWidth = random.Range(22, 38);
    double keepHeight = wallHeight + random.Range(18, 38);
    const double keepShift = random.Range(-18, 18);
    const TTop keepTop = ruin ? TTop::Ruin : (random.Chance(0.35) ? TTop::Roof : TTop::Battlements);

    // Everything above the base must fit under the sky's headroom, flag included.
    double tallest = hasKeep ? keepHeight + (keepTop == TTop::Roof ? keepWidth * 0.35 : 3) : 0;
    for (double t : towerHeight)
        tallest = std::max(tallest, t + (cones ? towerWidth * 1.5 : 3));
    // Only heights are squeezed, and a castle that is low enough keeps a factor of 1. With u = 5,
    // a tallest part of 50 and a headroom of 240, the need is 60 * 5 = 300 and the factor 0.8.
    // Widths keep using u while heights use v, so the castle becomes squatter but still fills its
    // width.
    const double vertical = std::min(1.0, headroom / ((tallest + 10) * u));
    const double v = u * vertical;

    TCastleTools tools { look, u,
        MasonryTile(random, u * random.Range(1.2, 1.8), random.Range(2.0, 3.2), 0.22, 0.11),
        MasonryTile(random, u * 0.8, 1.6, 0.3, 0.16) };
    // The bodies continue this far below the base. The grassy lip painted after the castle reaches
    // lower than this and covers their straight bottom edges.
    const double groundDepth = u * 5;
    const double x0 = at.centre - at.width / 2;
    // A y far below any picture means that no place for a flag has been found. As y grows
    // downwards, any real battlement counts as higher.
    QPointF flagFoot(0, 1e9);

    if (hasKeep) {
        TBlock keep;
        const double left = at.centre + keepShift * u - keepWidth * u / 2;
        keep.body
            = QRectF(left, at.base - keepHeight * v, keepWidth * u, keepHeight * v + groundDepth);
        keep.top = keepTop;
        keep.stone = Jitter(random, Shade(look.stone, 0.96), 6);
        keep.merlon = u * random.Range(2.2, 3.2);
        keep.roofHeight = keepWidth * u * random.Range(0.22, 0.35);
        keep.windowRows = random.Int(2, 4);
        keep.windowCols = random.Int(2, 3);
        DrawBlock(p, random, keep, tools);
        if (keep.top != TTop::Ruin && random.Chance(0.4)) {
            // Corner turrets corbelled out from the keep's top.
            for (double side : { 0.0, 1.0 }) {
                TBlock turret;
                const double tw = keepWidth * u * 0.22;
                // The side is 0 or 1, which centres a turret on the keep's left or right edge. Its
                // body starts 2u above the keep's top and is 9u tall, so it hangs down 7u beside
                // the keep.
                const double tx = keep.body.left() + side * keep.body.width() - tw / 2;
                turret.body = QRectF(tx, keep.body.top() - u * 2, tw, u * 9);
                turret.round = true;
                turret.top = TTop::Cone;
                turret.roofHeight = tw * 1.6;
                turret.stone = keep.stone;
                DrawBlock(p, random, turret, tools);
            }
        }
        if (keep.top == TTop::Battlements)
            flagFoot = QPointF(keep.body.center().x(), keep.body.top() - keep.merlon);
    }

    TBlock wall;
    wall.body = QRectF(x0, at.base - wallHeight * v, at.width, wallHeight * v + groundDepth);
    wall.wall = true;
    wall.top = ruin ? TTop::Ruin : TTop::Battlements;
    wall.merlon = u * random.Range(2.0, 2.8);
    wall.stone = look.stone;
    DrawBlock(p, random, wall, tools);
    const double gateWidth = u * random.Range(6, 9);
    // The gate is at most 70% of the wall's height, so stone remains above it, and its bottom goes
    // u below the base into ground that gets covered. Being painted before the towers, it may end
    // up partly behind one.
    const QRectF gate(at.centre + random.Range(-12, 12) * u - gateWidth / 2,
        at.base - std::min(wallHeight * v * 0.7, gateWidth * 1.6), gateWidth,
        std::min(wallHeight * v * 0.7, gateWidth * 1.6) + u);
    DrawGate(p, gate, u);

    for (int i = 0; i < towerCount; ++i) {
        TBlock tower;
        // There are at least two towers, so the division is defined. The first and last stay
        // exactly on the wall's ends to close it off, while those between may shift by up to 8% of
        // the width.
        double position = static_cast<double>(i) / (towerCount - 1);
        if (i > 0 && i + 1 < towerCount)
            position += random.Range(-0.08, 0.08);
        const double width = towerWidth * u * random.Range(0.9, 1.1);
        const double left = x0 + position * at.width - width / 2;
        tower.body
            = QRectF(left, at.base - towerHeight[i] * v, width, towerHeight[i] * v + groundDepth);
        // The inequality flips the castle's usual shape for about one tower in five.
        tower.round = roundTowers != random.Chance(0.2);
        tower.top
            = ruin ? TTop::Ruin : (cones && random.Chance(0.8) ? TTop::Cone : TTop::Battlements);
        tower.corbelled = random.Chance(0.5);
        tower.merlon = u * random.Range(2.0, 3.0);
        tower.roofHeight = width * random.Range(1.0, 1.5) * vertical;
        tower.slits = random.Int(1, 3);
        tower.stone = Jitter(random, look.stone, 6);
        DrawBlock(p, random, tower, tools);
        const QPointF top(tower.body.center().x(), tower.body.top() - tower.merlon);
        // Keeps the highest battlemented top, starting from the keep's if it has one. Towers with
        // a cone cannot carry the flag.
        if (tower.top == TTop::Battlements && top.y() < flagFoot.y())
            flagFoot = top;
    }

    if (!ruin && flagFoot.y() < 1e8 && random.Chance(0.75))
        DrawFlag(p, random, flagFoot, u, look);
}

// A crown of 5 to 9 shaded balls with no trunk, resting around foot. The highlight is shifted
// towards the scene's light by about 0.57 of the radius, so it stays inside the ball. The top can
// reach 1.9 times size above foot.
void DrawTree(QPainter& p, TSceneRandom& random, QPointF foot, double size, const TLook& look)
{
    const QColor leaf = Jitter(random, look.foliage, 8);
    const int puffs = random.Int(5, 9);
    for (int i = 0; i < puffs; ++i) {
        const double radius = size * random.Range(0.35, 0.6);
        const QPointF centre
            = foot + QPointF(random.Range(-0.45, 0.45) * size, -random.Range(0.35, 1.3) * size);
        const QPointF light
            = centre + QPointF((look.lightLeft ? -0.4 : 0.4) * radius, -0.4 * radius);
        QRadialGradient g(centre, radius, light);
        g.setColorAt(0, Shade(leaf, 1.45));
        g.setColorAt(0.7, leaf);
        g.setColorAt(1, Shade(leaf, 0.7));
        p.setBrush(g);
        p.drawEllipse(centre, radius, radius);
    }
}

// Smooth noise on a coarse grid, read with precomputed column weights.
class TValueNoise
{
public:
    // The three spare columns and rows let Row read the next grid point even at the last pixel. A
    // width of 100 with cells of 8 makes 15 columns, and x = 99 falls in cell 12 and reads columns
    // 12 and 13. The member columns must stay declared before values, whose size depends on it.
    TValueNoise(TSceneRandom& random, int width, int height, double cell)
        : columns(static_cast<int>(width / cell) + 3)
        , values(static_cast<std::size_t>(columns) * (static_cast<int>(height / cell) + 3))
        , cell(cell)
    {
        for (float& value : values)
            value = static_cast<float>(random.Unit() - 0.5);
        xIndex.resize(width);
        xWeight.resize(width);
        // The horizontal position within the grid is the same for each row, so it is worked out
        // once here rather than for each pixel.
        for (int x = 0; x < width; ++x) {
            const double fx = x / cell;
            xIndex[x] = static_cast<int>(fx);
            xWeight[x] = static_cast<float>(Smooth(fx - xIndex[x]));
        }
    }

    // Blends the four surrounding grid values, giving results between -0.5 and 0.5. The row must
    // lie within the height and out must not be longer than the width given to the constructor,
    // since neither is checked.
    void Row(int y, std::vector<float>& out) const
    {
        const double fy = y / cell;
        const int iy = static_cast<int>(fy);
        const float wy = static_cast<float>(Smooth(fy - iy));
        const float* a = values.data() + static_cast<std::size_t>(iy) * columns;
        const float* b = a + columns;
        for (std::size_t x = 0; x < out.size(); ++x) {
            const int i = xIndex[x];
            const float top = a[i] + (a[i + 1] - a[i]) * xWeight[x];
            const float bottom = b[i] + (b[i + 1] - b[i]) * xWeight[x];
            out[x] = top + (bottom - top) * wy;
        }
    }

private:
    // Maps 0 to 0 and 1 to 1 with no slope at either end, which hides the creases that plain
    // linear blending would leave along the grid lines.
    static double Smooth(double t) { return t * t * (3 - 2 * t); }

    int columns;
    std::vector<float> values;
    double cell;
    std::vector<int> xIndex;
    std::vector<float> xWeight;
};

// Film-like grain and mottling: faint in the sky, stronger on the land.
void AddGrain(QImage& image, std::uint32_t seed, double horizon)
{
    TSceneRandom random(seed);
    const int w = image.width();
    const int h = image.height();
    // The coarse cells follow the picture's longer side, so the mottling looks alike at different
    // sizes: 1920 pixels give cells of 40, with the fine noise at 8.
    const double cell = std::max(8.0, std::max(w, h) / 48.0);
    const TValueNoise coarse(random, w, h, cell);
    const TValueNoise fine(random, w, h, std::max(2.0, cell / 5));
    std::vector<float> coarseRow(w);
    std::vector<float> fineRow(w);
    // The generator in the pixel loop only shifts and xors, so a state of zero would stay zero for
    // ever. Setting the lowest bit rules that out.
    std::uint32_t state = seed | 1u;
    for (int y = 0; y < h; ++y) {
        // Rises smoothly from 0 to 1 across a band reaching 3% of the height above and below the
        // horizon, so no line shows where the stronger grain begins. Together the three amounts
        // vary brightness by at most about 3% in the sky and 15% on the land.
        const double t = std::clamp((y - horizon + h * 0.03) / (h * 0.06), 0.0, 1.0);
        const float land = static_cast<float>(t * t * (3 - 2 * t));
        const float coarseAmount = 0.02f + 0.1f * land;
        const float fineAmount = 0.015f + 0.1f * land;
        const float grainAmount = 0.02f + 0.05f * land;
        coarse.Row(y, coarseRow);
        fine.Row(y, fineRow);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const float grain = static_cast<float>(state >> 8) / 16777216.0f - 0.5f;
            // One factor is applied to all three channels, so the grain changes brightness and
            // leaves the hue nearly alone.
            const float f = 1.0f + coarseAmount * coarseRow[x] + fineAmount * fineRow[x]
                + grainAmount * grain;
            const QRgb c = line[x];
            line[x] = qRgb(Channel(qRed(c) * f), Channel(qGreen(c) * f), Channel(qBlue(c) * f));
        }
    }
}

} // namespace

// Paints strictly from back to front: sky, ridges, water or fields, hill, near field, castle, the
// grass before it, trees, and lastly the vignette and grain. Later layers hide the rough edges of
// earlier ones, so the order matters as much as the shapes. Width and height must be positive, as
// an empty QImage cannot be painted on.
QImage DrawCastleScene(int width, int height, std::uint32_t seed)
{
    TSceneRandom random(seed);
    QImage image(width, height, QImage::Format_RGB32);
    const TLook look = ChooseLook(random);
    const double w = width;
    const double h = height;
    const double horizon = h * random.Range(0.56, 0.7);
    // The sun stands on the side that the towers and trees are lit from. In the evening it hangs
    // 4% to 15% of the height above the horizon, otherwise near the top.
    const QPointF sun(w * (look.lightLeft ? random.Range(0.05, 0.3) : random.Range(0.7, 0.95)),
        look.evening ? horizon - h * random.Range(0.04, 0.15) : h * random.Range(0.08, 0.3));

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    DrawSky(p, random, look, w, h, horizon, sun);

    if (random.Chance(0.85)) {
        // The ridge reaches 2 pixels below the horizon, so the water or fields painted next
        // overlap it and no gap can appear.
        const QPolygonF far = Ridge(random, w, horizon - h * random.Range(0.03, 0.12),
            h * random.Range(0.03, 0.1), horizon + 2);
        QLinearGradient haze(0, horizon - h * 0.2, 0, horizon);
        haze.setColorAt(0, look.farHills);
        haze.setColorAt(1, Mix(look.farHills, look.skyBottom, 0.45));
        p.setBrush(haze);
        p.drawPolygon(far);
    }
    if (random.Chance(0.6)) {
        const QPolygonF nearer = Ridge(random, w, horizon - h * random.Range(0.0, 0.03),
            h * random.Range(0.02, 0.05), horizon + 2);
        p.setBrush(Mix(Shade(look.grass, 0.8), look.skyBottom, 0.4));
        p.drawPolygon(nearer);
    }

    const bool coastal = random.Chance(0.4);
    if (coastal) {
        DrawWater(p, random, look, w, h, horizon, h, sun);
    } else {
        DrawFields(p, random, look, w, h, horizon);
        if (random.Chance(0.25))
            DrawWater(p, random, look, w, h, horizon,
                horizon + (h - horizon) * random.Range(0.08, 0.2), sun);
    }

    TPlacement at {};
    // The second limit keeps the castle from growing too tall on wide pictures. At 1600 by 900
    // with factors 0.5 and 0.8, the choice is between 800 and 720, so the width is 720 and u is
    // 7.2.
    at.width = std::min(w * random.Range(0.34, 0.66), h * random.Range(0.7, 0.95));
    at.u = at.width / 100;
    at.centre = w * random.Range(0.38, 0.62);
    at.base = horizon + h * random.Range(-0.13, 0.03);
    const double u = at.u;

    // Distant trees stand behind the hill.
    if (!coastal) {
        const int distant = random.Int(3, 10);
        for (int i = 0; i < distant; ++i) {
            const QPointF foot(
                random.Range(0, w), horizon + (h - horizon) * random.Range(0.0, 0.12));
            DrawTree(p, random, foot, u * random.Range(1.5, 3), look);
        }
    }

    // The hill the castle stands on: rising from the fields, an island, or a headland that runs
    // out of the picture.
    const bool crag = random.Chance(coastal ? 0.6 : 0.3);
    const bool headland = coastal && random.Chance(0.5);
    const bool headlandLeft = random.Chance(0.5);
    // The level top extends 60% of the width to each side while the wall takes up 50%, which
    // leaves room for the end towers to stand on flat ground.
    const double shoulder = at.width * 0.6;
    // The larger value wins, so the foot is both well below the castle's base and below the
    // horizon.
    const double footY = std::max(
        at.base + u * random.Range(14, 40), horizon + (h - horizon) * random.Range(0.04, 0.18));
    QPointF leftFoot(
        at.centre - at.width * random.Range(0.85, 1.25), footY + random.Range(-2, 2) * u);
    QPointF rightFoot(
        at.centre + at.width * random.Range(0.85, 1.25), footY + random.Range(-2, 2) * u);
    // A headland has one foot moved 5% outside the picture and close to its bottom, so the land
    // appears to continue beyond the border.
    if (headland)
        (headlandLeft ? leftFoot : rightFoot)
            = QPointF(headlandLeft ? -w * 0.05 : w * 1.05, h * 0.95);
    QPainterPath hill;
    hill.moveTo(leftFoot);
    // The first control point is level with the foot and the second almost level with the top, so
    // the slope begins and ends gently instead of with a corner.
    hill.cubicTo(QPointF((leftFoot.x() + at.centre - shoulder) / 2, leftFoot.y()),
        QPointF(at.centre - shoulder - u * 8, at.base + u * 2),
        QPointF(at.centre - shoulder, at.base + u * 1.5));
    hill.lineTo(at.centre + shoulder, at.base + u * 1.5);
    hill.cubicTo(QPointF(at.centre + shoulder + u * 8, at.base + u * 2),
        QPointF((rightFoot.x() + at.centre + shoulder) / 2, rightFoot.y()), rightFoot);
    const QPointF toe(0, u * 2);
    if (headland && headlandLeft) {
        // The seaward slope meets the water and the shore runs down out of the picture.
        hill.quadTo(rightFoot + QPointF(w * 0.05, (h - rightFoot.y()) / 2),
            QPointF(rightFoot.x() + w * 0.12, h + 2));
        hill.lineTo(leftFoot.x(), h + 2);
    } else if (headland) {
        hill.lineTo(rightFoot.x(), h + 2);
        hill.lineTo(leftFoot.x() - w * 0.12, h + 2);
        hill.quadTo(leftFoot + QPointF(-w * 0.05, (h - leftFoot.y()) / 2), leftFoot);
    } else {
        hill.lineTo(rightFoot + toe);
        hill.lineTo(leftFoot + toe);
    }
    hill.closeSubpath();

    // Also used for the lip in front of the castle. The gradient is fixed to picture coordinates,
    // so on a grassy hill the lip has the same shade as the ground around it.
    QLinearGradient grassBrush(0, at.base, 0, h);
    grassBrush.setColorAt(0, Shade(look.grass, 1.08));
    grassBrush.setColorAt(1, Shade(look.grass, 0.72));
    if (crag) {
        QLinearGradient rockBrush(at.centre - at.width, 0, at.centre + at.width, 0);
        rockBrush.setColorAt(0, Shade(look.rock, look.lightLeft ? 1.15 : 0.75));
        rockBrush.setColorAt(1, Shade(look.rock, look.lightLeft ? 0.75 : 1.15));
        p.setBrush(rockBrush);
        p.drawPath(hill);
    } else {
        p.setBrush(grassBrush);
        p.drawPath(hill);
    }
    p.save();
    // Facets and wet rock are scattered over the hill's bounding box, and the clip trims them to
    // its real outline.
    p.setClipPath(hill);
    const QRectF box = hill.boundingRect();
    const int facets = crag ? random.Int(20, 40) : 0;
    for (int i = 0; i < facets; ++i) {
        const QPointF c(random.Range(box.left(), box.right()), random.Range(at.base, box.bottom()));
        const double s = u * random.Range(4, 14);
        QPolygonF facet;
        facet << c + QPointF(random.Range(-s, 0), random.Range(-s, 0))
              << c + QPointF(random.Range(0, s), random.Range(-s, 0))
              << c + QPointF(random.Range(-s / 2, s / 2), random.Range(s / 2, s * 1.5));
        p.setBrush(WithAlpha(Shade(look.rock, random.Range(0.6, 1.3)), random.Int(70, 140)));
        p.drawPolygon(facet);
    }
    if (coastal && !headland) {
        // Wet rock along the waterline of an island.
        QLinearGradient wet(0, footY - u * 5, 0, footY + u * 2);
        wet.setColorAt(0, WithAlpha(Shade(look.rock, 0.6), 0));
        wet.setColorAt(0.6, WithAlpha(Shade(look.rock, 0.55), 230));
        wet.setColorAt(1, WithAlpha(Shade(look.rock, 0.4), 255));
        p.fillRect(
            QRectF(box.left(), footY - u * 5, box.width(), box.bottom() - footY + u * 5), wet);
    }
    p.restore();
    if (coastal && !headland) {
        // Drawn after the clip is lifted, because the line follows the island's lower edge and
        // would otherwise lose its outer half.
        QPen foam(QColor(235, 240, 240, 120));
        foam.setWidthF(std::max(1.0, u * 0.5));
        p.setPen(foam);
        p.drawLine(leftFoot + toe, rightFoot + toe);
        p.setPen(Qt::NoPen);
    }

    // The near field begins u above the hill's feet and so covers the lower edge of the hill,
    // which would otherwise look cut out.
    if (!coastal) {
        // The near field in front of the hill's foot, with a few trees along its edge.
        const double edgeLeft = leftFoot.y() - u;
        const double edgeRight = rightFoot.y() - u;
        QPolygonF nearField;
        nearField << QPointF(-1, h + 2) << QPointF(-1, edgeLeft);
        const int steps = 24;
        for (int i = 0; i <= steps; ++i) {
            const double x = leftFoot.x() + (rightFoot.x() - leftFoot.x()) * i / steps;
            nearField << QPointF(
                x, edgeLeft + (edgeRight - edgeLeft) * i / steps - u * random.Range(0, 0.8));
        }
        nearField << QPointF(w + 1, edgeRight) << QPointF(w + 1, h + 2);
        // The same colours over the same span as in DrawFields, so the near field merges with the
        // one already painted behind the hill.
        QLinearGradient field(0, horizon, 0, h);
        field.setColorAt(0, Mix(look.grass, look.skyBottom, 0.35));
        field.setColorAt(1, Shade(look.grass, 0.8));
        p.setBrush(field);
        p.drawPolygon(nearField);
        p.save();
        // Keeps the patches and the track off the slope, at or below the level of the higher foot.
        p.setClipRect(QRectF(0, std::min(edgeLeft, edgeRight) + u, w, h));
        const int patches = random.Int(2, 5);
        for (int i = 0; i < patches; ++i) {
            const QPointF c(random.Range(0, w), random.Range(footY, h));
            const double r = w * random.Range(0.08, 0.25);
            QRadialGradient patch(c, r);
            const QColor tint = random.Chance(0.5) ? QColor(210, 200, 120) : QColor(30, 60, 25);
            patch.setColorAt(0, WithAlpha(tint, random.Int(30, 60)));
            patch.setColorAt(1, WithAlpha(tint, 0));
            p.setBrush(patch);
            p.save();
            // Moving to the centre, scaling and moving back flattens the circle and its gradient
            // in place. Scaling alone would also shift the patch upwards, since it works from the
            // picture's origin.
            p.translate(c);
            p.scale(1.0, random.Range(0.25, 0.5));
            p.translate(-c);
            p.drawEllipse(c, r, r);
            p.restore();
        }
        if (random.Chance(0.45)) {
            // A track across the field towards the castle.
            const double endX = at.centre + random.Range(-0.3, 0.3) * at.width;
            const double endY = (edgeLeft + edgeRight) / 2 + u;
            const double startX = w * random.Range(0.25, 0.75);
            const double startWidth = w * random.Range(0.05, 0.1);
            const double bend = w * random.Range(-0.15, 0.15);
            QPainterPath track;
            // The outline goes up the left side, crosses the far end and returns on the right. It
            // narrows from 5% to 10% of the picture's width at the bottom to 2.4u at the hill,
            // which gives the depth.
            track.moveTo(startX - startWidth / 2, h + 2);
            track.cubicTo(QPointF(startX + bend, (h + endY) / 2),
                QPointF(endX - bend, endY + u * 4), QPointF(endX - u * 1.2, endY));
            track.lineTo(endX + u * 1.2, endY);
            track.cubicTo(QPointF(endX - bend + u * 3, endY + u * 4),
                QPointF(startX + bend + startWidth * 0.6, (h + endY) / 2),
                QPointF(startX + startWidth / 2, h + 2));
            track.closeSubpath();
            const QColor earth = Jitter(random, QColor(172, 156, 118), 12);
            QLinearGradient trackBrush(0, endY, 0, h);
            trackBrush.setColorAt(0, WithAlpha(Mix(earth, look.skyBottom, 0.25), 200));
            trackBrush.setColorAt(1, WithAlpha(Shade(earth, 0.85), 235));
            p.setBrush(trackBrush);
            p.drawPath(track);
        }
        p.restore();
        const int hedgeTrees = random.Int(0, 5);
        for (int i = 0; i < hedgeTrees; ++i) {
            const double t = random.Unit();
            const QPointF foot(leftFoot.x() + (rightFoot.x() - leftFoot.x()) * t,
                edgeLeft + (edgeRight - edgeLeft) * t + u * random.Range(0.5, 2));
            // Trees in front of the middle of the castle are skipped so that they do not hide it.
            if (std::abs(foot.x() - at.centre) > at.width * 0.45)
                DrawTree(p, random, foot, u * random.Range(3, 5), look);
        }
    }

    DrawCastle(p, random, look, at, at.base - h * 0.05);

    // A grassy lip in front hides the castle's footings.
    QPainterPath lip;
    const double lipLeft = at.centre - at.width * 0.64;
    const double lipRight = at.centre + at.width * 0.64;
    lip.moveTo(lipLeft, at.base + u * 5);
    const int bumps = 16;
    for (int i = 0; i <= bumps; ++i)
        lip.lineTo(
            lipLeft + (lipRight - lipLeft) * i / bumps, at.base + u * random.Range(0.8, 3.0));
    lip.lineTo(lipRight, at.base + u * 5);
    // The lower edge runs back from right to left to close the shape. At 5.5u or more below the
    // base it lies beneath the castle's bodies, which end at 5u.
    for (int i = bumps; i >= 0; --i)
        lip.lineTo(
            lipLeft + (lipRight - lipLeft) * i / bumps, at.base + u * random.Range(5.5, 8.5));
    lip.closeSubpath();
    p.setBrush(grassBrush);
    p.drawPath(lip);

    const int trees = random.Int(0, 6);
    for (int i = 0; i < trees; ++i) {
        const double side = random.Chance(0.5) ? -1 : 1;
        const double x = at.centre + side * at.width * random.Range(0.55, 0.95);
        const double y = at.base + u * random.Range(6, 22);
        // The slopes fall away at different rates, so a random spot may lie beside the hill. Such
        // a tree is dropped rather than moved.
        if (!hill.contains(QPointF(x, y)))
            continue;
        DrawTree(p, random, QPointF(x, y), u * random.Range(3, 6), look);
    }

    // Half the diagonal puts the gradient's end exactly in the corners. At 1600 by 1000 that is
    // about 943, and the darkening begins 55% of the way out, at about 519.
    const double corner = std::hypot(w, h) / 2;
    QRadialGradient vignette(QPointF(w / 2, h / 2), corner);
    vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 85));
    p.fillRect(QRectF(0, 0, w, h), vignette);
    // The painter has to be finished before AddGrain writes to the image's pixels directly.
    p.end();

    AddGrain(image, random.Bits(), horizon);
    return image;
}
