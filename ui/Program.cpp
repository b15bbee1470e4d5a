// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Program.h"

#include "look/Look.h"
#include "ui/Accessibility.h"
#include "ui/PictureView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

namespace zelanor::ui {

void SetUpApplication()
{
    look::ApplyClassicLook();
    accessibility::InstallInterfaces();
    // Told the format and not to guess, Qt reads the icon with its own PNG
    // code; from a file name it would first load every image plug-in to ask.
    QImageReader icon(QStringLiteral(":/zelanor/icon.png"), "png");
    icon.setAutoDetectImageFormat(false);
    QApplication::setWindowIcon(QPixmap::fromImage(icon.read()));
    // Hiding or closing windows never ends the program by itself; "Konec" and
    // the close boxes do.
    QApplication::setQuitOnLastWindowClosed(false);
}

Program::Program(RandomSource& random, ErrorReporter& reporter, Timings timings)
    : Pictures(reporter)
    , Form1(random, timings)
    , activation_(Form1, Form2)
{
    HandPicturesOver();
    Connect();
    Form1.FormCreate();
    Form2.FormCreate();
}

void Program::HandPicturesOver()
{
    for (const Slot slot : SlotOrder)
        Pictures.SetQuizView(slot, Form1.QuestionView(slot));
    for (const auto& [view, resource] : Form1.Artwork())
        Pictures.AddArtwork(*view, resource, QuestionPictures::When::WithQuestionOne);
    // The start page's decoration is on it from its first paint.
    for (const auto& [view, resource] : Form2.Artwork())
        Pictures.AddArtwork(*view, resource, QuestionPictures::When::Now);
    Pictures.SetEnlargedView(Form2.EnlargedView(), [this] { return Form2.DetailSize(); });
}

void Program::Connect()
{
    // A question's pictures, and each picture again when its view draws at
    // another size or on a screen with another pixel ratio.
    QObject::connect(&Form1, &TForm1::questionShown, &Pictures, &QuestionPictures::ShowQuestion);
    for (QWidget* window : {static_cast<QWidget*>(&Form1), static_cast<QWidget*>(&Form2)}) {
        for (PictureView* view : window->findChildren<PictureView*>())
            QObject::connect(view, &PictureView::pictureOutdated, &Pictures, &QuestionPictures::DecodeOutdatedAgain);
    }
    // Question 1's pictures go in place once the start page is on screen, or
    // as the quiz window is shown, if that comes first.
    QObject::connect(&Form2, &TForm2::firstPainted, &Pictures, &QuestionPictures::StartPagePainted);
    QObject::connect(&Form1, &TForm1::windowShown, &Pictures, &QuestionPictures::QuizWindowShown);

    // "OK" on the start page; the quiz window's activation from the start
    // page hides it and applies the difficulty chosen there.
    QObject::connect(&Form2, &TForm2::playChosen, &Form1, &TForm1::ShowAndActivate);
    QObject::connect(&Form2, &TForm2::difficultyChosen, &Form1, &TForm1::SetChosenDifficulty);
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &activation_, &QuizWindowActivation::FocusWindowChanged);
    QObject::connect(&activation_, &QuizWindowActivation::activatedFromStartPage, &Form1, &TForm1::FormActivate);
    QObject::connect(&Form1, &TForm1::activatedFromStartPage, &Form2, &TForm2::HideStartPage);

    // A picture clicked: the start page becomes the enlarged picture on the
    // quiz window's screen, then its picture is decoded for it.
    QObject::connect(&Form1, &TForm1::pictureClicked, &Form2, [this](Slot slot) {
        Form2.ShowDetail(Form1.screen());
        Pictures.ShowEnlarged(slot);
    });
    QObject::connect(&Form2, &TForm2::enlargedSizeChanged, &Pictures, &QuestionPictures::EnlargedSizeChanged);
    QObject::connect(&Form2, &TForm2::detailClosed, &Form1, &QWidget::activateWindow);

    // The end of a game: the result page.
    QObject::connect(&Form1, &TForm1::gameFinished, &Form2, &TForm2::ShowResult);
}

} // namespace zelanor::ui
