// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/main_window.h"
#include "platform/messages.h"
#include "tests/support/data_set.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_probe.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QDialog;
class QMessageBox;

// A helper's failed check ends the test too, not only the helper.
#define CHECKED(call)                                                                              \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

struct TMessage
{
    TMessageKind Kind;
    QString Title;
    QString Text;
};

// A temporary working directory holding castles.txt and pics/, entered for the life of the
// object, with every message recorded instead of shown and every folder choice cancelled.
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
    // The complete data set (TDataSet::Complete) with a small photo of its own colour for every
    // castle.
    void WriteFullWorld() const;

    // A press on Start comes once the photo decoded ahead is there, as the checks that read the
    // question right after the press expect; a tick through the probe likewise.
    std::unique_ptr<TfVantrelle> OpenWindow(TWindowHooks hooks = {}) const;
    // A press on Start may find its photo still being decoded ahead, and the window waiting.
    std::unique_ptr<TfVantrelle> OpenLiveWindow(TWindowHooks hooks = {}) const;

    // The castle whose photo the window shows, told by its picture among every photo under
    // pics/; empty when nothing is shown or two photos are as near.
    std::string ShownCastle(const TfVantrelle& window) const;
    // The castle whose photo File > Whole photo shows, told among the photos as they are on disk
    // now: the castle asked, even where the window shows a picture decoded earlier. The view is
    // closed again.
    std::string WholePhotoCastle(const TfVantrelle& window) const;

    std::vector<TMessage> Messages;
    // Called while a message is "open"; it may drive the window further.
    std::function<void(const TMessage&)> WhileOpen;
    TMessageReply ErrorReply = TMessageReply::Ok;

private:
    TWorkingFolder folder;
    // The photos as Qt's reader decoded them, by castle name, with the file's size and time.
    struct TDecoded
    {
        std::uintmax_t size;
        std::filesystem::file_time_type time;
        QImage picture;
    };
    mutable std::map<std::string, TDecoded> decoded;
    // The castle whose photo under pics/ is nearest the picture; see Nearest.
    std::string NearestPhoto(const QImage& picture) const;
};

// The full world, with one photo of that size (pics/One.jpg) copied for every castle, so
// whichever castle is asked or shown, it is that photo.
void WriteOnePhotoForAll(const TTestWorld& world, int width, int height);

// Hands each real message box that is up to the test, looking every 20 ms until stopped.
class TBoxWatcher
{
public:
    explicit TBoxWatcher(const std::function<void(QMessageBox&)>& onBox);
    void Stop() { timer.stop(); }

private:
    QTimer timer;
};

// Takes every translation that a test installed off the application again.
void RemoveTranslations();

// Widgets of the window by their object names.
template <class T> T* Control(const TfVantrelle& window, const char* name)
{
    return window.findChild<T*>(QString::fromLatin1(name));
}
QAction* MenuItem(const TfVantrelle& window, const char* name);
// Triggers a menu item; a name the window does not know fails the check, naming it.
void Trigger(const TfVantrelle& window, const QString& item);
// Region, proposals, the "No correct answer" option and the players, then New quiz.
void Configure(
    const TfVantrelle& w, const char* regionItem, int answers, bool noAnswer, int players);
// Chooses a region and a pace by their menu items when given, then File > Slideshow.
void StartSlideshow(
    const TfVantrelle& window, const char* regionItem = nullptr, const char* paceItem = nullptr);
// A slideshow of the region in force with its first slide shown, paused when asked.
void ShowFirstSlide(TfVantrelle& window, bool paused);

// The bytes a control shows, as UTF-8.
std::string Text(const QLineEdit* edit);
std::string Text(const QAbstractButton* button);
std::string Text(const QLabel* label);
// The names of the full world's castles that a region's menu item asks, in file order.
std::vector<std::string> FullWorldNames(const char* regionItem);
// The country of a castle of the full world, as the window names it; empty for a name not there.
std::string FullWorldCountry(const std::string& name);

// Of the candidates, the name of the picture nearest the one shown (the middle of a larger one
// where a larger one is cropped); empty when none is as large or two are as near.
std::string Nearest(const QImage& shown, const std::map<std::string, QImage>& candidates);
// A photo file as Qt's own reader decodes it, in the format the window shows.
QImage QtDecoded(const std::string& path);
// The part of it that the photo area shows: its middle, where it is larger.
QImage QtShown(const std::string& path);
// Two pictures of one size that differ no more than two decoders of one photo make them.
bool Alike(const QImage& a, const QImage& b);

// What a score box shows for correct answers of questions: the percentage rounded to the
// nearest whole number, a half to the even one.
std::string Percent(int correct, int questions);

// An answer button, 0 to 5.
QRadioButton* AnswerButton(const TfVantrelle& window, int i);
// The proposals the question shows, "No correct answer" among them: the captions of the visible
// answer buttons, or the entries of the drop-down list when it is shown.
std::vector<std::string> Proposals(const TfVantrelle& window);
// Whether the question shows "No correct answer" among its proposals.
bool OffersNoAnswer(const TfVantrelle& window);
// The heading over the photo: "Quiz", "Slideshow" or "Castle n/N".
std::string Heading(const TfVantrelle& window);

// The whole-photo view open over parent, null when none.
QDialog* WholePhotoView(const QWidget& parent);
// The picture it shows, in the format photos are decoded to.
QImage WholePhotoPicture(const QDialog* view);
// The ways a player opens the whole photo: File > Whole photo, a click on the photo, F11.
enum class TOpenWhole { MenuItem, PhotoClick, F11 };
void OpenWhole(TfVantrelle& w, TOpenWhole how);

// Bytes of a castle name as the window shows them.
QString Shown(const std::string& bytes);
// The photo the window shows, in the format photos are decoded to.
QImage Shown(const TfVantrelle& window);
