// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results_play.h"

#include "app/controls.h"

#include <QAbstractItemModel>
#include <utility>

namespace {
// RightAnswer returns this when the castle is not proposed, and Answer compares it with what
// AnswerOf gives for a button, so it must equal the bytes the sixth button carries, not its
// translated caption.
const std::string kNoCorrect = "No correct answer";
}

// The members are built in the order of their declaration: w and probe refer to the window, so
// window has to stay declared before them. The world is kept by reference and must outlive this
// object.
TPlay::TPlay(const TTestWorld& testWorld, TWindowHooks hooks)
    : world(testWorld)
    , window(world.OpenWindow(std::move(hooks)))
    , w(*window)
    , probe(*window)
{ }

std::string TPlay::RightAnswer() const
{
    // The castle of the photo, unless it is not among the names proposed.
    const std::string castle = AskedCastle();
    // findData gives -1 when the castle is not in the list. With the list hidden, the first five
    // buttons are searched instead.
    if (const auto* list = Control<QComboBox>(w, "cobAnswers"); !list->isHidden())
        return list->findData(QByteArray::fromStdString(castle)) >= 0 ? castle : kNoCorrect;
    for (int i = 0; i < 5; ++i)
        if (AnswerOf(AnswerButton(w, i)) == castle)
            return castle;
    return kNoCorrect;
}

// Works on the answer buttons, so a question with five proposals must be on display. Castle, right
// answer and player are read before Start is pressed, because the verdict passes the turn to the
// other player.
TExpectedRow TPlay::Answer(TChoice choice)
{
    TExpectedRow row;
    const std::string castle = AskedCastle();
    const std::string correct = RightAnswer();
    row.Castle = Shown(castle);
    row.Country = QString::fromStdString(FullWorldCountry(castle));
    row.Player = (IsAqua(Edit("edName1")) ? Edit("edName1") : Edit("edName2"))->text();

    std::string answer;
    QRadioButton* chosen = nullptr;
    for (int i = 0; i < 5 && !chosen; ++i) {
        const std::string offered = AnswerOf(AnswerButton(w, i));
        const bool isRight = offered == correct;
        if ((choice == TChoice::Right && isRight)
            || (choice == TChoice::Wrong && !isRight && !offered.empty()))
            chosen = AnswerButton(w, i);
    }
    // The loop stops short of the sixth button, so "No correct answer" is chosen here, also for
    // Right when the castle is not proposed.
    if (choice == TChoice::NoCorrect || (choice == TChoice::Right && correct == kNoCorrect))
        chosen = AnswerButton(w, 5);
    if (chosen) {
        chosen->click();
        answer = AnswerOf(chosen);
    }
    row.Answer = answer.empty() ? QStringLiteral("(nothing chosen)") : Shown(answer);
    // Judged from the answer itself: NoCorrect gives false if the castle was among the proposals.
    row.Right = answer == correct;
    Start()->click();
    return row;
}

TResultsWindow* TPlay::OpenResults() const
{
    MenuItem(w, "mFileResults")->trigger();
    // Hidden windows are passed over; with none visible the result is null, which CheckRows tests
    // first.
    for (TResultsWindow* results : w.findChildren<TResultsWindow*>())
        if (results->isVisible())
            return results;
    return nullptr;
}

QTableView* Rows(const TResultsWindow* results)
{
    return results->findChild<QTableView*>(QStringLiteral("lvResults"));
}

QString Cell(const TResultsWindow* results, int row, int column)
{
    const QAbstractItemModel* model = Rows(results)->model();
    return model->data(model->index(row, column)).toString();
}

void CheckRows(const TResultsWindow* results, const std::vector<TExpectedRow>& expected)
{
    QVERIFY(results);
    // The count comes first, so that the cells read below exist on both sides. A failed check
    // leaves only this function; the caller runs on unless it looks for the failure.
    QCOMPARE(Rows(results)->model()->rowCount(), int(expected.size()));
    for (int r = 0; r < int(expected.size()); ++r) {
        const TExpectedRow& e = expected[std::size_t(r)];
        const QString where = QStringLiteral("row %1").arg(r);
        QVERIFY2(
            Cell(results, r, TResultsWindow::cNumber) == QString::number(r + 1), qPrintable(where));
        QVERIFY2(Cell(results, r, TResultsWindow::cCastle) == e.Castle, qPrintable(where));
        QVERIFY2(Cell(results, r, TResultsWindow::cCountry) == e.Country, qPrintable(where));
        QVERIFY2(Cell(results, r, TResultsWindow::cPlayer) == e.Player, qPrintable(where));
        QVERIFY2(Cell(results, r, TResultsWindow::cAnswer) == e.Answer, qPrintable(where));
        QVERIFY2(Cell(results, r, TResultsWindow::cVerdict)
                == (e.Right ? QStringLiteral("\u2713 Right") : QStringLiteral("\u2717 Wrong")),
            qPrintable(where + QStringLiteral(": ") + Cell(results, r, TResultsWindow::cVerdict)));
    }
}

bool HasPicture(const TResultsWindow* results, int row)
{
    const QAbstractItemModel* model = Rows(results)->model();
    return model->data(model->index(row, TResultsWindow::cPhoto), Qt::DecorationRole).isValid();
}

void CloseResults(TResultsWindow* results)
{
    QPointer<TResultsWindow> open(results);
    // QTRY_VERIFY runs the event loop while it waits, which lets a deferred deletion happen; the
    // QPointer turns null once the window is destroyed.
    results->close();
    QTRY_VERIFY(open.isNull());
}
