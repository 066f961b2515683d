#include "help_texts.h"
#include "main_window.h"
#include "platform/messages.h"

void TfVantrelle::mHelpHelpClick(QObject*)
{
    ShowMessage(kHelpTitle, kHelpText);
}

void TfVantrelle::mHelpAboutClick(QObject*)
{
    ShowMessage(kAboutTitle, kAboutText);
}

void TfVantrelle::mHelpPhotosClick(QObject*)
{
    ShowMessage(kPhotosTitle, kPhotosText);
}
