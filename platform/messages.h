#pragma once

#include <QString>
#include <functional>

class QWidget;

enum class TMessageKind { Information, ErrorReport };
enum class TMessageReply { Ok, Abort };

// Every message goes through one sink, so tests can record messages instead of blocking on
// them. An empty sink restores the real modal boxes. Both get a text of more than 2001
// characters shortened to its first and last 1000, joined by an ellipsis.
using TMessageSink
    = std::function<TMessageReply(TMessageKind kind, const QString& title, const QString& text)>;
void SetMessageSink(TMessageSink sink);

// The owner window that real boxes are centred on; may be null.
void SetMessageParent(QWidget* parent);

// A modal box with the information icon and one OK button.
void ShowMessage(const QString& title, const QString& text);

// The standard error report: the message with a full stop added when it has none, OK to go
// on, Abort to end the program at once.
void ShowErrorReport(const QString& message);

// Runs a handler; any exception it raises becomes the standard error report, so none crosses
// an event boundary of the toolkit. False when the handler raised.
bool Guarded(const std::function<void()>& handler);
