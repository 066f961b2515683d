// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results_play.h"
#include "window_test.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace {

// Where the slideshow stands when the key comes; in Stopped and Quiz, Pause is hidden.
enum class TShow { Running, Paused, Stopped, Quiz };

// What a key could change: Pause and its timer, and Start beside it.
struct TButtons
{
    // Taken from isHidden(), the button's own hidden flag, so it doesn't depend on whether the
    // window around it is visible.
    bool PauseShown;
    std::string Pause;
    // The timer's Enabled flag. A press that works flips it together with the caption Pause, so a
    // button that changes its text but leaves the timer alone fails the comparison.
    bool Ticking;
    std::string Start;
    bool StartEnabled;
    // Only the count is kept: a key that raises a message shows up as a difference of one.
    std::size_t Messages;
    // Defaulted, so a field added to the struct joins the comparison in pauseKeys by itself.
    bool operator==(const TButtons&) const = default;
};

// Only reads the controls, so pauseKeys can call it before and after each key and compare the two
// results.
TButtons ButtonsOf(const TfVantrelle& w, const TTestWorld& world)
{
    auto* pause = Control<QPushButton>(w, "btPause");
    auto* start = Control<QPushButton>(w, "btStart");
    // The order must follow the fields of TButtons. The cast lets the probe be built on a const
    // window, and here the probe only reads the timer.
    return { !pause->isHidden(), Text(pause),
        TfVantrelleProbe(const_cast<TfVantrelle&>(w)).Timer().Enabled(), Text(start),
        start->isEnabled(), world.Messages.size() };
}

// Brings a freshly opened window to the given state. It has to run before a control is given the
// focus, since the state decides which controls can take it.
void Reach(TfVantrelle& w, TShow show)
{
    // Two players come first in every state: with one player edName2 is disabled and couldn't take
    // the focus in the rows that name it.
    CHECKED(Trigger(w, QStringLiteral("mSettingsPlayers2")));
    auto* start = Control<QPushButton>(w, "btStart");
    switch (show) {
    case TShow::Running:
    case TShow::Paused:
        CHECKED(ShowFirstSlide(w, show == TShow::Paused));
        break;
    case TShow::Stopped:
        CHECKED(ShowFirstSlide(w, false));
        // With a slideshow running, this click stops it; the same click in the Quiz case asks a
        // question.
        start->click();
        break;
    case TShow::Quiz:
        start->click(); // a question waits for its answer
        break;
    }
}

// A menu or item and its container (the menu bar or a menu), as assistive technology reads it.
struct TMenuEntry
{
    // Object name of the widget whose accessible children are searched. A submenu such as
    // mSettingsRegion is the Item of one row and the Container of others.
    const char* Container;
    const char* Item;
    // Read as UTF-8, unlike the object names, which are Latin-1: one caption has an accented
    // letter.
    const char* Name;
    // The exact accelerator text expected; an empty string means that the entry must report no
    // key, not that the key goes unchecked.
    const char* Keys;
};

// Each row is looked up on its own, so the order of rows is free. MenuItem1 and MenuItem2 must be
// found too, with neither name nor key.
const TMenuEntry kMenuEntries[] = {
    { "mMenu", "mFile", "File", "Alt+F" },
    { "mFile", "mFileNew", "New quiz", "Ctrl+N" },
    { "mFile", "mFileSlideshow", "Slideshow", "" },
    { "mFile", "mFileWhole", "Whole photo", "F11" },
    { "mFile", "mFileResults", "Results", "Ctrl+R" },
    { "mFile", "mFileExit", "Exit", "Ctrl+Q" },
    { "mMenu", "mSettings", "Options", "Alt+O" },
    { "mSettings", "mSettingsPlayers", "Number of players", "" },
    { "mSettingsPlayers", "mSettingsPlayers1", "1 player", "" },
    { "mSettingsPlayers", "mSettingsPlayers2", "2 players", "" },
    { "mSettings", "mSettingsRegion", "Country/Region", "" },
    { "mSettingsRegion", "mSettingsRegionSCO", "Scotland (35 photos)", "" },
    { "mSettingsRegion", "mSettingsRegionENG", "England (49 photos)", "" },
    { "mSettingsRegion", "mSettingsRegionNWEUR1", "North-West Europe I (50 photos)", "" },
    { "mSettingsRegion", "mSettingsRegionNWEUR2", "North-West Europe II (104 photos)", "" },
    { "mSettings", "mSettingsAnswers", "Answer proposals", "" },
    { "mSettingsAnswers", "mSettingsAnswers5", "  5 r\u00e9ponses", "" },
    { "mSettingsAnswers", "mSettingsAnswers10", "10 responses", "" },
    { "mSettingsAnswers", "mSettingsAnswers20", "20 responses", "" },
    { "mSettings", "mOptionsNoAnswer", "Enable \"No correct answer\"", "" },
    { "mSettings", "MenuItem1", "", "" },
    { "mSettings", "mSettingsSlideshow", "Slideshow interval", "" },
    { "mSettingsSlideshow", "mSettingsSlideshow1", "1,0 sec", "" },
    { "mSettingsSlideshow", "mSettingsSlideshow2", "1,5 sec", "" },
    { "mSettingsSlideshow", "mSettingsSlideshow3", "2,0 sec", "" },
    { "mSettingsSlideshow", "mSettingsSlideshow4", "3,0 sec", "" },
    { "mSettings", "MenuItem2", "", "" },
    { "mSettings", "mOptionsFit", "Fit photos to the area", "" },
    { "mMenu", "mHelp", "Help", "Alt+H" },
    { "mHelp", "mHelpHelp", "Help", "F1" },
    { "mHelp", "mHelpAbout", "About", "" },
    { "mHelp", "mHelpPhotos", "Data/photos", "" },
};

