// SPDX-License-Identifier: GPL-3.0-or-later

#include "intake/JpegColours.h"

#include "intake/LibjpegErrors.h"

#include <cstdlib>
#include <cstring>

namespace zelanor::photos {

namespace {

// A profile fills at most 255 markers of 64 KB; a file may not make the
// header's markers take more.
constexpr long kMaxMarkerMemory = 32L << 20;

// Everything one read needs, kept in the caller's frame so that a longjmp
// out of libjpeg skips no destructor.
struct Job {
    jpeg_decompress_struct cinfo;
    LibjpegErrors errors;
    picture::JpegInput input;
    JOCTET* profile = nullptr;
    unsigned int profileSize = 0;
    bool cmyk = false;
};

void Read(Job& job)
{
    j_decompress_ptr cinfo = &job.cinfo;
    jpeg_create_decompress(cinfo);
    cinfo->mem->max_memory_to_use = kMaxMarkerMemory;
    picture::ReadJpegFrom(cinfo, job.input);
    jpeg_save_markers(cinfo, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(cinfo, TRUE);
    job.cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    jpeg_read_icc_profile(cinfo, &job.profile, &job.profileSize);
}

} // namespace

JpegColours ReadJpegColours(const picture::JpegInput& input)
{
    Job job;
    std::memset(&job.cinfo, 0, sizeof job.cinfo);
    job.errors.Attach(job.cinfo);
    job.input = input;
    const bool read = RunGuarded(job, Read);
    jpeg_destroy_decompress(&job.cinfo);
    JpegColours colours;
    if (read) {
        colours.cmyk = job.cmyk;
        if (job.profile)
            colours.iccProfile = QByteArray(reinterpret_cast<const char*>(job.profile), job.profileSize);
    }
    std::free(job.profile);
    return colours;
}

} // namespace zelanor::photos
