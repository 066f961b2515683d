// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/text_cut.h"

#include <gtest/gtest.h>

namespace {

// Checks two ways of shortening text to its start and end with an ellipsis between: CutText by
// UTF-16 units and CutLines by lines. Both tables share one case type, so head and tail mean units
// in one and lines in the other. Text stays whole when the cut would take out no more than one
// unit or line.
struct TCutCase
{
    const char* name;
    QString text;
    qsizetype head;
    qsizetype tail;
    QString expected;
};

const QString kEllipsis(QChar(0x2026));
// U+1F3F0 (European castle): one character, two UTF-16 units.
const QString kCastle = QString::fromUtf8("\xf0\x9f\x8f\xb0");

TEST(CutText, KeepsHeadAndTailWithoutSplittingPairs)
{
    // Seven units with 3 + 3 stay, since the ellipsis would replace a single one; eight are cut. A
    // head of 3 in "ab" plus the castle ends inside the pair, so that half is dropped and only
    // "ab" stays.
    const TCutCase cases[] = {
        { "short enough", "abcdefg", 3, 3, "abcdefg" },
        { "one over", "abcdefgh", 3, 3, "abc" + kEllipsis + "fgh" },
        { "head only", "abcdefgh", 4, 0, "abcd" + kEllipsis },
        { "pair at the head's end", "ab" + kCastle + "cdefgh", 3, 0, "ab" + kEllipsis },
        { "pair at the tail's start", "abcdefg" + kCastle + "h", 0, 2, kEllipsis + "h" },
        { "pairs kept whole", kCastle + kCastle + "xyz" + kCastle, 2, 2,
            kCastle + kEllipsis + kCastle },
    };
    for (const TCutCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CutText(c.text, c.head, c.tail), c.expected);
    }
}

TEST(CutLines, KeepsFirstAndLastLinesWithTheirBreaks)
{
    const QString ls(QChar(0x2028));
    const QString ps(QChar(0x2029));
    // The breaks next to the removed lines stay on both sides of the ellipsis. LF CR counts as two
    // breaks, so a, b, an empty line and c make four lines, one too many for 1 + 1.
    const TCutCase cases[] = {
        { "short enough", "a\nb\nc", 1, 1, "a\nb\nc" },
        { "one line over", "a\nb\nc\nd", 1, 1, "a\n" + kEllipsis + "\nd" },
        { "CR LF is one break", "a\r\nb\r\nc", 1, 1, "a\r\nb\r\nc" },
        { "CR LF kept whole", "a\r\nb\r\nc\r\nd", 1, 1, "a\r\n" + kEllipsis + "\r\nd" },
        { "lone CR and LF CR are breaks", "a\rb\n\rc", 1, 1, "a\r" + kEllipsis + "\rc" },
        { "line and paragraph separators", "a" + ls + "b" + ps + "c" + ls + "d", 1, 1,
            "a" + ls + kEllipsis + ls + "d" },
        { "a break at the end opens an empty line", "a\nb\nc\n", 1, 1, "a\n" + kEllipsis + "\n" },
        { "head only", "a\nb\nc", 1, 0, "a\n" + kEllipsis },
        { "tail only", "a\nb\nc", 0, 1, kEllipsis + "\nc" },
        { "many lines", QString("x\n").repeated(400) + "end", 2, 2,
            "x\nx\n" + kEllipsis + "\nx\nend" },
        { "no break", QString(5000, 'a'), 0, 0, QString(5000, 'a') },
    };
    for (const TCutCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CutLines(c.text, c.head, c.tail), c.expected);
    }
}

} // namespace
