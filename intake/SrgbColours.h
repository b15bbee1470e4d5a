// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A photograph's colours turned into sRGB as it is put in. The quiz, like
// most programs, shows a picture's pixels as sRGB whatever profile the file
// names, so a photograph from a phone in Display P3 or a camera in Adobe RGB
// would show other colours than the teacher saw; converted once here, with
// Qt's colour transforms, its JPEG needs no profile.

#include <QByteArray>
#include <QColorSpace>
#include <QImage>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace zelanor::photos {

// The colour space an embedded ICC profile describes; not valid when there is
// no profile or Qt cannot use it, and the pixels are then taken as sRGB.
QColorSpace ColourSpaceOfProfile(const QByteArray& iccProfile);

// Whether pixels in `space` show other colours than the same pixels in sRGB.
bool NeedsSrgbConversion(const QColorSpace& space);

// The image's pixels turned into sRGB from the colour space it carries, in
// place, a band of rows at a time on a thread of its own, so that an encoder
// can follow the rows already turned (WaitFor) instead of waiting for the
// whole picture. An image that needs no conversion is ready at once.
class SrgbInBands {
public:
    // `image` must outlive this; one that is shared is copied first.
    explicit SrgbInBands(QImage& image);
    ~SrgbInBands() = default;  // stops after the band being turned, and waits for it
    SrgbInBands(const SrgbInBands&) = delete;
    SrgbInBands& operator=(const SrgbInBands&) = delete;

    // Returns once the image's first `rows` rows are in sRGB.
    void WaitFor(int rows);

private:
    void Turn(const std::stop_token& stop, const QImage& whole, uchar* bits);

    std::mutex mutex_;
    std::condition_variable turned_;
    int rowsTurned_ = 0;
    std::jthread thread_;  // last: stopped and joined before the rest goes
};

} // namespace zelanor::photos
