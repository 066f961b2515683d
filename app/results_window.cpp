// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results_window.h"

#include "controls.h"
#include "platform/messages.h"
#include "platform/photo_path.h"
#include "whole_photo.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

const QColor kPlaceholder(208, 208, 208);
// Logical pixels on each side of a small picture. The delegate's size hint, the row height and the
// Photo column's width all add it twice and must agree: 104 by 80 for a picture of 96 by 72.
constexpr int kRowMargin = 4;

// Paints a row's small picture, or the plain placeholder until it is there; painting is what
// asks for it, so only the rows that come into view are decoded.
class TThumbnailDelegate : public QStyledItemDelegate
{
public:
    TThumbnailDelegate(TResultsModel* model, const TResultsOrder* order, QObject* parent)
        : QStyledItemDelegate(parent)
        , model(model)
        , order(order)
    { }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        // initStyleOption has filled in the model's picture as the cell's decoration. It is taken
        // out again so that the style draws just the background, selection and focus, and the
        // picture is not painted twice.
        cell.features &= ~QStyleOptionViewItem::HasDecoration;
        cell.icon = QIcon();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

        const QSize fit = TResultsModel::ThumbnailSize();
        // The index belongs to the sorted proxy, while the model counts rows in the order asked,
        // so the row is mapped first. If the picture is still null, its arrival emits dataChanged
        // and the cell is painted again.
        const QImage picture = model->RequestPicture(order->ModelRow(index.row()));
        // Measured in logical pixels, so a portrait photo, narrower than the full size, is still
        // centred in the cell.
        const QSize size = picture.isNull() ? fit : picture.deviceIndependentSize().toSize();
        const QRect target(
            option.rect.center() - QPoint(size.width() / 2, size.height() / 2), size);
        if (picture.isNull())
            painter->fillRect(target, kPlaceholder);
        else
            painter->drawImage(target, picture);
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return TResultsModel::ThumbnailSize() + QSize(2 * kRowMargin, 2 * kRowMargin);
    }

private:
    TResultsModel* model;
    const TResultsOrder* order;
};

// Shows a cell's tool tip only while its text is cut short: a whole text needs none.
class TElidedTipDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override
    {
        // The size hint is the width the whole text needs with the style's margins; a cell exactly
        // that wide counts as showing it all. Hiding the tip also removes one left over from a
        // neighbouring cell, and returning true keeps the base class from showing its own.
        if (event->type() == QEvent::ToolTip
            && sizeHint(option, index).width() <= option.rect.width()) {
            QToolTip::hideText();
            return true;
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
};

} // namespace

