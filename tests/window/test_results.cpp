// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/photo_path.h"
#include "platform/random.h"
#include "results_play.h"
#include "window_test.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMenu>
#include <QTimer>
#include <QToolTip>

namespace {

// Drives the quiz window through TPlay and checks the results list against the rows that the play
// itself returned for each verdict. Each test writes a world of its own and, where the order of
// questions could matter, seeds RandomSource before the first one. The helpers reach the table by
// model index and by painted pixels, so clicks, tool tips and pictures are checked where a user
// meets them. Answers are taken by q % 4, so question 0 is answered right, 1 wrong, 2 with nothing
// chosen and 3 with "No correct answer".
const TChoice kCycle[] = { TChoice::Right, TChoice::Wrong, TChoice::Nothing, TChoice::NoCorrect };

// Gathers the labels at any depth below the window, so the exact comparison in rows() also fails
// when a label other than the score lines turns up.
QStringList ScoreLines(const TResultsWindow* results)
{
    QStringList lines;
    for (const QLabel* label : results->findChildren<QLabel*>())
        lines << label->text();
    return lines;
}

// Runs act and closes the first window other than these two that opens meanwhile (a modal one
// waits inside act); its title, or an empty string when none opened.
QString TitleOfWindowOpenedBy(
    const std::function<void()>& act, const QWidget* main, const QWidget* results)
{
    // The empty string also means "none found yet": once a title is set, the timer leaves later
    // windows alone and the wait below ends.
    QString title;
    // The timer fires from whichever event loop is running, so also from the nested one of a modal
    // window that keeps act from returning. It is declared after title and so destroyed before it,
    // which keeps the captured reference valid.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The list of top-level widgets also holds hidden ones and untitled popups, hence the
        // tests for visibility and for a title.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != main && top != results && top->isVisible() && title.isEmpty()
                && !top->windowTitle().isEmpty()) {
                // The title is read before the window is closed, because a window may delete
                // itself on closing.
                title = top->windowTitle();
                top->close();
            }
    });
    poll.start();
    act();
    // A window that is not modal may appear after act has returned. Up to 400 waits of 5 ms, about
    // two seconds, let the timer find it; without a window the whole time passes.
    for (int i = 0; i < 400 && title.isEmpty(); ++i)
        QTest::qWait(5);
    return title;
}

// Allows 40 steps in each channel, as a scaled picture does not repeat the photo's colours
// exactly: 100 matches 140 but not 141. Alpha is not compared.
bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 40 && std::abs(qGreen(a) - qGreen(b)) <= 40
        && std::abs(qBlue(a) - qBlue(b)) <= 40;
}

// Reads the painted colour in the middle of the cell. The row must be scrolled into view first,
// since the grab covers the viewport only. Logical coordinates are used as image pixels, which
// holds at a device pixel ratio of 1.
QRgb PhotoCell(const TResultsWindow* results, int row)
{
    QTableView* view = Rows(results);
    const QRect cell = view->visualRect(view->model()->index(row, TResultsWindow::cPhoto));
    return view->viewport()->grab().toImage().pixel(cell.center());
}

QHeaderView* Header(const TResultsWindow* results)
{
    return Rows(results)->horizontalHeader();
}

// Clicks the middle of the section, away from its edges, where a press would start resizing the
// column. A section at 100 that is 60 wide is clicked at x = 130.
void ClickHeader(const TResultsWindow* results, int column)
{
    QHeaderView* header = Header(results);
    const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
}

