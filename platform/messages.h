// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <functional>

class QWidget;

enum class TMessageKind { Information, ErrorReport };
enum class TMessageReply { Ok, Abort };

// Every message goes through one sink, so tests can record messages instead of blocking on
// them. An empty sink restores the real modal boxes. Both get a text that fits the screen the
// box is shown on: cut to its first and last 1000 characters, joined by an ellipsis, and to
// as many first and last lines as the screen's height holds (see CutText and CutLines).
using TMessageSink
    = std::function<TMessageReply(TMessageKind kind, const QString& title, const QString& text)>;
void SetMessageSink(TMessageSink sink);

// The owner window that real boxes are centred on; may be null.
void SetMessageParent(QWidget* parent);

// A modal box with the information icon and one OK button.
void ShowMessage(const QString& title, const QString& text);

// The standard error report: the message with a full stop added when it has none, OK to go
// on, Abort to end the program at once. Escape and the title bar's close button mean OK.
void ShowErrorReport(const QString& message);

// The same box, telling what the user chose instead of ending the program on Abort.
TMessageReply AskAfterError(const QString& message);

// Runs a handler; any exception it raises becomes the standard error report, so none crosses
// an event boundary of the toolkit. False when the handler raised.
bool Guarded(const std::function<void()>& handler);
