#pragma once

#include "app/main_window.h"
#include "platform/messages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMessageBox;

// A helper's failed check ends the test too, not only the helper.
#define CHECKED(call)                                                                              \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

// Reaches into the window's state the way its own handlers do, for checks that a control
// cannot show (counters, done flags, the timer).
class TfVantrelleProbe
{
public:
    explicit TfVantrelleProbe(TfVantrelle& window)
        : w(window)
    { }

    int Players() const { return w.iPlayers; }
    int Answers() const { return w.iAnswers; }
    int AnswersOption() const { return w.iAnswersOption; }
    int Castles() const { return w.iCastles; }
    int Questions1() const { return w.iQuestions1; }
    int Questions2() const { return w.iQuestions2; }
    int Correct1() const { return w.iCorrect1; }
    int Correct2() const { return w.iCorrect2; }
    int Castle() const { return w.iCastle; }
    const std::string& Region() const { return w.sRegion; }
    const std::string& RegionOption() const { return w.sRegionOption; }
    const std::string& CorrectAnswer() const { return w.sCorrectAnswer; }
    bool NoAnswer() const { return w.bNoAnswer; }
    bool NoAnswerOption() const { return w.bNoAnswerOption; }
    const TCastles* List() const { return w.aCastles; }
    const TCastles& ListSCO() const { return w.aCastlesSCO; }
    const TCastles& ListENG() const { return w.aCastlesENG; }
    const TCastles& ListNWEUR1() const { return w.aCastlesNWEUR1; }
    const TCastles& ListNWEUR2() const { return w.aCastlesNWEUR2; }
    const TBooleans& Done() const { return w.aDone; }
    TTimer& Timer() const { return w.tiRQ; }
    // One tick as the timer would deliver it, through the same guard.
    void Tick() const { w.tiRQ.OnTimer(); }
    TPhotoPrefetch& Prefetch() const { return w.pfNextSlide; }
    QRadioButton* Answer(int i) const { return w.rbAnswers[static_cast<std::size_t>(i)]; }
    // The list the round in play asks from: the region list, or the practice castles.
    const TCastles& Asked() const { return w.AskedCastles(); }
    const TCastle& AskedCastle() const { return Asked()[static_cast<std::size_t>(w.iCastle)]; }

private:
    TfVantrelle& w;
};

struct TMessage
{
    TMessageKind Kind;
    QString Title;
    QString Text;
};

// A temporary working directory holding castles.txt and pics/, entered for the life of the
// object, with every message recorded instead of shown.
class TTestWorld
{
public:
    TTestWorld();
    ~TTestWorld();

    void WriteCastles(const std::string& bytes) const;
    // A small photo-like JPEG under pics/<name>.jpg; the colour tells photos apart.
    void WritePhoto(
        const std::string& name, int width = 64, int height = 48, QRgb colour = 0xff808080) const;
    void WriteFile(const std::string& relativePath, const std::string& bytes) const;
    std::string Path() const;
    // A complete list (35 SCO, 49 ENG, 10 WAL, 10 IRL; 50 marked "2": the first 14 of
    // Scotland, 20 of England and all of Wales and Ireland) with a photo for every castle.
    void WriteFullWorld() const;

    std::unique_ptr<TfVantrelle> OpenWindow() const;

    std::vector<TMessage> Messages;
    // Called while a message is "open"; it may drive the window further.
    std::function<void(const TMessage&)> WhileOpen;
    TMessageReply ErrorReply = TMessageReply::Ok;

private:
    QTemporaryDir dir;
    QString previous;
};

// "SCO 2 Name" lines for a quick castle list: code, mark, name.
std::string CastleLine(const std::string& code, char mark, const std::string& name);

// Hands each real message box that is up to the test, looking every 20 ms until stopped.
class TBoxWatcher
{
public:
    explicit TBoxWatcher(const std::function<void(QMessageBox&)>& onBox);
    void Stop() { timer.stop(); }

private:
    QTimer timer;
};

// Widgets of the window by their object names.
template <class T> T* Control(const TfVantrelle& window, const char* name)
{
    return window.findChild<T*>(QString::fromLatin1(name));
}
QAction* MenuItem(const TfVantrelle& window, const char* name);
// Triggers a menu item; a name the window does not know fails the check, naming it.
void Trigger(const TfVantrelle& window, const QString& item);
// Chooses a region and a pace by their menu items when given, then File > Slideshow.
void StartSlideshow(
    const TfVantrelle& window, const char* regionItem = nullptr, const char* paceItem = nullptr);
// A slideshow of the region in force with its first slide shown, paused when asked.
void ShowFirstSlide(TfVantrelle& window, bool paused);

// The bytes a control shows, as UTF-8.
std::string Text(const QLineEdit* edit);
std::string Text(const QAbstractButton* button);
std::string Text(const QLabel* label);
