// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The one owner of the quiz's pictures, from the files to the views. The game
// says which places a question shows; this decodes them (through the cache of
// decoded pictures), hands them to the quiz window's views, puts the enlarged
// picture on the start page and reports what could not be loaded. The views
// only draw what they are handed. The program's entry hands it the views and
// connects the windows' signals to it; no window knows it. Everything about
// when and where a picture decodes lives here:
//
// - A new question's pictures decode together, one task each on the
//   workers, while the first of them goes into its view.
// - While a question is on screen, the pictures of the places still to come
//   and the current ones at the enlarged size decode ahead, on one worker at
//   idle priority, into the cache.
// - Question 1 is prepared while the windows are built: its pictures decode
//   on the other cores meanwhile and go into their views, with the quiz
//   window's artwork, once the start page has been painted (or the quiz
//   window is shown, if that comes first). Their error boxes come then.
// - A failed picture leaves its view empty; the error boxes come, in the
//   order of the slots, once the operation that showed the question has
//   finished.

#include "picture/PictureCache.h"
#include "quiz/QuizView.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace zelanor::ui {

class ErrorReporter;
class PictureView;

class QuestionPictures final : public QObject {
public:
    explicit QuestionPictures(ErrorReporter& reporter);

    // The quiz window's view of a slot's pictures.
    void SetQuizView(Slot slot, PictureView& view);
    // One of the program's own pictures: put in place with question 1's
    // pictures, or at once.
    enum class When { WithQuestionOne, Now };
    void AddArtwork(PictureView& view, const QString& resource, When when);
    // The start page's view of the enlarged picture and the size, in
    // logical pixels, an enlarged picture is decoded for.
    void SetEnlargedView(PictureView& view, std::function<QSize()> drawSize);

    // A new question: its pictures go into their views.
    void ShowQuestion(const QuestionPlaces& places);
    // The picture of the slot's view, decoded for the enlarged view; if the
    // file can no longer be read, the quiz window's copy.
    void ShowEnlarged(Slot slot);
    // The enlarged picture now draws at another size: the current pictures
    // are decoded ahead again for it.
    void EnlargedSizeChanged();
    // Pictures on screen that their views now draw at another size are
    // decoded again for them; one that fails keeps the picture it had.
    void DecodeOutdatedAgain();

    // Until the start page has been painted or the quiz window shown,
    // question 1's pictures decode on every core but the one building the
    // windows and wait to be put in place.
    bool StartUpPending() const { return startUpPending_; }
    void StartPagePainted();
    void QuizWindowShown();

    picture::PictureCache& Cache() { return cache_; }

private:
    PictureView* ViewOf(Slot slot) const;
    picture::DrawTarget EnlargedTarget() const;
    QStringList PutQuestionInViews();
    void DecodeSoon(int most);
    void DecodeAheadLater();
    void DecodeAhead();
    // Puts question 1's pictures and the artwork in place, if that is still
    // to be done, and returns the errors of the pictures.
    QStringList FinishStartUp();
    void ReportLater(const QStringList& errors);
    void Report(const QStringList& errors);

    ErrorReporter& reporter_;
    picture::PictureCache cache_;
    PictureView* centre_ = nullptr;
    PictureView* right_ = nullptr;
    PictureView* lowerLeft_ = nullptr;
    PictureView* enlarged_ = nullptr;
    std::function<QSize()> enlargedSize_;

    struct Artwork {
        PictureView* view;
        QString resource;
        When when;
    };
    std::vector<Artwork> artwork_;
    QuestionPlaces question_;
    bool startUpPending_ = true;
    bool decodeAheadQueued_ = false;
};

} // namespace zelanor::ui
