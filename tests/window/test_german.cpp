// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/controls.h"
#include "app/quiz_state.h"
#include "catalogue/castle_list.h"
#include "platform/random.h"
#include "platform/translation.h"
#include "results_play.h"
#include "window_fixture.h"
#include "window_test.h"

#include <QApplication>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <set>

namespace {

// What a caption shows: "&" marks the mnemonic, "&&" is a plain "&".
QString Shown(QString caption)
{
    // The pair "&&" is put aside as \x01 before the single marks are removed, otherwise both its
    // characters would go too. "&A && B" becomes "&A \x01 B", then "A \x01 B", and at last "A &
    // B".
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    return caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

int Advance(const QWidget* widget, const QString& text)
{
    // Measured in the widget's own font, as controls may differ in theirs. The text counts as one
    // line, and "&" marks must already be removed by Shown.
    return widget->fontMetrics().horizontalAdvance(text);
}

// The room a button's style leaves for its caption beside the frame or the check mark.
int CaptionRoom(const QAbstractButton* button)
{
    QStyleOptionButton option;
    // initFrom takes over the widget's state, font metrics and palette, but not the caption, which
    // is set below. The style works out the contents rectangle from these values.
    option.initFrom(button);
    option.rect = button->rect();
    option.text = button->text();
    // A radio button loses room to its indicator and a push button to its frame, so each needs its
    // own sub-element. Whatever is not a radio button is measured as a push button.
    const bool radio = qobject_cast<const QRadioButton*>(button) != nullptr;
    return button->style()
        ->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &option, button)
        .width();
}

// Every caption that the window shows in this state stands whole in its control: buttons,
// radio buttons, headings, the verdict and right-answer boxes, groups and the menu bar's titles.
void CheckCaptionsFit(const TfVantrelle& w, const char* state)
{
    for (const QAbstractButton* button : w.findChildren<QAbstractButton*>()) {
        // isVisibleTo leaves out controls hidden in this state, whose captions may be stale or too
        // long, and does not depend on the window itself being on screen.
        if (!button->isVisibleTo(&w) || button->text().isEmpty())
            continue;
        const QString text = Shown(button->text());
        QVERIFY2(Advance(button, text) <= CaptionRoom(button),
            qPrintable(QStringLiteral("%1: %2 \"%3\" is %4 px, room %5 px")
                           .arg(state, button->objectName(), text)
                           .arg(Advance(button, text))
                           .arg(CaptionRoom(button))));
    }
    for (const QLabel* label : w.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&w) || label->text().isEmpty())
            continue;
        const QString message
            = QStringLiteral("%1: %2 \"%3\"").arg(state, label->objectName(), label->text());
        // A heading already shortened with an ellipsis would pass the width check, so the ellipsis
        // itself counts as a failure.
        QVERIFY2(!label->text().endsWith(QChar(0x2026)), qPrintable(message + " is cut"));
        QVERIFY2(
            Advance(label, label->text()) <= label->contentsRect().width(), qPrintable(message));
    }
    // The program's own texts in the one-line boxes; castle names may be longer than a box.
    for (const char* name : { "edAnswer", "edName1", "edName2" }) {
        const auto* edit = Control<QLineEdit>(w, name);
        // Four pixels of the box are kept free: contents 200 px wide admit a text of at most 196
        // px.
        QVERIFY2(Advance(edit, edit->text()) <= edit->contentsRect().width() - 4,
            qPrintable(QStringLiteral("%1: %2 \"%3\"").arg(state, name, edit->text())));
    }
    for (const QGroupBox* group : w.findChildren<QGroupBox*>())
        QVERIFY2(Advance(group, Shown(group->title())) <= group->contentsRect().width(),
            qPrintable(group->title()));
    // A title that does not fit would go behind the menu bar's extension button.
    const QMenuBar* bar = w.findChild<QMenuBar*>();
    for (QAction* title : bar->actions()) {
        const QRect place = bar->actionGeometry(title);
        // QRect::right() is the last pixel inside the rectangle. In a bar 400 px wide, a title at
        // x = 300 with a width of 100 has right() = 399 and still passes; one pixel further and it
        // fails.
        QVERIFY2(place.isValid() && place.right() < bar->width()
                && Advance(bar, Shown(title->text())) <= place.width(),
            qPrintable(QStringLiteral("%1: menu %2").arg(state, title->text())));
    }
}

