// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The one way the picture manager's Czech messages are built: the sentence
// with its markers %1, %2 … and what fills them, names and numbers, in the
// markers' order. All are filled in one pass, so a name that holds a "%2" of
// its own stays as it is.

#include <QString>
#include <QStringView>

#include <concepts>

namespace zelanor::photos {

namespace message_detail {

inline const QString& Part(const QString& text)
{
    return text;
}

template <std::integral Number>
QString Part(Number number)
{
    return QString::number(number);
}

} // namespace message_detail

template <typename... Parts>
QString Message(QStringView sentence, const Parts&... parts)
{
    return sentence.arg(message_detail::Part(parts)...);
}

} // namespace zelanor::photos
