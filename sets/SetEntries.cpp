// SPDX-License-Identifier: GPL-3.0-or-later

#include "sets/SetEntries.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace zelanor::photos {

namespace {

// Judges a set's entries by the text of their names and by their first bytes, without touching the
// archive or the disk. Names are cut at slashes into views of the caller's text, and a place is
// found by rebuilding the usual spelling of a name and comparing it with the quiz's own list.
// Classifying expects the root already taken off the name. The functions keep no state, so the
// order in which entries are asked about does not matter.
bool Digits(std::string_view text)
{
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::ranges::equal(a, b, [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix)
{
    // The size test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the suffix.
    return text.size() >= suffix.size() && EqualsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

// Empty parts are kept: "obr/0/" gives "obr", "0" and "", and an empty name gives one empty part,
// so the result is never empty.
std::vector<std::string_view> Parts(std::string_view name)
{
    std::vector<std::string_view> parts;
    for (std::size_t slash = name.find('/'); slash != std::string_view::npos; slash = name.find('/')) {
        parts.push_back(name.substr(0, slash));
        name.remove_prefix(slash + 1);
    }
    parts.push_back(name);
    return parts;
}

std::string_view FileName(std::string_view name)
{
    const auto slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// The number of a place's photograph: "8.jpg", "8.JPG", "8.jpeg".
std::optional<std::string_view> PhotoNumber(std::string_view file)
{
    for (const std::string_view suffix : {std::string_view(".jpg"), std::string_view(".jpeg")}) {
        if (EndsWithIgnoringCase(file, suffix) && Digits(file.substr(0, file.size() - suffix.size())))
            return file.substr(0, file.size() - suffix.size());
    }
    return std::nullopt;
}

} // namespace

bool IsUnsafeSetEntry(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos
        || name.find('\0') != std::string_view::npos)
        return true;
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        return true;
    // Only a whole part counts: "a/../b.jpg" is refused, "a..b.jpg" is not.
    return std::ranges::any_of(Parts(name), [](std::string_view part) { return part == ".."; });
}

bool IsPassedOverSetEntry(std::string_view name)
{
    if (name.ends_with('/') || name.starts_with("__MACOSX/"))
        return true;
    const std::string_view file = FileName(name);
    return file.starts_with("._") || file == ".DS_Store" || EqualsIgnoringCase(file, "Thumbs.db")
           || EqualsIgnoringCase(file, "desktop.ini");
}

std::optional<std::string> SetRootOf(std::string_view name)
{
    const std::vector<std::string_view> parts = Parts(name);
    // At least three parts, so a file directly in obr/, such as "obr/0.jpg", names no root. This
    // test goes first: "obr/obr/0/0.jpg" has its root at the top.
    if (parts.size() >= 3 && parts[0] == "obr")
        return std::string();
    if (parts.size() >= 4 && parts[1] == "obr")
        return std::string(parts[0]) + '/';
    return std::nullopt;
}

SetEntryName ClassifySetEntry(std::string_view name)
{
    constexpr std::string_view obr = "obr/";
    if (!name.starts_with(obr))
        return {SetEntryName::OutsideObr, {}};
    const std::vector<std::string_view> parts = Parts(name.substr(obr.size()));
    // Exactly one folder and a file: "obr/2/x/12.jpg" has three parts here and is no place's name.
    const std::optional<std::string_view> number = parts.size() == 2 ? PhotoNumber(parts[1]) : std::nullopt;
    if (!number || !Digits(parts[0]))
        return {SetEntryName::NotPlaceName, {}};
    // The ending is made uniform, so "obr/2/12.JPEG" is compared as "obr/2/12.jpg". The digits are
    // kept as text, leading zeros included.
    const std::string path = std::string(obr) + std::string(parts[0]) + '/' + std::string(*number) + ".jpg";
    for (const PicturePlace& place : PicturePlaces) {
        if (PicturePath(place) == path)
            return {SetEntryName::Place, place};
    }
    return {SetEntryName::UnknownPlace, {}};
}

bool LooksLikePhotoName(std::string_view name)
{
    // The size must match the list: a spare element would be an empty suffix, which every name
    // ends with.
    static constexpr std::array<std::string_view, 20> suffixes = {
        ".jpg", ".jpeg", ".jpe", ".jfif", ".png", ".gif", ".webp", ".tif", ".tiff", ".bmp",
        ".heic", ".heif", ".avif", ".dng", ".cr2", ".cr3", ".nef", ".arw", ".orf", ".rw2",
    };
    const std::string_view file = FileName(name);
    return std::ranges::any_of(suffixes, [file](std::string_view suffix) { return EndsWithIgnoringCase(file, suffix); });
}

bool LooksLikePhotoBytes(std::string_view bytes)
{
    // Bytes too short for a signature simply do not match, so a file of any length may be asked
    // about.
    const auto at = [bytes](std::size_t offset, std::string_view signature) {
        return bytes.size() >= offset + signature.size() && bytes.substr(offset, signature.size()) == signature;
    };
    using namespace std::string_view_literals;
    // The sv literals keep the NUL inside the two TIFF signatures; a plain C string would end at
    // it.
    if (at(0, "\xFF\xD8\xFF"sv) || at(0, "\x89PNG"sv) || at(0, "GIF8"sv) || at(0, "II*\0"sv) || at(0, "MM\0*"sv))
        return true;
    // RIFF also holds sound and film, so the type after the four size bytes decides. This test and
    // the brands below read up to byte 12, the length of kPhotoSignatureBytes.
    if (at(0, "RIFF"sv) && at(8, "WEBP"sv))
        return true;
    // HEIF and AVIF: an ISO media file whose brand is a picture's, not a film's.
    return at(4, "ftyp"sv)
           && std::ranges::any_of(std::array{"heic"sv, "heix"sv, "heim"sv, "heis"sv, "mif1"sv, "msf1"sv, "avif"sv, "avis"sv},
                                  [&at](std::string_view brand) { return at(8, brand); });
}

} // namespace zelanor::photos
