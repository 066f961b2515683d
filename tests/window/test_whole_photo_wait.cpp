// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "decode_gate.h"
#include "window_fixture.h"
#include "window_test.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QThreadPool>
#include <algorithm>

namespace {

bool Plain(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != picture.pixel(0, 0))
                return false;
    return true;
}

// A window asking its first question, each castle's photo of that size, the whole photo's
// decode going through the gate: nothing is decoded ahead, so the view decodes it itself.
std::unique_ptr<TfVantrelle> Asked(const TTestWorld& world, TDecodeGate& gate, QSize photo)
{
    WriteOnePhotoForAll(world, photo.width(), photo.height());
    TWindowHooks hooks;
    hooks.DecodeAhead = false;
    hooks.WholePhotoDecoding = [&gate](const std::string& path, const std::atomic<bool>& stop) {
        gate.Hold(path, stop);
    };
    auto window = world.OpenWindow(std::move(hooks));
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    Control<QPushButton>(*window, "btStart")->click();
    return window;
}

// File > Whole photo, its decode held in flight; null when no view opened or nothing is held.
QPointer<QDialog> OpenHeld(const TfVantrelle& w, TDecodeGate& gate)
{
    MenuItem(w, "mFileWhole")->trigger();
    QPointer<QDialog> view = WholePhotoView(w);
    if (view && !QTest::qWaitFor([&] { return gate.HeldCount() == 1; }))
        return nullptr;
    return view;
}

class WholePhotoWaitTest : public QObject
{
    Q_OBJECT

private slots:
    // A stopped decode ends on its own thread after the view has gone: the gate it holds in
    // must outlive it.
    void cleanup() { QThreadPool::globalInstance()->waitForDone(); }

    // The view opens at its final size while the decode is held, with a plain placeholder for a
    // photo larger than the area, and fills in when the decode ends.
    void opensAtOnceThenFillsIn()
    {
        TTestWorld world;
        TDecodeGate gate;
        const auto w = Asked(world, gate, { 1000, 900 });
        QVERIFY(w);
        QPointer<QDialog> view = OpenHeld(*w, gate);
        QVERIFY(view);
        QVERIFY(view->isVisible());
        QCOMPARE(WholePhotoPicture(view).size(), QSize(720, 648));
        QVERIFY(Plain(WholePhotoPicture(view)));
        gate.Release();
        QTRY_VERIFY(!Plain(WholePhotoPicture(view)));
        QCOMPARE(WholePhotoPicture(view).size(), QSize(720, 648));
        view->close();
        QTRY_VERIFY(view.isNull());
        QVERIFY(world.Messages.empty());
        QCOMPARE(gate.Overdue(), 0);
    }

    // A photo that the area shows whole is shown at once, before its decode ends.
    void areaPictureShownAtOnce()
    {
        TTestWorld world;
        TDecodeGate gate;
        const auto w = Asked(world, gate, { 320, 240 });
        QVERIFY(w);
        QPointer<QDialog> view = OpenHeld(*w, gate);
        QVERIFY(view);
        QCOMPARE(WholePhotoPicture(view), Shown(*w));
        view->close();
        QTRY_VERIFY(view.isNull());
        QTRY_COMPARE(gate.Stopped(), 1);
    }

    // Escape, F11 and a click close the view while its decode is held, and stop that decode.
    void closingStopsTheDecode_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Escape") << 0;
        QTest::newRow("F11") << 1;
        QTest::newRow("click") << 2;
    }

    void closingStopsTheDecode()
    {
        QFETCH(int, how);
        TTestWorld world;
        TDecodeGate gate;
        const auto w = Asked(world, gate, { 1000, 900 });
        QVERIFY(w);
        QPointer<QDialog> view = OpenHeld(*w, gate);
        QVERIFY(view);
        QVERIFY(QTest::qWaitForWindowActive(view));
        if (how == 0)
            QTest::keyClick(view, Qt::Key_Escape);
        else if (how == 1)
            QTest::keyClick(view, Qt::Key_F11);
        else
            QTest::mouseClick(view->findChild<QLabel*>(), Qt::LeftButton);
        QTRY_VERIFY(view.isNull());
        QTRY_COMPARE(gate.Stopped(), 1);
        QCOMPARE(gate.Overdue(), 0);
        QVERIFY(world.Messages.empty());
    }

    // A photo whose header reads but whose decode fails: the view closes and the error is
    // reported, naming the photo.
    void failedDecodeIsReported()
    {
        TTestWorld world;
        TDecodeGate gate;
        const auto w = Asked(world, gate, { 1000, 900 });
        QVERIFY(w);
        // Every castle shows the same photo, so every file is cut: the one asked among them.
        QStringList names;
        for (const QFileInfo& photo : QDir(QStringLiteral("pics")).entryInfoList(QDir::Files)) {
            QFile file(photo.filePath());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.resize(2000));
            names << photo.completeBaseName();
        }
        QVERIFY(!names.isEmpty());
        QPointer<QDialog> view = OpenHeld(*w, gate);
        QVERIFY(view);
        gate.Release();
        QTRY_VERIFY(view.isNull());
        QCOMPARE(world.Messages.size(), std::size_t(1));
        QCOMPARE(world.Messages[0].Kind, TMessageKind::ErrorReport);
        const QString& text = world.Messages[0].Text;
        QVERIFY2(std::any_of(names.begin(), names.end(),
                     [&](const QString& name) { return text.contains("pics/" + name + ".jpg"); }),
            qPrintable(text));
    }
};

} // namespace

VANTRELLE_WINDOW_TEST(WholePhotoWaitTest);
#include "test_whole_photo_wait.moc"
