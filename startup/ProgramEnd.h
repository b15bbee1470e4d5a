// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How a program with windows ends once its event loop has returned. Its
// windows are closed and whatever the user asked to be written has been
// written; what is left runs in the background for nobody: pictures decoded
// ahead at idle priority, which on a busy computer may get no processor for
// seconds, thumbnails, a photo set being checked. The process ends at once
// instead of waiting for them, without the static destructors and thread
// cleanups that would wait for those threads.

namespace zelanor::startup {

[[noreturn]] void EndProgram(int status);

} // namespace zelanor::startup