// The entry of the item among its container's accessible children; a menu's entry is its
// menu-bar or submenu item.
QAccessibleInterface* EntryOf(const TfVantrelle& w, const TMenuEntry& entry)
{
    const QString item = QString::fromLatin1(entry.Item);
    // A menu is tried first because its parent lists the menu's action, not the QMenu: mFile gives
    // its menuAction(), while mFileNew is no QMenu and is found as a QAction.
    auto* menu = w.findChild<QMenu*>(item);
    QAction* action = menu ? menu->menuAction() : w.findChild<QAction*>(item);
    auto* container = w.findChild<QWidget*>(QString::fromLatin1(entry.Container));
    if (action == nullptr || container == nullptr)
        return nullptr;
    // The entry is reached through its container, the way assistive technology walks the tree, so
    // an action that exists but isn't listed there gives null. A container with no interface skips
    // the loop and gives null as well.
    QAccessibleInterface* parent = QAccessible::queryAccessibleInterface(container);
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (parent->child(i)->object() == action)
            return parent->child(i);
    return nullptr;
}

// Every name under the menu bar, the menus' own included.
void CollectNames(QAccessibleInterface* node, QStringList* names)
{
    // The node must not be null. Its own name goes in before those of its children, at any depth.
    names->append(node->text(QAccessible::Name));
    for (int i = 0; i < node->childCount(); ++i)
        CollectNames(node->child(i), names);
}

// The full world's window, shown, as the keys find it.
struct TShownWindow
{
    // The comma expression writes the world's files before the window that uses them is opened; w
    // can then bind to the finished window.
    TShownWindow()
        : window((world.WriteFullWorld(), world.OpenWindow()))
        , w(*window)
    {
        w.show();
    }

    // Once the window is active, the named control with the focus; null when it cannot have it.
    QWidget* Focus(const QString& name) const
    {
        auto* control = Control<QWidget>(w, name.toLatin1().constData());
        // A control in an inactive window doesn't get the keyboard focus, so activation is awaited
        // first; a timeout gives null like a missing control.
        if (!QTest::qWaitForWindowActive(&w) || control == nullptr)
            return nullptr;
        control->setFocus();
        // setFocus() returns nothing and has no effect on a disabled control, so the outcome is
        // read back.
        return control->hasFocus() ? control : nullptr;
    }

    // The order of these three members matters: they are built from top to bottom, and the window
    // is destroyed before the world it was opened from.
    TTestWorld world;
    std::unique_ptr<TfVantrelle> window;
    // A reference, so a const TShownWindow still hands out a window that can be changed.
    TfVantrelle& w;
};

QPushButton* PractiseButton(const TResultsWindow* results)
{
    return results->findChild<QPushButton*>(QStringLiteral("btPractise"));
}

} // namespace

// Lets a TShow travel in a test table column. The macro must stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(TShow)

