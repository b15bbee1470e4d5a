// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/PictureFile.h"

#include <system_error>

namespace zelanor::picture {

QString SystemReason(int error)
{
    return QString::fromStdString(std::generic_category().message(error));
}

OpenedFile FailedToOpen(QString reason)
{
    return {nullptr, std::move(reason), {}};
}

} // namespace zelanor::picture
