// SPDX-License-Identifier: GPL-3.0-or-later

#include "manager/PlaceTexts.h"

namespace zelanor::manager {

namespace {

// Joins the quiz's species, slot and place names with Czech words for a state into the labels
// shown. The view carries its own length, so its text needs no terminating null.
QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString SpeciesName(SpeciesIndex species)
{
    return FromUtf8(AnswerKey.at(static_cast<std::size_t>(species)));
}

QString PictureName(Slot slot)
{
    return FromUtf8(SlotName(slot)) + QStringLiteral(" obrázek");
}

QString StateName(photos::PlaceState state)
{
    switch (state) {
    case photos::PlaceState::OwnPhoto: return QStringLiteral("vlastní fotografie");
    case photos::PlaceState::DemoDrawing: return QStringLiteral("ukázková kresba");
    case photos::PlaceState::Missing: return QStringLiteral("chybí");
    case photos::PlaceState::Unusable: return QStringLiteral("nepoužitelná");
    }
    // Reached only by a value outside the enumerators; PlaceName treats the empty text as no
    // state.
    return {};
}

QString WritingName()
{
    return QStringLiteral("ukládám…");
}

QString PlaceName(PicturePlace place, const QString& state)
{
    QString name = FromUtf8(PlaceTitle(place));
    // "chybí" is appended as ", chybí"; an empty state leaves no trailing comma.
    if (!state.isEmpty())
        name += QStringLiteral(", ") + state;
    return name;
}

} // namespace zelanor::manager
