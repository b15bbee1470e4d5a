// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/PictureFile.h"

#include <system_error>

namespace zelanor::picture {

// Builds the result for a file that did not open: no stream, a reason, and error number 0 when the
// reason came without one.
QString SystemReason(int error)
{
    return QString::fromStdString(std::generic_category().message(error));
}

OpenedFile FailedToOpen(int error)
{
    return {nullptr, SystemReason(error), error, {}};
}

OpenedFile FailedToOpen(QString reason)
{
    return {nullptr, std::move(reason), 0, {}};
}

} // namespace zelanor::picture