TResultsWindow::TResultsWindow(QWidget* parent, TVerdicts verdicts,
    const std::vector<TScoreLine>& scores, bool bPractise, TDecodeHold hold,
    std::vector<QImage> pictures)
    : QDialog(parent)
    , model(std::make_unique<TResultsModel>(
          std::move(verdicts), std::move(hold), std::move(pictures)))
    , order(new TResultsOrder(model.get()))
{
    setAttribute(Qt::WA_WindowPropagation);
    setWindowTitle(tr("Results"));
    setWindowModality(Qt::WindowModal);
    // Set before the view can paint and so request a picture. It also drops the pictures made
    // ahead for another ratio.
    model->SetDevicePixelRatio(devicePixelRatioF());

    lvResults = new QTableView(this);
    lvResults->setObjectName(QStringLiteral("lvResults"));
    lvResults->setAccessibleName(tr("Judged questions"));
    // The view sees the proxy, so the rows it reports are in sorted order and go through ModelRow
    // before they reach the model.
    lvResults->setModel(order);
    lvResults->setItemDelegate(new TElidedTipDelegate(lvResults));
    // The view does not own its delegates, so both get it as their parent. For the Photo column
    // this one takes precedence over the general delegate.
    lvResults->setItemDelegateForColumn(
        cPhoto, new TThumbnailDelegate(model.get(), order, lvResults));
    lvResults->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvResults->setSelectionMode(QAbstractItemView::SingleSelection);
    lvResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab then leaves the table for the buttons instead of walking through the cells.
    lvResults->setTabKeyNavigation(false);
    lvResults->setWordWrap(false);
    lvResults->verticalHeader()->hide();
    lvResults->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One fixed height for all rows, 72 + 8 = 80, so the view need not measure their contents.
    lvResults->verticalHeader()->setDefaultSectionSize(
        TResultsModel::ThumbnailSize().height() + 2 * kRowMargin);
    QHeaderView* header = lvResults->horizontalHeader();
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(40);
    for (const int column : { cNumber, cCountry, cVerdict })
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(cPhoto, QHeaderView::Fixed);
    header->resizeSection(cPhoto, TResultsModel::ThumbnailSize().width() + 2 * kRowMargin);
    // The names share what the window's width leaves them.
    for (const int column : { cCastle, cPlayer, cAnswer })
        header->setSectionResizeMode(column, QHeaderView::Stretch);
    // Must come before sorting is enabled, because enabling it sorts at once by the header's
    // current indicator. Otherwise the table might not open in the order asked.
    header->setSortIndicator(cNumber, Qt::AscendingOrder);
    lvResults->setSortingEnabled(true);
    lvResults->installEventFilter(this);
    connect(lvResults, &QAbstractItemView::doubleClicked, this,
        [this](const QModelIndex& index) { OpenPhoto(order->ModelRow(index.row())); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvResults);
    for (const TScoreLine& line : scores) {
        // Both values go into one arg call, so a player name that itself contains %2 is left as
        // typed. Plain text format likewise shows a name with angle brackets literally.
        auto* score = new QLabel(
            tr("%1: %2", "player and score")
                .arg(line.Player, line.Score.isEmpty() ? tr("(no score yet)") : line.Score),
            this);
        score->setTextFormat(Qt::PlainText);
        layout->addWidget(score);
    }

    btPractise = new QPushButton(tr("Practise the missed castles"), this);
    btPractise->setObjectName(QStringLiteral("btPractise"));
    btPractise->setEnabled(bPractise);
    btClose = new QPushButton(tr("Close"), this);
    btClose->setObjectName(QStringLiteral("btClose"));
    // Return belongs to the rows: no button may take it.
    for (QPushButton* button : { btPractise, btClose }) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(btClose, &QPushButton::clicked, this, &QDialog::close);
    connect(btPractise, &QPushButton::clicked, this, [this] {
        // Copied before the window closes, so that the call afterwards does not depend on the
        // member. An unset function is skipped, and the button then just closes the window.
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

    resize(FitOnScreen(parent, QSize(860, 520)));
    // A current cell from the start lets the arrow keys and Return work at once. With no rows
    // there is no cell to choose.
    if (model->rowCount({}) > 0)
        lvResults->setCurrentIndex(order->index(0, cCastle));
    lvResults->setFocus();
}

// Members are destroyed after this body, and the base class deletes its child widgets later still.
// Left to that, the view and its delegates would outlive the model and proxy they point to.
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
            // With no current row the key opens nothing, but it is still consumed and does not
            // reach the dialog.
            if (lvResults->currentIndex().isValid())
                OpenPhoto(order->ModelRow(lvResults->currentIndex().row()));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The row counts in the model's order, not the view's; callers map it with ModelRow first.
void TResultsWindow::OpenPhoto(int row)
{
    const TVerdict& verdict = model->Verdict(row);
    // A photo that cannot be decoded is reported as everywhere else; the window stays open.
    Guarded([&] {
        const std::string path = PhotoPath(verdict.Castle.Name);
        // The fit is worked out from this window, just as ShowWholePhoto does with it as parent,
        // so a picture made ahead has the size the view expects. A null one makes the view open
        // with a placeholder and decode the photo in the background.
        const QImage made
            = WholePhotoMade ? WholePhotoMade(path, WholePhotoFit(this).Fit) : QImage();
        ShowWholePhoto(this, path, DisplayText(verdict.Castle.Name), QImage(), {}, made);
    });
}
