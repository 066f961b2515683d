// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/jpeg_writer/jpeg_writer.h"
#include "window_fixture.h"
#include "window_test.h"

#include <QAction>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QtMath>

namespace {

// A photo whose middle and whole tell apart: gradients across and down, a coarse checker in
// blue, and a magenta frame that marks its edges wherever it is drawn.
QImage Picture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y,
                qRgb(x * 255 / width, y * 255 / height,
                    (x * 8 / width + y * 6 / height) % 2 == 0 ? 40 : 200));
    QPainter painter(&picture);
    const int frame = qMax(3, width / 60);
    painter.setPen(QPen(QColor(255, 0, 255), frame * 2));
    painter.drawRect(picture.rect());
    return picture;
}

// The full world, every castle with the same photo of that stored size and EXIF orientation.
void WriteOnePicture(const TTestWorld& world, QSize stored, int orientation = 0)
{
    world.WriteFullWorld();
    TJpegOptions options;
    options.exifOrientation = orientation;
    const std::vector<unsigned char> bytes
        = EncodeJpeg(Picture(stored.width(), stored.height()), options);
    for (const std::string& name : FullWorldNames("mSettingsRegionNWEUR2"))
        world.WriteFile("pics/" + name + ".jpg", std::string(bytes.begin(), bytes.end()));
}

// The window of that world, shown.
void OpenShown(const TTestWorld& world, QSize stored, std::unique_ptr<TfVantrelle>* window,
    int orientation = 0)
{
    CHECKED(WriteOnePicture(world, stored, orientation));
    *window = world.OpenWindow();
    (*window)->show();
    QVERIFY(QTest::qWaitForWindowExposed(window->get()));
}

std::string OnePath(const TTestWorld& world)
{
    return world.Path() + "/pics/" + FullWorldNames("mSettingsRegionNWEUR2").front() + ".jpg";
}

// Qt's own read of the photo scaled to that upright size.
QImage QtScaled(const std::string& path, QSize upright)
{
    QImageReader reader(QString::fromStdString(path), "jpeg");
    reader.setAutoTransform(true);
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    reader.setScaledSize(turned ? upright.transposed() : upright);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

QImage Middle(const QImage& whole, QSize size)
{
    return whole.copy((whole.width() - size.width()) / 2, (whole.height() - size.height()) / 2,
        size.width(), size.height());
}

// Two decoders and two smooth scalings of one photo differ a little on every pixel, most at
// the checker's edges; the middle where the whole is meant differs by far more.
bool Near(const QImage& shown, const QImage& expected)
{
    if (shown.isNull() || shown.size() != expected.size())
        return false;
    long long sum = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb p = shown.pixel(x, y), q = expected.pixel(x, y);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q))
                + qAbs(qBlue(p) - qBlue(q));
        }
    return double(sum) / (3.0 * shown.width() * shown.height()) <= 6.0;
}

// The rectangle of the area's device pixels that the photo covers: where it differs from the
// window's background.
QRect PhotoRect(QLabel* area)
{
    const QImage pixels = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb background = area->palette().color(area->backgroundRole()).rgb();
    QRect covered;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb c = pixels.pixel(x, y);
            if (qAbs(qRed(c) - qRed(background)) + qAbs(qGreen(c) - qGreen(background))
                    + qAbs(qBlue(c) - qBlue(background))
                > 60)
                covered |= QRect(x, y, 1, 1);
        }
    return covered;
}

qreal Ratio()
{
    return qgetenv("QT_SCALE_FACTOR") == "2" ? 2 : 1;
}

QSize Area()
{
    return QSize(400, 300) * Ratio();
}

// What the area must show of the one photo, at the factor this process runs at.
struct TShownCase
{
    QSize stored;
    int orientation;
    bool fit;
    QSize atOne; // the picture's size at factor 1
    QSize atTwo; // at factor 2
    bool enlargedAtTwo; // at factor 2: the picture at factor 1, enlarged
};

