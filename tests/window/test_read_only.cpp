// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_fixture.h"
#include "window_test.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <map>
#include <sys/stat.h>

namespace {

// Everything that a write would change: kind, permissions, size, modification time to the
// nanosecond (a directory's changes when an entry is added or removed) and content.
std::map<QString, QString> Listing(const QString& root)
{
    std::map<QString, QString> listing;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    QStringList paths { root };
    while (it.hasNext())
        paths << it.next();
    for (const QString& path : paths) {
        const QString key = path.mid(root.size());
        struct stat st
        {
        };
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
            listing[key] = QStringLiteral("cannot stat");
            continue;
        }
        QString entry = QStringLiteral("mode %1 size %2 mtime %3.%4")
                            .arg(st.st_mode, 0, 8)
                            .arg(qint64(st.st_size))
                            .arg(qint64(st.st_mtim.tv_sec))
                            .arg(qint64(st.st_mtim.tv_nsec));
        if (S_ISREG(st.st_mode)) {
            QFile file(path);
            QCryptographicHash hash(QCryptographicHash::Sha256);
            if (file.open(QIODevice::ReadOnly) && hash.addData(&file))
                entry += QStringLiteral(" sha256 ") + QString::fromLatin1(hash.result().toHex());
            else
                entry += QStringLiteral(" unreadable");
        }
        listing[key] = entry;
    }
    return listing;
}

// Takes the write permission from everything under root, and gives it back at the end so the
// temporary folder can be removed.
class TReadOnly
{
public:
    explicit TReadOnly(const QString& root)
    {
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
            QDirIterator::Subdirectories);
        while (it.hasNext())
            paths << it.next();
        paths << root;
        for (const QString& path : paths)
            Change(path, false);
    }
    ~TReadOnly()
    {
        for (auto it = paths.rbegin(); it != paths.rend(); ++it)
            Change(*it, true);
    }

private:
    static void Change(const QString& path, bool writable)
    {
        struct stat st
        {
        };
        const QByteArray name = QFile::encodeName(path);
        if (::lstat(name.constData(), &st) == 0 && !S_ISLNK(st.st_mode))
            ::chmod(name.constData(), writable ? (st.st_mode | S_IWUSR) : (st.st_mode & ~0222));
    }

    QStringList paths;
};

} // namespace

class ReadOnlyTest : public QObject
{
    Q_OBJECT

private slots:
    // The data folder may be read-only: playing a quiz and a slideshow changes nothing in it.
    // As root the permissions do not stop a write, so the listing is compared as well.
    void nothingWritten()
    {
        TTestWorld world;
        world.WriteFullWorld();
        world.WriteFile("pics/Welsh Castle 1.jpg", "not a photo");
        const QString root = QString::fromStdString(world.Path());
        const TReadOnly readOnly(root);
        const auto before = Listing(root);
        QVERIFY(before.size() > 100);

        {
            auto window = world.OpenWindow();
            const TfVantrelle& w = *window;
            TfVantrelleProbe probe(*window);
            auto* start = Control<QPushButton>(w, "btStart");
            MenuItem(w, "mSettingsRegionNWEUR2")->trigger();
            MenuItem(w, "mSettingsPlayers2")->trigger();
            for (int click = 0; click < 60 && start->isEnabled(); ++click) {
                if (start->text() == QLatin1String("Answer"))
                    AnswerButton(w, click % 6)->click();
                start->click();
            }
            MenuItem(w, "mSettingsAnswers20")->trigger();
            MenuItem(w, "mFileSlideshow")->trigger();
            for (int tick = 0; tick < 110; ++tick)
                probe.Tick();
            QCOMPARE(world.Messages.back().Title, QStringLiteral("Slideshow end"));
            MenuItem(w, "mHelpHelp")->trigger();
            MenuItem(w, "mFileExit")->trigger();
        }

        const auto after = Listing(root);
        for (const auto& [path, entry] : before) {
            const auto found = after.find(path);
            QVERIFY2(found != after.end(), qPrintable(path + QStringLiteral(" is gone")));
            QVERIFY2(found->second == entry, qPrintable(path + QStringLiteral(" changed")));
        }
        for (const auto& [path, entry] : after)
            QVERIFY2(before.count(path), qPrintable(path + QStringLiteral(" was added")));
    }
};

VANTRELLE_WINDOW_TEST(ReadOnlyTest);

#include "test_read_only.moc"
