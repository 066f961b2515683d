// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controls.h"

#include "platform/text_cut.h"
#include "quiz/scores.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

namespace {
const char* const kAnswerProperty = "answerBytes";
constexpr int kHeadingPixels = 17;
constexpr int kSmallestHeadingPixels = 11;

QByteArray Bytes(const std::string& s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}
std::string String(const QByteArray& b)
{
    return std::string(b.constData(), size_t(b.size()));
}
}

QString DisplayText(const std::string& bytes)
{
    // No control shows more than a line edit holds by default.
    return CutText(QString::fromUtf8(Bytes(bytes)), 32766, 0);
}

void SetAnswerCaption(QRadioButton* button, const std::string& caption)
{
    // The caption's first character is the leading blank of every answer caption.
    const std::size_t first = caption.empty() ? 0 : 1;
    SetAnswerCaption(button, DisplayText(caption), caption.substr(first));
}

void SetAnswerCaption(QRadioButton* button, const QString& caption, const std::string& answer)
{
    // A button reads "&" as the mark of its shortcut letter; "&&" shows the name as it is.
    button->setText(QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
    button->setProperty(kAnswerProperty, Bytes(answer));
    button->adjustSize();
}

std::string AnswerOf(const QRadioButton* button)
{
    const QVariant stored = button->property(kAnswerProperty);
    if (stored.isValid())
        return String(stored.toByteArray());
    return button->text().replace(QStringLiteral("&&"), QStringLiteral("&")).mid(1).toStdString();
}

void Uncheck(QRadioButton* button)
{
    // An auto-exclusive button cannot be unchecked directly.
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(exclusive);
}

void AddAnswerItem(QComboBox* list, const QString& shown, const std::string& answer)
{
    list->addItem(shown, Bytes(answer));
}

QString AnswerText(const std::string& answer)
{
    return answer == kNoCorrectAnswer ? QCoreApplication::translate("Answers", "No correct answer")
                                      : DisplayText(answer);
}

std::string SelectedItemAnswer(const QComboBox* list)
{
    if (list->currentIndex() < 0)
        return {};
    return String(list->currentData().toByteArray());
}

void SetLineText(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    edit->setCursorPosition(0);
}

void SetHeading(QLabel* label, const QString& caption)
{
    const int width = label->contentsRect().width();
    QFont font = label->font();
    auto advance = [&](int pixels) {
        font.setPixelSize(pixels);
        return QFontMetrics(font, label).horizontalAdvance(caption);
    };
    // The largest size from 17 px down to 11 px at which the caption fits. Each size measured
    // builds a font engine, which start-up pays for, so the scan starts from the size that the
    // 17 px advance scales to (advances grow with the size) and moves up while the next size
    // fits, then down while this one does not.
    int pixels = kHeadingPixels;
    if (const int full = advance(kHeadingPixels); full > width) {
        pixels
            = std::clamp(kHeadingPixels * width / full, kSmallestHeadingPixels, kHeadingPixels - 1);
        while (pixels < kHeadingPixels - 1 && advance(pixels + 1) <= width)
            ++pixels;
        while (pixels > kSmallestHeadingPixels && advance(pixels) > width)
            --pixels;
    }
    font.setPixelSize(pixels);
    const QFontMetrics metrics(font, label);
    const bool whole = metrics.horizontalAdvance(caption) <= width;
    label->setFont(font);
    label->setText(whole ? caption : metrics.elidedText(caption, Qt::ElideRight, width));
    // An empty accessible name lets the caption itself be read, as for every other control.
    label->setAccessibleName(whole ? QString() : caption);
}

void SetBackground(QLineEdit* edit, const QColor& colour)
{
    // The background set is the light aqua of the turn: a dark palette's white text would be
    // unreadable on it, so the text is black whatever the palette.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Text, Qt::black);
    edit->setPalette(palette);
}

void SetDefaultBackground(QLineEdit* edit)
{
    QPalette palette = edit->palette();
    const QPalette normal = QApplication::palette(edit);
    for (auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        for (auto role : { QPalette::Base, QPalette::Text })
            palette.setColor(group, role, normal.color(group, role));
    edit->setPalette(palette);
}

void SetTextColour(QLineEdit* edit, const QColor& colour)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, colour);
    edit->setPalette(palette);
}
