// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "picture/PictureLoader.h"

namespace zelanor::picture {
class PictureCache;
}

#include <QImage>
#include <QString>
#include <QWidget>

namespace zelanor::ui {

// A picture view: draws its picture scaled as its fit says and takes clicks
// anywhere in its rectangle, also in the margins around a smaller picture.
// Where it draws no picture it is transparent, so views beneath show through.
// Pictures are decoded for the screen's device pixel ratio, and decoded again
// when the window moves to a screen with another ratio, so that they stay
// crisp on scaled screens.
class PictureView final : public QWidget {
    Q_OBJECT

public:
    PictureView(picture::ViewFit fit, QWidget* parent);

    // Files then load through the cache: a picture decoded ahead for this
    // view shows at once.
    void SetCache(picture::PictureCache* cache) { cache_ = cache; }
    // What a file is decoded for when loaded with `drawSize`: the size in
    // device pixels of this screen and the view's fit.
    picture::DrawTarget TargetFor(QSize drawSize = {}) const;

    // Loads the file for drawing into `drawSize` (the view's own size when
    // empty) and returns the error text; on failure the view keeps what it
    // showed before.
    QString Load(const QString& path, QSize drawSize = {});
    // One of the program's own pictures: a JPEG or a bitmap from the resources.
    void LoadEmbedded(const QString& resource);
    void SetPicture(const picture::Picture& picture, const QString& path = {});
    void Clear();

    const picture::Picture& CurrentPicture() const { return picture_; }
    const QString& Path() const { return path_; }
    // Where the picture is drawn, in view coordinates; empty when there is none.
    QRect DrawnRect() const;

    // A view that is not clickable lets clicks through to the window.
    void SetClickable(bool clickable) { clickable_ = clickable; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void DecodeAgainForThisScreen();

    picture::ViewFit fit_;
    picture::PictureCache* cache_ = nullptr;
    picture::Picture picture_;
    QString path_;
    // Where the picture came from and what it was decoded for, so that it can
    // be decoded again for another screen.
    QString embedded_;
    QSize drawSize_;
    qreal decodedRatio_ = 1.0;
    QImage drawn_;  // the pixels last prepared for drawing
    bool clickable_ = true;
    bool pressed_ = false;
};

} // namespace zelanor::ui
