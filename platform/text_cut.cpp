// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text_cut.h"

#include <vector>

QString CutText(const QString& text, qsizetype head, qsizetype tail)
{
    if (text.size() <= head + tail + 1)
        return text;
    if (head > 0 && text.at(head - 1).isHighSurrogate())
        --head;
    if (tail > 0 && text.at(text.size() - tail).isLowSurrogate())
        --tail;
    return text.left(head) + QChar(0x2026) + text.right(tail);
}

namespace {

struct TLineBreak
{
    qsizetype at; // where the break starts
    qsizetype length; // 2 for CR LF, else 1
};

std::vector<TLineBreak> LineBreaks(const QString& text)
{
    std::vector<TLineBreak> breaks;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            breaks.push_back({ i, 2 });
            ++i;
        } else if (c == u'\r' || c == u'\n' || c == u'\u2028' || c == u'\u2029') {
            breaks.push_back({ i, 1 });
        }
    }
    return breaks;
}

} // namespace

QString CutLines(const QString& text, qsizetype head, qsizetype tail)
{
    const std::vector<TLineBreak> breaks = LineBreaks(text);
    const auto lines = qsizetype(breaks.size()) + 1;
    if (lines <= head + tail + 1)
        return text;
    // The head ends after the break that closes its last line; the tail starts with the break
    // that opens its first line, which then closes the ellipsis's line.
    const qsizetype headEnd
        = head == 0 ? 0 : breaks[std::size_t(head - 1)].at + breaks[std::size_t(head - 1)].length;
    const QString tailPart
        = tail == 0 ? QString() : text.mid(breaks[breaks.size() - std::size_t(tail)].at);
    return text.left(headEnd) + QChar(0x2026) + tailPart;
}
