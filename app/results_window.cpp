#include "results_window.h"

#include "controls.h"
#include "platform/messages.h"
#include "platform/photo_path.h"
#include "platform/photo_scaled.h"
#include "whole_photo.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QThreadPool>
#include <QVBoxLayout>

namespace {

const QColor kPlaceholder(208, 208, 208);
constexpr int kRowMargin = 4;

// Small pictures, decoded off the window's thread the first time a row asks for its own.
// The latest request is decoded first, so the rows in view come before those scrolled past.
class TThumbnails : public QObject
{
public:
    TThumbnails(std::vector<std::string> photoPaths, std::function<void(int)> whenReady)
        : paths(std::move(photoPaths))
        , images(paths.size())
        , asked(paths.size(), false)
        , ready(std::move(whenReady))
    {
        pool.setMaxThreadCount(std::max(1, std::min(QThread::idealThreadCount(), 4)));
    }

    ~TThumbnails() override
    {
        pool.clear();
        pool.waitForDone();
    }

    // The picture of a row, null until it is decoded (and for ever when it cannot be).
    QImage Picture(int row) const { return images[static_cast<std::size_t>(row)]; }

    // The same, starting its decode the first time.
    QImage Request(int row)
    {
        const auto i = static_cast<std::size_t>(row);
        if (!asked[i]) {
            asked[i] = true;
            pool.start(
                [self = this, row, path = paths[i]] {
                    QImage picture;
                    try {
                        if (PhotoPathIsSafe(path))
                            picture = DecodePhotoScaled(path, TResultsWindow::ThumbnailSize());
                    } catch (...) {
                        // A photo that cannot be shown keeps its placeholder; nothing to tell.
                    }
                    if (picture.isNull())
                        return;
                    QMetaObject::invokeMethod(
                        self, [self, row, picture] { self->Arrived(row, picture); },
                        Qt::QueuedConnection);
                },
                ++nextPriority);
        }
        return images[i];
    }

private:
    void Arrived(int row, const QImage& picture)
    {
        images[static_cast<std::size_t>(row)] = picture;
        ready(row);
    }

    std::vector<std::string> paths;
    std::vector<QImage> images;
    std::vector<bool> asked;
    std::function<void(int)> ready;
    QThreadPool pool;
    int nextPriority = 0;
};

} // namespace

class TResultsModel : public QAbstractTableModel
{
public:
    explicit TResultsModel(TVerdicts judged)
        : verdicts(std::move(judged))
        , thumbnails(PathsOf(verdicts), [this](int row) {
            const QModelIndex cell = index(row, TResultsWindow::cPhoto);
            emit dataChanged(cell, cell, { Qt::DecorationRole });
        })
    { }

    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(verdicts.size());
    }
    int columnCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : TResultsWindow::cColumns;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const TVerdict& v = verdicts[static_cast<std::size_t>(index.row())];
        if (role == Qt::DisplayRole) {
            switch (index.column()) {
            case TResultsWindow::cCastle:
                return DisplayText(v.Castle.Name);
            case TResultsWindow::cCountry:
                return QString::fromUtf8(CountryName(v.Castle.Code));
            case TResultsWindow::cPlayer:
                return QString::fromStdString(v.Player);
            case TResultsWindow::cAnswer:
                return AnswerShown(v.Answer);
            case TResultsWindow::cVerdict:
                return VerdictShown(v.Right);
            default:
                return {};
            }
        }
        if (role == Qt::AccessibleTextRole && index.column() == TResultsWindow::cPhoto)
            return QStringLiteral("Photo of ") + DisplayText(v.Castle.Name);
        if (role == Qt::DecorationRole && index.column() == TResultsWindow::cPhoto) {
            const QImage picture = thumbnails.Picture(index.row());
            return picture.isNull() ? QVariant() : QVariant(picture);
        }
        if (role == Qt::ForegroundRole && index.column() == TResultsWindow::cVerdict)
            return QColor(v.Right ? QColor(0, 128, 0) : QColor(192, 0, 0));
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
            return {};
        static const char* const titles[]
            = { "Photo", "Castle", "Country", "Player", "Answer", "Verdict" };
        return QString::fromLatin1(titles[section]);
    }

    const TVerdict& Verdict(int row) const { return verdicts[static_cast<std::size_t>(row)]; }
    QImage RequestPicture(int row) { return thumbnails.Request(row); }

private:
    static std::vector<std::string> PathsOf(const TVerdicts& verdicts)
    {
        std::vector<std::string> paths;
        for (const TVerdict& v : verdicts)
            paths.push_back(PhotoPath(v.Castle.Name));
        return paths;
    }

    TVerdicts verdicts;
    TThumbnails thumbnails;
};

