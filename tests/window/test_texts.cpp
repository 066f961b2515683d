#include "window_fixture.h"
#include "window_test.h"

namespace {
const std::string kLongName = "Caernarfon Castle and the Town Walls of the Royal Borough";
}

// Texts as a player sees them: whole, from their start, and readable.
class TextsTest : public QObject
{
    Q_OBJECT

private slots:
    void oneLineBoxesShowTheirStart_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("start");
        QTest::newRow("correct answer") << "edAnswer2"
                                        << "Correct: Caernarfon";
        QTest::newRow("slide") << "edSlide"
                               << "Caernarfon";
        QTest::newRow("typed name") << "edName1"
                                    << "Caernarfon";
    }

    void oneLineBoxesShowTheirStart()
    {
        QFETCH(QString, box);
        QFETCH(QString, start);
        TTestWorld world;
        // The 50 castles of the first quiz, each with a name longer than any box.
        std::string file;
        for (int i = 1; i <= 50; ++i) {
            const std::string name = kLongName + ' ' + std::to_string(i);
            file += CastleLine("WAL", '2', name);
            world.WritePhoto(name, 16, 12);
        }
        world.WriteCastles(file);
        auto window = world.OpenWindow();
        TfVantrelle& w = *window;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* edit = Control<QLineEdit>(w, box.toLatin1().constData());
        // Painted once with its old text, the box has scrolled to that text's cursor.
        edit->grab();

        if (box == QLatin1String("edAnswer2")) {
            // Without the "No correct answer" proposal the castle's name is the right answer,
            // and an answer with nothing chosen is false.
            CHECKED(Trigger(w, QStringLiteral("mOptionsNoAnswer")));
            CHECKED(Trigger(w, QStringLiteral("mFileNew")));
            auto* button = Control<QPushButton>(w, "btStart");
            button->click();
            button->click();
        } else if (box == QLatin1String("edSlide")) {
            CHECKED(ShowFirstSlide(w, true));
        } else {
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, QString::fromStdString(kLongName));
            QTest::keyClick(edit, Qt::Key_Return);
        }

        QVERIFY2(edit->text().startsWith(start), qPrintable(edit->text()));
        QVERIFY2(edit->fontMetrics().horizontalAdvance(edit->text()) > edit->width(),
            "the text fits its box anyway");
        QCOMPARE(edit->cursorPosition(), 0);
        // Painting scrolls the text so that the cursor shows; at the start, it stays near the
        // box's left edge.
        edit->grab();
        const int cursorX = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        QVERIFY2(cursorX < edit->width() / 4, qPrintable(QString::number(cursorX)));
    }
};

VANTRELLE_WINDOW_TEST(TextsTest);
#include "test_texts.moc"
