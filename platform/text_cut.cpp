#include "text_cut.h"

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
