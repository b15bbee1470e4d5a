// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/PictureView.h"

#include "picture/PictureCache.h"

#include <QMouseEvent>
#include <QPainter>

namespace zelanor::ui {

PictureView::PictureView(picture::ViewFit fit, QWidget* parent)
    : QWidget(parent)
    , fit_(fit)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

picture::DrawTarget PictureView::TargetFor(QSize drawSize) const
{
    const QSize size = drawSize.isEmpty() ? this->size() : drawSize;
    return {(QSizeF(size) * devicePixelRatioF()).toSize(), fit_};
}

QString PictureView::Load(const QString& path, QSize drawSize)
{
    const picture::DrawTarget target = TargetFor(drawSize);
    picture::LoadResult result = cache_ ? cache_->Load(path, target) : picture::LoadPictureFile(path, target);
    if (!result.ok())
        return result.error;
    SetPicture(result.picture, path);
    drawSize_ = drawSize;
    return {};
}

void PictureView::LoadEmbedded(const QString& resource)
{
    SetPicture(picture::LoadPictureFile(resource, TargetFor({})).picture);
    embedded_ = resource;
}

void PictureView::SetPicture(const picture::Picture& picture, const QString& path)
{
    picture_ = picture;
    path_ = path;
    embedded_.clear();
    drawSize_ = {};
    decodedRatio_ = devicePixelRatioF();
    drawn_ = QImage();
    update();
}

void PictureView::DecodeAgainForThisScreen()
{
    if (!embedded_.isEmpty())
        LoadEmbedded(embedded_);
    else if (!path_.isEmpty())
        Load(path_, drawSize_);  // on failure the picture already decoded stays
    decodedRatio_ = devicePixelRatioF();
}

void PictureView::Clear()
{
    SetPicture({});
}

QRect PictureView::DrawnRect() const
{
    if (picture_.isNull())
        return {};
    return picture::DrawnRect(picture_.naturalSize, size(), fit_);
}

void PictureView::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    if (!picture_.isNull() && !qFuzzyCompare(ratio, decodedRatio_))
        DecodeAgainForThisScreen();
    const QRect target = DrawnRect();
    if (target.isEmpty())
        return;
    const QSize deviceSize = (QSizeF(target.size()) * ratio).toSize();
    if (drawn_.size() != deviceSize)
        drawn_ = picture::PixelsForDrawing(picture_, deviceSize, fit_.scaling);
    QPainter painter(this);
    painter.drawImage(QRectF(target), drawn_);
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
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace zelanor::ui
