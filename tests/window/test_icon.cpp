// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/application.h"
#include "window_fixture.h"
#include "window_test.h"

#include <QApplication>
#include <QIcon>
#include <QImage>

namespace {

class IconTest : public QObject
{
    Q_OBJECT

private slots:
    // The icon comes at the event loop's first turn, after the window is made, in every drawn
    // size, each the drawn picture itself.
    void iconAfterFirstTurn()
    {
        TTestWorld world;
        world.WriteFullWorld();
        QApplication::setWindowIcon(QIcon());
        SetUpApplication();
        auto window = world.OpenWindow();
        QVERIFY(QApplication::windowIcon().isNull());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(!QApplication::windowIcon().isNull());

        const QIcon icon = QApplication::windowIcon();
        for (const int size : { 16, 32, 48, 64, 128, 256 }) {
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
                qPrintable(QString::number(size)));
            const QImage drawn(
                QStringLiteral(":/icons/hicolor/%1x%1/apps/vantrelle.png").arg(size));
            QVERIFY(!drawn.isNull());
            QCOMPARE(icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32),
                drawn.convertToFormat(QImage::Format_ARGB32));
        }
        QCOMPARE(window->windowIcon().cacheKey(), icon.cacheKey());
        QApplication::setWindowIcon(QIcon());
    }
};

} // namespace

VANTRELLE_WINDOW_TEST(IconTest);
#include "test_icon.moc"