QImage ExpectedAtOne(const std::string& path, const TShownCase& c)
{
    const QImage whole = QtDecoded(path);
    if (!c.fit)
        return Middle(whole, c.atOne);
    return c.atOne == whole.size() ? whole : QtScaled(path, c.atOne);
}

QImage Expected(const std::string& path, const TShownCase& c)
{
    if (Ratio() == 1)
        return ExpectedAtOne(path, c);
    if (c.enlargedAtTwo)
        return ExpectedAtOne(path, c).scaled(
            c.atTwo, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return c.fit ? QtScaled(path, c.atTwo) : Middle(QtDecoded(path), c.atTwo);
}

void CheckShown(const TfVantrelle& w, const std::string& path, const TShownCase& c)
{
    const QSize size = Ratio() == 1 ? c.atOne : c.atTwo;
    auto* area = Control<QLabel>(w, "imCastle");
    QCOMPARE(area->pixmap().size(), size);
    QCOMPARE(area->pixmap().devicePixelRatio(), Ratio());
    QVERIFY(Near(Shown(w), Expected(path, c)));
    const QSize free = Area() - size;
    QCOMPARE(PhotoRect(area), QRect(QPoint(free.width() / 2, free.height() / 2), size));
}

// The window shows the photo on display again for the setting once the decode ends.
void AwaitPicture(const TfVantrelle& w, QSize size)
{
    QTRY_COMPARE(Control<QLabel>(w, "imCastle")->pixmap().size(), size);
}

const TShownCase kLandscape = { { 1600, 1000 }, 0, true, { 400, 250 }, { 800, 500 }, false };
const TShownCase kLandscapeMiddle = { { 1600, 1000 }, 0, false, { 400, 300 }, { 800, 600 }, false };

} // namespace

Q_DECLARE_METATYPE(TShownCase)

// Options > Fit photos to the area: every photo whole, scaled down into the area.
class FitTest : public QObject
{
    Q_OBJECT

private slots:
    void photoShown_data()
    {
        QTest::addColumn<TShownCase>("shown");
        QTest::newRow("landscape fitted") << kLandscape;
        // Stored across, turned upright by EXIF: 900x1600 into 400x300 is 168.75 wide.
        QTest::newRow("portrait fitted")
            << TShownCase { { 1600, 900 }, 6, true, { 168, 300 }, { 337, 600 }, false };
        QTest::newRow("small photo fitted stays as it is")
            << TShownCase { { 64, 48 }, 0, true, { 64, 48 }, { 128, 96 }, true };
        QTest::newRow("small photo")
            << TShownCase { { 64, 48 }, 0, false, { 64, 48 }, { 128, 96 }, true };
        // Larger than the area at factor 1, smaller at factor 2.
        QTest::newRow("middle photo fitted")
            << TShownCase { { 600, 500 }, 0, true, { 360, 300 }, { 720, 600 }, true };
        QTest::newRow("middle photo's middle")
            << TShownCase { { 600, 500 }, 0, false, { 400, 300 }, { 800, 600 }, true };
        QTest::newRow("large photo's middle") << kLandscapeMiddle;
    }

    void photoShown()
    {
        QFETCH(TShownCase, shown);
        TTestWorld world;
        std::unique_ptr<TfVantrelle> w;
        CHECKED(OpenShown(world, shown.stored, &w, shown.orientation));
        if (shown.fit)
            MenuItem(*w, "mOptionsFit")->trigger();
        QCOMPARE(MenuItem(*w, "mOptionsFit")->isChecked(), shown.fit);
        Control<QPushButton>(*w, "btStart")->click();
        CHECKED(CheckShown(*w, OnePath(world), shown));
        QVERIFY(world.Messages.empty());
    }

