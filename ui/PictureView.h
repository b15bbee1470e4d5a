// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "picture/Picture.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QWindow>

namespace zelanor::ui {

// A picture view: draws the picture it is handed, scaled as its fit says,
// and takes clicks anywhere in its rectangle, also in the margins around a
// smaller picture. Where it draws no picture it is transparent, so views
// beneath show through. It decodes nothing itself: when the picture it shows
// no longer matches what it draws into (the view resized, or its window moved
// to a screen with another device pixel ratio) it asks for the picture again.
class PictureView final : public QWidget {
    Q_OBJECT

public:
    PictureView(picture::ViewFit fit, QWidget* parent);

    // What a picture is decoded for to be drawn into `drawSize` (the view's
    // own size when empty): that size in device pixels of this screen, and
    // the view's fit.
    picture::DrawTarget TargetFor(QSize drawSize = {}) const;

    // Shows a picture decoded for TargetFor(drawSize); `path` names its file.
    void Show(const picture::Picture& picture, const QString& path = {}, QSize drawSize = {});
    void Clear();

    const picture::Picture& CurrentPicture() const { return picture_; }
    const QString& Path() const { return path_; }
    QSize DrawSize() const { return drawSize_; }
    // The picture on show was decoded for another drawing than the view's now.
    bool ShowsOutdatedPicture() const;
    // Where the picture is drawn, in view coordinates; empty when there is none.
    QRect DrawnRect() const;

    // A view that is not clickable lets clicks through to the window.
    void SetClickable(bool clickable) { clickable_ = clickable; }

signals:
    void clicked();
    // The view is on screen and ShowsOutdatedPicture() has become true.
    void pictureOutdated();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void CheckPicture();

    picture::ViewFit fit_;
    picture::Picture picture_;
    QString path_;
    QSize drawSize_;
    picture::DrawTarget decodedFor_;
    QPointer<QWindow> watchedWindow_;  // whose screen changes are watched
    QImage drawn_;  // the pixels last prepared for drawing
    bool clickable_ = true;
    bool pressed_ = false;
};

} // namespace zelanor::ui
