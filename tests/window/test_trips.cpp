#include "results_play.h"
#include "window_test.h"

#include <QApplication>

namespace {

// Where the slideshow stands when the key comes; in Stopped and Quiz, Pause is hidden.
enum class TShow { Running, Paused, Stopped, Quiz };

// What a key could change: Pause and its timer, and Start beside it.
struct TButtons
{
    bool PauseShown;
    std::string Pause;
    bool Ticking;
    std::string Start;
    bool StartEnabled;
    std::size_t Messages;
    bool operator==(const TButtons&) const = default;
};

TButtons ButtonsOf(const TfVantrelle& w, const TTestWorld& world)
{
    auto* pause = Control<QPushButton>(w, "btPause");
    auto* start = Control<QPushButton>(w, "btStart");
    return { !pause->isHidden(), Text(pause),
        TfVantrelleProbe(const_cast<TfVantrelle&>(w)).Timer().Enabled(), Text(start),
        start->isEnabled(), world.Messages.size() };
}

void Reach(TfVantrelle& w, TShow show)
{
    CHECKED(Trigger(w, QStringLiteral("mSettingsPlayers2")));
    auto* start = Control<QPushButton>(w, "btStart");
    switch (show) {
    case TShow::Running:
    case TShow::Paused:
        CHECKED(ShowFirstSlide(w, show == TShow::Paused));
        break;
    case TShow::Stopped:
        CHECKED(ShowFirstSlide(w, false));
        start->click();
        break;
    case TShow::Quiz:
        start->click(); // a question waits for its answer
        break;
    }
}

// The full world's window, shown, as the keys find it.
struct TShownWindow
{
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
        if (!QTest::qWaitForWindowActive(&w) || control == nullptr)
            return nullptr;
        control->setFocus();
        return control->hasFocus() ? control : nullptr;
    }

    TTestWorld world;
    std::unique_ptr<TfVantrelle> window;
    TfVantrelle& w;
};

} // namespace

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
        const bool typed = inName && key == Qt::Key_P;
        const bool presses = !Control<QPushButton>(w, "btPause")->isHidden() && !typed;
        const std::string name = inName ? Text(static_cast<QLineEdit*>(target)) : std::string();
        for (int press = 1; press <= 2; ++press) {
            const TButtons before = ButtonsOf(w, world);
            QTest::keyClick(target, Qt::Key(key));
            TButtons expected = before;
            if (presses) {
                expected.Pause = before.Pause == "Pause" ? "Resume" : "Pause";
                expected.Ticking = !before.Ticking;
            }
            QCOMPARE(ButtonsOf(w, world), expected);
            QCOMPARE(QApplication::focusWidget(), target);
            if (inName)
                QCOMPARE(Text(static_cast<QLineEdit*>(target)),
                    name + std::string(typed ? std::size_t(press) : 0, 'p'));
        }
    }
};

VANTRELLE_WINDOW_TEST(TripsTest);

#include "test_trips.moc"
