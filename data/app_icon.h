#pragma once

#include <QImage>

// The application's emblem, a castle on a round badge, drawn for a square icon of the given
// size with a transparent background.
QImage DrawAppIcon(int size);
