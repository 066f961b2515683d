// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_fixture.h"
#include "window_test.h"

#include <QDialog>
#include <QImageReader>
#include <QMainWindow>
#include <QPixmap>

namespace {

// The scale factor the window must have under the environment this process was started with:
// a desktop's factor counts in whole steps only, QT_SCALE_FACTOR as the user gave it.
qreal ExpectedRatio()
{
    const QByteArray fontDpi = qgetenv("QT_FONT_DPI");
    const QByteArray scaleFactor = qgetenv("QT_SCALE_FACTOR");
    const struct
    {
        const char* fontDpi;
        const char* scaleFactor;
        qreal ratio;
    } expectations[] = {
        { "", "", 1 },
        { "96", "", 1 },
        { "120", "", 1 },
        { "144", "", 1 },
        { "192", "", 2 },
        { "", "2", 2 },
        { "144", "2", 2 },
    };
    for (const auto& e : expectations)
        if (fontDpi == e.fontDpi && scaleFactor == e.scaleFactor)
            return e.ratio;
    return 0;
}

constexpr int kPhotoWidth = 1200;
constexpr int kPhotoHeight = 1000;

// The middle of the photo, width x height of its own pixels, as Qt's reader decodes it.
QImage Middle(const TTestWorld& world, int width, int height)
{
    QImageReader reader(QString::fromStdString(world.Path() + "/pics/One.jpg"), "jpeg");
    const QImage whole = reader.read().convertToFormat(QImage::Format_RGB32);
    return whole.copy((whole.width() - width) / 2, (whole.height() - height) / 2, width, height);
}

} // namespace

// Run once for each screen resolution and scale factor that ctest sets in the environment.
class ScaleTest : public QObject
{
    Q_OBJECT

    qreal ratio = 0;

private slots:
    void initTestCase()
    {
        ratio = ExpectedRatio();
        QVERIFY2(ratio > 0, "no expectation for this QT_FONT_DPI and QT_SCALE_FACTOR");
    }

    void windowKeepsItsPixelSize()
    {
        TTestWorld world;
        world.WriteFullWorld();
        const auto w = world.OpenWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->devicePixelRatioF(), ratio);
        QCOMPARE(w->centralWidget()->size(), QSize(760, 482));
        QCOMPARE(w->width(), 760);
        QCOMPARE(Control<QLabel>(*w, "imCastle")->geometry(), QRect(10, 10, 400, 300));
    }

    void photoFillsTheAreaAtDeviceResolution_data()
    {
        QTest::addColumn<bool>("slideshow");
        QTest::newRow("quiz") << false;
        QTest::newRow("slideshow") << true;
    }

    void photoFillsTheAreaAtDeviceResolution()
    {
        QFETCH(bool, slideshow);
        TTestWorld world;
        CHECKED(WriteOnePhotoForAll(world, kPhotoWidth, kPhotoHeight));
        const auto w = world.OpenWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        if (slideshow)
            CHECKED(ShowFirstSlide(*w, true));
        else
            Control<QPushButton>(*w, "btStart")->click();
        const QPixmap shown = Control<QLabel>(*w, "imCastle")->pixmap();
        QCOMPARE(shown.devicePixelRatio(), ratio);
        const int width = qRound(400 * ratio);
        const int height = qRound(300 * ratio);
        QCOMPARE(shown.size(), QSize(width, height));
        QImage pixels = shown.toImage().convertToFormat(QImage::Format_RGB32);
        pixels.setDevicePixelRatio(1);
        QCOMPARE(pixels, Middle(world, width, height));
        QVERIFY(world.Messages.empty());
    }

    // The offscreen screen has 800x800 device pixels at every ratio: 90% of it is 720x720,
    // into which the 1200x1000 photo fits as 720x600 device pixels, drawn at the ratio.
    void wholePhotoAtDeviceResolution()
    {
        TTestWorld world;
        CHECKED(WriteOnePhotoForAll(world, kPhotoWidth, kPhotoHeight));
        const auto w = world.OpenWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        Control<QPushButton>(*w, "btStart")->click();
        MenuItem(*w, "mFileWhole")->trigger();
        auto* view = w->findChild<QDialog*>(QStringLiteral("fWholePhoto"));
        QVERIFY(view != nullptr);
        const QPixmap shown = view->findChild<QLabel*>()->pixmap();
        QCOMPARE(shown.devicePixelRatio(), ratio);
        QCOMPARE(shown.size(), QSize(720, 600));
        view->close();
    }
};

VANTRELLE_WINDOW_TEST(ScaleTest);

#include "test_scale.moc"
