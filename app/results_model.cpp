// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results_model.h"

#include "controls.h"
#include "platform/photo_header.h"
#include "platform/photo_path.h"
#include "platform/photo_small.h"
#include "platform/translation.h"

#include <QColor>
#include <QCoreApplication>
#include <QThreadPool>
#include <algorithm>
#include <functional>
#include <vector>

// Small pictures, decoded off the window's thread the first time a row asks for its own, unless
// made ahead.
// The latest request is decoded first, so the rows in view come before those scrolled past.
// A decode that needs much memory waits for the one-thread pool of such decodes, so that
// several large progressive photos never decode at once; closing stops those in flight.
class TThumbnails : public QObject
{
public:
    TThumbnails(std::vector<std::string> photoPaths, std::vector<QImage> made,
        std::function<void(int)> whenReady, TDecodeHold decodeHold)
        : paths(std::move(photoPaths))
        , images(std::move(made))
        , ready(std::move(whenReady))
        , hold(std::move(decodeHold))
    {
        // Afterwards images holds one entry per path: rows without a picture made ahead get a null
        // one, so a row number is a valid index into paths, images and asked alike. A picture
        // already there counts as asked, and Request starts no decode for it.
        images.resize(paths.size());
        for (const QImage& picture : images)
            asked.push_back(!picture.isNull());
        // One to four threads: a 16-core machine gets 4, a single-core one gets 1.
        pool.setMaxThreadCount(std::max(1, std::min(QThread::idealThreadCount(), 4)));
        heavyPool.setMaxThreadCount(1);
    }

    // The pool tasks use this object's members through this, so none may still run when those
    // members go.
    ~TThumbnails() override
    {
        // The order matters. With stop set first, running tasks can end early, then the queued
        // ones are dropped. A task still running in pool may yet hand its photo to heavyPool, so
        // pool is waited for before heavyPool; Decode then returns at once for such a latecomer.
        stop = true;
        pool.clear();
        heavyPool.clear();
        pool.waitForDone();
        heavyPool.waitForDone();
    }

    void SetDeviceRatio(qreal ratio)
    {
        deviceRatio = ratio;
        // A picture made for another screen is decoded again for this one.
        for (std::size_t i = 0; i < images.size(); ++i)
            if (!images[i].isNull() && images[i].devicePixelRatio() != ratio) {
                // Clearing both entries makes the next Request of this row start a new decode, and
                // the row shows as null until that one arrives.
                images[i] = QImage();
                asked[i] = false;
            }
    }

    // The picture of a row, null until it is decoded (and for ever when it cannot be).
    QImage Picture(int row) const { return images[static_cast<std::size_t>(row)]; }

    // The same, starting its decode the first time.
    QImage Request(int row)
    {
        const auto i = static_cast<std::size_t>(row);
        // The mark is set before the decode starts and stays set if it fails, so repeated painting
        // of a row neither queues it twice nor retries a broken photo.
        if (!asked[i]) {
            asked[i] = true;
            // The pool takes the waiting task with the highest priority first, so request 3
            // overtakes requests 1 and 2 if they are still queued, but does not interrupt one
            // already running.
            const int priority = ++nextPriority;
            // The ratio is copied into the task here, on the window's thread, so the pool thread
            // does not read deviceRatio while SetDeviceRatio may change it.
            pool.start(
                [this, row, priority, ratio = deviceRatio] {
                    const std::string& path = paths[static_cast<std::size_t>(row)];
                    if (stop || !PhotoPathIsSafe(path))
                        return;
                    TPhotoHeader header;
                    // The header is read on the pool thread too, to keep file access off the
                    // window's thread. A need of exactly 64 MiB (67108864 bytes) still decodes
                    // here; one byte more moves to heavyPool with the same priority. A photo whose
                    // header cannot be read goes straight to Decode.
                    if (ReadPhotoHeader(path, &header)
                        && DecodeMemoryNeed(header) > TResultsModel::kHeavyDecodeBytes)
                        heavyPool.start([this, row, ratio] { Decode(row, ratio); }, priority);
                    else
                        Decode(row, ratio);
                },
                priority);
        }
        return images[i];
    }

private:
    // On a pool thread.
    void Decode(int row, qreal ratio)
    {
        // Checked again because a heavy decode may have waited in its queue for a long time since
        // the first check.
        if (stop)
            return;
        const std::string& path = paths[static_cast<std::size_t>(row)];
        if (hold)
            hold(path, stop);
        QImage picture;
        try {
            picture = DecodeSmallPicture(path, TResultsModel::PictureFit(ratio), &stop);
        } catch (...) {
            // A photo that cannot be shown keeps its placeholder; nothing to tell.
        }
        if (picture.isNull())
            return;
        // The ratio turns device pixels back into logical ones: 192 by 144 pixels at ratio 2 paint
        // as 96 by 72.
        picture.setDevicePixelRatio(ratio);
        // The result is handed over through the event loop of this object's thread. As images is
        // changed there and not on the pool threads, it needs no lock.
        QMetaObject::invokeMethod(
            this, [this, row, picture] { Arrived(row, picture); }, Qt::QueuedConnection);
    }

    void Arrived(int row, const QImage& picture)
    {
        // Stored before ready is called, since the dataChanged it leads to makes the view read the
        // picture again.
        images[static_cast<std::size_t>(row)] = picture;
        ready(row);
    }

    // Constant after construction, so the pool threads can read it without a lock.
    const std::vector<std::string> paths;
    std::vector<QImage> images;
    std::vector<bool> asked;
    std::function<void(int)> ready;
    const TDecodeHold hold;
    std::atomic<bool> stop = false;
    QThreadPool pool;
    QThreadPool heavyPool;
    int nextPriority = 0;
    qreal deviceRatio = 1.0;
};

