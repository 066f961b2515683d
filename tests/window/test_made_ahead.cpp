// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/whole_photo.h"
#include "decode_gate.h"
#include "platform/photo_path.h"
#include "platform/photo_scaled.h"
#include "platform/random.h"
#include "results_play.h"
#include "window_test.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <iterator>
#include <mutex>
#include <vector>

namespace {

// The whole photo as the view decodes it for the window's screen.
QImage WholeDecoded(const TfVantrelle& window, const std::string& path)
{
    return DecodePhotoScaled(path, WholePhotoFit(&window).Fit);
}

// Every photo under pics/ rewritten as another picture of another size.
void RewriteEveryPhoto(const TTestWorld& world, QRgb colour)
{
    for (const QFileInfo& photo : QDir(QStringLiteral("pics")).entryInfoList(QDir::Files))
        world.WritePhoto(photo.completeBaseName().toStdString(), 1200, 900, colour);
}

enum class TShown { Question, Verdict, Slide };

QImage RowPicture(const TResultsWindow* results, int row)
{
    const QAbstractItemModel* model = Rows(results)->model();
    return model->data(model->index(row, TResultsWindow::cPhoto), Qt::DecorationRole)
        .value<QImage>();
}

bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 24 && std::abs(qGreen(a) - qGreen(b)) <= 24
        && std::abs(qBlue(a) - qBlue(b)) <= 24;
}

// Questions played in north-west Europe (I) from the seed, their castles in the order asked.
std::vector<std::string> PlayQuestions(TPlay& play, int questions, unsigned seed)
{
    MenuItem(play.w, "mSettingsRegionNWEUR1")->trigger();
    RandomSource().seed(seed);
    std::vector<std::string> names;
    for (int q = 0; q < questions; ++q) {
        play.Ask();
        names.push_back(play.AskedCastle());
        play.Answer(q % 2 == 0 ? TChoice::Right : TChoice::Wrong);
    }
    return names;
}

int Count(std::mutex& mutex, const std::vector<std::string>& jobs, const std::string& job)
{
    const std::lock_guard lock(mutex);
    return int(std::count(jobs.begin(), jobs.end(), job));
}

class MadeAheadTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QThreadPool::globalInstance()->waitForDone(); }

    // Once the next photo is decoded ahead, the photo on display is made whole too: opened
    // however, the view shows that picture at once and decodes nothing. A photo rewritten since
    // is not shown from that picture: the view decodes the file as it is now.
    void wholePhotoOpensMadeAhead_data()
    {
        QTest::addColumn<TShown>("shown");
        QTest::addColumn<TOpenWhole>("how");
        QTest::addColumn<bool>("rewritten");
        QTest::newRow("question, File > Whole photo")
            << TShown::Question << TOpenWhole::MenuItem << false;
        QTest::newRow("question, F11") << TShown::Question << TOpenWhole::F11 << false;
        QTest::newRow("verdict, click on the photo")
            << TShown::Verdict << TOpenWhole::PhotoClick << false;
        QTest::newRow("slide, F11") << TShown::Slide << TOpenWhole::F11 << false;
        QTest::newRow("question, rewritten since") << TShown::Question << TOpenWhole::F11 << true;
    }

    void wholePhotoOpensMadeAhead()
    {
        QFETCH(TShown, shown);
        QFETCH(TOpenWhole, how);
        QFETCH(bool, rewritten);
        std::atomic<int> viewDecodes = 0;
        TTestWorld world;
        CHECKED(WriteOnePhotoForAll(world, 1000, 900));
        TWindowHooks hooks;
        hooks.WholePhotoDecoding
            = [&viewDecodes](const std::string&, const std::atomic<bool>&) { ++viewDecodes; };
        const auto w = world.OpenWindow(std::move(hooks));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const TfVantrelleProbe probe(*w);
        auto* start = Control<QPushButton>(*w, "btStart");
        if (shown == TShown::Slide) {
            CHECKED(ShowFirstSlide(*w, true));
        } else {
            start->click();
            if (shown == TShown::Verdict)
                start->click();
        }
        probe.Prefetch().Settle();
        const QImage made = WholeDecoded(*w, "pics/One.jpg");
        if (rewritten)
            CHECKED(RewriteEveryPhoto(world, 0xff2050a0));
        const QImage now = WholeDecoded(*w, "pics/One.jpg");
        QCOMPARE(now.size() != made.size(), rewritten);

        CHECKED(OpenWhole(*w, how));
        const QDialog* view = WholePhotoView(*w);
        QVERIFY(view != nullptr);
        if (rewritten)
            QTRY_COMPARE(WholePhotoPicture(view), now);
        else
            QCOMPARE(WholePhotoPicture(view), made);
        QCOMPARE(viewDecodes.load(), rewritten ? 1 : 0);
        QVERIFY(world.Messages.empty());
    }

    // The photo decoded ahead comes before the whole photo: its decode stops the making of the
    // whole photo, which is made again after it; a question is shown at once while the whole
    // photo is being made.
    void photoAheadGoesBeforeTheWholePhoto()
    {
        TDecodeGate whole;
        std::mutex mutex;
        std::vector<std::string> order; // the worker's jobs as they begin
        TTestWorld world;
        world.WriteFullWorld();
        TWindowHooks hooks;
        hooks.PrefetchEvents.Started = [&](const std::string& path) {
            const std::lock_guard lock(mutex);
            order.push_back("ahead " + path);
        };
        hooks.PrefetchEvents.Making
            = [&](TAheadJob job, const std::string& path, const std::atomic<bool>& stop) {
                  if (job != TAheadJob::WholePhoto)
                      return;
                  {
                      const std::lock_guard lock(mutex);
                      order.push_back("whole " + path);
                  }
                  whole.Hold(path, stop);
              };
        const auto w = world.OpenLiveWindow(std::move(hooks));
        const TfVantrelleProbe probe(*w);
        auto* start = Control<QPushButton>(*w, "btStart");
        start->click();
        QTRY_COMPARE(Text(start), "Answer");
        const std::string first = PhotoPath(world.ShownCastle(*w));
        const std::string second = probe.NextQuestionPhoto(false);
        QTRY_COMPARE(whole.Holding(), first);

        // The photo on display decoded again for the new setting, then the next one for it; the
        // whole photo is made again in between and after.
        CHECKED(Trigger(*w, QStringLiteral("mOptionsFit")));
        QTRY_VERIFY(whole.Stopped() >= 1);
        QTRY_VERIFY(Count(mutex, order, "ahead " + second) == 2 && whole.Holding() == first);

        start->click();
        QCOMPARE(Text(start), "Question");
        const int stopped = whole.Stopped();
        start->click();
        QCOMPARE(Text(start), "Answer");
        QCOMPARE(PhotoPath(world.ShownCastle(*w)), second);
        QTRY_COMPARE(whole.Stopped(), stopped + 1);
        QTRY_COMPARE(whole.Holding(), second);
        const std::string third = probe.NextQuestionPhoto(false);
        {
            const std::lock_guard lock(mutex);
            std::vector<std::string> ahead;
            std::copy_if(order.begin(), order.end(), std::back_inserter(ahead),
                [](const std::string& job) { return job.starts_with("ahead "); });
            const std::vector<std::string> expected { "ahead " + first, "ahead " + second,
                "ahead " + first, "ahead " + second, "ahead " + third };
            QCOMPARE(ahead, expected);
            QCOMPARE(order.back(), "whole " + second);
        }
        whole.Release();
        probe.Prefetch().Settle();
        QCOMPARE(whole.Overdue(), 0);
    }

    // After a quiz the Results window shows every row's small picture as it opens, with no decode
    // of its own; a row whose photo changed since is decoded again, as the file is now. The
    // photo on display opens whole from its picture made ahead.
    void resultsPicturesMadeAhead()
    {
        TTestWorld world;
        world.WriteFullWorld();
        TPlay play(world);
        const std::vector<std::string> names = PlayQuestions(play, 12, 31);
        play.probe.Prefetch().Settle();
        world.WritePhoto(names[3], 16, 12, qRgb(250, 10, 200));

        TResultsWindow* results = play.OpenResults();
        QVERIFY(results);
        for (int row = 0; row < int(names.size()); ++row) {
            if (row == 3) {
                QVERIFY(!HasPicture(results, row));
                continue;
            }
            QVERIFY2(HasPicture(results, row), qPrintable(QString::number(row)));
            const QImage picture = RowPicture(results, row);
            QVERIFY2(Near(picture.pixel(picture.width() / 2, picture.height() / 2),
                         QtDecoded(PhotoPath(names[std::size_t(row)])).pixel(8, 6)),
                names[std::size_t(row)].c_str());
        }
        QVERIFY(QTest::qWaitForWindowExposed(results));
        QTRY_VERIFY(HasPicture(results, 3));
        const QImage mended = RowPicture(results, 3);
        QVERIFY(Near(mended.pixel(mended.width() / 2, mended.height() / 2),
            QtDecoded(PhotoPath(names[3])).pixel(8, 6)));

        // The last row's photo is the one on display.
        Rows(results)->setCurrentIndex(Rows(results)->model()->index(11, TResultsWindow::cCastle));
        QTest::keyClick(Rows(results), Qt::Key_Return);
        const QDialog* view = WholePhotoView(*results);
        QVERIFY(view != nullptr);
        QCOMPARE(WholePhotoPicture(view), WholeDecoded(play.w, PhotoPath(names.back())));
        QVERIFY(world.Messages.empty());
        CHECKED(CloseResults(results));
    }

    // A new round forgets the pictures of the last: its Results rows are its own questions'.
    void newRoundForgetsThePictures()
    {
        TTestWorld world;
        world.WriteFullWorld();
        TPlay play(world);
        const std::vector<std::string> last = PlayQuestions(play, 3, 31);
        CHECKED(Trigger(play.w, QStringLiteral("mFileNew")));
        const std::vector<std::string> names = PlayQuestions(play, 2, 57);
        QVERIFY(names[0] != last[0] && names[1] != last[1]);
        play.probe.Prefetch().Settle();
        TResultsWindow* results = play.OpenResults();
        QVERIFY(results);
        QCOMPARE(Rows(results)->model()->rowCount(), 2);
        for (int row = 0; row < 2; ++row) {
            QVERIFY(HasPicture(results, row));
            const QImage picture = RowPicture(results, row);
            QVERIFY(Near(picture.pixel(picture.width() / 2, picture.height() / 2),
                QtDecoded(PhotoPath(names[std::size_t(row)])).pixel(8, 6)));
        }
        CHECKED(CloseResults(results));
    }
};

} // namespace

VANTRELLE_WINDOW_TEST(MadeAheadTest);
#include "test_made_ahead.moc"
