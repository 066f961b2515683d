// SPDX-FileCopyrightText: 2026 The Vantrelle developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "folder_chooser.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPersistentModelIndex>
#include <QTreeView>
#include <QVBoxLayout>
#include <utility>

namespace {

TFolderChooser& Chooser()
{
    static TFolderChooser chooser;
    return chooser;
}

// A tree of the folders over QFileSystemModel, which only lists and watches them; nothing here
// reads or writes a setting. QFileDialog, even the non-native one, saves its history, sidebar and
// view to QtProject.conf when it is destroyed, Cancel included.
QString AskFolder(QWidget* parent, const QString& title, const QString& start)
{
    QDialog dialog(parent);
    dialog.setAttribute(Qt::WA_WindowPropagation);
    dialog.setWindowTitle(title);

    auto* model = new QFileSystemModel(&dialog);
    model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model->setRootPath(QDir::rootPath());

    auto* tree = new QTreeView(&dialog);
    tree->setObjectName(QStringLiteral("tvFolders"));
    tree->setAccessibleName(QCoreApplication::translate("FolderChooser", "Folders"));
    tree->setModel(model);
    tree->setRootIndex(model->index(QDir::rootPath()));
    tree->setHeaderHidden(true);
    for (int column = 1; column < model->columnCount(); ++column)
        tree->hideColumn(column);

    auto* chosen = new QLabel(&dialog);
    chosen->setObjectName(QStringLiteral("stFolder"));
    chosen->setTextFormat(Qt::PlainText);
    QObject::connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, chosen,
        [model, chosen](const QModelIndex& current) {
            chosen->setText(QDir::toNativeSeparators(model->filePath(current)));
        });

    auto* buttons
        = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(tree);
    layout->addWidget(chosen);
    layout->addWidget(buttons);
    dialog.resize(520, 440);

    // The tree opens down to the start folder, which is chosen until another is.
    const QString startPath = QDir(start).absolutePath();
    chosen->setText(QDir::toNativeSeparators(startPath));
    const QModelIndex first = model->index(startPath);
    if (first.isValid()) {
        tree->setCurrentIndex(first);
        tree->scrollTo(first, QAbstractItemView::PositionAtCenter);
        // The model lists folders on a thread of its own: each folder on the way down is shown
        // again once it is listed, and then the tree is left to the user.
        const QPersistentModelIndex kept(first);
        QObject::connect(model, &QFileSystemModel::directoryLoaded, tree,
            [tree, kept, startPath](const QString& listed) {
                if (kept.isValid() && tree->currentIndex() == kept
                    && (startPath == listed || startPath.startsWith(listed)))
                    tree->scrollTo(kept, QAbstractItemView::PositionAtCenter);
            });
    }
    tree->setFocus();

    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QModelIndex current = tree->currentIndex();
    return current.isValid() ? model->filePath(current) : startPath;
}

} // namespace

QString ChooseFolder(QWidget* parent, const QString& title, const QString& start)
{
    if (Chooser())
        return Chooser()(parent, title, start);
    return AskFolder(parent, title, start);
}

TFolderChooser SetFolderChooser(TFolderChooser chooser)
{
    return std::exchange(Chooser(), std::move(chooser));
}
