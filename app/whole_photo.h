#pragma once

#include <QString>
#include <string>

class QWidget;

// Opens the whole photo under path in a window of its own, application-modal (timers keep
// ticking behind it, as behind a message), turned upright and scaled down to fit 90% of the
// screen at the screen's device resolution; a smaller photo is shown at its own size. Returns
// at once; Escape, F11 or a click closes the window, which then deletes itself, and a second
// call closes a view of the same parent still open. Throws std::runtime_error naming the
// photo, before any window opens, when it cannot be decoded.
void ShowWholePhoto(QWidget* parent, const std::string& path, const QString& title);
