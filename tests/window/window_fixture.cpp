// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_fixture.h"

#include "app/folder_chooser.h"
#include "tests/support/picture_difference.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QImageReader>
#include <QMessageBox>
#include <QThreadPool>
#include <QTranslator>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

// Builds a throwaway data folder, opens the real quiz window over it, and drives and reads that
// window by its widgets' object names. While a world lives, messages and folder choices go to
// callbacks it installs, so no dialog of those two kinds stops a test. To tell which castle is on
// screen, the picture is taken off its label as RGB32 and compared with the files under pics/,
// decoded separately by Qt. A test writes its data first, then opens a window, and keeps the world
// alive for as long as the window may report a message.
TTestWorld::TTestWorld()
{
    std::filesystem::create_directory(folder.Path() / "pics");
    // The callback holds this world's address, so the object must stay where it is until the
    // destructor takes the callback out.
    SetMessageSink([this](TMessageKind kind, const QString& title, const QString& text) {
        Messages.push_back({ kind, title, text });
        if (WhileOpen)
            WhileOpen(Messages.back());
        // Only an error report gets the reply a test chose in ErrorReply; other kinds are answered
        // Ok.
        return kind == TMessageKind::ErrorReport ? ErrorReply : TMessageReply::Ok;
    });
    // Nor does a folder choice block: it is cancelled unless a test answers it.
    SetFolderChooser([](QWidget*, const QString&, const QString&) { return QString(); });
}

// Both callbacks go before the members are destroyed, since the message one writes to Messages and
// reads WhileOpen.
TTestWorld::~TTestWorld()
{
    SetMessageSink({});
    SetFolderChooser({});
}

void TTestWorld::WriteFile(const std::string& relativePath, const std::string& bytes) const
{
    WriteBytes(folder.Path() / relativePath, bytes);
}

void TTestWorld::WriteCastles(const std::string& bytes) const
{
    WriteFile("castles.txt", bytes);
}

void TTestWorld::WritePhoto(const std::string& name, int width, int height, QRgb colour) const
{
    WriteBytes(folder.Path() / "pics" / (name + ".jpg"), TestPhoto(width, height, colour));
}

void TTestWorld::WriteFullWorld() const
{
    TDataSet::Complete([](std::size_t n) {
        // Red rises by 2 per castle while blue falls by 2, so neighbours differ in two channels:
        // castle 10 gets red 20 and blue 235.
        return TestPhoto(16, 12, qRgb(int(n) * 2 % 256, 128, 255 - int(n) * 2 % 256));
    }).Write(folder.Path());
}

std::string TTestWorld::Path() const
{
    return folder.Path().string();
}

std::unique_ptr<TfVantrelle> TTestWorld::OpenWindow(TWindowHooks hooks) const
{
    auto window = OpenLiveWindow(std::move(hooks));
    // Before the window's own handler: the press comes once the photo decoded ahead is there.
    const TfVantrelleProbe probe(*window);
    // QPushButton emits pressed ahead of clicked. The probe is captured by value because the local
    // one ends with this call, and the window as context ends the connection when it is destroyed.
    QObject::connect(Control<QPushButton>(*window, "btStart"), &QPushButton::pressed, window.get(),
        [probe] { probe.Prefetch().Settle(); });
    return window;
}

std::unique_ptr<TfVantrelle> TTestWorld::OpenLiveWindow(TWindowHooks hooks) const
{
    return std::make_unique<TfVantrelle>(std::move(hooks));
}

std::string TTestWorld::ShownCastle(const TfVantrelle& window) const
{
    return NearestPhoto(Shown(window));
}

