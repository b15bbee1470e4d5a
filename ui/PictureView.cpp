// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/PictureView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace zelanor::ui {

PictureView::PictureView(picture::ViewFit fit, QWidget* parent)
    : QWidget(parent)
    , fit_(fit)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

picture::DrawTarget PictureView::TargetFor(QSize drawSize) const
{
    // Either side being zero or less counts as empty. At a pixel ratio of 1.5, a 300x200 size
    // gives a target of 450x300.
    const QSize size = drawSize.isEmpty() ? this->size() : drawSize;
    return {(QSizeF(size) * devicePixelRatioF()).toSize(), fit_};
}

void PictureView::Show(const picture::Picture& picture, const QString& path, QSize drawSize)
{
    picture_ = picture;
    path_ = path;
    drawSize_ = drawSize;
    decodedFor_ = TargetFor(drawSize);
    // paintEvent compares sizes only, so without this a new picture drawn at the same size would
    // appear with the old one's pixels.
    drawn_ = QImage();
    update();
}

void PictureView::Clear()
{
    Show({});
}

bool PictureView::ShowsOutdatedPicture() const
{
    // Measured with the draw size given to Show: if that was not empty, resizing the view does not
    // make the picture outdated, but a new pixel ratio does.
    return !picture_.isNull() && TargetFor(drawSize_) != decodedFor_;
}

void PictureView::CheckPicture()
{
    // A hidden view asks once it is shown.
    if (isVisible() && ShowsOutdatedPicture())
        emit pictureOutdated();
}

QRect PictureView::DrawnRect() const
{
    if (picture_.isNull())
        return {};
    return picture::DrawnRect(picture_.naturalSize, size(), fit_);
}

void PictureView::paintEvent(QPaintEvent*)
{
    const QRect target = DrawnRect();
    if (target.isEmpty())
        return;
    const QSize deviceSize = (QSizeF(target.size()) * devicePixelRatioF()).toSize();
    // Repaints at an unchanged size reuse the prepared pixels; scaling runs again only when the
    // device size differs.
    if (drawn_.size() != deviceSize)
        drawn_ = picture::PixelsForDrawing(picture_, deviceSize, fit_.scaling);
    QPainter painter(this);
    painter.drawImage(QRectF(target), drawn_);
}

void PictureView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    CheckPicture();
}

void PictureView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window's screen decides the device pixel ratio; the window exists
    // by the time a view is first shown.
    if (QWindow* window = this->window()->windowHandle(); window && window != watchedWindow_) {
        // Remembered so that hiding and showing the view again does not connect the same window
        // twice.
        watchedWindow_ = window;
        connect(window, &QWindow::screenChanged, this, &PictureView::CheckPicture);
    }
    // Catches up on changes made while the view was hidden, when CheckPicture emitted nothing.
    CheckPicture();
}

void PictureView::mousePressEvent(QMouseEvent* event)
{
    if (!clickable_ || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pressed_ = true;
}

void PictureView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!clickable_ || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The press is forgotten wherever the button comes up, and before clicked() runs its slots; a
    // release outside the view emits nothing.
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace zelanor::ui