// The tool tip that the cell shows when the pointer rests on it; empty when none.
QString CellTip(const TResultsWindow* results, int row, int column)
{
    // Clears what an earlier call left behind, otherwise its text would be taken for the tip of
    // this cell.
    QToolTip::hideText();
    // If the old tip does not go away, the text returned is one that no test expects, so the
    // caller's comparison fails visibly.
    if (!QTest::qWaitFor([] { return QToolTip::text().isEmpty(); }))
        return QStringLiteral("(a tool tip that stays)");
    QTableView* view = Rows(results);
    const QPoint at = view->visualRect(view->model()->index(row, column)).center();
    // The event is sent straight to the viewport and handled before sendEvent returns, so no real
    // pointer and no hover delay are needed.
    QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &help);
    return QToolTip::text();
}

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data fills the table for the slot it
// is named after, which then runs once for each of its rows.
class ResultsTest : public QObject
{
    Q_OBJECT

private slots:
    // File > Results stands before Exit with Ctrl+R, and is there once an answer is judged.
    void menuItem()
    {
        TTestWorld world;
        world.WriteFullWorld();
        TPlay play(world);
        QAction* results = MenuItem(play.w, "mFileResults");
        QVERIFY(results);
        QCOMPARE(results->text(), QStringLiteral("Results"));
        QCOMPARE(results->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
        QStringList order;
        for (QAction* a : Control<QMenu>(play.w, "mFile")->actions())
            order << a->objectName();
        // Demands direct neighbours: with Results at index 5, Exit must be at 6. Separators are
        // actions too and take an index, so one between the two would fail here.
        QVERIFY2(order.indexOf(QStringLiteral("mFileResults")) + 1
                == order.indexOf(QStringLiteral("mFileExit")),
            qPrintable(order.join(QLatin1Char(' '))));
        QVERIFY2(order.indexOf(QStringLiteral("mFileWhole")) + 1
                == order.indexOf(QStringLiteral("mFileResults")),
            qPrintable(order.join(QLatin1Char(' '))));
        // Whole only has to come somewhere after Slideshow; other entries may stand between them.
        QVERIFY(order.indexOf(QStringLiteral("mFileWhole"))
            > order.indexOf(QStringLiteral("mFileSlideshow")));

        // Three states are checked in turn: nothing asked, a question still open, and a question
        // judged. Only the last one gives the list a row, and a wrong answer is enough.
        QVERIFY(!results->isEnabled());
        play.Ask();
        QVERIFY(!results->isEnabled());
        play.Answer(TChoice::Wrong);
        QVERIFY(results->isEnabled());
    }

    void disabledBy_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("New quiz") << "mFileNew";
        QTest::newRow("Slideshow") << "mFileSlideshow";
        QTest::newRow("2 players") << "mSettingsPlayers2";
        QTest::newRow("1 player") << "mSettingsPlayers1";
    }

    // Also after the quiz has ended, until one of these.
    void disabledBy()
    {
        QFETCH(QString, item);
        TTestWorld world;
        world.WriteFullWorld();
        TPlay play(world);
        MenuItem(play.w, "mSettingsRegionSCO")->trigger();
        play.w.findChild<QAction*>("mFileNew")->trigger();
        // Seeded after the region and the new quiz are set, so random numbers drawn by the setup
        // cannot shift the questions.
        RandomSource().seed(15);
        // The count has to take the quiz to its end, which the last message confirms. With fewer
        // questions only a running quiz would be tested.
        for (int q = 0; q < 35; ++q)
            play.Play(TChoice::Right);
        QCOMPARE(world.Messages.back().Title, QStringLiteral("Quiz end"));
        // Checked first, so that the item is known to be enabled until the action under test is
        // triggered.
        QVERIFY(MenuItem(play.w, "mFileResults")->isEnabled());
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid during the call.
        MenuItem(play.w, item.toLatin1().constData())->trigger();
        QVERIFY(!MenuItem(play.w, "mFileResults")->isEnabled());
    }

    void rows_data()
    {
        QTest::addColumn<int>("players");
        QTest::newRow("1 player") << 1;
        QTest::newRow("2 players") << 2;
    }

