// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/results_window.h"
#include "quiz/scores.h"
#include "tests/support/colours.h"
#include "window_fixture.h"

#include <QPointer>
#include <QTableView>
#include <memory>
#include <string>
#include <vector>

enum class TChoice { Right, Wrong, Nothing, NoCorrect };

// A row of the Results window as the test expects to see it.
struct TExpectedRow
{
    QString Castle;
    QString Country;
    QString Player;
    QString Answer;
    bool Right = false;
};

// A window played through its buttons: questions asked, answers chosen as told, and the rows
// that the Results window should list for them.
struct TPlay
{
    explicit TPlay(const TTestWorld& world, TWindowHooks hooks = {});

    QPushButton* Start() const { return Control<QPushButton>(w, "btStart"); }
    QLineEdit* Edit(const char* name) const { return Control<QLineEdit>(w, name); }
    QString Slide() const { return Control<QLabel>(w, "stSlide")->text(); }
    QString Heading() const { return Control<QLabel>(w, "stQuiz")->text(); }

    // Presses Start or Question.
    void Ask() const { Start()->click(); }
    // Chooses as told among five proposals with "No correct answer", presses Answer and
    // returns the row this verdict should give; Right says whether it was judged right.
    TExpectedRow Answer(TChoice choice);
    // A question asked and answered as told.
    TExpectedRow Play(TChoice choice)
    {
        Ask();
        return Answer(choice);
    }

    // File > Results; the window it opened.
    TResultsWindow* OpenResults() const;

    // The castle the question asked now, told by its photo, and the answer that is right for it.
    std::string AskedCastle() const { return world.ShownCastle(w); }
    std::string RightAnswer() const;

    const TTestWorld& world;
    std::unique_ptr<TfVantrelle> window;
    TfVantrelle& w;
    TfVantrelleProbe probe;
};

QTableView* Rows(const TResultsWindow* results);
QString Cell(const TResultsWindow* results, int row, int column);
// The rows shown, compared cell by cell with those expected.
void CheckRows(const TResultsWindow* results, const std::vector<TExpectedRow>& expected);
// Whether the row's Photo cell has its small picture.
bool HasPicture(const TResultsWindow* results, int row);
// Closes the window and waits until it is gone.
void CloseResults(TResultsWindow* results);
