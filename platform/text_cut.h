#pragma once

#include <QString>

// The text as it is when it has at most head + tail + 1 characters; otherwise its first head
// and last tail characters joined by an ellipsis, never splitting a surrogate pair. Laying out
// millions of characters in a control or a message box takes seconds to minutes.
QString CutText(const QString& text, qsizetype head, qsizetype tail);
