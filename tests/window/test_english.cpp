// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/random.h"
#include "platform/translation.h"
#include "window_fixture.h"
#include "window_test.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>

namespace {

// Every text the window shows or tells assistive technology, control by control, and the
// messages it showed.
QStringList Texts(const TfVantrelle& w, const TTestWorld& world)
{
    QStringList texts { w.windowTitle() };
    for (const QWidget* widget : w.findChildren<QWidget*>()) {
        QString text;
        if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
            text = edit->text();
        else if (const auto* label = qobject_cast<const QLabel*>(widget))
            text = label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            text = button->text();
        else if (const auto* menu = qobject_cast<const QMenu*>(widget))
            text = menu->title();
        else if (const auto* list = qobject_cast<const QComboBox*>(widget))
            for (int i = 0; i < list->count(); ++i)
                text += list->itemText(i) + QLatin1Char('|');
        texts << widget->objectName() + QLatin1Char('=') + text + QLatin1Char('|')
                + widget->accessibleName() + QLatin1Char('|') + widget->accessibleDescription();
    }
    for (const QAction* action : w.findChildren<QAction*>())
        texts << action->objectName() + QLatin1Char('=') + action->text();
    for (const TMessage& message : world.Messages)
        texts << message.Title + QLatin1Char('=') + message.Text;
    return texts;
}

// A quiz question judged, Help > About, and a slideshow stopped, in one window.
QStringList PlayedTexts()
{
    TTestWorld world;
    world.WriteFullWorld();
    auto window = world.OpenWindow();
    TfVantrelle& w = *window;
    // The same castles and proposals on every call.
    RandomSource().seed(7);
    QStringList texts = Texts(w, world);
    auto* start = Control<QPushButton>(w, "btStart");
    start->click();
    texts << Texts(w, world);
    start->click();
    texts << Texts(w, world);
    Trigger(w, QStringLiteral("mHelpAbout"));
    ShowFirstSlide(w, true);
    texts << Texts(w, world);
    start->click();
    texts << Texts(w, world);
    return texts;
}

} // namespace

// A language the program does not ship leaves every text as it is written: the same bytes as
// with no translation installed at all, and no half-translated Qt box.
class EnglishTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { RemoveTranslations(); }

    void unshippedLanguageKeepsEveryText_data()
    {
        QTest::addColumn<QStringList>("languages");
        QTest::newRow("French") << QStringList { "fr-FR", "fr" };
        QTest::newRow("C") << QStringList { "C" };
        QTest::newRow("English before German") << QStringList { "en-GB", "de" };
    }

    void unshippedLanguageKeepsEveryText()
    {
        QFETCH(QStringList, languages);
        const QStringList untranslated = PlayedTexts();
        for (const char* text : { "mFile=&File||", "btStart=Stop||", "stSlide=Castle 1/50||",
                 "edAnswer=This answer is false!|Verdict|",
                 "Slideshow end=The slideshow has been terminated by user." })
            QVERIFY2(untranslated.contains(QString::fromUtf8(text)), text);

        QCOMPARE(InstallTranslations(languages), QString());
        QCOMPARE(PlayedTexts(), untranslated);
        // Qt's own texts stay English too.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }
};

VANTRELLE_WINDOW_TEST(EnglishTest);
#include "test_english.moc"
