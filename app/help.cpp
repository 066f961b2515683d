// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main_window.h"
#include "platform/messages.h"

void TfVantrelle::mHelpHelpClick(QObject*)
{
    ShowMessage(tr("\"Vantrelle Help\""),
        tr("Select the number of players, a country/region, the number of answers "
           "that should be proposed and if the proposal \"No correct answer\" should "
           "be used or not. Note that your selections will only become active after "
           "choosing \"New quiz\" in the \"File\" menu. Push \"Start\"/\"Question\" to "
           "display a new photo, push \"Answer\" to validate your selection, done "
           "among the different proposals displayed."));
}

void TfVantrelle::mHelpAboutClick(QObject*)
{
    ShowMessage(tr("About \"Vantrelle\""),
        tr("Photoquiz (plus slideshow), concerning the castles of Nort-West Europe "
           "(England, Scotland, Wales, Ireland).\r\n\r\n"
           "Version 1.0"));
}

void TfVantrelle::mHelpPhotosClick(QObject*)
{
    ShowMessage(tr("\"Vantrelle\" Info"),
        tr("Origin of data and photos:\r\n"
           "\"Vantrelle\" takes into account the castles listed on the website "
           "https://en.wikivoyage.org/wiki/Castles_in_Britain_and_Ireland. "
           "A great part of the photos are also taken from that site.\r\n\r\n"));
}
