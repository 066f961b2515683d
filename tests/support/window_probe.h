#pragma once

#include "app/main_window.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <cstddef>
#include <string>

// Reaches into the window's state the way its own handlers do, for checks that a control
// cannot show (counters, done flags, the timer, the photo decoded ahead). It needs no test
// framework, so the benchmarks drive the window through it too.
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
    // One tick as the timer would deliver it, through the same guard; a tick that finds its
    // slide's photo still being decoded ahead is held back until that decode ends, and this
    // returns once the slide is shown.
    void Tick() const
    {
        TickNow();
        while (w.bAwaitingPhoto)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // The tick alone: it may leave the window waiting for the photo.
    void TickNow() const { w.tiRQ.OnTimer(); }
    TPhotoPrefetch& Prefetch() const { return w.pfNextPhoto; }
    QRadioButton* Answer(int i) const { return w.rbAnswers[static_cast<std::size_t>(i)]; }
    // The list the round in play asks from: the region list, or the practice castles.
    const TCastles& Asked() const { return w.AskedCastles(); }
    const TCastle& AskedCastle() const { return Asked()[static_cast<std::size_t>(w.iCastle)]; }

private:
    TfVantrelle& w;
};