    // One row per judged question in the order asked, with the name in the box at the verdict;
    // the scores as the boxes show them; closing changes nothing and the quiz goes on.
    void rows()
    {
        QFETCH(int, players);
        TTestWorld world;
        world.WriteFullWorld();
        TPlay play(world);
        MenuItem(play.w, "mSettingsRegionNWEUR1")->trigger();
        MenuItem(play.w, players == 2 ? "mSettingsPlayers2" : "mSettingsPlayers1")->trigger();
        play.Edit("edName1")->setText(QStringLiteral("Ann"));
        // With one player this name must appear nowhere: question 1 is then still Ann's, and there
        // is a single score line.
        play.Edit("edName2")->setText(QStringLiteral("Bob"));
        RandomSource().seed(2024);

        std::vector<TExpectedRow> expected;
        QStringList countries;
        for (int q = 0; q < 12; ++q) {
            // Player 1 is renamed halfway. With two players the turns alternate, so question 6 is
            // player 1's again; the earlier rows must keep "Ann".
            if (q == 6)
                play.Edit("edName1")->setText(QStringLiteral("Annie"));
            expected.push_back(play.Play(kCycle[q % 4]));
            countries << expected.back().Country;
        }
        // removeDuplicates returns how many entries it removed. Twelve equal countries would lose
        // 11, so fewer than 11 means that at least two differ.
        QVERIFY(countries.removeDuplicates() < 11); // several countries, not one only
        // The expected rows are checked too, since comparing the list with them proves little
        // unless they cover both players, the new name and each kind of answer.
        QCOMPARE(expected[0].Player, QStringLiteral("Ann"));
        QCOMPARE(expected[1].Player, players == 2 ? QStringLiteral("Bob") : QStringLiteral("Ann"));
        QCOMPARE(expected[6].Player, QStringLiteral("Annie"));
        QVERIFY(expected[0].Right);
        QVERIFY(!expected[1].Right);
        QCOMPARE(expected[2].Answer, QStringLiteral("(nothing chosen)"));
        QCOMPARE(expected[3].Answer, QStringLiteral("No correct answer"));

        // The quiz window's state is noted before the list opens and compared again once it is
        // closed.
        const QString start = play.Start()->text();
        const QString slide = play.Slide();
        const QString score1 = play.Edit("edScore1")->text();
        const QString score2 = play.Edit("edScore2")->text();
        const QString verdict = play.Edit("edAnswer")->text();
        // "Castle n/N": the questions asked so far.
        const int questions
            = slide.section(QLatin1Char('/'), 0, 0).section(QLatin1Char(' '), 1).toInt();
        // "Castle 12/N" is cut to "Castle 12", then to "12". A text of another form gives 0 from
        // toInt and stops the test here.
        QVERIFY(questions > 0);
        const std::size_t messages = world.Messages.size();

        TResultsWindow* results = play.OpenResults();
        QVERIFY(results);
        QCOMPARE(results->windowTitle(), QStringLiteral("Results"));
        QVERIFY(results->isModal());
        CHECKED(CheckRows(results, expected));
        // The score line takes the name that stands in the box now, whereas the rows keep the name
        // from their own verdict.
        QStringList scores { QStringLiteral("Annie: ") + score1 };
        if (players == 2)
            scores << QStringLiteral("Bob: ") + score2;
        QCOMPARE(ScoreLines(results), scores);
        CHECKED(CloseResults(results));

        QCOMPARE(play.Start()->text(), start);
        QCOMPARE(play.Slide(), slide);
        QCOMPARE(play.Edit("edScore1")->text(), score1);
        QCOMPARE(play.Edit("edScore2")->text(), score2);
        QCOMPARE(play.Edit("edAnswer")->text(), verdict);
        QCOMPARE(world.Messages.size(), messages);

        // The quiz goes on from where it was: its next question is the next one counted.
        expected.push_back(play.Play(TChoice::Wrong));
        QCOMPARE(play.Slide().section(QLatin1Char('/'), 0, 0),
            QStringLiteral("Castle %1").arg(questions + 1));
        // The list is opened a second time and must hold the twelve earlier rows and the new one,
        // so showing the verdicts does not use them up.
        results = play.OpenResults();
        CHECKED(CheckRows(results, expected));
        CHECKED(CloseResults(results));
    }

