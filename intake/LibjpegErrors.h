// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// libjpeg's error exit turned into a jump back to the caller's guard, and its
// warnings kept quiet, for the photo writer's own passes through libjpeg:
// encoding, and reading a header's colours. The caller keeps everything a
// pass needs in its own frame, so that the jump skips no destructor.

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace zelanor::photos {

struct LibjpegErrors {
    jpeg_error_mgr pub;  // first, so libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;

    [[noreturn]] static void Leave(j_common_ptr cinfo)
    {
        std::longjmp(reinterpret_cast<LibjpegErrors*>(cinfo->err)->jump, 1);
    }
    static void IgnoreMessage(j_common_ptr) {}

    // Makes this the error manager of `cinfo`, a compressor or decompressor.
    template <typename Struct>
    void Attach(Struct& cinfo)
    {
        cinfo.err = jpeg_std_error(&pub);
        pub.error_exit = Leave;
        pub.output_message = IgnoreMessage;
    }
};

// The only place libjpeg's error exit lands: runs `step`, which may hold
// nothing with a destructor; false when libjpeg gave up.
template <typename Job>
bool RunGuarded(Job& job, void (*step)(Job&))
{
    if (setjmp(job.errors.jump) != 0)
        return false;
    step(job);
    return true;
}

} // namespace zelanor::photos
