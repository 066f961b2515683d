// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_fixture.h"
#include "window_test.h"

#include <QImage>
#include <QPixmap>
#include <QtMath>

namespace {

// The top-left pixel of what differs plainly from the area's own top-left pixel, which the
// small photos here never cover; (-1, -1) when nothing does.
QPoint TopLeftOfPhoto(const QImage& area)
{
    const QRgb background = area.pixel(0, 0);
    const auto differs = [&](QRgb c) {
        return qAbs(qRed(c) - qRed(background)) + qAbs(qGreen(c) - qGreen(background))
            + qAbs(qBlue(c) - qBlue(background))
            > 60;
    };
    QPoint topLeft(-1, -1);
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if (differs(area.pixel(x, y))) {
                if (topLeft.y() < 0)
                    topLeft.setY(y);
                if (topLeft.x() < 0 || x < topLeft.x())
                    topLeft.setX(x);
            }
    return topLeft;
}

} // namespace

// A photo smaller than the area is offset by half the difference of the sizes, rounded toward
// zero, in the area's device pixels; on a scaled screen it is enlarged by the factor first, so
// it covers the same part of the area as at factor 1.
class PhotoPlaceTest : public QObject
{
    Q_OBJECT

private slots:
    void smallPhotoAtHalfTheDifference_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("odd differences") << 101 << 51;
        QTest::newRow("even differences") << 100 << 50;
        QTest::newRow("odd across, even down") << 101 << 50;
        QTest::newRow("even across, odd down") << 100 << 51;
    }

    void smallPhotoAtHalfTheDifference()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        TTestWorld world;
        CHECKED(WriteOnePhotoForAll(world, width, height));
        const auto w = world.OpenWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        Control<QPushButton>(*w, "btStart")->click();
        auto* area = Control<QLabel>(*w, "imCastle");
        const qreal ratio = area->devicePixelRatioF();
        const QSize shown(qRound(width * ratio), qRound(height * ratio));
        QCOMPARE(area->pixmap().size(), shown);

        QImage pixels = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QSize device(qCeil(400 * ratio), qCeil(300 * ratio));
        QCOMPARE(pixels.size(), device);
        QCOMPARE(TopLeftOfPhoto(pixels),
            QPoint((device.width() - shown.width()) / 2, (device.height() - shown.height()) / 2));
        QVERIFY(world.Messages.empty());
    }
};

VANTRELLE_WINDOW_TEST(PhotoPlaceTest);

#include "test_photo_place.moc"