std::string TTestWorld::WholePhotoCastle(const TfVantrelle& window) const
{
    MenuItem(window, "mFileWhole")->trigger();
    // The view decodes the file on the pool and shows what it read once that decode is in.
    QThreadPool::globalInstance()->waitForDone();
    // Waiting for the pool runs no event loop, so results queued for this thread are delivered
    // only here.
    QCoreApplication::processEvents();
    auto* view = window.findChild<QDialog*>(QStringLiteral("fWholePhoto"));
    if (view == nullptr)
        return {};
    // The pixels are copied out before the view is closed, so the comparison does not depend on
    // the dialog still existing.
    const QImage whole = view->findChild<QLabel*>(QStringLiteral("imWhole"))
                             ->pixmap()
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    view->close();
    return NearestPhoto(whole);
}

std::string TTestWorld::NearestPhoto(const QImage& picture) const
{
    // Rebuilt on each call from what is in the folder, so a deleted photo is no candidate even
    // though its entry stays in the decoded cache.
    std::map<std::string, QImage> photos;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "pics")) {
        const std::string file = entry.path().filename().string();
        // The length is tested first: for a three-letter file name, size() - 4 would wrap round
        // and substr would throw.
        if (!entry.is_regular_file() || file.size() < 4 || file.substr(file.size() - 4) != ".jpg")
            continue;
        const std::string name = file.substr(0, file.size() - 4);
        const std::uintmax_t size = entry.file_size();
        const auto time = entry.last_write_time();
        auto found = decoded.find(name);
        // A photo is decoded again only when its size or write time has changed, so a test may
        // overwrite one between two calls.
        if (found == decoded.end() || found->second.size != size || found->second.time != time)
            found = decoded.insert_or_assign(name, TDecoded { size, time, QtDecoded(entry.path()) })
                        .first;
        photos[name] = found->second.picture;
    }
    return Nearest(picture, photos);
}

std::vector<std::string> FullWorldNames(const char* regionItem)
{
    const std::string item = regionItem;
    std::vector<std::string> names;
    for (const std::string& line : TDataSet::Complete().lines) {
        const std::string code = line.substr(0, 3);
        // The code is in the first three characters, the mark at index 4 and the name from index 6
        // on. An item other than the three named here selects every line.
        const bool asked = item == "mSettingsRegionSCO" ? code == "SCO"
            : item == "mSettingsRegionENG"              ? code == "ENG"
            : item == "mSettingsRegionNWEUR1"           ? line[4] == '2'
                                                        : true;
        if (asked)
            names.push_back(line.substr(6));
    }
    return names;
}

// The first line with this name decides. A code outside the four in the table makes at() throw
// instead of giving an empty answer.
std::string FullWorldCountry(const std::string& name)
{
    const std::map<std::string, std::string> countries
        = { { "SCO", "Scotland" }, { "ENG", "England" }, { "WAL", "Wales" }, { "IRL", "Ireland" } };
    for (const std::string& line : TDataSet::Complete().lines)
        if (line.substr(6) == name)
            return countries.at(line.substr(0, 3));
    return {};
}

