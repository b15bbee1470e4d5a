// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/Fitting.h"

namespace zelanor::picture {

namespace {

// The longer side is fitted first and the other side follows from it. A 400x300 picture in a
// 100x50 view gives 100x75 by width, too tall, so by height it becomes 66x50.
QSize ProportionalSize(QSize picture, QSize view)
{
    const int w = picture.width();
    const int h = picture.height();
    const int cw = view.width();
    const int ch = view.height();
    if (w <= cw && h <= ch)
        return picture;

    // Truncating integer arithmetic: width / aspect is cw * h / w, and so on.
    const auto byWidth = [&] { return QSize(cw, static_cast<int>(static_cast<qint64>(cw) * h / w)); };
    const auto byHeight = [&] { return QSize(static_cast<int>(static_cast<qint64>(ch) * w / h), ch); };
    if (w > h) {
        const QSize size = byWidth();
        return size.height() > ch ? byHeight() : size;
    }
    const QSize size = byHeight();
    return size.width() > cw ? byWidth() : size;
}

} // namespace

QRect DrawnRect(QSize picture, QSize view, ViewFit fit)
{
    // A zero or negative side ends here, which keeps ProportionalSize from dividing by zero.
    if (picture.isEmpty() || view.isEmpty())
        return {};

    QSize size;
    switch (fit.scaling) {
    case Scaling::Natural: size = picture; break;
    case Scaling::Stretch: size = view; break;
    case Scaling::Proportional: size = ProportionalSize(picture, view); break;
    }
    if (!fit.centred)
        return QRect(QPoint(0, 0), size);
    // A natural-size picture larger than the view gets a negative offset: 300 wide in 100 starts
    // at -100, leaving its middle visible.
    return QRect(QPoint((view.width() - size.width()) / 2, (view.height() - size.height()) / 2), size);
}

} // namespace zelanor::picture
