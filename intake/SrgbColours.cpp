// SPDX-License-Identifier: GPL-3.0-or-later

#include "intake/SrgbColours.h"

#include <QColorTransform>

#include <algorithm>

namespace zelanor::photos {

QColorSpace ColourSpaceOfProfile(const QByteArray& iccProfile)
{
    if (iccProfile.isEmpty())
        return {};
    return QColorSpace::fromIccProfile(iccProfile);
}

bool NeedsSrgbConversion(const QColorSpace& space)
{
    return space.isValid() && space != QColorSpace(QColorSpace::SRgb);
}

namespace {

// Rows turned at a time: an encoder starts on a photograph's first band
// after a few milliseconds.
constexpr int kBandRows = 256;

} // namespace

SrgbInBands::SrgbInBands(QImage& image)
{
    const QColorSpace from = image.colorSpace();
    if (!NeedsSrgbConversion(from)) {
        rowsTurned_ = image.height();
        return;
    }
    // Taken once, here, before the thread starts: a shared image is copied
    // now, and the encoder's copies of it share these pixels.
    uchar* bits = image.bits();
    thread_ = std::jthread([this, whole = image, bits](const std::stop_token& stop) { Turn(stop, whole, bits); });
}

// `whole` only tells the image's shape and colours: its pixels are written
// through `bits`, a band at a time.
void SrgbInBands::Turn(const std::stop_token& stop, const QImage& whole, uchar* bits)
{
    const QColorTransform transform = whole.colorSpace().transformationToColorSpace(QColorSpace::SRgb);
    const qsizetype bytesPerLine = whole.bytesPerLine();
    for (int first = 0; first < whole.height() && !stop.stop_requested(); first += kBandRows) {
        const int rows = std::min(kBandRows, whole.height() - first);
        QImage band(bits + qsizetype(first) * bytesPerLine, whole.width(), rows, bytesPerLine, whole.format());
        band.applyColorTransform(transform);
        const std::lock_guard lock(mutex_);
        rowsTurned_ = first + rows;
        turned_.notify_all();
    }
}

void SrgbInBands::WaitFor(int rows)
{
    std::unique_lock lock(mutex_);
    turned_.wait(lock, [&] { return rowsTurned_ >= rows; });
}

} // namespace zelanor::photos
