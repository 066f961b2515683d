#include "platform/text_cut.h"

#include <gtest/gtest.h>

namespace {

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

} // namespace
