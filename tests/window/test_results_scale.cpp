// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/random.h"
#include "results_play.h"
#include "window_test.h"

#include <QAbstractItemModel>

class ResultsScaleTest : public QObject
{
    Q_OBJECT

private slots:
    // A small picture holds the device pixels of the cell it covers (192 x 144 at scale 2) and
    // paints them one to one, over the thumbnail's logical size and no more.
    void picturesForTheDevicePixels()
    {
        TTestWorld world;
        CHECKED(WriteOnePhotoForAll(world, 400, 300));
        TPlay play(world);
        RandomSource().seed(12);
        play.Play(TChoice::Right);
        TResultsWindow* results = play.OpenResults();
        QVERIFY(QTest::qWaitForWindowExposed(results));
        QTableView* view = Rows(results);
        const QModelIndex photo = view->model()->index(0, TResultsWindow::cPhoto);
        QTRY_VERIFY(photo.data(Qt::DecorationRole).isValid());

        const qreal ratio = view->devicePixelRatioF();
        const QSize logical = TResultsModel::ThumbnailSize();
        const QImage picture = photo.data(Qt::DecorationRole).value<QImage>();
        QCOMPARE(picture.size(), (QSizeF(logical) * ratio).toSize());
        QCOMPARE(picture.devicePixelRatio(), ratio);

        // The painted cell, in device pixels: the picture lies there whole, and just beside it
        // there is none of it.
        QTRY_VERIFY(
            view->viewport()->grab().toImage().pixel((view->visualRect(photo).center() * ratio))
            != qRgb(208, 208, 208));
        const QImage painted
            = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(painted.devicePixelRatio(), ratio);
        const QPoint corner
            = view->visualRect(photo).center() - QPoint(logical.width() / 2, logical.height() / 2);
        const QRect target(corner * ratio, picture.size());
        QVERIFY(Alike(painted.copy(target), picture.convertToFormat(QImage::Format_RGB32)));
        const QRect cell(
            view->visualRect(photo).topLeft() * ratio, view->visualRect(photo).size() * ratio);
        const int y = target.center().y();
        QCOMPARE(painted.pixel(target.left() - 1, y), painted.pixel(cell.left() + 1, y));
        QCOMPARE(painted.pixel(target.right() + 1, y), painted.pixel(cell.right() - 1, y));
        CHECKED(CloseResults(results));
    }
};

VANTRELLE_WINDOW_TEST(ResultsScaleTest);

#include "test_results_scale.moc"
