// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/results_window.h"
#include "decode_gate.h"
#include "platform/photo_path.h"
#include "tools/jpeg_writer/jpeg_writer.h"
#include "window_fixture.h"
#include "window_test.h"

#include <QTableView>
#include <filesystem>

namespace {

// Checks how the results window runs the decodes of its small pictures, with no quiz behind it:
// the verdicts are built here and handed to the window. The window calls a hook with the path and
// stop flag of a decode, and a TDecodeGate in that hook keeps decodes waiting so that they can be
// counted. The hook refers to locals of the test, so the window is deleted before they go.
TVerdicts VerdictsOf(const std::vector<std::string>& names)
{
    TVerdicts verdicts;
    for (const std::string& name : names)
        verdicts.push_back({ { "SCO", name }, "Player 1", name, true });
    return verdicts;
}

// The small picture of a row, null while it is not there.
QImage Picture(const TResultsWindow& results, int row)
{
    // With no picture the variant is invalid, and value() then gives a null image.
    const QAbstractItemModel* model = results.findChild<QTableView*>()->model();
    return model->data(model->index(row, TResultsWindow::cPhoto), Qt::DecorationRole)
        .value<QImage>();
}

// A progressive photo of 4:4:4 whose decode keeps more than 64 MiB of coefficients.
void WriteHeavyPhoto(const TTestWorld& world, const std::string& name)
{
    // A progressive decode keeps all coefficients until the last scan: 4000 x 3000 x 3 components
    // x 2 bytes is 72,000,000 bytes, about 68.7 MiB. Halving the chroma both ways would bring it
    // to about 34 MiB.
    TJpegOptions options;
    options.progressive = true;
    options.sampling = TJpegSampling::s444;
    const std::vector<unsigned char> bytes = EncodeJpegRows(
        4000, 3000,
        [](int y, QRgb* pixels) {
            for (int x = 0; x < 4000; ++x)
                pixels[x] = qRgb(x % 256, y % 256, 90);
        },
        options);
    world.WriteFile("pics/" + name + ".jpg", std::string(bytes.begin(), bytes.end()));
}

class ResultsStopTest : public QObject
{
    Q_OBJECT

private slots:
    // Closing the window stops every small picture in flight through its stop flag.
    void closingStopsThePictures()
    {
        TTestWorld world;
        const std::vector<std::string> names { "Keep 1", "Keep 2", "Keep 3" };
        for (const std::string& name : names)
            world.WritePhoto(name, 320, 240);
        TDecodeGate gate;
        auto* results = new TResultsWindow(nullptr, VerdictsOf(names), {}, false,
            [&gate](
                const std::string& path, const std::atomic<bool>& stop) { gate.Hold(path, stop); });
        results->show();
        QVERIFY(QTest::qWaitForWindowExposed(results));
        // Waits for as many decodes as can run at once: three with 8 threads, as min(3, 4) is 3,
        // but one with a single thread, where waiting for three would never end.
        QTRY_VERIFY(gate.HeldCount() >= std::min<std::size_t>(names.size(),
                        std::size_t(std::max(1, std::min(QThread::idealThreadCount(), 4)))));
        const std::size_t held = gate.HeldCount();
        results->close();
        delete results;
        // Checked without waiting: no decode may outlive the window. None was released, so each
        // held one must have ended by its flag.
        QCOMPARE(gate.HeldCount(), std::size_t(0));
        QCOMPARE(std::size_t(gate.Stopped()), held);
        QCOMPARE(gate.Overdue(), 0);
    }

    // Two photos that each need more than 64 MiB to decode, and a small one: the small one is
    // decoded beside the first large one, the second large one only once the first has ended.
    void largeDecodesOneAtATime()
    {
        TTestWorld world;
        WriteHeavyPhoto(world, "Large 1");
        std::filesystem::copy_file("pics/Large 1.jpg", "pics/Large 2.jpg");
        world.WritePhoto("Small", 320, 240);
        const std::vector<std::string> names { "Large 1", "Large 2", "Small" };
        TDecodeGate gate;
        // The hook runs on decoding threads, so the counters are shared.
        std::mutex mutex;
        int largeNow = 0;
        int largeMost = 0;
        auto* results = new TResultsWindow(nullptr, VerdictsOf(names), {}, false,
            [&](const std::string& path, const std::atomic<bool>& stop) {
                const bool large = path.find("Large") != std::string::npos;
                if (large) {
                    const std::lock_guard lock(mutex);
                    // Keeps the peak: two large decodes at once would leave 2 here even after both
                    // ended.
                    largeMost = std::max(largeMost, ++largeNow);
                }
                // Held without the mutex, otherwise a second large decode would block on the lock
                // and never be counted.
                if (large)
                    gate.Hold(path, stop);
                if (large) {
                    const std::lock_guard lock(mutex);
                    --largeNow;
                }
            });
        results->show();
        QVERIFY(QTest::qWaitForWindowExposed(results));
        // Nothing has been released yet, so the small picture did not wait for a large one.
        QTRY_VERIFY(!Picture(*results, 2).isNull());
        QTRY_COMPARE(gate.HeldCount(), std::size_t(1));
        for (int i = 0; i < 2; ++i) {
            QTRY_COMPARE(gate.HeldCount(), std::size_t(1));
            gate.Release();
        }
        QTRY_VERIFY(!Picture(*results, 0).isNull());
        QTRY_VERIFY(!Picture(*results, 1).isNull());
        delete results;
        QCOMPARE(largeMost, 1);
        QCOMPARE(gate.Overdue(), 0);
    }
};

} // namespace

VANTRELLE_WINDOW_TEST(ResultsStopTest);
#include "test_results_stop.moc"
