#include "whole_photo.h"

#include "controls.h"
#include "main_window.h"
#include "platform/photo_path.h"
#include "platform/photo_scaled.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Of the screen's available area: room is left for the window's frame and the desktop's panels.
constexpr qreal kScreenShare = 0.9;
const QString kViewName = QStringLiteral("fWholePhoto");

// Closes on Escape (as every dialog does), F11 or a click. F11 is also the main window's key
// for opening the view: claimed at the shortcut stage, it stays with the view.
class TWholePhotoView : public QDialog
{
public:
    using QDialog::QDialog;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F11) {
            event->accept();
            return true;
        }
        return QDialog::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_F11)
            reject();
        else
            QDialog::keyPressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            reject();
    }
};

// Runs action on a click with the left button on the watched widget.
class TClickFilter : public QObject
{
public:
    TClickFilter(QObject* parent, std::function<void()> action)
        : QObject(parent)
        , onClick(std::move(action))
    { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            onClick();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onClick;
};

} // namespace

void ShowWholePhoto(QWidget* parent, const std::string& path, const QString& title)
{
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize available
        = screen != nullptr ? screen->availableGeometry().size() : QSize(1024, 768);
    const qreal ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    QImage picture = DecodePhotoScaled(path, (QSizeF(available) * kScreenShare * ratio).toSize());
    picture.setDevicePixelRatio(ratio);

    // One view at a time: a new one takes the place of one still open.
    if (parent != nullptr)
        for (QDialog* open : parent->findChildren<QDialog*>(kViewName, Qt::FindDirectChildrenOnly))
            open->close();
    auto* view = new TWholePhotoView(parent);
    view->setObjectName(kViewName);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setWindowModality(Qt::ApplicationModal);
    view->setWindowTitle(title);
    auto* photo = new QLabel(view);
    photo->setObjectName(QStringLiteral("imWhole"));
    photo->setAccessibleName(QStringLiteral("Whole photo"));
    photo->setPixmap(QPixmap::fromImage(std::move(picture)));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(photo);
    view->show();
}

void TfVantrelle::mFileWholeClick(QObject*)
{
    if (!sShownPhoto.empty())
        ShowWholePhoto(this, sShownPhoto, sShownTitle);
}

void TfVantrelle::InstallWholePhoto()
{
    imCastle->installEventFilter(new TClickFilter(this, [this] {
        if (mFileWhole->isEnabled())
            mFileWhole->trigger();
    }));
}

void TfVantrelle::NameShownPhoto(const std::string& castleName)
{
    if (!sShownPhoto.empty() && sShownPhoto == PhotoPath(castleName))
        sShownTitle = DisplayText(castleName);
}
