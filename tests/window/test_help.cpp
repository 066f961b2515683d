// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_fixture.h"
#include "window_test.h"

#include <QAction>
#include <QStringList>

namespace {
// Everything a user can see of the window (the counts among it, in the heading and the score
// boxes), and the timer, as one comparable list.
QStringList Snapshot(TfVantrelle& w)
{
    QStringList state;
    // The search takes in nested widgets, in the order of the object tree, so the lists compare
    // entry by entry as long as that tree stays as it is.
    for (const QWidget* widget : w.findChildren<QWidget*>()) {
        QString text;
        // A label's picture counts through its pixmap's cache key, not its pixels, so loading the
        // same photo again would already show as a difference. Of a combo box only the number of
        // entries and the current one are kept.
        if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
            text = edit->text();
        else if (const auto* label = qobject_cast<const QLabel*>(widget))
            text = label->text() + QString::number(label->pixmap().cacheKey());
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            text = button->text() + (button->isChecked() ? QStringLiteral(" [x]") : QString());
        else if (const auto* list = qobject_cast<const QComboBox*>(widget))
            text = QString::number(list->count()) + list->currentText();
        else
            continue;
        // isHidden() tells whether the widget itself is hidden, whether or not its parent is on
        // screen. A hidden, disabled btStart reading "Start" gives "btStart=Start hidden
        // disabled".
        state << widget->objectName() + QLatin1Char('=') + text
                + (widget->isHidden() ? QStringLiteral(" hidden") : QString())
                + (widget->isEnabled() ? QString() : QStringLiteral(" disabled"));
    }
    // Unchecked actions add no entry, so checking or unchecking one changes the length of the
    // list.
    for (const QAction* action : w.findChildren<QAction*>())
        if (action->isChecked())
            state << action->objectName() + QStringLiteral(" checked");
    TfVantrelleProbe probe(w);
    // The interval is kept for a stopped timer too, so a changed pace shows even while a slideshow
    // is paused.
    state << QStringLiteral("timer %1 %2")
                 .arg(probe.Timer().Enabled() ? "on" : "off")
                 .arg(probe.Timer().Interval());
    return state;
}
}

// Qt Test runs each test slot once for every row of its _data slot. Each run builds its own
// TTestWorld, so no messages carry over between rows. Q_OBJECT in a .cpp file is why the .moc is
// included at the end.
class HelpTest : public QObject
{
    Q_OBJECT

private slots:
    void texts_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<QByteArray>("text");
        // The pieces of a literal join with nothing between them, so each needs its own trailing
        // space; the whole text is compared exactly.
        QTest::newRow("Help") << "mHelpHelp" << QByteArray("\"Vantrelle Help\"")
                              << QByteArray("Select the number of players, a country/region, the "
                                            "number of answers that should be proposed "
                                            "and if the proposal \"No correct answer\" should be "
                                            "used or not. Note that your selections will "
                                            "only become active after choosing \"New quiz\" in "
                                            "the \"File\" menu. Push \"Start\"/\"Question\" to "
                                            "display a new photo, push \"Answer\" to validate "
                                            "your selection, done among the different proposals "
                                            "displayed.");
        QTest::newRow("About") << "mHelpAbout" << QByteArray("About \"Vantrelle\"")
                               << QByteArray("Photoquiz (plus slideshow), concerning the castles "
                                             "of Nort-West Europe (England, Scotland, Wales, "
                                             "Ireland).\r\n\r\nVersion 1.0");
        // The closing blank line is part of the expected text.
        QTest::newRow("Data/photos")
            << "mHelpPhotos" << QByteArray("\"Vantrelle\" Info")
            << QByteArray("Origin of data and photos:\r\n"
                          "\"Vantrelle\" takes into account the castles listed on the website "
                          "https://en.wikivoyage.org/wiki/Castles_in_Britain_and_Ireland. "
                          "A great part of the photos are also taken from that site.\r\n\r\n");
    }

    void texts()
    {
        QFETCH(QString, item);
        QFETCH(QByteArray, title);
        QFETCH(QByteArray, text);
        TTestWorld world;
        world.WriteFullWorld();
        auto window = world.OpenWindow();
        // With no message from opening the window, the one counted below comes from the menu item.
        QVERIFY(world.Messages.empty());

        MenuItem(*window, item.toLatin1().constData())->trigger();

        // A failed QCOMPARE leaves the function, so Messages[0] is not read from an empty list.
        QCOMPARE(world.Messages.size(), 1u);
        QCOMPARE(world.Messages[0].Kind, TMessageKind::Information);
        QCOMPARE(world.Messages[0].Title.toUtf8(), title);
        QCOMPARE(world.Messages[0].Text.toUtf8(), text);
    }

    void changesNothing_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::newRow("idle") << "idle";
        QTest::newRow("question waiting") << "question";
        QTest::newRow("answer judged, drop-down list") << "judged";
        QTest::newRow("slideshow running") << "slideshow";
        QTest::newRow("slideshow paused") << "paused";
    }

    // Each message may come at any moment and leaves the quiz or slideshow where it was.
    void changesNothing()
    {
        QFETCH(QString, setting);
        TTestWorld world;
        world.WriteFullWorld();
        auto window = world.OpenWindow();
        auto* start = Control<QPushButton>(*window, "btStart");
        if (setting == QLatin1String("question")) {
            start->click();
        } else if (setting == QLatin1String("judged")) {
            // The number of answers takes effect with the new quiz, hence this order. The first
            // click then asks a question and the second judges it.
            MenuItem(*window, "mSettingsAnswers10")->trigger();
            MenuItem(*window, "mFileNew")->trigger();
            start->click();
            start->click();
        } else if (setting != QLatin1String("idle")) {
            // "paused" passes true and "slideshow" false; any new row name without its own branch
            // would also land here.
            CHECKED(ShowFirstSlide(*window, setting == QLatin1String("paused")));
        }
        QVERIFY(world.Messages.empty());
        const QStringList before = Snapshot(*window);

        // Each state is compared with the one before the first item, so small changes cannot add
        // up unseen.
        for (const char* item : { "mHelpHelp", "mHelpAbout", "mHelpPhotos" }) {
            MenuItem(*window, item)->trigger();
            QCOMPARE(Snapshot(*window), before);
        }
        // Unchanged snapshots alone would also pass if the items did nothing; three messages show
        // that each run of the loop was answered.
        QCOMPARE(world.Messages.size(), 3u);
    }
};

VANTRELLE_WINDOW_TEST(HelpTest);

#include "test_help.moc"