    // The photo on display follows the setting at once, both ways, in a question and after
    // its answer; the next question then comes as the setting has it.
    void toggleActsOnThePhotoShown()
    {
        TTestWorld world;
        std::unique_ptr<TfVantrelle> w;
        CHECKED(OpenShown(world, kLandscape.stored, &w));
        auto* start = Control<QPushButton>(*w, "btStart");
        start->click();
        CHECKED(CheckShown(*w, OnePath(world), kLandscapeMiddle));

        MenuItem(*w, "mOptionsFit")->trigger();
        CHECKED(AwaitPicture(*w, kLandscape.atOne * Ratio()));
        CHECKED(CheckShown(*w, OnePath(world), kLandscape));
        start->click(); // the answer
        MenuItem(*w, "mOptionsFit")->trigger();
        CHECKED(AwaitPicture(*w, kLandscapeMiddle.atOne * Ratio()));
        CHECKED(CheckShown(*w, OnePath(world), kLandscapeMiddle));
        QVERIFY(!MenuItem(*w, "mOptionsFit")->isChecked());

        MenuItem(*w, "mOptionsFit")->trigger();
        CHECKED(AwaitPicture(*w, kLandscape.atOne * Ratio()));
        start->click(); // the next question
        CHECKED(CheckShown(*w, OnePath(world), kLandscape));
        QVERIFY(world.Messages.empty());
    }

    // A picture decoded ahead for one setting is not shown for the other.
    void decodeAheadKnowsTheSetting()
    {
        TTestWorld world;
        std::unique_ptr<TfVantrelle> w;
        CHECKED(OpenShown(world, kLandscape.stored, &w));
        const TfVantrelleProbe probe(*w);
        const std::string path = probe.NextQuestionPhoto(true);
        QVERIFY(!path.empty());
        TPhotoPrefetch& ahead = probe.Prefetch();
        for (const bool fit : { false, true }) {
            const TPhotoView decoded { Ratio(), fit }, wanted { Ratio(), !fit };
            ahead.Start(path, decoded);
            QVERIFY(!ahead.Decoding(path, wanted));
            ahead.Settle();
            QVERIFY(ahead.Take(path, wanted).isNull());
            ahead.Start(path, decoded);
            QVERIFY(!ahead.Take(path, decoded).isNull());
        }

        // The first question's photo was decoded ahead as its middle before the choice.
        ahead.Start(path, TPhotoView { Ratio(), false });
        ahead.Settle();
        MenuItem(*w, "mOptionsFit")->trigger();
        Control<QPushButton>(*w, "btStart")->click();
        CHECKED(CheckShown(*w, OnePath(world), kLandscape));
        QVERIFY(world.Messages.empty());
    }

    void slideshowFitted()
    {
        TTestWorld world;
        std::unique_ptr<TfVantrelle> w;
        CHECKED(OpenShown(world, kLandscape.stored, &w));
        MenuItem(*w, "mOptionsFit")->trigger();
        CHECKED(ShowFirstSlide(*w, true));
        CHECKED(CheckShown(*w, OnePath(world), kLandscape));
        Control<QLabel>(*w, "imCastle")->clear();
        TfVantrelleProbe(*w).Tick();
        QCOMPARE(Heading(*w), "Castle 2/50");
        CHECKED(CheckShown(*w, OnePath(world), kLandscape));
        QVERIFY(world.Messages.empty());
    }

    // As the command line's --fit makes it.
    void fittedFromTheStart()
    {
        TTestWorld world;
        CHECKED(WriteOnePicture(world, kLandscape.stored));
        TfVantrelle w({}, true);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(MenuItem(w, "mOptionsFit")->isChecked());
        TfVantrelleProbe(w).Prefetch().Settle();
        Control<QPushButton>(w, "btStart")->click();
        CHECKED(CheckShown(w, OnePath(world), kLandscape));
        QVERIFY(world.Messages.empty());
    }
};

VANTRELLE_WINDOW_TEST(FitTest);

#include "test_fit.moc"
