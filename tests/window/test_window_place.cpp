// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/window_place.h"
#include "window_fixture.h"
#include "window_test.h"

#include <QScreen>

class WindowPlaceTest : public QObject
{
    Q_OBJECT

private slots:
    // The offscreen screen, 800 pixels wide, is too narrow for the window at 121,107: it is moved
    // in as far as it must, and at scale 2, larger than the screen, to its top-left corner.
    void placedInTheAvailableArea()
    {
        TTestWorld world;
        world.WriteFullWorld();
        auto window = world.OpenWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QRect area = window->screen()->availableGeometry();
        const QSize outer = window->frameGeometry().size();
        const TScreenPoint at = PlaceWindow(
            { area.x(), area.y(), area.width(), area.height() }, outer.width(), outer.height());
        QVERIFY(QPoint(at.Left, at.Top) != QPoint(kWindowPlace.Left, kWindowPlace.Top));
        // The window system reports the move made once the frame is known in an event of its own.
        QTRY_COMPARE(window->frameGeometry().topLeft(), QPoint(at.Left, at.Top));
        const QRect frame = window->frameGeometry();
        if (frame.width() <= area.width() && frame.height() <= area.height())
            QVERIFY(area.contains(frame));
        else
            QCOMPARE(frame.topLeft(), area.topLeft());
    }
};

VANTRELLE_WINDOW_TEST(WindowPlaceTest);

#include "test_window_place.moc"