    // Not made ahead, small pictures come for the rows in view; the others wait until they are
    // scrolled to; a photo that cannot be shown keeps the placeholder and brings no message.
    void smallPictures()
    {
        TTestWorld world;
        world.WriteFullWorld();
        TPlay play(world, { false, {} });
        MenuItem(play.w, "mSettingsRegionNWEUR1")->trigger();
        RandomSource().seed(99);
        std::vector<TExpectedRow> asked;
        std::vector<std::string> names;
        for (int q = 0; q < 50; ++q) {
            // Asking and answering are separate steps here because the castle's name is read while
            // its question is open.
            play.Ask();
            names.push_back(play.AskedCastle());
            asked.push_back(play.Answer(kCycle[q % 4]));
        }
        // The photos are spoiled only after the quiz has shown them and before the list opens: row
        // 0 gets a file that does not decode, row 1 has no file at all.
        world.WriteFile(PhotoFile(names[0]), "not a photo");
        QVERIFY(QFile::remove(QString::fromStdString(PhotoFile(names[1]))));
        const std::size_t messages = world.Messages.size();

        TResultsWindow* results = play.OpenResults();
        QVERIFY(QTest::qWaitForWindowExposed(results));
        // Row 2 is the first with a usable photo. Its picture arrives some time after the window
        // is shown, so the test waits for it.
        QTRY_VERIFY(HasPicture(results, 2));
        // The expected colour comes from Qt's own decode of the photo asked in question 2, so a
        // picture put in the wrong row is noticed as well.
        const QRgb middle = QtDecoded(PhotoPath(names[2])).pixel(8, 6);
        QVERIFY2(Near(PhotoCell(results, 2), middle),
            qPrintable(QString::number(PhotoCell(results, 2), 16)));
        // Nothing signals that a picture will not come. The pause gives a late one for row 0 or 1
        // the time to show up before its absence is checked.
        QTest::qWait(100);
        QVERIFY(!HasPicture(results, 0));
        QVERIFY(!HasPicture(results, 1));
        QCOMPARE(PhotoCell(results, 0), qRgb(208, 208, 208));
        QCOMPARE(PhotoCell(results, 1), qRgb(208, 208, 208));
        // Has to be checked before scrolling, while the last row is still out of view.
        QVERIFY(!HasPicture(results, 49));

        Rows(results)->scrollToBottom();
        QTRY_VERIFY(HasPicture(results, 49));
        QVERIFY(Near(PhotoCell(results, 49), QtDecoded(PhotoPath(names[49])).pixel(8, 6)));
        // The two unusable photos stay silent here, unlike in keyboard(), where opening one whole
        // brings an error report.
        QCOMPARE(world.Messages.size(), messages);
        CHECKED(CloseResults(results));
    }

