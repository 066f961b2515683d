// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/controls.h"
#include "tests/support/colours.h"
#include "window_fixture.h"
#include "window_test.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>

namespace {
// Checks that text stays readable in the window: long names are shown from their start, headings
// shrink before they are cut, and colours hold under a dark palette. The slots drive the window
// through menu items, clicks and keys, then pass the label or box concerned to CheckHeading or
// CheckMarked, or measure it themselves. QVERIFY and QCOMPARE leave only the function they stand
// in, so calls to these helpers are wrapped in CHECKED. The palette is shared by the whole
// application, so TDarkPalette must be created before a window and outlive it.
const std::string kLongName = "Caernarfon Castle and the Town Walls of the Royal Borough";

// A bold heading shows its whole caption in one line at the largest pixel size from 17 down
// to 11 that fits its width; a screen reader reads the whole caption.
void CheckHeading(QLabel* label, const QString& caption, const QFont& windowFont)
{
    const QFont font = label->font();
    // The contents rectangle leaves out frame and margins, so this is the room the text really
    // has.
    const int width = label->contentsRect().width();
    const int pixels = font.pixelSize();
    // Measures the text now in the label, not the caption, in a copy of its font that differs only
    // in size. For a cut caption that is the shortened text with its ellipsis.
    auto advance = [&](int size) {
        QFont sized = font;
        sized.setPixelSize(size);
        return QFontMetrics(sized, label).horizontalAdvance(label->text());
    };
    // Logged on success too, so the output shows how close each heading comes to its limit with
    // the fonts of the machine.
    qInfo("%s: %d px wide at 17 px, shown at %d px: %d of %d px", qPrintable(caption), advance(17),
        pixels, advance(pixels), width);
    QVERIFY(font.bold());
    QCOMPARE(font.family(), windowFont.family());
    QVERIFY2(pixels >= 11 && pixels <= 17, qPrintable(QString::number(pixels)));
    QVERIFY(advance(pixels) <= width);
    // Proves that the size is the largest possible: a heading at 15 px must be too wide at 16 px.
    // At 17 px the upper limit is reached and there is nothing more to try.
    if (pixels < 17)
        QVERIFY2(advance(pixels + 1) > width, "a larger size fits too");
    // Shortening is accepted only at the smallest size, and the text must then end in an ellipsis
    // (U+2026).
    if (label->text() != caption) {
        QCOMPARE(pixels, 11);
        QVERIFY(label->text().endsWith(QChar(0x2026)));
    }
    // Asks Qt's accessibility layer, as a screen reader would, so a shortened label text cannot
    // pass for the caption.
    QAccessibleInterface* readable = QAccessible::queryAccessibleInterface(label);
    QVERIFY(readable);
    QCOMPARE(readable->text(QAccessible::Name), caption);
}

// A dark palette, as a desktop's dark theme gives the application, for one test.
class TDarkPalette
{
public:
    // The member "before" is initialised ahead of this body, so it holds the palette as it was
    // before the change.
    TDarkPalette()
    {
        QPalette dark = before;
        // A palette keeps separate colours for each group, so all three are filled. Disabled text
        // is grey instead of white.
        for (auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
            const bool disabled = group == QPalette::Disabled;
            const QColor text = disabled ? QColor(128, 128, 128) : QColor(Qt::white);
            dark.setColor(group, QPalette::Window, QColor(45, 45, 45));
            dark.setColor(group, QPalette::Base, QColor(30, 30, 30));
            dark.setColor(group, QPalette::Button, QColor(45, 45, 45));
            for (auto role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
                dark.setColor(group, role, text);
        }
        QApplication::setPalette(dark);
    }
    // Runs also when a failed check leaves the test early, so later tests get the former palette
    // back.
    ~TDarkPalette() { QApplication::setPalette(before); }
    // A copy would restore the old palette at its own end, while the first object still needs the
    // dark one.
    TDarkPalette(const TDarkPalette&) = delete;
    TDarkPalette& operator=(const TDarkPalette&) = delete;

private:
    const QPalette before = QApplication::palette();
};

// The turn's box: aqua with black text in every colour group, and no light text painted on it.
void CheckMarked(QLineEdit* name)
{
    QVERIFY(IsAqua(name));
    for (auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        QCOMPARE(name->palette().color(group, QPalette::Text), QColor(Qt::black));
    // The palette alone does not prove what is painted, so the box is rendered and its pixels are
    // read.
    const QImage shown = name->grab().toImage();
    bool darkText = false;
    // The 6 pixels left out on each side keep the frame out of the test.
    for (int y = 6; y < shown.height() - 6; ++y)
        for (int x = 6; x < shown.width() - 6; ++x) {
            const QColor pixel = shown.pixelColor(x, y);
            // Aqua and black both have no red, while white has 255, so a high red value betrays
            // light text.
            QVERIFY2(pixel.red() < 160, "light text on the aqua mark");
            // Green tells the text from its ground: 255 in aqua, 0 in black. At least one dark
            // pixel is required, or a box without visible text would pass.
            darkText = darkText || pixel.green() < 100;
        }
    QVERIFY2(darkText, "no dark text on the aqua mark");
}
}

// Texts as a player sees them: whole, from their start, and readable.
class TextsTest : public QObject
{
    Q_OBJECT

private slots:
    // The box name also selects the branch in the test that fills that box, so a new row needs a
    // branch of its own.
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
        // The running number keeps the 50 names, and the photos written under them, distinct. The
        // list must be written before OpenWindow, as a window opened without it has no quiz to
        // start.
        for (int i = 1; i <= 50; ++i) {
            const std::string name = kLongName + ' ' + std::to_string(i);
            file += CastleLine("WAL", '2', name);
            world.WritePhoto(name, 16, 12);
        }
        world.WriteCastles(file);
        auto window = world.OpenWindow();
        TfVantrelle& w = *window;
        w.show();
        // The window must be active, not just visible, for setFocus below to take effect.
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
            // The first click asks a question and the second hands in the empty answer, which
            // brings up the correct name.
            button->click();
            button->click();
        } else if (box == QLatin1String("edSlide")) {
            CHECKED(ShowFirstSlide(w, true));
        } else {
            edit->setFocus();
            // Ctrl+A selects the old name so that typing replaces it. Typing leaves the cursor at
            // the end, so the box must return to its start once Return ends the entry.
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, QString::fromStdString(kLongName));
            QTest::keyClick(edit, Qt::Key_Return);
        }