namespace {

// Paints a row's small picture, or the plain placeholder until it is there; painting is what
// asks for it, so only the rows that come into view are decoded.
class TThumbnailDelegate : public QStyledItemDelegate
{
public:
    TThumbnailDelegate(TResultsModel* model, QObject* parent)
        : QStyledItemDelegate(parent)
        , model(model)
    { }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        cell.features &= ~QStyleOptionViewItem::HasDecoration;
        cell.icon = QIcon();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

        const QSize fit = TResultsWindow::ThumbnailSize();
        const QImage picture = model->RequestPicture(index.row());
        const QSize size = picture.isNull() ? fit : picture.size();
        const QRect target(
            option.rect.center() - QPoint(size.width() / 2, size.height() / 2), size);
        if (picture.isNull())
            painter->fillRect(target, kPlaceholder);
        else
            painter->drawImage(target, picture);
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return TResultsWindow::ThumbnailSize() + QSize(2 * kRowMargin, 2 * kRowMargin);
    }

private:
    TResultsModel* model;
};

} // namespace

QSize TResultsWindow::ThumbnailSize()
{
    return QSize(96, 72);
}

TResultsWindow::TResultsWindow(
    QWidget* parent, TVerdicts verdicts, const std::vector<TScoreLine>& scores, bool bPractise)
    : QDialog(parent)
    , model(std::make_unique<TResultsModel>(std::move(verdicts)))
{
    setAttribute(Qt::WA_WindowPropagation);
    setWindowTitle(QStringLiteral("Results"));
    setWindowModality(Qt::WindowModal);

    lvResults = new QTableView(this);
    lvResults->setObjectName(QStringLiteral("lvResults"));
    lvResults->setAccessibleName(QStringLiteral("Judged questions"));
    lvResults->setModel(model.get());
    lvResults->setItemDelegateForColumn(cPhoto, new TThumbnailDelegate(model.get(), lvResults));
    lvResults->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvResults->setSelectionMode(QAbstractItemView::SingleSelection);
    lvResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvResults->setTabKeyNavigation(false);
    lvResults->setWordWrap(false);
    lvResults->verticalHeader()->hide();
    lvResults->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lvResults->verticalHeader()->setDefaultSectionSize(ThumbnailSize().height() + 2 * kRowMargin);
    QHeaderView* header = lvResults->horizontalHeader();
    header->resizeSection(cPhoto, ThumbnailSize().width() + 2 * kRowMargin);
    header->resizeSection(cCastle, 200);
    header->resizeSection(cCountry, 90);
    header->resizeSection(cPlayer, 120);
    header->resizeSection(cAnswer, 200);
    header->setStretchLastSection(true);
    lvResults->installEventFilter(this);
    connect(lvResults, &QAbstractItemView::doubleClicked, this,
        [this](const QModelIndex& index) { OpenPhoto(index.row()); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvResults);
    for (const TScoreLine& line : scores) {
        auto* score = new QLabel(line.Player + QStringLiteral(": ")
                + (line.Score.isEmpty() ? QStringLiteral("(no score yet)") : line.Score),
            this);
        score->setTextFormat(Qt::PlainText);
        layout->addWidget(score);
    }

    btPractise = new QPushButton(QStringLiteral("Practise the missed castles"), this);
    btPractise->setObjectName(QStringLiteral("btPractise"));
    btPractise->setEnabled(bPractise);
    btClose = new QPushButton(QStringLiteral("Close"), this);
    btClose->setObjectName(QStringLiteral("btClose"));
    // Return belongs to the rows: no button may take it.
    for (QPushButton* button : { btPractise, btClose }) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(btClose, &QPushButton::clicked, this, &QDialog::close);
    connect(btPractise, &QPushButton::clicked, this, [this] {
        const std::function<void()> practise = OnPractise;
        close();
        if (practise)
            practise();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btPractise);
    buttons->addWidget(btClose);
    layout->addLayout(buttons);

    resize(860, 520);
    if (model->rowCount({}) > 0)
        lvResults->setCurrentIndex(model->index(0, cCastle));
    lvResults->setFocus();
}

TResultsWindow::~TResultsWindow()
{
    // The view goes before the model it shows.
    delete lvResults;
}

bool TResultsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lvResults && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (lvResults->currentIndex().isValid())
                OpenPhoto(lvResults->currentIndex().row());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TResultsWindow::OpenPhoto(int row)
{
    const TVerdict& verdict = model->Verdict(row);
    // A photo that cannot be decoded is reported as everywhere else; the window stays open.
    Guarded([&] {
        ShowWholePhoto(this, PhotoPath(verdict.Castle.Name), DisplayText(verdict.Castle.Name));
    });
}

QString AnswerShown(const std::string& answer)
{
    return answer.empty() ? QStringLiteral("(nothing chosen)") : DisplayText(answer);
}

QString VerdictShown(bool right)
{
    return right ? QStringLiteral("\u2713 Right") : QStringLiteral("\u2717 Wrong");
}
