// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "results_model.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPushButton;
class QTableView;

struct TScoreLine
{
    QString Player;
    QString Score;
};

// The questions judged so far, one row each, in the order asked until a header is clicked, and
// the scores under them.
// Opened modal to the main window; it reads nothing back from the quiz and changes nothing in it.
class TResultsWindow : public QDialog
{
    Q_OBJECT

public:
    // pictures: the rows' small pictures made ahead (see TResultsModel).
    TResultsWindow(QWidget* parent, TVerdicts verdicts, const std::vector<TScoreLine>& scores,
        bool bPractise, TDecodeHold hold = {}, std::vector<QImage> pictures = {});
    ~TResultsWindow() override;

    // Run by "Practise the missed castles" once the window has closed.
    std::function<void()> OnPractise;
    // The whole photo under path made ahead at fit, null when it is not; a row's photo that is
    // opens at once.
    std::function<QImage(const std::string& path, QSize fit)> WholePhotoMade;

    // The columns, named as the model names them.
    using enum TResultsModel::TColumn;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The photo of the model's row, whole.
    void OpenPhoto(int row);

    std::unique_ptr<TResultsModel> model;
    TResultsOrder* order; // owned by the model
    QTableView* lvResults = nullptr;
    QPushButton* btPractise = nullptr;
    QPushButton* btClose = nullptr;
};
