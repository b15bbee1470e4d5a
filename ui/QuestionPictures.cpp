// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/QuestionPictures.h"

#include "ui/ErrorReporter.h"
#include "ui/PictureView.h"

#include <QThread>

#include <algorithm>
#include <utility>

namespace zelanor::ui {

QuestionPictures::QuestionPictures(ErrorReporter& reporter)
    : reporter_(reporter)
{
}

void QuestionPictures::SetQuizViews(const QuizViews& views, const QuizGame& game)
{
    views_ = views;
    game_ = &game;
    for (PictureView* view : {views.centre, views.right, views.lowerLeft})
        view->SetCache(&cache_);
}

void QuestionPictures::AddArtwork(PictureView& view, const QString& resource)
{
    artwork_.push_back({&view, resource});
}

void QuestionPictures::SetEnlargedView(PictureView* view, std::function<picture::DrawTarget()> target)
{
    if (view)
        view->SetCache(&cache_);
    enlargedTarget_ = view ? std::move(target) : nullptr;
}

void QuestionPictures::EnlargedSizeChanged()
{
    DecodeAhead();
}

void QuestionPictures::BeginStartUp()
{
    startUpPending_ = true;
    // One core stays with the windows; pictures beyond the other cores start
    // as the start page is painted.
    DecodeSoon(FirstSpecies, std::max(1, QThread::idealThreadCount() - 1));
}

void QuestionPictures::StartPagePainted()
{
    if (!startUpPending_)
        return;
    DecodeSoon(game_->CurrentIndex(), int(SlotOrder.size()));
    // Queued as the start page paints for the first time, this is the next
    // thing the event loop does, so in practice no input event is processed
    // before question 1's pictures are in place and their error boxes are up.
    QMetaObject::invokeMethod(
        this, [this] { Report(FinishStartUp()); }, Qt::QueuedConnection);
}

void QuestionPictures::QuizWindowShown()
{
    // Nothing on the quiz window can be used before it is shown, also when
    // the user was faster than the start page's first paint. The error boxes
    // come once the operation that showed the window has finished.
    const QStringList errors = FinishStartUp();
    if (!errors.isEmpty())
        QMetaObject::invokeMethod(
            this, [this, errors] { Report(errors); }, Qt::QueuedConnection);
}

void QuestionPictures::QuestionComing(SpeciesIndex species)
{
    if (startUpPending_) {
        startUpPictures_.clear();
        return;
    }
    DecodeSoon(species, int(SlotOrder.size()));
    DecodeAheadLater();
}

std::optional<std::string> QuestionPictures::ShowInView(Slot slot, const std::string& path)
{
    if (startUpPending_) {
        startUpPictures_.push_back({ViewOf(slot), QString::fromStdString(path)});
        return std::nullopt;
    }
    const QString error = ViewOf(slot)->Load(QString::fromStdString(path));
    if (error.isEmpty())
        return std::nullopt;
    return error.toStdString();
}

PictureView* QuestionPictures::ViewOf(Slot slot) const
{
    switch (slot) {
    case Slot::Centre: return views_.centre;
    case Slot::Right: return views_.right;
    case Slot::LowerLeft: return views_.lowerLeft;
    }
    return views_.centre;
}

void QuestionPictures::DecodeSoon(SpeciesIndex species, int most)
{
    std::vector<picture::PictureCache::Request> wanted;
    for (const Slot slot : SlotOrder) {
        if (HasPicture(slot, species) && std::ssize(wanted) < most)
            wanted.push_back({QString::fromStdString(PicturePath(slot, species)), ViewOf(slot)->TargetFor()});
    }
    cache_.DecodeSoon(wanted);
}

void QuestionPictures::DecodeAheadLater()
{
    // Once the question's pictures are all in their views.
    if (std::exchange(decodeAheadQueued_, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            decodeAheadQueued_ = false;
            DecodeAhead();
        },
        Qt::QueuedConnection);
}

void QuestionPictures::DecodeAhead()
{
    if (startUpPending_)
        return;
    std::vector<picture::PictureCache::Request> wanted;
    const auto want = [&wanted](SpeciesIndex species, auto targetOf) {
        for (const Slot slot : SlotOrder) {
            if (HasPicture(slot, species))
                wanted.push_back({QString::fromStdString(PicturePath(slot, species)), targetOf(slot)});
        }
    };
    const auto viewTarget = [this](Slot slot) { return ViewOf(slot)->TargetFor(); };
    const SpeciesIndex current = game_->CurrentIndex();
    if (enlargedTarget_) {
        const picture::DrawTarget enlarged = enlargedTarget_();
        want(current, [&](Slot) { return enlarged; });
    }
    // The pictures on show stay too: they are decoded again for another screen.
    want(current, viewTarget);
    for (const SpeciesIndex species : game_->SpeciesStillToCome())
        want(species, viewTarget);
    cache_.PrefetchOnly(wanted);
}

QStringList QuestionPictures::FinishStartUp()
{
    QStringList errors;
    if (!std::exchange(startUpPending_, false))
        return errors;
    for (const auto& [view, resource] : artwork_)
        view->LoadEmbedded(resource);
    // In slot order, as the game asked for them; each load joins its decode.
    for (const auto& [view, path] : std::exchange(startUpPictures_, {})) {
        const QString error = view->Load(path);
        if (!error.isEmpty()) {
            view->Clear();
            errors.append(error);
        }
    }
    DecodeAhead();
    return errors;
}

void QuestionPictures::Report(const QStringList& errors)
{
    for (const QString& error : errors)
        reporter_.Report(error);
}

} // namespace zelanor::ui
