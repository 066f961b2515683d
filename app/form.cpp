#include "form.h"

#include <QApplication>
#include <QMenu>
#include <QRadioButton>

namespace {
constexpr int kClientWidth = 760;
constexpr int kClientHeight = 482;
constexpr int kFontPixels = 17;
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

    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    window->centralWidget()->setMinimumSize(kClientWidth, kClientHeight);
    window->resize(kClientWidth, kClientHeight + form.mMenu->sizeHint().height());
    window->move(121, 107);
}
