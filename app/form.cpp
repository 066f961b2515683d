#include "form.h"

#include <QApplication>
#include <QMenu>
#include <QRadioButton>
#include <QStyledItemDelegate>

namespace {
constexpr int kClientWidth = 760;
constexpr int kClientHeight = 482;
constexpr int kFontPixels = 17;
constexpr int kItemHeight = 23;

// Rows of one height, whatever the text: the popup's menu-like delegate of some styles sizes
// its rows from the menu font and ignores the items' size hints.
class TFixedRowHeight : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return { QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight };
    }
};
}

void BuildForm(QMainWindow* window, Ui::fVantrelle& form)
{
    QFont font = QApplication::font();
    font.setPixelSize(kFontPixels);
    window->setFont(font);
    form.setupUi(window);
    for (QMenu* menu : window->findChildren<QMenu*>())
        menu->setFont(font);
    for (QRadioButton* button : window->findChildren<QRadioButton*>())
        button->adjustSize();
    form.cobAnswers->setItemDelegate(new TFixedRowHeight(form.cobAnswers));

    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    window->centralWidget()->setMinimumSize(kClientWidth, kClientHeight);
    window->resize(kClientWidth, kClientHeight + form.mMenu->sizeHint().height());
    window->move(121, 107);
}
