// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A CMYK photograph's inks turned into sRGB through its embedded ICC profile,
// with LittleCMS: print work keeps the colours its profile gives it, where
// the quiz's own reading of CMYK, which knows no inks, would show others.
// Qt's colour spaces have no CMYK; RGB and grey profiles stay with them
// (see SrgbColours.h).

#include "picture/JpegDecoder.h"

#include <QByteArray>

#include <memory>

namespace zelanor::photos {

class CmykColours {
public:
    // Not valid() when `iccProfile` is no CMYK profile LittleCMS can use.
    explicit CmykColours(const QByteArray& iccProfile);
    ~CmykColours();
    CmykColours(const CmykColours&) = delete;
    CmykColours& operator=(const CmykColours&) = delete;

    bool valid() const { return plain_ && inverted_; }
    // For the decoder (see picture::CmykToBgra); the object must outlive it.
    picture::CmykToBgra RowConverter() const;

private:
    struct TransformFree {
        void operator()(void* transform) const;
    };
    std::unique_ptr<void, TransformFree> plain_;
    std::unique_ptr<void, TransformFree> inverted_;
};

} // namespace zelanor::photos
