// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility.h"

#include "controls.h"
#include "main_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>

namespace {

class TReadOnlyEditAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit TReadOnlyEditAccessible(QLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    { }

    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Edit()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.editable = false;
        s.focusable = Edit()->focusPolicy() != Qt::NoFocus;
        return s;
    }

    // QAccessibleTextInterface, over the box's own text and selection.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && Edit()->hasSelectedText()) {
            *startOffset = Edit()->selectionStart();
            *endOffset = *startOffset + int(Edit()->selectedText().size());
        }
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            Edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            Edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        return Edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(Edit()->text().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint& point) const override
    {
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        (void)offset;
        return {};
    }
};

QAccessibleInterface* ReadOnlyEditFactory(const QString& key, QObject* object)
{
    if (key != QLatin1String("QLineEdit"))
        return nullptr;
    auto* edit = qobject_cast<QLineEdit*>(object);
    if (edit == nullptr || !edit->isReadOnly())
        return nullptr;
    return new TReadOnlyEditAccessible(edit);
}

} // namespace

QString TurnDescription()
{
    return QCoreApplication::translate("fVantrelle", "This player's turn");
}

void InstallReadOnlyEditAccessibility(QWidget* window)
{
    static const bool installed = (QAccessible::installFactory(ReadOnlyEditFactory), true);
    (void)installed;
    // Building the form can ask for a box's interface before the box is made read-only; such an
    // interface is dropped, so the next request comes to the factory.
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (!edit->isReadOnly())
            continue;
        QAccessibleInterface* made = QAccessible::queryAccessibleInterface(edit);
        if (made != nullptr && dynamic_cast<TReadOnlyEditAccessible*>(made) == nullptr)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

void TfVantrelle::TellProposals()
{
    QStringList proposals;
    if (iAnswers == 5) {
        // Numbered as the digit keys choose them.
        for (std::size_t i = 0; i < rbAnswers.size(); ++i)
            if (!rbAnswers[i]->isHidden())
                proposals << QString::number(i + 1) + QStringLiteral(": ")
                        + rbAnswers[i]
                              ->text()
                              .replace(QStringLiteral("&&"), QStringLiteral("&"))
                              .mid(1);
    } else {
        for (int i = 0; i < cobAnswers->count(); ++i)
            proposals << cobAnswers->itemText(i);
    }
    btStart->setAccessibleDescription(
        tr("Proposals: %1").arg(proposals.join(QStringLiteral("; "))));
}

void TfVantrelle::TellVerdict()
{
    btStart->setAccessibleDescription(tr("%1 Correct: %2", "verdict, then the right answer")
                                          .arg(edAnswer->text(), AnswerText(sCorrectAnswer)));
}
