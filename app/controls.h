// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

inline const QColor kLime(0, 255, 0);
inline const QColor kRed(255, 0, 0);

// Castle names are bytes; the controls show them as text but keep the bytes beside it, since
// invalid UTF-8 does not survive the round trip through the displayed text. A text of more than
// 32767 characters is cut to that many, the last one an ellipsis.
QString DisplayText(const std::string& bytes);

// Sets the caption and keeps its bytes after the leading character as the button's answer;
// the button then sizes itself to the new caption.
void SetAnswerCaption(QRadioButton* button, const std::string& caption);
// The same with a caption of the program's own (" No correct answer" in the player's language)
// and the bytes that count as its answer.
void SetAnswerCaption(QRadioButton* button, const QString& caption, const std::string& answer);
std::string AnswerOf(const QRadioButton* button);
void Uncheck(QRadioButton* button);

void AddAnswerItem(QComboBox* list, const QString& shown, const std::string& answer);
std::string SelectedItemAnswer(const QComboBox* list);

// An answer as the player reads it: "No correct answer" in the player's language, a castle's
// name as it is.
QString AnswerText(const std::string& answer);

// Sets a one-line box's text with the cursor at its start: Qt leaves it at the end, so a text
// longer than the box would show its tail.
void SetLineText(QLineEdit* edit, const QString& text);

// Sets a bold heading's caption at 17 pixels, or at the largest smaller pixel size of the
// same face that fits the label's width, down to 11; a caption that does not fit even then is
// cut with an ellipsis, and its whole text stays the label's accessible name.
void SetHeading(QLabel* label, const QString& caption);

// A box given a background gets black text with it in every colour group, through the same
// palette; the default background brings the palette's own text colour back.
void SetBackground(QLineEdit* edit, const QColor& colour);
void SetDefaultBackground(QLineEdit* edit);
void SetTextColour(QLineEdit* edit, const QColor& colour);
