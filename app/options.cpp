#include "main_window.h"

#include <initializer_list>

namespace {
// Checks one item of a group and clears the others; no item checks itself.
void CheckOnly(QAction* item, std::initializer_list<QAction*> group)
{
    for (QAction* other : group)
        other->setChecked(other == item);
}
}

void TfVantrelle::mSettingsPlayers1Click(QObject*)
{
    CheckOnly(mSettingsPlayers1, { mSettingsPlayers1, mSettingsPlayers2 });
    edName2->setEnabled(false);
    edScore2->setEnabled(false);
    iPlayers = 1;
    mFileNew->trigger();
}

void TfVantrelle::mSettingsPlayers2Click(QObject*)
{
    CheckOnly(mSettingsPlayers2, { mSettingsPlayers1, mSettingsPlayers2 });
    edName2->setEnabled(true);
    edScore2->setEnabled(true);
    iPlayers = 2;
    mFileNew->trigger();
}

void TfVantrelle::mSettingsRegionSCOClick(QObject*)
{
    CheckOnly(mSettingsRegionSCO,
        { mSettingsRegionSCO, mSettingsRegionENG, mSettingsRegionNWEUR1, mSettingsRegionNWEUR2 });
    sRegionOption = kRegionSCO;
}

void TfVantrelle::mSettingsRegionENGClick(QObject*)
{
    CheckOnly(mSettingsRegionENG,
        { mSettingsRegionSCO, mSettingsRegionENG, mSettingsRegionNWEUR1, mSettingsRegionNWEUR2 });
    sRegionOption = kRegionENG;
}

void TfVantrelle::mSettingsRegionNWEUR1Click(QObject*)
{
    CheckOnly(mSettingsRegionNWEUR1,
        { mSettingsRegionSCO, mSettingsRegionENG, mSettingsRegionNWEUR1, mSettingsRegionNWEUR2 });
    sRegionOption = kRegionNWEUR1;
}

void TfVantrelle::mSettingsRegionNWEUR2Click(QObject*)
{
    CheckOnly(mSettingsRegionNWEUR2,
        { mSettingsRegionSCO, mSettingsRegionENG, mSettingsRegionNWEUR1, mSettingsRegionNWEUR2 });
    sRegionOption = kRegionNWEUR2;
}

void TfVantrelle::mSettingsAnswers5Click(QObject*)
{
    CheckOnly(mSettingsAnswers5, { mSettingsAnswers5, mSettingsAnswers10, mSettingsAnswers20 });
    iAnswersOption = 5;
}

void TfVantrelle::mSettingsAnswers10Click(QObject*)
{
    CheckOnly(mSettingsAnswers10, { mSettingsAnswers5, mSettingsAnswers10, mSettingsAnswers20 });
    iAnswersOption = 10;
}

void TfVantrelle::mSettingsAnswers20Click(QObject*)
{
    CheckOnly(mSettingsAnswers20, { mSettingsAnswers5, mSettingsAnswers10, mSettingsAnswers20 });
    iAnswersOption = 20;
}

void TfVantrelle::mOptionsNoAnswerClick(QObject*)
{
    // QAction has already toggled its own check mark; the handler keeps that inversion.
    bNoAnswerOption = mOptionsNoAnswer->isChecked();
    rbAnswer6->setVisible(bNoAnswerOption);
}

void TfVantrelle::mSettingsSlideshow1Click(QObject*)
{
    CheckOnly(mSettingsSlideshow1,
        { mSettingsSlideshow1, mSettingsSlideshow2, mSettingsSlideshow3, mSettingsSlideshow4 });
    tiRQ->SetInterval(1000);
}

void TfVantrelle::mSettingsSlideshow2Click(QObject*)
{
    CheckOnly(mSettingsSlideshow2,
        { mSettingsSlideshow1, mSettingsSlideshow2, mSettingsSlideshow3, mSettingsSlideshow4 });
    tiRQ->SetInterval(1500);
}

void TfVantrelle::mSettingsSlideshow3Click(QObject*)
{
    CheckOnly(mSettingsSlideshow3,
        { mSettingsSlideshow1, mSettingsSlideshow2, mSettingsSlideshow3, mSettingsSlideshow4 });
    tiRQ->SetInterval(2000);
}

void TfVantrelle::mSettingsSlideshow4Click(QObject*)
{
    CheckOnly(mSettingsSlideshow4,
        { mSettingsSlideshow1, mSettingsSlideshow2, mSettingsSlideshow3, mSettingsSlideshow4 });
    tiRQ->SetInterval(3000);
}