    // The rows are walked with the arrow keys; Return or a double-click opens the photo whole
    // and does nothing else, since no button takes Return.
    void keyboard()
    {
        TTestWorld world;
        world.WriteFullWorld();
        TPlay play(world);
        RandomSource().seed(7);
        std::vector<TExpectedRow> expected;
        for (int q = 0; q < 5; ++q)
            expected.push_back(play.Play(kCycle[q % 4]));

        TResultsWindow* results = play.OpenResults();
        QVERIFY(QTest::qWaitForWindowExposed(results));
        QTableView* view = Rows(results);
        // The keys below are sent to the view directly and would reach it without focus, so the
        // focus is checked separately.
        QTRY_VERIFY(view->hasFocus());
        QCOMPARE(view->currentIndex().row(), 0);
        // Qt makes push buttons in a dialog auto-default, and such a button can take Return in
        // place of the table.
        for (QPushButton* button : results->findChildren<QPushButton*>()) {
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
        }
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(view->currentIndex().row(), 2);

        QCOMPARE(
            TitleOfWindowOpenedBy([&] { QTest::keyClick(view, Qt::Key_Return); }, &play.w, results),
            expected[2].Castle);
        QVERIFY(results->isVisible());
        // The quiz window's button still offers the next question, so the key did not reach it.
        QCOMPARE(play.Start()->text(), QStringLiteral("Question"));
        // Scrolling comes before the position is computed, as visualRect depends on it. A point
        // outside the viewport would not hit the row.
        view->scrollTo(view->model()->index(4, 1));
        const QPoint row4 = view->visualRect(view->model()->index(4, 1)).center();
        QVERIFY(view->viewport()->rect().contains(row4));
        QCOMPARE(TitleOfWindowOpenedBy(
                     [&] {
                         // A double-click comes after the press and release of its first click.
                         QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row4);
                         QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, row4);
                     },
                     &play.w, results),
            expected[4].Castle);
        QVERIFY(results->isVisible());

        // A photo that cannot be decoded any more is reported; the list stays open.
        const QString broken = Cell(results, 0, TResultsWindow::cCastle);
        world.WriteFile(PhotoFile(broken.toStdString()), "not a photo");
        const std::size_t messages = world.Messages.size();
        // The double-click left row 4 current, so Return would open that photo and not the broken
        // one.
        view->setCurrentIndex(view->model()->index(0, 1));
        QTest::keyClick(view, Qt::Key_Return);
        // The report has to be there when keyClick returns; no window is waited for, because the
        // message goes to the world's list.
        QCOMPARE(world.Messages.size(), messages + 1);
        QCOMPARE(world.Messages.back().Kind, TMessageKind::ErrorReport);
        QVERIFY(world.Messages.back().Text.contains(broken));
        QVERIFY(results->isVisible());
        CHECKED(CloseResults(results));
    }

    // A click on a header sorts by its column, a second click the other way; every cell, the
    // small picture and the photo opened stay with their row. The order asked comes first.
    void sorting()
    {
        TTestWorld world;
        world.WriteFullWorld();
        TPlay play(world);
        MenuItem(play.w, "mSettingsPlayers2")->trigger();
        // The names tell the two ways of comparing apart: by character code "Zed" comes before
        // "amy", ignoring case it comes after.
        play.Edit("edName1")->setText(QStringLiteral("Zed"));
        play.Edit("edName2")->setText(QStringLiteral("amy"));
        RandomSource().seed(404);
        std::vector<TExpectedRow> expected;
        std::vector<std::string> names;
        for (int q = 0; q < 6; ++q) {
            play.Ask();
            names.push_back(play.AskedCastle());
            expected.push_back(play.Answer(kCycle[q % 4]));
        }
        TResultsWindow* results = play.OpenResults();
        QVERIFY(QTest::qWaitForWindowExposed(results));
        QCOMPARE(Header(results)->sortIndicatorSection(), int(TResultsWindow::cNumber));
        QCOMPARE(Header(results)->sortIndicatorOrder(), Qt::AscendingOrder);
        QCOMPARE(Rows(results)->model()->headerData(TResultsWindow::cNumber, Qt::Horizontal),
            QVariant(QStringLiteral("No.")));
        CHECKED(CheckRows(results, expected));

        // One header click and how to judge the rows after it. Text is only a flag: null means the
        // number or the verdict is compared, not the cell's text.
        struct TClick
        {
            int Column;
            const char* Text; // the column's texts are in order, else by their rightness
        };
        // The castle column is clicked twice to get both directions, and the number column comes
        // last, after the rows have been mixed by the others.
        const TClick clicks[]
            = { { TResultsWindow::cCastle, "text" }, { TResultsWindow::cCastle, "text" },
                  { TResultsWindow::cPlayer, "text" }, { TResultsWindow::cVerdict, nullptr },
                  { TResultsWindow::cAnswer, "text" }, { TResultsWindow::cNumber, nullptr } };
        for (const TClick& click : clicks) {
            const QString column
                = Rows(results)->model()->headerData(click.Column, Qt::Horizontal).toString();
            ClickHeader(results, click.Column);
            QCOMPARE(Header(results)->sortIndicatorSection(), click.Column);
            // The direction is read from the header and the rows are then held to it, so the test
            // does not assume which way a first click sorts.
            const bool up = Header(results)->sortIndicatorOrder() == Qt::AscendingOrder;
            QTableView* view = Rows(results);
            for (int r = 0; r < int(expected.size()); ++r) {
                const QString where = column + QStringLiteral(", row %1").arg(r);
                // The number ties a sorted row to its question: "4" leads to expected[3]. A cell
                // without a number gives 0 and so -1, which the next check catches.
                const int asked = Cell(results, r, TResultsWindow::cNumber).toInt() - 1;
                QVERIFY2(asked >= 0 && asked < int(expected.size()), qPrintable(where));
                const TExpectedRow& e = expected[std::size_t(asked)];
                QVERIFY2(Cell(results, r, TResultsWindow::cCastle) == e.Castle, qPrintable(where));
                QVERIFY2(Cell(results, r, TResultsWindow::cPlayer) == e.Player, qPrintable(where));
                QVERIFY2(Cell(results, r, TResultsWindow::cAnswer) == e.Answer, qPrintable(where));
                const QModelIndex verdict = view->model()->index(r, TResultsWindow::cVerdict);
                QVERIFY2(verdict.data(Qt::ForegroundRole).value<QColor>()
                        == (e.Right ? QColor(0, 128, 0) : QColor(192, 0, 0)),
                    qPrintable(where));
                // Pictures are fetched for rows in view only, and PhotoCell can read nothing
                // outside the viewport.
                view->scrollTo(view->model()->index(r, TResultsWindow::cPhoto));
                QTRY_VERIFY2(HasPicture(results, r), qPrintable(where));
                // The photo is looked up by the question's index and not by r, so a picture left
                // behind by the sort is found out.
                const std::string path = PhotoPath(names[std::size_t(asked)]);
                QVERIFY2(
                    Near(PhotoCell(results, r), QtDecoded(path).pixel(8, 6)), qPrintable(where));
                // Comparing neighbours is enough to prove the order of the whole column; row 0 has
                // none before it.
                if (r > 0) {
                    const QString a = Cell(results, r - 1, click.Column);
                    const QString b = Cell(results, r, click.Column);
                    // Negative when row r - 1 belongs first in ascending order. For verdicts wrong
                    // counts 0 and right 1, so wrong above right gives 0 - 1 = -1, which fits
                    // ascending only.
                    const int order = click.Text ? QString::compare(a, b, Qt::CaseInsensitive)
                        : click.Column == TResultsWindow::cNumber
                        ? a.toInt() - b.toInt()
                        : int(expected[std::size_t(Cell(results, r - 1, 0).toInt() - 1)].Right)
                            - int(e.Right);
                    // Equal values give 0 and pass in both directions, so the order among ties is
                    // left open.
                    QVERIFY2(up ? order <= 0 : order >= 0, qPrintable(where + ": " + a + " " + b));
                }
            }
            // Sorting can move the current row, so it is set again; Return must then open the
            // castle shown in row 0 now.
            view->setCurrentIndex(view->model()->index(0, TResultsWindow::cCastle));
            QCOMPARE(TitleOfWindowOpenedBy(
                         [&] { QTest::keyClick(view, Qt::Key_Return); }, &play.w, results),
                Cell(results, 0, TResultsWindow::cCastle));
        }
        CHECKED(CloseResults(results));
    }

    // The names, the players and the answers share the width: a wider window widens them,
    // and the other columns keep theirs.
    void widths()
    {
        TTestWorld world;
        world.WriteFullWorld();
        TPlay play(world);
        RandomSource().seed(8);
        for (int q = 0; q < 4; ++q)
            play.Play(kCycle[q]);
        TResultsWindow* results = play.OpenResults();
        QVERIFY(QTest::qWaitForWindowExposed(results));
        results->resize(560, results->height());
        // The layout follows the resize later. Sizes taken before the table has shrunk would
        // belong to the old width.
        QTRY_VERIFY(Rows(results)->width() < 560);
        std::vector<int> before;
        for (int c = 0; c < TResultsWindow::cColumns; ++c)
            before.push_back(Header(results)->sectionSize(c));
        results->resize(860, results->height());
        QTRY_VERIFY(Rows(results)->width() > 800);
        for (int c = 0; c < TResultsWindow::cColumns; ++c) {
            const int grown = Header(results)->sectionSize(c) - before[std::size_t(c)];
            const bool shares = c == TResultsWindow::cCastle || c == TResultsWindow::cPlayer
                || c == TResultsWindow::cAnswer;
            // The window grows by 300, about 100 for each of the three sharing columns; 80 leaves
            // room for rounding and an uneven split. The others must not change by a single pixel.
            QVERIFY2(shares ? grown >= 80 : grown == 0,
                qPrintable(QStringLiteral("column %1 grew by %2").arg(c).arg(grown)));
        }
        CHECKED(CloseResults(results));
    }

    // A text cut short by its column shows whole in its tool tip; a whole one has none.
    void toolTips()
    {
        TTestWorld world;
        world.WriteFullWorld();
        TPlay play(world);
        const QString player = QStringLiteral("Alexandrina Montgomery-Fitzwilliam of Dunvegan");
        play.Edit("edName1")->setText(player);
        RandomSource().seed(8);
        play.Play(TChoice::Right);
        TResultsWindow* results = play.OpenResults();
        QVERIFY(QTest::qWaitForWindowExposed(results));
        results->resize(500, results->height());
        // The name is far longer than 200 pixels can show, so it is surely cut; the short verdict
        // beside it is not.
        QTRY_VERIFY(Header(results)->sectionSize(TResultsWindow::cPlayer) < 200);
        QCOMPARE(CellTip(results, 0, TResultsWindow::cPlayer), player);
        QCOMPARE(CellTip(results, 0, TResultsWindow::cVerdict), QString());

        results->resize(2400, results->height());
        // The same cell is asked again with room to spare: the tip depends on the present width
        // and not on the text alone.
        QTRY_VERIFY(Header(results)->sectionSize(TResultsWindow::cPlayer) > 600);
        QCOMPARE(CellTip(results, 0, TResultsWindow::cPlayer), QString());
        QCOMPARE(CellTip(results, 0, TResultsWindow::cCastle), QString());
        CHECKED(CloseResults(results));
    }

private:
    // The path is relative: WriteFile resolves it in the world and QFile in the current directory,
    // so the two must be the same place.
    static std::string PhotoFile(const std::string& name) { return "pics/" + name + ".jpg"; }
};

VANTRELLE_WINDOW_TEST(ResultsTest);

#include "test_results.moc"
