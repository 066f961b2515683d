// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The text as it is when it has at most head + tail + 1 characters; otherwise its first head
// and last tail characters joined by an ellipsis, never splitting a surrogate pair. Laying out
// millions of characters in a control or a message box takes seconds to minutes.
QString CutText(const QString& text, qsizetype head, qsizetype tail);

// The same by lines: the text as it is when it has at most head + tail + 1 lines; otherwise
// its first head lines, a line holding an ellipsis, and its last tail lines, each line break
// kept as it was. CR LF, CR, LF, U+2028 and U+2029 each end a line: a box shows them all as
// breaks, so hundreds of them make it taller than any screen.
QString CutLines(const QString& text, qsizetype head, qsizetype tail);