// Within the menu bar and within each menu, no two captions take the same Alt letter.
void CheckMnemonicsUnique(const QList<QAction*>& actions, const QString& where)
{
    std::set<QChar> letters;
    for (const QAction* action : actions) {
        const QString text = action->text();
        // Finds the mark in front of the mnemonic: for "&Datei" the position is 0 and the letter
        // taken is "d". Without a mark the result is -1 and the caption is passed over, so
        // captions without a mnemonic cannot clash.
        const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
        if (at < 0)
            continue;
        // Letters are compared in lower case, since Alt does not tell the cases apart. insert()
        // reports false in second when the letter is already in the set.
        QVERIFY2(letters.insert(text.at(at + 1).toLower()).second,
            qPrintable(QStringLiteral("%1: %2 repeats its letter").arg(where, text)));
    }
}

} // namespace

// The window in German: every text translated where it is shown, none cut, the logic unchanged.
class GermanTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests, so each window is built with German already installed. The
    // returned language code shows that German was really found.
    void initTestCase() { QCOMPARE(InstallTranslations({ QStringLiteral("de") }), QString("de")); }

    // Takes German away after the last test, so that it does not carry over to other tests in the
    // same process.
    void cleanupTestCase() { RemoveTranslations(); }

    void captionsFitInEveryState()
    {
        TTestWorld world;
        world.WriteFullWorld();
        auto window = world.OpenWindow();
        TfVantrelle& w = *window;
        // The checks measure real geometry, so the window is shown and exposed first; before that
        // its layout may not be final.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* start = Control<QPushButton>(w, "btStart");
        CHECKED(CheckCaptionsFit(w, "Start"));
        QCOMPARE(start->text(), QStringLiteral("Start"));

        // Every heading a quiz or a practice round of each region can show.
        auto* heading = Control<QLabel>(w, "stQuiz");
        // Each region needs a new quiz before its heading is checked. The menu item's name serves
        // as the state in the failure message.
        for (const char* region : { "mSettingsRegionSCO", "mSettingsRegionENG",
                 "mSettingsRegionNWEUR2", "mSettingsRegionNWEUR1" }) {
            CHECKED(Trigger(w, QString::fromLatin1(region)));
            CHECKED(Trigger(w, QStringLiteral("mFileNew")));
            CHECKED(CheckCaptionsFit(w, region));
        }
        for (const char* label : { kRegionSCO, kRegionENG, kRegionNWEUR1, kRegionNWEUR2 }) {
            // A practice round needs missed castles, so its heading is set directly here for each
            // region. resultsAndPracticeInGerman reaches one by playing.
            SetHeading(heading,
                QCoreApplication::translate("TfVantrelle", "PRACTICE: Castles in %1.")
                    .arg(RegionShown(label)));
            CHECKED(CheckCaptionsFit(w, label));
        }
        // Starts a real quiz again after the headings set by hand.
        CHECKED(Trigger(w, QStringLiteral("mFileNew")));

        // Question, then the wrong verdict with the right answer; then a right one.
        start->click();
        CHECKED(CheckCaptionsFit(w, "Answer"));
        QCOMPARE(start->text(), QStringLiteral("Antwort"));
        // Pressed with nothing chosen, which is judged as a wrong answer.
        start->click();
        CHECKED(CheckCaptionsFit(w, "Question, after a wrong answer"));
        QCOMPARE(
            Control<QLineEdit>(w, "edAnswer")->text(), QStringLiteral("Diese Antwort ist falsch!"));
        QCOMPARE(start->text(), QStringLiteral("Frage"));
        start->click();
        // Makes the answer right whether or not the castle is proposed: "No correct answer" is
        // chosen first, and if one of the five buttons holds the castle, its click replaces that
        // choice.
        AnswerButton(w, 5)->click();
        for (int i = 0; i < 5; ++i)
            if (AnswerOf(AnswerButton(w, i)) == world.ShownCastle(w))
                AnswerButton(w, i)->click();
        start->click();
        CHECKED(CheckCaptionsFit(w, "Question, after a right answer"));
        QCOMPARE(Control<QLineEdit>(w, "edAnswer")->text(),
            QStringLiteral("Diese Antwort ist richtig!"));

        // Two players, then the slideshow: Stop and Pause, then Resume.
        CHECKED(Trigger(w, QStringLiteral("mSettingsPlayers2")));
        CHECKED(CheckCaptionsFit(w, "two players"));
        CHECKED(StartSlideshow(w));
        // The state between the start of the slideshow and its first slide is checked by itself;
        // the Tick below then brings the slide.
        CHECKED(CheckCaptionsFit(w, "slideshow before its first slide"));
        TfVantrelleProbe(w).Tick();
        CHECKED(CheckCaptionsFit(w, "Stop, Pause"));
        QCOMPARE(start->text(), QStringLiteral("Stopp"));
        // After this click the same button offers to resume, so its longer or shorter caption is
        // measured as well.
        Control<QPushButton>(w, "btPause")->click();
        CHECKED(CheckCaptionsFit(w, "Stop, Resume"));
        QCOMPARE(Control<QPushButton>(w, "btPause")->text(), QStringLiteral("Weiter"));
    }

    void menusSpeakGermanWithTheirOwnLetters()
    {
        TTestWorld world;
        world.WriteFullWorld();
        auto window = world.OpenWindow();
        const TfVantrelle& w = *window;
        const QMenuBar* bar = w.findChild<QMenuBar*>();
        CHECKED(CheckMnemonicsUnique(bar->actions(), QStringLiteral("menu bar")));
        // findChildren also finds nested menus, so submenus are checked, each as a group of its
        // own.
        for (const QMenu* menu : w.findChildren<QMenu*>())
            CHECKED(CheckMnemonicsUnique(menu->actions(), menu->title()));
        QStringList titles;
        for (const QAction* title : bar->actions())
            titles << title->text();
        // Compared with the "&" marks in place, which pins the mnemonic letters along with the
        // words.
        QCOMPARE(titles, QStringList({ "&Datei", "&Optionen", "&Hilfe" }));
        QCOMPARE(
            MenuItem(w, "mSettingsRegionSCO")->text(), QStringLiteral("Schottland (35 Fotos)"));
        QCOMPARE(MenuItem(w, "mFileNew")->text(), QStringLiteral("Neues Quiz"));
        QCOMPARE(Control<QLabel>(w, "stQuiz")->text(),
            QStringLiteral("QUIZ: Burgen in Nordwesteuropa (I)."));

        // Qt's own boxes and dialogs speak German with the program.
        QCOMPARE(
            QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));

        CHECKED(Trigger(w, QStringLiteral("mHelpHelp")));
        // Exactly one message also shows that opening the window reported nothing.
        QCOMPARE(world.Messages.size(), std::size_t(1));
        QCOMPARE(world.Messages[0].Title, QStringLiteral("„Vantrelle-Hilfe“"));
        QVERIFY(
            world.Messages[0].Text.startsWith(QStringLiteral("Wählen Sie die Anzahl der Spieler")));
    }

    // The Results window of a Scottish quiz with one castle missed, and the practice round of
    // that one castle.
    void resultsAndPracticeInGerman()
    {
        TTestWorld world;
        world.WriteFullWorld();
        TPlay play(world);
        CHECKED(Trigger(play.w, QStringLiteral("mSettingsRegionSCO")));
        CHECKED(Trigger(play.w, QStringLiteral("mFileNew")));
        // The Scottish region has 35 photos, so 35 answers finish the quiz. Only question 0 is
        // left without an answer, which makes it the one castle for the practice round.
        for (int question = 0; question < 35; ++question)
            play.Play(question == 0 ? TChoice::Nothing : TChoice::Right);
        // The last message is the one that the final verdict brought up.
        QCOMPARE(world.Messages.back().Title, QStringLiteral("Quiz beendet"));
        TResultsWindow* results = play.OpenResults();
        QVERIFY(results);
        QCOMPARE(results->windowTitle(), QStringLiteral("Ergebnisse"));
        QStringList headers;
        for (int column = 0; column < TResultsModel::cColumns; ++column)
            headers << Rows(results)->model()->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(headers,
            QStringList({ "Nr.", "Foto", "Burg", "Land", "Spieler", "Antwort", "Bewertung" }));
        // Row 0 is the question left without an answer, and row 1 the first one answered rightly,
        // so the two show both verdicts.
        QCOMPARE(Cell(results, 0, TResultsModel::cCountry), QStringLiteral("Schottland"));
        QCOMPARE(Cell(results, 0, TResultsModel::cPlayer), QStringLiteral("Spieler 1"));
        QCOMPARE(Cell(results, 0, TResultsModel::cAnswer), QStringLiteral("(nichts gewählt)"));
        QCOMPARE(Cell(results, 0, TResultsModel::cVerdict), QStringLiteral("✗ Falsch"));
        QCOMPARE(Cell(results, 1, TResultsModel::cVerdict), QStringLiteral("✓ Richtig"));
        QCOMPARE(results->findChild<QPushButton*>(QStringLiteral("btClose"))->text(),
            QStringLiteral("Schließen"));
        auto* practise = results->findChild<QPushButton*>(QStringLiteral("btPractise"));
        QCOMPARE(practise->text(), QStringLiteral("Verpasste Burgen üben"));
        // Practising closes and destroys the Results window. The guarded pointer notices this;
        // results and practise must not be used after the click.
        QPointer<TResultsWindow> open(results);
        practise->click();
        QTRY_VERIFY(open.isNull());
        QCOMPARE(play.Heading(), QStringLiteral("ÜBUNG: Burgen in Schottland."));
        // The round has a single castle, so one wrong answer ends it, with a score of 0 out of 1
        // and "Burg" in the singular.
        play.Play(TChoice::Wrong);
        QCOMPARE(world.Messages.back().Title, QStringLiteral("Übung beendet"));
        QCOMPARE(world.Messages.back().Text, QStringLiteral("0 von 1 Burg richtig."));
    }

    // Without a castle list the window stands as the form built it, in German; its buttons are
    // read by their captions in the player's language until a handler sets them.
    void missingCastleFile()
    {
        // WriteFullWorld is left out on purpose here, so the window finds no castle list and
        // reports it in one message.
        TTestWorld world;
        auto window = world.OpenWindow();
        const TfVantrelle& w = *window;
        QCOMPARE(world.Messages.size(), std::size_t(1));
        QCOMPARE(world.Messages[0].Text, QStringLiteral("Datei nicht gefunden."));
        QCOMPARE(Control<QLabel>(w, "stSlide")->text(), QStringLiteral("Diashow"));
        QCOMPARE(AnswerButton(w, 0)->text(), QStringLiteral(" Antwort 1"));
        // No handler has run yet, so the state has to come from the German caption.
        QCOMPARE(StartState(Control<QPushButton>(w, "btStart")), TStartState::Start);
        QCOMPARE(PauseState(Control<QPushButton>(w, "btPause")), TPauseState::Pause);
        // A button with nothing but a caption, outside any window, shows that the caption alone is
        // enough to tell the state.
        QPushButton question(QStringLiteral("Frage"));
        QCOMPARE(StartState(&question), TStartState::Question);
        QPushButton resume(QStringLiteral("Weiter"));
        QCOMPARE(PauseState(&resume), TPauseState::Resume);
    }

    // "No correct answer" is shown in German, but its bytes are what the answer is judged by,
    // and the north-west Europe slides still name their country.
    void translatedTextsKeepTheLogic()
    {
        TTestWorld world;
        world.WriteFullWorld();
        auto window = world.OpenWindow();
        TfVantrelle& w = *window;
        auto* start = Control<QPushButton>(w, "btStart");
        // With a fixed seed the search below comes to the same question on each run.
        RandomSource().seed(1);
        bool judgedNoAnswer = false;
        // Goes through at most 50 questions until one has a castle that is not among its five
        // proposals, since only then is "No correct answer" right.
        for (int question = 0; question < 50 && !judgedNoAnswer; ++question) {
            start->click();
            QRadioButton* none = AnswerButton(w, 5);
            QCOMPARE(none->text(), QStringLiteral(" Keine richtige Antwort"));
            // The caption is German while the answer behind it keeps its English bytes;
            // translating those bytes too would break the judging.
            QCOMPARE(AnswerOf(none), std::string("No correct answer"));
            const std::string shown = world.ShownCastle(w);
            bool proposed = false;
            for (int i = 0; i < 5; ++i)
                proposed = proposed || AnswerOf(AnswerButton(w, i)) == shown;
            if (proposed) {
                // Answers with nothing chosen, only to get on. Each question takes two presses of
                // Start, one to ask and one to answer, so without this press the next round would
                // begin with a verdict instead of a question.
                start->click();
                continue;
            }
            none->click();
            start->click();
            QCOMPARE(Control<QLineEdit>(w, "edAnswer")->text(),
                QStringLiteral("Diese Antwort ist richtig!"));
            judgedNoAnswer = true;
        }
        // Without this check the test would pass even if no question had reached the verdict
        // above.
        QVERIFY2(judgedNoAnswer, "no question left its castle out of the proposals");

        CHECKED(Trigger(w, QStringLiteral("mSettingsAnswers10")));
        CHECKED(Trigger(w, QStringLiteral("mFileNew")));
        start->click();
        auto* list = Control<QComboBox>(w, "cobAnswers");
        QCOMPARE(list->itemText(0), QStringLiteral("--Keine richtige Antwort--"));
        // The dashes belong to the shown text only; the data holds the bare English words, the
        // same as for the button.
        QCOMPARE(list->itemData(0).toByteArray(), QByteArray("No correct answer"));

        CHECKED(ShowFirstSlide(w, true));
        const QString slide = Control<QLineEdit>(w, "edSlide")->text();
        // The pattern is tied to the end of the text, so the country must stand last, in brackets
        // after a space, and under its German name: " (Irland)" matches and " (Ireland)" does not.
        QVERIFY2(QRegularExpression(QStringLiteral(" \\((England|Irland|Schottland|Wales)\\)$"))
                     .match(slide)
                     .hasMatch(),
            qPrintable(slide));
        QVERIFY(Heading(w).starts_with("Burg 1/"));
    }
};

VANTRELLE_WINDOW_TEST(GermanTest);
#include "test_german.moc"
