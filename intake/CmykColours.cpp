// SPDX-License-Identifier: GPL-3.0-or-later

#include "intake/CmykColours.h"

#include <vector>

#include <lcms2.h>

namespace zelanor::photos {

namespace {

struct ProfileClose {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using Profile = std::unique_ptr<void, ProfileClose>;

} // namespace

void CmykColours::TransformFree::operator()(void* transform) const
{
    cmsDeleteTransform(transform);
}

CmykColours::CmykColours(const QByteArray& iccProfile)
{
    const Profile cmyk(cmsOpenProfileFromMem(iccProfile.constData(), static_cast<cmsUInt32Number>(iccProfile.size())));
    if (!cmyk || cmsGetColorSpace(cmyk.get()) != cmsSigCmykData)
        return;
    const Profile srgb(cmsCreate_sRGBProfile());
    // Perceptual, as photographs are printed and shown; the fourth byte of
    // each BGRA pixel is set apart. Unoptimised: the table LittleCMS would
    // resample the profile's into moves colours near the edge of the gamut
    // by a dozen levels, and CMYK photographs are few.
    const auto transform = [&](cmsUInt32Number input) {
        return cmsCreateTransform(cmyk.get(), input, srgb.get(), TYPE_BGRA_8, INTENT_PERCEPTUAL,
                                  cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE);
    };
    plain_.reset(transform(TYPE_CMYK_8));
    inverted_.reset(transform(TYPE_CMYK_8_REV));
}

CmykColours::~CmykColours() = default;

picture::CmykToBgra CmykColours::RowConverter() const
{
    // The inks are copied aside in a buffer the converter owns. Not a
    // thread_local: on Windows an object with a destructor in thread-local
    // storage makes the program hang at its end once the thread that used
    // it has ended, waiting on the thread library's lock of its keys.
    return [this, inks = std::vector<unsigned char>()](unsigned char* row, int width, bool inverted) mutable {
        const auto bytes = static_cast<std::size_t>(width) * 4;
        inks.assign(row, row + bytes);
        cmsDoTransform(inverted ? inverted_.get() : plain_.get(), inks.data(), row, static_cast<cmsUInt32Number>(width));
        for (std::size_t alpha = 3; alpha < bytes; alpha += 4)
            row[alpha] = 255;
    };
}

} // namespace zelanor::photos
