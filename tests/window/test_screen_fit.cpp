// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/random.h"
#include "results_play.h"
#include "window_test.h"

#include <QAction>
#include <QDialog>
#include <QScreen>

namespace {

// The window's frame lies in its screen's available area, and so does every button in it.
void CheckReachable(const QWidget* window)
{
    QVERIFY(window);
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    QVERIFY2(frame.width() <= area.width() && frame.height() <= area.height(),
        qPrintable(QStringLiteral("%1x%2 in %3x%4")
                       .arg(frame.width())
                       .arg(frame.height())
                       .arg(area.width())
                       .arg(area.height())));
    for (const QPushButton* button : window->findChildren<QPushButton*>()) {
        const QRect inside(button->mapTo(window, QPoint(0, 0)), button->size());
        QVERIFY2(window->rect().contains(inside), qPrintable(button->text()));
    }
}

} // namespace

class ScreenFitTest : public QObject
{
    Q_OBJECT

private slots:
    // The Results window opens no larger than the screen leaves it, 800x600 included.
    void results()
    {
        TTestWorld world;
        world.WriteFullWorld();
        TPlay play(world);
        play.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&play.w));
        RandomSource().seed(3);
        play.Play(TChoice::Wrong);
        TResultsWindow* results = play.OpenResults();
        QVERIFY(QTest::qWaitForWindowExposed(results));
        CHECKED(CheckReachable(results));
        const QSize area = results->screen()->availableGeometry().size();
        // No narrower than the screen makes it.
        const int frame = results->frameGeometry().width() - results->width();
        QCOMPARE(results->width(), std::min(860, area.width() - frame));
        CHECKED(CloseResults(results));
    }

    void wholePhoto_data()
    {
        QTest::addColumn<QSize>("photo");
        QTest::newRow("large") << QSize(4000, 3000);
        QTest::newRow("wide") << QSize(4000, 600);
        QTest::newRow("tall") << QSize(600, 4000);
    }

    // The whole photo's view, photo and margins, fits the screen too.
    void wholePhoto()
    {
        QFETCH(QSize, photo);
        TTestWorld world;
        CHECKED(WriteOnePhotoForAll(world, photo.width(), photo.height()));
        TPlay play(world);
        play.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&play.w));
        play.Ask();
        Trigger(play.w, QStringLiteral("mFileWhole"));
        auto* view = play.w.findChild<QDialog*>(QStringLiteral("fWholePhoto"));
        QVERIFY(view);
        QVERIFY(QTest::qWaitForWindowExposed(view));
        CHECKED(CheckReachable(view));
        view->close();
    }
};

VANTRELLE_WINDOW_TEST(ScreenFitTest);

#include "test_screen_fit.moc"
