#include "messages.h"

#include "text_cut.h"

#include <QMessageBox>
#include <QPointer>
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

// Castle names and file paths go into these texts: they are shown as they are, never as markup.
TMessageReply ShowBox(TMessageKind kind, const QString& title, const QString& fullText)
{
    // A longer text keeps its beginning and its end, the reason of an error report.
    const QString text = CutText(fullText, 1000, 1000);
    if (Sink())
        return Sink()(kind, title, text);
    if (kind == TMessageKind::Information) {
        QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, Parent());
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return TMessageReply::Ok;
    }
    QMessageBox box(
        QMessageBox::Critical, title, text, QMessageBox::Ok | QMessageBox::Abort, Parent());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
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

void ShowErrorReport(const QString& message)
{
    QString text = message;
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    if (ShowBox(TMessageKind::ErrorReport, QStringLiteral("Vantrelle"), text)
        == TMessageReply::Abort)
        std::_Exit(EXIT_FAILURE);
}

bool Guarded(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        ShowErrorReport(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowErrorReport(QStringLiteral("Unknown error"));
    }
    return false;
}