namespace {

std::vector<std::string> PathsOf(const TVerdicts& verdicts)
{
    std::vector<std::string> paths;
    for (const TVerdict& v : verdicts)
        paths.push_back(PhotoPath(v.Castle.Name));
    return paths;
}

} // namespace

// The paths are built from the member verdicts, not from judged, which has been moved from by
// then. This relies on verdicts being declared before thumbnails in the class.
TResultsModel::TResultsModel(TVerdicts judged, TDecodeHold hold, std::vector<QImage> made)
    : verdicts(std::move(judged))
    , thumbnails(std::make_unique<TThumbnails>(
          PathsOf(verdicts), std::move(made),
          [this](int row) {
              const QModelIndex cell = index(row, cPhoto);
              emit dataChanged(cell, cell, { Qt::DecorationRole });
          },
          std::move(hold)))
{ }

// Out of line, where TThumbnails is complete; its destructor stops the decodes still running.
TResultsModel::~TResultsModel() = default;

int TResultsModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and the cells of a table have no children.
    return parent.isValid() ? 0 : static_cast<int>(verdicts.size());
}

int TResultsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cColumns;
}

QVariant TResultsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const TVerdict& v = verdicts[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    // The number sorts as an integer, so 10 comes after 9, and a wrong verdict sorts before a
    // right one in ascending order. The other columns sort by their shown text; the Photo column
    // has none and borrows the castle's.
    if (role == SortRole) {
        if (column == cNumber)
            return index.row();
        if (column == cVerdict)
            return v.Right;
        return data(this->index(index.row(), column == cPhoto ? cCastle : column), Qt::DisplayRole);
    }
    // The texts of the columns that share the width may be cut short; their tool tip is whole.
    if (role == Qt::ToolTipRole && (column == cCastle || column == cPlayer || column == cAnswer))
        role = Qt::DisplayRole;
    if (role == Qt::DisplayRole) {
        switch (column) {
        case cNumber:
            return index.row() + 1;
        case cCastle:
            return DisplayText(v.Castle.Name);
        case cCountry:
            return CountryShown(CountryName(v.Castle.Code));
        case cPlayer:
            return QString::fromStdString(v.Player);
        case cAnswer:
            return AnswerShown(v.Answer);
        case cVerdict:
            return VerdictShown(v.Right);
        default:
            return {};
        }
    }
    if (role == Qt::AccessibleTextRole && column == cPhoto)
        return QCoreApplication::translate("Results", "Photo of %1")
            .arg(DisplayText(v.Castle.Name));
    if (role == Qt::DecorationRole && column == cPhoto) {
        // Picture, not Request: reading the data of a row does not start its decode.
        // RequestPicture does that.
        const QImage picture = thumbnails->Picture(index.row());
        return picture.isNull() ? QVariant() : QVariant(picture);
    }
    if (role == Qt::ForegroundRole && column == cVerdict)
        return QColor(v.Right ? QColor(0, 128, 0) : QColor(192, 0, 0));
    return {};
}

QVariant TResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0
        || section >= cColumns)
        return {};
    // The titles stand in the order of TColumn, as section is the index. They are only marked for
    // translation here and translated at each call, so the static array holds no language.
    static const char* const titles[] = { QT_TRANSLATE_NOOP("Results", "No."),
        QT_TRANSLATE_NOOP("Results", "Photo"), QT_TRANSLATE_NOOP("Results", "Castle"),
        QT_TRANSLATE_NOOP("Results", "Country"), QT_TRANSLATE_NOOP("Results", "Player"),
        QT_TRANSLATE_NOOP("Results", "Answer"), QT_TRANSLATE_NOOP("Results", "Verdict") };
    return QCoreApplication::translate("Results", titles[section]);
}

QImage TResultsModel::RequestPicture(int row)
{
    return thumbnails->Request(row);
}

void TResultsModel::SetDevicePixelRatio(qreal ratio)
{
    thumbnails->SetDeviceRatio(ratio);
}

QSize TResultsModel::ThumbnailSize()
{
    return QSize(96, 72);
}

QSize TResultsModel::PictureFit(qreal ratio)
{
    // Multiplied as fractions and rounded at the end: ratio 1.25 gives 120 by 90.
    return (QSizeF(ThumbnailSize()) * ratio).toSize();
}

// The model becomes the parent as well as the source, so it deletes this proxy when it goes
// itself.
TResultsOrder::TResultsOrder(TResultsModel* model)
    : QSortFilterProxyModel(model)
{
    setSourceModel(model);
    setSortRole(TResultsModel::SortRole);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    sort(TResultsModel::cNumber, Qt::AscendingOrder);
}

int TResultsOrder::ModelRow(int row) const
{
    // Any column would do, as sorting moves whole rows; column 0 just makes a valid index.
    return mapToSource(index(row, 0)).row();
}

QString AnswerShown(const std::string& answer)
{
    return answer.empty() ? QCoreApplication::translate("Results", "(nothing chosen)")
                          : AnswerText(answer);
}

QString VerdictShown(bool right)
{
    return right ? QCoreApplication::translate("Results", "✓ Right")
                 : QCoreApplication::translate("Results", "✗ Wrong");
}

QString CastleAndCountry(const TCastle& castle)
{
    const QString country = CountryShown(CountryName(castle.Code));
    // Without a country the name stands alone, so no comma is left hanging after it.
    return country.isEmpty()
        ? DisplayText(castle.Name)
        : QCoreApplication::translate("Results", "%1, %2", "castle and its country")
              .arg(DisplayText(castle.Name), country);
}
