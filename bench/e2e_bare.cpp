// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bare Qt references of the end-to-end benchmark, which runs this program under X and
// ends it. With no argument it shows a bare window of the program's form and stays open. With
// "picture PHOTO WIDTH HEIGHT" it first reads the photo scaled to WIDTH x HEIGHT device pixels,
// the size of the program's whole-photo view, and then F11 shows that ready picture in a window
// of its own, as the view shows a photo; Escape closes it.

#include "app/form.h"

#include <QApplication>
#include <QDialog>
#include <QImageReader>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QShortcut>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class TBareWindow : public QMainWindow, private Ui::fVantrelle
{
public:
    TBareWindow() { BuildForm(this, *this); }
};

void ShowPicture(QWidget* parent, const QImage& ready)
{
    auto* view = new QDialog(parent);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setWindowModality(Qt::ApplicationModal);
    view->setWindowTitle(QStringLiteral("Picture"));
    auto* picture = new QLabel(view);
    picture->setPixmap(QPixmap::fromImage(ready));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(picture);
    view->show();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const bool bPicture = argc == 5 && std::strcmp(argv[1], "picture") == 0;
    if (argc != 1 && !bPicture) {
        std::fprintf(stderr, "usage: e2e_bare [picture PHOTO WIDTH HEIGHT]\n");
        return 2;
    }
    TBareWindow window;
    QImage ready;
    if (bPicture) {
        QImageReader reader(QString::fromLocal8Bit(argv[2]));
        reader.setScaledSize(QSize(std::atoi(argv[3]), std::atoi(argv[4])));
        ready = reader.read().convertToFormat(QImage::Format_RGB32);
        if (ready.isNull()) {
            std::fprintf(stderr, "e2e_bare: cannot read %s\n", argv[2]);
            return 1;
        }
        ready.setDevicePixelRatio(window.devicePixelRatioF());
        QObject::connect(new QShortcut(QKeySequence(Qt::Key_F11), &window), &QShortcut::activated,
            &window, [&] { ShowPicture(&window, ready); });
    }
    window.show();
    return application.exec();
}
