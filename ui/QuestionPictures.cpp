// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/QuestionPictures.h"

#include "ui/ErrorReporter.h"
#include "ui/PictureView.h"

#include <QThread>

#include <algorithm>
#include <utility>

namespace zelanor::ui {

namespace {

QString PathOf(const PicturePlace& place)
{
    return QString::fromStdString(PicturePath(place));
}

void ShowResource(PictureView& view, const QString& resource)
{
    view.Show(picture::LoadPictureFile(resource, view.TargetFor()).picture);
}

} // namespace

QuestionPictures::QuestionPictures(ErrorReporter& reporter)
    : reporter_(reporter)
{
}

void QuestionPictures::SetQuizView(Slot slot, PictureView& view)
{
    switch (slot) {
    case Slot::Centre: centre_ = &view; break;
    case Slot::Right: right_ = &view; break;
    case Slot::LowerLeft: lowerLeft_ = &view; break;
    }
}

void QuestionPictures::AddArtwork(PictureView& view, const QString& resource, When when)
{
    artwork_.push_back({&view, resource, when});
    if (when == When::Now)
        ShowResource(view, resource);
}

void QuestionPictures::SetEnlargedView(PictureView& view, std::function<QSize()> drawSize)
{
    enlarged_ = &view;
    enlargedSize_ = std::move(drawSize);
}

PictureView* QuestionPictures::ViewOf(Slot slot) const
{
    switch (slot) {
    case Slot::Centre: return centre_;
    case Slot::Right: return right_;
    case Slot::LowerLeft: return lowerLeft_;
    }
    return centre_;
}

picture::DrawTarget QuestionPictures::EnlargedTarget() const
{
    return enlarged_->TargetFor(enlargedSize_());
}

void QuestionPictures::ShowQuestion(const QuestionPlaces& places)
{
    question_ = places;
    if (startUpPending_) {
        // One core stays with the windows; pictures beyond the other cores
        // start as the start page is painted.
        DecodeSoon(std::max(1, QThread::idealThreadCount() - 1));
        return;
    }
    DecodeSoon(int(places.shown.size()));
    ReportLater(PutQuestionInViews());
    DecodeAheadLater();
}

QStringList QuestionPictures::PutQuestionInViews()
{
    // In slot order; each load joins its decode.
    QStringList errors;
    for (const PicturePlace& place : question_.shown) {
        PictureView& view = *ViewOf(place.slot);
        const QString path = PathOf(place);
        const picture::LoadResult result = cache_.Load(path, view.TargetFor());
        if (result.ok()) {
            view.Show(result.picture, path);
        } else {
            view.Clear();
            errors.append(result.error);
        }
    }
    return errors;
}

void QuestionPictures::ShowEnlarged(Slot slot)
{
    const PictureView& quizView = *ViewOf(slot);
    const QString& path = quizView.Path();
    const QSize drawSize = enlargedSize_();
    if (!path.isEmpty()) {
        const picture::LoadResult result = cache_.Load(path, enlarged_->TargetFor(drawSize));
        if (result.ok()) {
            enlarged_->Show(result.picture, path, drawSize);
            return;
        }
    }
    enlarged_->Show(quizView.CurrentPicture(), path, drawSize);
}

void QuestionPictures::EnlargedSizeChanged()
{
    DecodeAhead();
}

void QuestionPictures::DecodeOutdatedAgain()
{
    // Views not on screen ask again once they are shown.
    for (const Artwork& artwork : artwork_) {
        if (artwork.view->isVisible() && artwork.view->ShowsOutdatedPicture())
            ShowResource(*artwork.view, artwork.resource);
    }
    for (PictureView* view : {centre_, right_, lowerLeft_, enlarged_}) {
        if (!view || !view->isVisible() || !view->ShowsOutdatedPicture())
            continue;
        const QString path = view->Path();
        const QSize drawSize = view->DrawSize();
        const picture::LoadResult result = cache_.Load(path, view->TargetFor(drawSize));
        if (result.ok())
            view->Show(result.picture, path, drawSize);
    }
}

void QuestionPictures::StartPagePainted()
{
    if (!startUpPending_)
        return;
    DecodeSoon(int(question_.shown.size()));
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
    ReportLater(FinishStartUp());
}

void QuestionPictures::DecodeSoon(int most)
{
    std::vector<picture::PictureCache::Request> wanted;
    for (const PicturePlace& place : question_.shown) {
        if (std::ssize(wanted) < most)
            wanted.push_back({PathOf(place), ViewOf(place.slot)->TargetFor()});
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
    if (enlarged_) {
        const picture::DrawTarget enlarged = EnlargedTarget();
        for (const PicturePlace& place : question_.shown)
            wanted.push_back({PathOf(place), enlarged});
    }
    // The pictures on show stay too: they are decoded again for another screen.
    for (const auto* places : {&question_.shown, &question_.stillToCome}) {
        for (const PicturePlace& place : *places)
            wanted.push_back({PathOf(place), ViewOf(place.slot)->TargetFor()});
    }
    cache_.PrefetchOnly(wanted);
}

QStringList QuestionPictures::FinishStartUp()
{
    if (!std::exchange(startUpPending_, false))
        return {};
    for (const Artwork& artwork : artwork_) {
        if (artwork.when == When::WithQuestionOne)
            ShowResource(*artwork.view, artwork.resource);
    }
    QStringList errors = PutQuestionInViews();
    DecodeAhead();
    return errors;
}

void QuestionPictures::ReportLater(const QStringList& errors)
{
    if (!errors.isEmpty())
        QMetaObject::invokeMethod(
            this, [this, errors] { Report(errors); }, Qt::QueuedConnection);
}

void QuestionPictures::Report(const QStringList& errors)
{
    for (const QString& error : errors)
        reporter_.Report(error);
}

} // namespace zelanor::ui
