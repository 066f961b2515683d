#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <filesystem>

TTestWorld::TTestWorld()
{
    std::filesystem::create_directory(folder.Path() / "pics");
    SetMessageSink([this](TMessageKind kind, const QString& title, const QString& text) {
        Messages.push_back({ kind, title, text });
        if (WhileOpen)
            WhileOpen(Messages.back());
        return kind == TMessageKind::ErrorReport ? ErrorReply : TMessageReply::Ok;
    });
}

TTestWorld::~TTestWorld()
{
    SetMessageSink({});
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
        return TestPhoto(16, 12, qRgb(int(n) * 2 % 256, 128, 255 - int(n) * 2 % 256));
    }).Write(folder.Path());
}

std::string TTestWorld::Path() const
{
    return folder.Path().string();
}

std::unique_ptr<TfVantrelle> TTestWorld::OpenWindow(TWindowHooks hooks) const
{
    return std::make_unique<TfVantrelle>(std::move(hooks));
}

QAction* MenuItem(const TfVantrelle& window, const char* name)
{
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

void Trigger(const TfVantrelle& window, const QString& item)
{
    QAction* action = MenuItem(window, item.toLatin1().constData());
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
    if (MenuItem(w, "mOptionsNoAnswer")->isChecked() != noAnswer)
        MenuItem(w, "mOptionsNoAnswer")->trigger();
    MenuItem(w, players == 2 ? "mSettingsPlayers2" : "mSettingsPlayers1")->trigger();
}

void StartSlideshow(const TfVantrelle& window, const char* regionItem, const char* paceItem)
{
    for (const char* item : { regionItem, paceItem, "mFileSlideshow" })
        if (item != nullptr)
            CHECKED(Trigger(window, QString::fromLatin1(item)));
}

void ShowFirstSlide(TfVantrelle& window, bool paused)
{
    CHECKED(StartSlideshow(window));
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
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

QImage Shown(const TfVantrelle& window)
{
    return Control<QLabel>(window, "imCastle")
        ->pixmap()
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

TBoxWatcher::TBoxWatcher(const std::function<void(QMessageBox&)>& onBox)
{
    QObject::connect(&timer, &QTimer::timeout, &timer, [onBox] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            onBox(*box);
    });
    timer.start(20);
}

void WriteOnePhotoForAll(const TTestWorld& world, int width, int height)
{
    world.WriteFullWorld();
    world.WritePhoto("One", width, height);
    QFile file(QString::fromStdString(world.Path() + "/pics/One.jpg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::string bytes = file.readAll().toStdString();
    const auto w = world.OpenWindow();
    for (const TCastle& castle : *TfVantrelleProbe(*w).List())
        world.WriteFile("pics/" + castle.Name + ".jpg", bytes);
}
