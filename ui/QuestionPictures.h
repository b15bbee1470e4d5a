// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The pictures of the questions, from the files to the views. The program's
// entry creates this and hands it to both windows; the quiz window only says
// which question's pictures go in its views, the start page that it has been
// painted. Everything about when and where a picture decodes lives here:
//
// - A new question's pictures decode together, one task each on the
//   workers, while the first of them goes into its view.
// - While a question is on screen, the pictures of the species the game may
//   still ask and the current ones at the enlarged size decode ahead, on one
//   worker at idle priority, into the cache that every view loads through.
// - Question 1 is prepared while the windows are built: its pictures decode
//   on the other cores meanwhile and go into their views, with the quiz
//   window's artwork, once the start page has been painted (or the quiz
//   window is shown, if that comes first). Their error boxes come then.

#include "picture/PictureCache.h"
#include "quiz/QuizGame.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zelanor::ui {

class ErrorReporter;
class PictureView;

class QuestionPictures final : public QObject {
public:
    explicit QuestionPictures(ErrorReporter& reporter);

    // The quiz window's views of a question's pictures, by slot, and the
    // game that says which species may still come.
    struct QuizViews {
        PictureView* centre;
        PictureView* right;
        PictureView* lowerLeft;
    };
    void SetQuizViews(const QuizViews& views, const QuizGame& game);
    // One of the quiz window's own pictures, put in place with question 1's.
    void AddArtwork(PictureView& view, const QString& resource);
    // The start page's view of the enlarged picture and the size it draws
    // at; none while the start page is being taken down.
    void SetEnlargedView(PictureView* view, std::function<picture::DrawTarget()> target = {});
    // The enlarged picture now draws at another size: the current pictures
    // are decoded ahead again for it.
    void EnlargedSizeChanged();

    // Question 1 is being prepared with the windows: its pictures decode on
    // every core but the one building the windows, and wait to be put in
    // place until the start page is on screen.
    void BeginStartUp();
    bool StartUpPending() const { return startUpPending_; }
    void StartPagePainted();
    void QuizWindowShown();

    // The game moves to a question of `species`: its pictures decode
    // together while ShowInView is asked for each of them.
    void QuestionComing(SpeciesIndex species);
    // Puts the file in the slot's view; the error text when it failed.
    std::optional<std::string> ShowInView(Slot slot, const std::string& path);

    picture::PictureCache& Cache() { return cache_; }

private:
    PictureView* ViewOf(Slot slot) const;
    void DecodeSoon(SpeciesIndex species, int most);
    void DecodeAheadLater();
    void DecodeAhead();
    // Puts question 1's pictures and the artwork in place, if that is still
    // to be done, and returns the errors of the pictures.
    QStringList FinishStartUp();
    void Report(const QStringList& errors);

    ErrorReporter& reporter_;
    picture::PictureCache cache_;
    QuizViews views_{};
    const QuizGame* game_ = nullptr;
    std::function<picture::DrawTarget()> enlargedTarget_;

    struct Placement {
        PictureView* view;
        QString path;
    };
    std::vector<Placement> artwork_;
    bool startUpPending_ = false;
    // Question 1's slots and files, waiting for the start page.
    std::vector<Placement> startUpPictures_;
    bool decodeAheadQueued_ = false;
};

} // namespace zelanor::ui
