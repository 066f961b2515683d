// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "folder_chooser.h"
#include "main_window.h"
#include "platform/messages.h"
#include "platform/random.h"
#include "platform/translation.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>

void TfVantrelle::mFileOpenClick(QObject*)
{
    const QString folder = ChooseFolder(this, tr("Open castles"), QDir::currentPath());
    if (folder.isEmpty())
        return;

    // Read whole before anything changes: a folder that cannot be read leaves the lists, the
    // working directory and the quiz as they were.
    const std::string path = QFile::encodeName(folder).toStdString();
    TCastles SCO, ENG, NWEUR1, NWEUR2;
    try {
        ReadCastlesFile(path + "/castles.txt", SCO, ENG, NWEUR1, NWEUR2);
        // A decode in flight names its photo relative to the folder being left.
        pfNextPhoto.Drop();
        if (::chdir(path.c_str()) != 0)
            throw std::runtime_error(std::system_category().message(errno));
    } catch (const std::runtime_error& e) {
        ShowMessage(tr("Open castles"),
            tr("Cannot open the castles in \"%1\": %2")
                .arg(QDir::toNativeSeparators(folder), ErrorShown(e.what())));
        return;
    }

    // The Results and the whole photo show the castles being replaced. A message box is left to
    // the handler that waits on it.
    for (QDialog* view : findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
        if (!qobject_cast<QMessageBox*>(view))
            view->close();

    aCastlesSCO = std::move(SCO);
    aCastlesENG = std::move(ENG);
    aCastlesNWEUR1 = std::move(NWEUR1);
    aCastlesNWEUR2 = std::move(NWEUR2);

    // FormCreate sets the options and seeds the random source only once the castle list is read:
    // after a failed start, this is the start the window did not have.
    if (iPlayers == 0) {
        iPlayers = 1;
        ChooseRegion(mSettingsRegionNWEUR1, kRegionNWEUR1);
        ChooseAnswers(mSettingsAnswers5, 5);
        mOptionsNoAnswer->setChecked(true);
        ChooseNoAnswer(true);
        Randomize();
        for (QAction* item : { mFileNew, mFileSlideshow, mSettingsPlayers1, mSettingsPlayers2 })
            item->setEnabled(true);
    }
    mFileNew->trigger();
}
