// SPDX-License-Identifier: GPL-3.0-or-later

#include "photos/SetEntries.h"

#include <algorithm>
#include <cctype>
#include <ranges>

namespace zelanor::photos {

namespace {

// Sorts an entry's name into a kind by its bytes alone, without touching the file system. The
// safety test runs first, then the exact comparison with the known places, and the looser shape
// test sees only what those two let through.
bool Digits(std::string_view text)
{
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

bool Unsafe(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos
        || name.find('\0') != std::string_view::npos)
        return true;
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        return true;
    // Only a whole part counts: "a/../b" is unsafe, "a..b" is not.
    for (const auto part : std::views::split(name, '/')) {
        if (std::string_view(part.begin(), part.end()) == "..")
            return true;
    }
    return false;
}

// "obr/<digits>/<digits>.jpg"
bool ShapedLikePlace(std::string_view name)
{
    constexpr std::string_view prefix = "obr/";
    constexpr std::string_view suffix = ".jpg";
    if (!name.starts_with(prefix) || !name.ends_with(suffix))
        return false;
    name.remove_prefix(prefix.size());
    name.remove_suffix(suffix.size());
    const auto slash = name.find('/');
    // "obr/2/12.jpg" has become "2/12" here. In "2/3/4" the second half is "3/4", whose slash
    // fails Digits, so deeper paths do not match.
    return slash != std::string_view::npos && Digits(name.substr(0, slash)) && Digits(name.substr(slash + 1));
}

} // namespace

SetEntryName ClassifySetEntry(std::string_view name)
{
    if (Unsafe(name))
        return {SetEntryName::Unsafe, {}};
    for (const PicturePlace& place : PicturePlaces) {
        // Only the exact spelling matches; digits in the right shape that name no place fall
        // through to UnknownPlace.
        if (PicturePath(place) == name)
            return {SetEntryName::Place, place};
    }
    if (ShapedLikePlace(name))
        return {SetEntryName::UnknownPlace, {}};
    if (name.ends_with('/'))
        return {SetEntryName::Folder, {}};
    return {SetEntryName::Other, {}};
}

} // namespace zelanor::photos