class TripsTest : public QObject
{
    Q_OBJECT

private slots:
    void pauseKeys_data()
    {
        QTest::addColumn<TShow>("show");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        const std::pair<const char*, TShow> shows[] = { { "running", TShow::Running },
            { "paused", TShow::Paused }, { "stopped", TShow::Stopped }, { "quiz", TShow::Quiz } };
        for (const auto& [showName, show] : shows)
            for (const char* focus : { "btStart", "btPause", "edName1", "edName2" })
                for (const auto& [keyName, key] :
                    { std::pair { "P", Qt::Key_P }, { "Pause", Qt::Key_Pause } }) {
                    // A disabled or hidden button takes no focus.
                    const bool button = focus[0] == 'b';
                    // Stopped drops both buttons and Quiz drops btPause only: 4 states by 4
                    // controls by 2 keys make 32, less 4 and 2 leaves 26 rows. The std::string
                    // makes this a comparison of text, not of addresses.
                    if ((show == TShow::Stopped && button)
                        || (show == TShow::Quiz && focus == std::string("btPause")))
                        continue;
                    QTest::addRow("%s, %s, %s", showName, focus, keyName)
                        << show << QString::fromLatin1(focus) << int(key);
                }
    }

    // While Pause is shown, P and the Pause key press it, Pause then Resume, except that a
    // name box takes P as a letter; while it is hidden they change nothing.
    void pauseKeys()
    {
        QFETCH(TShow, show);
        QFETCH(QString, focus);
        QFETCH(int, key);
        const TShownWindow shown;
        TfVantrelle& w = shown.w;
        const TTestWorld& world = shown.world;
        CHECKED(Reach(w, show));
        QWidget* target = shown.Focus(focus);
        QVERIFY(target);
        const bool inName = focus.startsWith(QLatin1String("edName"));
        // Only P is a letter; the Pause key types nothing, so it must press the button from a name
        // box too.
        const bool typed = inName && key == Qt::Key_P;
        // Read once, after Reach: the presses change the caption and the timer but must leave the
        // button shown.
        const bool presses = !Control<QPushButton>(w, "btPause")->isHidden() && !typed;
        const std::string name = inName ? Text(static_cast<QLineEdit*>(target)) : std::string();
        // Two presses cover both directions: running goes Pause, Resume, Pause, and paused goes
        // Resume, Pause, Resume.
        for (int press = 1; press <= 2; ++press) {
            const TButtons before = ButtonsOf(w, world);
            QTest::keyClick(target, Qt::Key(key));
            // Starts as a copy, so whatever isn't flipped below, the Start button and the message
            // count included, must stay as it was.
            TButtons expected = before;
            if (presses) {
                expected.Pause = before.Pause == "Pause" ? "Resume" : "Pause";
                expected.Ticking = !before.Ticking;
            }
            QCOMPARE(ButtonsOf(w, world), expected);
            QCOMPARE(QApplication::focusWidget(), target);
            // With P the box reads the name plus "p" after the first press and plus "pp" after the
            // second; with the Pause key it keeps the name alone.
            if (inName)
                QCOMPARE(Text(static_cast<QLineEdit*>(target)),
                    name + std::string(typed ? std::size_t(press) : 0, 'p'));
        }
    }

    // Every menu and item reads as its caption, the three titles report their Alt key, and no
    // name carries the key's marker.
    void menuNames()
    {
        TTestWorld world;
        world.WriteFullWorld();
        auto window = world.OpenWindow();
        for (const TMenuEntry& entry : kMenuEntries) {
            QAccessibleInterface* item = EntryOf(*window, entry);
            QVERIFY2(item, entry.Item);
            const QString where = QString::fromLatin1(entry.Item) + QStringLiteral(": ");
            QVERIFY2(item->text(QAccessible::Name) == QString::fromUtf8(entry.Name),
                qPrintable(where + item->text(QAccessible::Name)));
            QVERIFY2(item->text(QAccessible::Accelerator) == QLatin1String(entry.Keys),
                qPrintable(where + item->text(QAccessible::Accelerator)));
        }
        QStringList names;
        // The walk also reaches entries that the table doesn't list, so a new item with a marker
        // in its name fails here.
        CollectNames(
            QAccessible::queryAccessibleInterface(Control<QMenuBar>(*window, "mMenu")), &names);
        for (const QString& name : names)
            QVERIFY2(!name.contains(QLatin1Char('&')), qPrintable(name));
    }

