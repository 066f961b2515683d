#pragma once

#include <QString>

// The three Help messages, kept apart from the handlers so tests can compare them byte for byte.
inline const QString kHelpTitle = QStringLiteral("\"Vantrelle Help\"");
inline const QString kHelpText = QStringLiteral(
    "Select the number of players, a country/region, the number of answers that should be proposed "
    "and if the proposal \"No correct answer\" should be used or not. Note that your selections "
    "will "
    "only become active after choosing \"New quiz\" in the \"File\" menu. Push "
    "\"Start\"/\"Question\" to "
    "display a new photo, push \"Answer\" to validate your selection, done among the different "
    "proposals displayed.");

inline const QString kAboutTitle = QStringLiteral("About \"Vantrelle\"");
inline const QString kAboutText
    = QStringLiteral("Photoquiz (plus slideshow), concerning the castles of Nort-West Europe "
                     "(England, Scotland, Wales, Ireland).\r\n\r\n"
                     "Version 1.0");

inline const QString kCastleListAddress
    = QStringLiteral("https://en.wikivoyage.org/wiki/Castles_in_Britain_and_Ireland");
inline const QString kPhotosTitle = QStringLiteral("\"Vantrelle\" Info");
inline const QString kPhotosText = QStringLiteral("Origin of data and photos:\r\n")
    + QStringLiteral("\"Vantrelle\" takes into account the castles listed on the website ")
    + kCastleListAddress + QStringLiteral(". ")
    + QStringLiteral("A great part of the photos are also taken from that site.\r\n\r\n");
