// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <functional>

class QWidget;

// Asks for a folder in a modal dialog of that title, opened on start; the chosen folder's
// absolute path, or an empty string when the choice is cancelled. The dialog is the program's
// own and writes nothing: QFileDialog would record its history in the user's configuration.
QString ChooseFolder(QWidget* parent, const QString& title, const QString& start);

// Every choice goes through one replaceable chooser, so tests can choose a folder without a
// modal loop. An empty chooser restores the dialog. Returns the chooser it replaces.
using TFolderChooser
    = std::function<QString(QWidget* parent, const QString& title, const QString& start)>;
TFolderChooser SetFolderChooser(TFolderChooser chooser);
