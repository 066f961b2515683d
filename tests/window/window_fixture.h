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
    // The complete data set (TDataSet::Complete) with a small photo of its own colour for every
    // castle.
    void WriteFullWorld() const;

    std::unique_ptr<TfVantrelle> OpenWindow(TWindowHooks hooks = {}) const;

    std::vector<TMessage> Messages;
    // Called while a message is "open"; it may drive the window further.
    std::function<void(const TMessage&)> WhileOpen;
    TMessageReply ErrorReply = TMessageReply::Ok;

private:
    TWorkingFolder folder;
};

// The full world, with one photo of that size (pics/One.jpg) copied for every castle of the
// list in force at start, so whichever castle is asked or shown, it is that photo.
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
// Bytes of a castle name as the window shows them.
QString Shown(const std::string& bytes);
// The photo the window shows, in the format photos are decoded to.
QImage Shown(const TfVantrelle& window);