QImage QtDecoded(const std::string& path)
{
    // Read as bytes: a file name need not be UTF-8.
    std::ifstream file(path, std::ios::binary);
    QByteArray bytes = QByteArray::fromStdString(
        std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "jpeg");
    // Applies the orientation stored in the photo, so width and height are those of the upright
    // picture.
    reader.setAutoTransform(true);
    // A file that cannot be read or decoded gives a null image, which the conversion leaves null.
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

QImage QtShown(const std::string& path)
{
    const QImage whole = QtDecoded(path);
    const int width = std::min(whole.width(), 400);
    const int height = std::min(whole.height(), 300);
    // A 1000x700 photo is cut to 400x300 from offset (300, 200); a 64x48 one is returned whole
    // from (0, 0).
    return whole.copy((whole.width() - width) / 2, (whole.height() - height) / 2, width, height);
}

bool Alike(const QImage& a, const QImage& b)
{
    if (a.isNull() || a.size() != b.size())
        return false;
    // The difference is averaged over three channels per pixel and may be at most 2: for 400x300
    // that allows a total of 720000.
    return double(ChannelDifference(a, b)) / (3.0 * a.width() * a.height()) <= 2.0;
}

std::string Nearest(const QImage& shown, const std::map<std::string, QImage>& candidates)
{
    if (shown.isNull())
        return {};
    std::string best;
    long long bestDistance = std::numeric_limits<long long>::max();
    bool tied = false;
    for (const auto& [name, picture] : candidates) {
        // A smaller picture is passed over, since a middle cut from it would reach past its edges
        // and compare pixels that are not the photo's.
        if (picture.width() < shown.width() || picture.height() < shown.height())
            continue;
        const QImage middle = picture.copy((picture.width() - shown.width()) / 2,
            (picture.height() - shown.height()) / 2, shown.width(), shown.height());
        const long long distance = ChannelDifference(shown, middle);
        if (distance < bestDistance) {
            best = name;
            bestDistance = distance;
            // A strictly nearer picture cancels an earlier tie: distances 5, 5, 3 give the third,
            // while 3, 3, 5 stay tied and give no name.
            tied = false;
        } else if (distance == bestDistance)
            tied = true;
    }
    return tied ? std::string() : best;
}

// Works in integers so that a half is exact; questions must not be 0. 2 of 3 leaves 66 rest 2, and
// 4 > 3 rounds up to 67. 1 of 8 is 12 and a half and stays at the even 12; 3 of 8 is 37 and a half
// and goes up to 38.
std::string Percent(int correct, int questions)
{
    const int hundredfold = 100 * correct;
    int whole = hundredfold / questions;
    const int twiceRest = 2 * (hundredfold % questions);
    if (twiceRest > questions || (twiceRest == questions && whole % 2 != 0))
        ++whole;
    return std::to_string(whole) + " %";
}

QRadioButton* AnswerButton(const TfVantrelle& window, int i)
{
    // Object names count from 1, so index 0 is rbAnswer1.
    return Control<QRadioButton>(window, ("rbAnswer" + std::to_string(i + 1)).c_str());
}

std::vector<std::string> Proposals(const TfVantrelle& window)
{
    std::vector<std::string> shown;
    // isHidden tells whether the widget itself was hidden, so the answer does not depend on the
    // whole window being on screen.
    if (const auto* list = Control<QComboBox>(window, "cobAnswers"); !list->isHidden()) {
        for (int i = 0; i < list->count(); ++i)
            shown.push_back(list->itemText(i).toStdString());
        return shown;
    }
    for (int i = 0; i < 6; ++i)
        if (!AnswerButton(window, i)->isHidden())
            shown.push_back(Text(AnswerButton(window, i)));
    return shown;
}

bool OffersNoAnswer(const TfVantrelle& window)
{
    const std::vector<std::string> shown = Proposals(window);
    return std::find_if(shown.begin(), shown.end(), [](const std::string& proposal) {
        // Matched exactly, leading space or dashes included, so a castle named plainly "No correct
        // answer" does not count as the option.
        return proposal == " No correct answer" || proposal == "--No correct answer--";
    }) != shown.end();
}

std::string Heading(const TfVantrelle& window)
{
    return Text(Control<QLabel>(window, "stSlide"));
}

QAction* MenuItem(const TfVantrelle& window, const char* name)
{
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

void Trigger(const TfVantrelle& window, const QString& item)
{
    QAction* action = MenuItem(window, item.toLatin1().constData());
    // A failed check returns from this function only, so callers wrap the call in CHECKED to stop
    // as well.
    QVERIFY2(action, qPrintable(item));
    action->trigger();
}

// Region, proposals, the "No correct answer" option and the players, then New quiz.
void Configure(
    const TfVantrelle& w, const char* regionItem, int answers, bool noAnswer, int players)
{
    MenuItem(w, regionItem)->trigger();
    MenuItem(w,
        answers == 5        ? "mSettingsAnswers5"
            : answers == 10 ? "mSettingsAnswers10"
                            : "mSettingsAnswers20")
        ->trigger();
    // Triggering a checkable item flips it, so it is triggered only when its state differs from
    // the one wanted.
    if (MenuItem(w, "mOptionsNoAnswer")->isChecked() != noAnswer)
        MenuItem(w, "mOptionsNoAnswer")->trigger();
    MenuItem(w, players == 2 ? "mSettingsPlayers2" : "mSettingsPlayers1")->trigger();
}

void StartSlideshow(const TfVantrelle& window, const char* regionItem, const char* paceItem)
{
    // Region and pace are set before the slideshow starts; a null item leaves that setting as it
    // is.
    for (const char* item : { regionItem, paceItem, "mFileSlideshow" })
        if (item != nullptr)
            CHECKED(Trigger(window, QString::fromLatin1(item)));
}

void ShowFirstSlide(TfVantrelle& window, bool paused)
{
    CHECKED(StartSlideshow(window));
    // The tick comes before the pause, so that the slide is up when the show is halted.
    TfVantrelleProbe(window).Tick();
    if (paused)
        Control<QPushButton>(window, "btPause")->click();
}

std::string Text(const QLineEdit* edit)
{
    return edit->text().toStdString();
}
std::string Text(const QAbstractButton* button)
{
    // What the button shows: "&&" is a plain "&" on screen.
    return button->text().replace(QStringLiteral("&&"), QStringLiteral("&")).toStdString();
}
std::string Text(const QLabel* label)
{
    return label->text().toStdString();
}

QString Shown(const std::string& bytes)
{
    // The length is passed along, so a NUL byte inside a name does not cut it short.
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// With no photo on the label the result is a null image, for which Nearest gives an empty name.
QImage Shown(const TfVantrelle& window)
{
    return Control<QLabel>(window, "imCastle")
        ->pixmap()
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

TBoxWatcher::TBoxWatcher(const std::function<void(QMessageBox&)>& onBox)
{
    // A modal box runs its own event loop, in which this timer keeps firing. The same box is
    // handed over again at each tick while it stays open, so onBox should close it or bear
    // repeated calls.
    QObject::connect(&timer, &QTimer::timeout, &timer, [onBox] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            onBox(*box);
    });
    timer.start(20);
}

void WriteOnePhotoForAll(const TTestWorld& world, int width, int height)
{
    // The full world comes first, because its own photos are then overwritten. Afterwards all the
    // pictures are equal, so ShownCastle finds a tie and returns an empty name in such a world.
    world.WriteFullWorld();
    world.WritePhoto("One", width, height);
    QFile file(QString::fromStdString(world.Path() + "/pics/One.jpg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::string bytes = file.readAll().toStdString();
    for (const std::string& name : FullWorldNames("mSettingsRegionNWEUR2"))
        world.WriteFile("pics/" + name + ".jpg", bytes);
}

QDialog* WholePhotoView(const QWidget& parent)
{
    return parent.findChild<QDialog*>(QStringLiteral("fWholePhoto"));
}

QImage WholePhotoPicture(const QDialog* view)
{
    return view->findChild<QLabel*>(QStringLiteral("imWhole"))
        ->pixmap()
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Returns without waiting for the photo to be decoded; a caller that reads the picture must wait
// for that itself.
void OpenWhole(TfVantrelle& w, TOpenWhole how)
{
    switch (how) {
    case TOpenWhole::MenuItem:
        MenuItem(w, "mFileWhole")->trigger();
        break;
    case TOpenWhole::PhotoClick:
        QTest::mouseClick(Control<QLabel>(w, "imCastle"), Qt::LeftButton);
        break;
    case TOpenWhole::F11:
        // A shortcut acts only in the active window, while the mouse click above is sent straight
        // to its label.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F11);
        break;
    }
}

void RemoveTranslations()
{
    // Finds only translators that have the application as an ancestor. The list is a separate
    // copy, so deleting its entries during the loop does not disturb it.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}