    void altOpensMenu_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("focus");
        const std::pair<Qt::Key, const char*> menus[]
            = { { Qt::Key_F, "mFile" }, { Qt::Key_O, "mSettings" }, { Qt::Key_H, "mHelp" } };
        // Three menus by two controls give six rows, each menu once from a button and once from a
        // text box.
        for (const auto& [key, menu] : menus)
            for (const char* focus : { "btStart", "edName1" })
                QTest::addRow("%s, %s", menu, focus)
                    << int(key) << QString::fromLatin1(menu) << QString::fromLatin1(focus);
    }

    // Alt and the title's letter open that menu, also from a name box, which takes no letter.
    void altOpensMenu()
    {
        QFETCH(int, key);
        QFETCH(QString, menu);
        QFETCH(QString, focus);
        const TShownWindow shown;
        const TfVantrelle& w = shown.w;
        QWidget* target = shown.Focus(focus);
        QVERIFY(target);
        const std::string name1 = Text(Control<QLineEdit>(w, "edName1"));

        // Sent to the focused control, not to the menu bar, so the key has to find its menu from
        // wherever the user is.
        QTest::keyClick(target, Qt::Key(key), Qt::AltModifier);
        auto* opened = Control<QMenu>(w, menu.toLatin1().constData());
        QTRY_COMPARE(QApplication::activePopupWidget(), opened);
        QVERIFY(opened->isVisible());
        QCOMPARE(Text(Control<QLineEdit>(w, "edName1")), name1);
        // The menu is a popup that takes the keyboard, so it is closed before the window is
        // destroyed.
        QTest::keyClick(opened, Qt::Key_Escape);
        QTRY_VERIFY(!opened->isVisible());
    }

    void practiceAfterTwoPlayers_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("twoPlayers");
        QTest::newRow("New quiz") << "mFileNew" << true;
        QTest::newRow("2 players") << "mSettingsPlayers2" << true;
        QTest::newRow("Slideshow") << "mFileSlideshow" << true;
        // The only row in which the second player must stay off after the practice round.
        QTest::newRow("1 player") << "mSettingsPlayers1" << false;
    }

    // One player practises: the second player's boxes are off and the quiz's second score is
    // gone, until the next quiz or slideshow turns them on again for two players.
    void practiceAfterTwoPlayers()
    {
        QFETCH(QString, item);
        QFETCH(bool, twoPlayers);
        TTestWorld world;
        world.WriteFullWorld();
        TPlay play(world);
        QLineEdit* name2 = play.Edit("edName2");
        QLineEdit* score2 = play.Edit("edScore2");
        MenuItem(play.w, "mSettingsRegionSCO")->trigger();
        MenuItem(play.w, "mSettingsPlayers2")->trigger();
        name2->setText(QStringLiteral("Bob"));
        // Every fourth answer is wrong, q = 0, 4 and so on to 32: 9 wrong and 25 right, which
        // leaves questions to practise.
        for (int q = 0; q < 34; ++q)
            play.Play(q % 4 == 0 ? TChoice::Wrong : TChoice::Right);
        // Shows that the second player was on and had a score; otherwise the checks during
        // practice could pass with nothing having changed.
        QVERIFY(name2->isEnabled());
        QVERIFY(score2->isEnabled());
        QVERIFY(!score2->text().isEmpty());

        TResultsWindow* results = play.OpenResults();
        QVERIFY(results);
        PractiseButton(results)->click();
        // Checked at the start of the practice round and again after one answer, so that judging a
        // question doesn't bring the second player back.
        for (int q = 0; q < 2; ++q) {
            QVERIFY(!name2->isEnabled());
            QVERIFY(!score2->isEnabled());
            QCOMPARE(score2->text(), QString());
            QCOMPARE(name2->text(), QStringLiteral("Bob"));
            play.Play(TChoice::Wrong);
        }

        MenuItem(play.w, item.toLatin1().constData())->trigger();
        QCOMPARE(name2->isEnabled(), twoPlayers);
        QCOMPARE(score2->isEnabled(), twoPlayers);
        // Empty in all four rows: turning the box on again must not bring back the score of the
        // earlier quiz.
        QCOMPARE(score2->text(), QString());
        QCOMPARE(name2->text(), QStringLiteral("Bob"));
        // Only New quiz and 2 players go on, since the other two rows give the second player no
        // question to answer.
        if (!twoPlayers || item == QLatin1String("mFileSlideshow"))
            return;
        play.Play(TChoice::Right);
        play.Play(TChoice::Right);
        // The first answer is the first player's and the second is the second player's, so the
        // score counts one right out of one, with nothing left over from before.
        QCOMPARE(score2->text(), QString::fromStdString(Percent(1, 1)));
    }
};

VANTRELLE_WINDOW_TEST(TripsTest);

#include "test_trips.moc"