        QVERIFY2(edit->text().startsWith(start), qPrintable(edit->text()));
        // Guards the premise: a text that fits its box would never scroll, and the cursor checks
        // would prove nothing.
        QVERIFY2(edit->fontMetrics().horizontalAdvance(edit->text()) > edit->width(),
            "the text fits its box anyway");
        QCOMPARE(edit->cursorPosition(), 0);
        // Painting scrolls the text so that the cursor shows; at the start, it stays near the
        // box's left edge.
        edit->grab();
        // The rectangle is in the box's own coordinates. In a box 200 pixels wide the cursor must
        // lie left of 50.
        const int cursorX = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        QVERIFY2(cursorX < edit->width() / 4, qPrintable(QString::number(cursorX)));
    }

    void headingsStandWhole_data()
    {
        QTest::addColumn<QString>("regionItem");
        QTest::addColumn<QString>("caption");
        // An empty item name means that no menu is used and the heading is read as the window
        // opened.
        QTest::newRow("first screen") << QString() << "QUIZ: Castles in North-West Europe (I).";
        QTest::newRow("North-West Europe (II)") << "mSettingsRegionNWEUR2"
                                                << "QUIZ: Castles in North-West Europe (II).";
        QTest::newRow("Scotland") << "mSettingsRegionSCO"
                                  << "QUIZ: Castles in Scotland.";
    }

    void headingsStandWhole()
    {
        QFETCH(QString, regionItem);
        QFETCH(QString, caption);
        TTestWorld world;
        world.WriteFullWorld();
        auto window = world.OpenWindow();
        const TfVantrelle& w = *window;
        if (!regionItem.isEmpty()) {
            CHECKED(Trigger(w, regionItem));
            CHECKED(Trigger(w, QStringLiteral("mFileNew")));
        }
        auto* heading = Control<QLabel>(w, "stQuiz");
        // Equality with the full caption rules out the shortened form, which CheckHeading by
        // itself would accept at 11 px.
        QCOMPARE(heading->text(), caption);
        CHECKED(CheckHeading(heading, caption, w.font()));

        // The other heading follows the quiz; its captions are short.
        Control<QPushButton>(w, "btStart")->click();
        auto* progress = Control<QLabel>(w, "stSlide");
        QVERIFY(progress->text().startsWith(QLatin1String("Castle 1/")));
        CHECKED(CheckHeading(progress, progress->text(), w.font()));
        QCOMPARE(progress->font().pixelSize(), 17);
    }

    void aquaMarkUnderDarkPalette()
    {
        // Declared first and therefore destroyed last, so the window lives entirely under the dark
        // palette.
        const TDarkPalette dark;
        TTestWorld world;
        world.WriteFullWorld();
        auto window = world.OpenWindow();
        const TfVantrelle& w = *window;
        auto* name1 = Control<QLineEdit>(w, "edName1");
        auto* name2 = Control<QLineEdit>(w, "edName2");
        // Confirms that the boxes would have white text by default, so black text can only come
        // from the mark.
        QCOMPARE(QApplication::palette(name1).color(QPalette::Text), QColor(Qt::white));
        CHECKED(CheckMarked(name1));

        CHECKED(Trigger(w, QStringLiteral("mSettingsPlayers2")));
        auto* start = Control<QPushButton>(w, "btStart");
        // The button alternates between asking and judging, so four clicks play two questions.
        // Click 1 asks player 1 and click 2 judges the empty answer and passes the turn; clicks 3
        // and 4 do the same for player 2, and the mark returns to player 1.
        start->click();
        CHECKED(CheckMarked(name1));
        QVERIFY(HasDefaultColours(name2)); // the palette's own colours again
        start->click();
        CHECKED(CheckMarked(name2));
        QVERIFY(HasDefaultColours(name1));
        // The verdict keeps its own colours.
        auto* verdict = Control<QLineEdit>(w, "edAnswer");
        QCOMPARE(Text(verdict), "This answer is false!");
        QCOMPARE(verdict->palette().color(QPalette::Text), kRedColour);
        start->click();
        // The castle of the photo, or "No correct answer" where it is not proposed.
        AnswerButton(w, 5)->click();
        // Radio buttons exclude each other, so a matching castle replaces the choice just made on
        // index 5. Without a match that choice stands.
        for (int i = 0; i < 5; ++i)
            if (AnswerOf(AnswerButton(w, i)) == world.ShownCastle(w))
                AnswerButton(w, i)->click();
        start->click();
        QCOMPARE(Text(verdict), "This answer is correct!");
        QCOMPARE(verdict->palette().color(QPalette::Text), kLimeColour);
        CHECKED(CheckMarked(name1));
    }

    void listRowsAre23PixelsHigh_data()
    {
        QTest::addColumn<QString>("answersItem");
        QTest::addColumn<int>("rows");
        // "No correct answer" is on at start and adds a row: 10 + 1 = 11 and 20 + 1 = 21.
        QTest::newRow("10 proposals") << "mSettingsAnswers10" << 11;
        QTest::newRow("20 proposals") << "mSettingsAnswers20" << 21;
    }

    void listRowsAre23PixelsHigh()
    {
        QFETCH(QString, answersItem);
        QFETCH(int, rows);
        TTestWorld world;
        world.WriteFullWorld();
        auto window = world.OpenWindow();
        TfVantrelle& w = *window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        CHECKED(Trigger(w, answersItem));
        CHECKED(Trigger(w, QStringLiteral("mFileNew")));
        Control<QPushButton>(w, "btStart")->click();
        auto* list = Control<QComboBox>(w, "cobAnswers");
        QCOMPARE(list->count(), rows);
        list->showPopup();
        QAbstractItemView* view = list->view();
        // The popup may appear only after some events have run, so this waits for it before
        // measuring.
        QTRY_VERIFY(view->isVisible());
        // Starts from the first row's real position, so no offset is assumed. Each next row must
        // follow without a gap: row 3 lies 3 * 23 = 69 pixels below row 0.
        int top = view->visualRect(view->model()->index(0, 0)).top();
        for (int row = 0; row < rows; ++row) {
            const QRect shown = view->visualRect(view->model()->index(row, 0));
            QCOMPARE(shown.height(), 23);
            QCOMPARE(shown.top(), top);
            top += 23;
        }
        list->hidePopup();
    }

    // Past the smallest size the caption is cut, but a screen reader still reads it whole.
    void headingTooLongEvenSmall()
    {
        QWidget window;
        QFont font = window.font();
        font.setPixelSize(17);
        window.setFont(font);
        // Declared after its parent, so it is destroyed first and the parent does not try to
        // delete an object on the stack.
        QLabel label(&window);
        font.setBold(true);
        label.setFont(font);
        label.setGeometry(424, 10, 328, 21);
        // In 328 pixels, 60 letters would have under 5.5 pixels each even without the words before
        // them, too little for a bold W at 11 px.
        const QString caption = QStringLiteral("QUIZ: Castles in ") + QString(60, QLatin1Char('W'));
        SetHeading(&label, caption);
        // Makes sure that CheckHeading really takes its branch for shortened text.
        QVERIFY(label.text() != caption);
        CHECKED(CheckHeading(&label, caption, window.font()));

        // The same label is used again: a short caption must bring the size back from 11 to 17 px,
        // so the fitting may not start from the size left by the previous caption.
        SetHeading(&label, QStringLiteral("Quiz"));
        QCOMPARE(label.text(), QStringLiteral("Quiz"));
        CHECKED(CheckHeading(&label, QStringLiteral("Quiz"), window.font()));
        QCOMPARE(label.font().pixelSize(), 17);
    }
};

VANTRELLE_WINDOW_TEST(TextsTest);
#include "test_texts.moc"
