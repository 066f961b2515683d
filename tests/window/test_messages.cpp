// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_fixture.h"
#include "window_test.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

// Opens real message boxes and checks two things: which reply each way of leaving a box gives, and
// that very long texts are shortened until the box and its OK button fit the screen. ShowReal
// opens the box, and a TBoxWatcher made beforehand acts on it from its callback, because the reply
// comes back only once the box has been answered. The callback writes what it sees into locals of
// the test, which are compared after the watcher has stopped.
Q_DECLARE_METATYPE(TMessageKind)
Q_DECLARE_METATYPE(TMessageReply)

namespace {

// CloseButton and Reject call close() and reject() on the box directly, while Escape and Return go
// through key events.
enum class TBoxAction { Escape, CloseButton, Reject, Return, PressAbort };

// Shows a real box of that kind and returns what the user's answer made of it.
TMessageReply ShowReal(TMessageKind kind, const QString& text)
{
    // Only the error report has a reply to pass on. For an information box the Ok below is fixed,
    // so those rows test through the number of sightings that the box went away.
    if (kind == TMessageKind::ErrorReport)
        return AskAfterError(text);
    ShowMessage(QStringLiteral("File error"), text);
    return TMessageReply::Ok;
}

} // namespace

// Real message boxes, as the user meets them: no sink records them.
class MessageBoxTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before each data row, so no row depends on a sink left by the one before.
    void init() { SetMessageSink({}); }

    // Five rows for the error report and two for the information box. Abort is expected in a
    // single row, the one that presses that button; leaving the report in another way must count
    // as Ok.
    void onlyAbortEndsTheProgram_data()
    {
        QTest::addColumn<TMessageKind>("kind");
        QTest::addColumn<TBoxAction>("action");
        QTest::addColumn<TMessageReply>("reply");
        const auto error = TMessageKind::ErrorReport;
        const auto info = TMessageKind::Information;
        QTest::newRow("error report, Escape") << error << TBoxAction::Escape << TMessageReply::Ok;
        QTest::newRow("error report, close button")
            << error << TBoxAction::CloseButton << TMessageReply::Ok;
        QTest::newRow("error report, rejected") << error << TBoxAction::Reject << TMessageReply::Ok;
        QTest::newRow("error report, Return") << error << TBoxAction::Return << TMessageReply::Ok;
        QTest::newRow("error report, Abort pressed")
            << error << TBoxAction::PressAbort << TMessageReply::Abort;
        QTest::newRow("information, Escape") << info << TBoxAction::Escape << TMessageReply::Ok;
        QTest::newRow("information, close button")
            << info << TBoxAction::CloseButton << TMessageReply::Ok;
    }

    void onlyAbortEndsTheProgram()
    {
        QFETCH(TMessageKind, kind);
        QFETCH(TBoxAction, action);
        QFETCH(TMessageReply, reply);
        // Counts how often the watcher finds a box up: 0 means none appeared, 2 or more that the
        // action did not close it.
        int sightings = 0;
        TBoxWatcher watcher([&](QMessageBox& box) {
            // A box still up after the action ignored it; OK lets the test go on.
            if (++sightings > 1) {
                // Without this click a box that ignored the action would keep ShowReal from
                // returning. The count is then already 2, so the comparison with 1 below still
                // fails.
                box.button(QMessageBox::Ok)->click();
                return;
            }
            switch (action) {
            case TBoxAction::Escape:
                QTest::keyClick(&box, Qt::Key_Escape);
                break;
            case TBoxAction::CloseButton:
                box.close();
                break;
            case TBoxAction::Reject:
                box.reject();
                break;
            case TBoxAction::Return:
                QTest::keyClick(&box, Qt::Key_Return);
                break;
            case TBoxAction::PressAbort:
                box.button(QMessageBox::Abort)->click();
                break;
            }
        });
        const TMessageReply got = ShowReal(kind, QStringLiteral("Cannot read photo"));
        watcher.Stop();
        QCOMPARE(sightings, 1);
        QCOMPARE(got, reply);
    }

    // Five texts for each of the two kinds make ten rows, all too long to be shown in full. They
    // strain the height (many line breaks), the width (one word without a break) or both.
    void boxFitsTheScreen_data()
    {
        QTest::addColumn<TMessageKind>("kind");
        QTest::addColumn<QString>("text");
        // Whether the first and the last line fit whole.
        QTest::addColumn<bool>("endLines");
        // 400 separators between two words make 401 lines. The first is the start of the message
        // up to Stirling, the last runs from Castle to the end.
        const QString separators = QStringLiteral("Stirling") + QString(QChar(0x2028)).repeated(400)
            + QStringLiteral("Castle");
        const QString photo = QStringLiteral("Photo \"./pics/") + separators
            + QStringLiteral(".jpg\" does not exist");
        // 2500 characters without a line break: the first line is the whole text, so it cannot
        // stay whole and endLines is false.
        const QString wide = QStringLiteral("WWWW ").repeated(500);
        // Each line has 85 characters, five times 17. The text ends in a line break, so after
        // splitting its last line is empty.
        const QString longLines
            = (QStringLiteral("castle keep moat ").repeated(5) + QStringLiteral("\n")).repeated(60);
        const QString oneWord = QString(70000, QLatin1Char('a'));
        const QString crlf = QStringLiteral("line\r\n").repeated(400) + QStringLiteral("last");
        for (const auto& [name, kind] : { std::pair { "information", TMessageKind::Information },
                 std::pair { "error report", TMessageKind::ErrorReport } }) {
            QTest::addRow("%s, 400 line separators", name) << kind << photo << true;
            QTest::addRow("%s, 400 CR LF", name) << kind << crlf << true;
            QTest::addRow("%s, wide letters", name) << kind << wide << false;
            QTest::addRow("%s, long lines", name) << kind << longLines << true;
            QTest::addRow("%s, one long word", name) << kind << oneWord << false;
        }
    }

    void boxFitsTheScreen()
    {
        QFETCH(TMessageKind, kind);
        QFETCH(QString, text);
        QFETCH(bool, endLines);
        bool seen = false;
        QSize hint;
        QSize frame;
        QRect okButton;
        QRect screen;
        QString shown;
        // The measures are copied while the box is up, since it is gone once ShowReal returns. The
        // click on OK has to come last, as it ends the box.
        TBoxWatcher watcher([&](QMessageBox& box) {
            seen = true;
            hint = box.sizeHint();
            frame = box.size();
            QAbstractButton* ok = box.button(QMessageBox::Ok);
            // Mapped to global coordinates, the system in which the screen's available geometry is
            // given.
            okButton = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
            screen = box.screen()->availableGeometry();
            // The name is the one Qt itself gives the label that holds the box's text.
            shown = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
            ok->click();
        });
        ShowReal(kind, text);
        watcher.Stop();
        QVERIFY(seen);
        // The box fixes its own width (its size hint's is the text's unwrapped width). On a
        // screen up to 1024 pixels wide Qt lets a box with a very long word take all of it.
        QVERIFY2(hint.height() <= screen.height() && frame.width() <= screen.width()
                && frame.height() <= screen.height(),
            qPrintable(QStringLiteral("a box of %1x%2 (its hint %3 high) on a screen of %4x%5")
                           .arg(frame.width())
                           .arg(frame.height())
                           .arg(hint.height())
                           .arg(screen.width())
                           .arg(screen.height())));
        QVERIFY(screen.contains(okButton));
        // The start and the end stay, the reason of an error report.
        QVERIFY(shown.startsWith(text.left(4)));
        // The end may have gained a full stop: for the CR LF text both "last" and "last." pass.
        QVERIFY(shown.endsWith(text.right(4)) || shown.endsWith(text.right(4) + u'.'));
        // The ellipsis character marks the cut, so a text shown in full would fail here.
        QVERIFY(shown.contains(QChar(0x2026)));
        if (endLines) {
            // CR LF stands first so that the pair counts as one break. Matched singly, the two
            // characters would put an empty line after each line of the CR LF text.
            static const QRegularExpression lineBreak(QStringLiteral("\r\n|[\r\n\u2028\u2029]"));
            const QStringList lines = text.split(lineBreak);
            const QStringList shownLines = shown.split(lineBreak);
            QCOMPARE(shownLines.first(), lines.first());
            QVERIFY(shownLines.last() == lines.last() || shownLines.last() == lines.last() + u'.');
            // Keeping just the two end lines would pass the checks above; this asks for a useful
            // part of the text between them.
            QVERIFY2(shownLines.size() >= 10, "fewer than ten lines kept");
        }
    }
};

VANTRELLE_WINDOW_TEST(MessageBoxTest);

#include "test_messages.moc"
