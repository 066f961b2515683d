// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "messages.h"

#include "text_cut.h"
#include "translation.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <exception>

namespace {

TMessageSink& Sink()
{
    static TMessageSink sink;
    return sink;
}

QPointer<QWidget>& Parent()
{
    static QPointer<QWidget> parent;
    return parent;
}

// What a box needs beside its text: margins and the button row (about 60 pixels with Qt's own
// styles), the title bar that the window manager adds, and room to spare.
constexpr int kBoxChromeHeight = 140;
// The box is wider than its text by the icon and the margins (73 pixels with Qt's own styles).
constexpr int kBoxChromeWidth = 100;
// When no screen is known: the smallest screen still in use.
constexpr QSize kFallbackScreen(1024, 768);

QSize AvailableSize()
{
    const QScreen* screen = Parent() ? Parent()->screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry().size() : kFallbackScreen;
}

// The height the text takes in a box on a screen of that size, as QMessageBox lays it out:
// wrapped at words at half the screen's width (500 pixels at most) or as wide as its longest
// word, and wrapped anywhere at the box's widest (the screen's width up to 1024 pixels, 480
// less above that, 1000 at most) when a word is longer still. Measured a little narrower than
// the box's text, so the height found is never too small.
int TextHeight(const QString& text, const QFontMetrics& metrics, QSize screen)
{
    const int softWidth = std::max(1, std::min(screen.width() / 2, 500) - kBoxChromeWidth);
    const int hardWidth = std::max(1,
        (screen.width() <= 1024 ? screen.width() : std::min(screen.width() - 480, 1000))
            - kBoxChromeWidth);
    const QRect words
        = metrics.boundingRect(QRect(0, 0, softWidth, INT_MAX), Qt::TextWordWrap, text);
    if (words.width() <= hardWidth)
        return words.height();
    return metrics.boundingRect(QRect(0, 0, hardWidth, INT_MAX), Qt::TextWrapAnywhere, text)
        .height();
}

// The text cut so that a box in that font fits the screen it is shown on: at most 2001
// characters, and as many lines as the screen's available height holds in the font's line
// spacing, each cut keeping the start and the end, the reason of an error report. Long lines
// wrap, so the cut text is measured as the box lays it out; while it is too tall, first fewer
// lines are kept, then fewer characters.
QString FittedText(const QString& text, const QFont& font)
{
    const QSize screen = AvailableSize();
    const QFontMetrics metrics(font);
    const int lineSpacing = std::max(1, metrics.lineSpacing());
    const int budget = std::max(screen.height() - kBoxChromeHeight, 3 * lineSpacing);
    qsizetype characters = 1000;
    qsizetype lines = std::max(0, budget / lineSpacing - 1) / 2;
    for (;;) {
        const QString byCharacters = CutText(text, characters, characters);
        const QString cut = CutLines(byCharacters, lines, lines);
        const int height = TextHeight(cut, metrics, screen);
        if (height <= budget || characters == 0)
            return cut;
        const double shrink = std::min(0.9, 0.95 * budget / height);
        if (lines > 1 && cut != byCharacters)
            lines = qsizetype(double(lines) * shrink);
        else
            characters = qsizetype(double(characters) * shrink);
    }
}

// Castle names and file paths go into these texts: they are shown as they are, never as markup.
TMessageReply ShowBox(TMessageKind kind, const QString& title, const QString& fullText)
{
    if (Sink())
        return Sink()(kind, title, FittedText(fullText, QApplication::font("QMessageBox")));
    const bool error = kind == TMessageKind::ErrorReport;
    QMessageBox box(error ? QMessageBox::Critical : QMessageBox::Information, title, QString(),
        error ? QMessageBox::Ok | QMessageBox::Abort : QMessageBox::Ok, Parent());
    box.setTextFormat(Qt::PlainText);
    // Qt would make Abort the escape button: neither Escape nor the title bar's close button
    // may end the program, only a press on Abort.
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    box.setText(FittedText(fullText, label != nullptr ? label->font() : box.font()));
    return box.exec() == QMessageBox::Abort ? TMessageReply::Abort : TMessageReply::Ok;
}

} // namespace

void SetMessageSink(TMessageSink sink)
{
    Sink() = std::move(sink);
}

void SetMessageParent(QWidget* parent)
{
    Parent() = parent;
}

void ShowMessage(const QString& title, const QString& text)
{
    ShowBox(TMessageKind::Information, title, text);
}

TMessageReply AskAfterError(const QString& message)
{
    QString text = message;
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return ShowBox(TMessageKind::ErrorReport, QStringLiteral("Vantrelle"), text);
}

void ShowErrorReport(const QString& message)
{
    if (AskAfterError(message) == TMessageReply::Abort)
        std::_Exit(EXIT_FAILURE);
}

bool Guarded(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        ShowErrorReport(ErrorShown(e.what()));
    } catch (...) {
        ShowErrorReport(ErrorShown(QT_TRANSLATE_NOOP("Error", "Unknown error")));
    }
    return false;
}
