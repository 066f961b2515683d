#include "window_fixture.h"

#include "tools/jpeg_writer/jpeg_writer.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <filesystem>
#include <stdexcept>

TTestWorld::TTestWorld()
    : previous(QDir::currentPath())
{
    if (!dir.isValid() || !QDir(dir.path()).mkdir(QStringLiteral("pics")))
        throw std::runtime_error("cannot make a test folder");
    QDir::setCurrent(dir.path());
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
    QDir::setCurrent(previous);
    // File names that are not valid UTF-8 cannot be removed through QString; make every file
    // and folder writable again (tests lock some) and remove the tree by its bytes.
    std::error_code ignored;
    const std::filesystem::path root = dir.path().toStdString();
    for (auto it = std::filesystem::recursive_directory_iterator(root, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
            std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(root, ignored);
}

void TTestWorld::WriteFile(const std::string& relativePath, const std::string& bytes) const
{
    QFile file(dir.filePath(QString::fromStdString(relativePath)));
    if (!file.open(QIODevice::WriteOnly)
        || file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        throw std::runtime_error("cannot write " + relativePath);
}

void TTestWorld::WriteCastles(const std::string& bytes) const
{
    WriteFile("castles.txt", bytes);
}

void TTestWorld::WritePhoto(const std::string& name, int width, int height, QRgb colour) const
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.fillRect(width / 4, height / 4, width / 2, height / 2, QColor(colour).darker());
    painter.end();
    WriteJpegFile((dir.path() + QStringLiteral("/pics/")).toStdString() + name + ".jpg", image,
        TJpegOptions {});
}

void TTestWorld::WriteFullWorld() const
{
    std::string file;
    const struct
    {
        const char* code;
        int count;
        int marked;
    } countries[] = { { "SCO", 35, 14 }, { "ENG", 49, 20 }, { "WAL", 10, 10 }, { "IRL", 10, 6 } };
    int n = 0;
    for (const auto& country : countries)
        for (int i = 1; i <= country.count; ++i) {
            const std::string name = std::string(country.code) + " Castle " + std::to_string(i);
            file += CastleLine(country.code, i <= country.marked ? '2' : '1', name);
            WritePhoto(name, 16, 12, qRgb(n * 2 % 256, 128, 255 - n * 2 % 256));
            ++n;
        }
    WriteCastles(file);
}

std::string TTestWorld::Path() const
{
    return dir.path().toStdString();
}

std::unique_ptr<TfVantrelle> TTestWorld::OpenWindow() const
{
    return std::make_unique<TfVantrelle>();
}

std::string CastleLine(const std::string& code, char mark, const std::string& name)
{
    return code + ' ' + mark + ' ' + name + '\n';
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

TBoxWatcher::TBoxWatcher(const std::function<void(QMessageBox&)>& onBox)
{
    QObject::connect(&timer, &QTimer::timeout, &timer, [onBox] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            onBox(*box);
    });
    timer.start(20);
}
