// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "quiz/Catalogue.h"
#include "support/SeededRandom.h"
#include "ui/ErrorReporter.h"
#include "ui/Program.h"

#include <QColor>
#include <QDir>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <set>
#include <string>

// The thirty picture files in a temporary folder with Czech letters in its
// name that becomes the working directory: obr/0/0.jpg is smaller than its view and obr/2/0.jpg larger than
// the screen, so both ways of fitting show. Each species has its own colour.
class PictureTree {
public:
    explicit PictureTree(const std::set<std::string>& missing = {});
    ~PictureTree();
    PictureTree(const PictureTree&) = delete;
    PictureTree& operator=(const PictureTree&) = delete;

    QString AbsolutePath(const QString& relative) const { return dir_.filePath(relative); }
    // The colour of a species' pictures once their hues are turned by `hueTurn` degrees.
    static QColor ColourOf(zelanor::SpeciesIndex species, int hueTurn = 0);
    // Writes every picture again in the turned colours.
    void Repaint(int hueTurn);

private:
    void Write(int hueTurn);

    QTemporaryDir dir_;
    QString previous_;
    std::set<std::string> missing_;
};

class RecordingReporter final : public zelanor::ui::ErrorReporter {
public:
    void Report(const QString& text) override { texts.append(text); }
    QStringList texts;
};

// The two windows of one run, built as the program builds them, with a
// seeded random source, recorded errors and a short start cover.
class WindowFixture {
public:
    static constexpr std::chrono::milliseconds ShortCover{20};
    static constexpr std::chrono::milliseconds TypeAheadPause{150};

    explicit WindowFixture(zelanor::ui::ErrorReporter* reporter = nullptr,
                           std::chrono::milliseconds cover = ShortCover);
    ~WindowFixture();

    zelanor::ui::TForm1& Form1() { return program->Form1; }
    zelanor::ui::TForm2& Form2() { return program->Form2; }
    zelanor::ui::QuestionPictures& Pictures() { return program->Pictures; }
    template <typename Control>
    Control* In1(const char* name) { return Find<Control>(Form1(), name); }
    template <typename Control>
    Control* In2(const char* name) { return Find<Control>(Form2(), name); }

    // "OK" on the start page, with the chosen difficulty, by the keyboard.
    void StartPlaying(bool advanced);
    // Waits until the start cover has gone and the quiz window takes answers.
    bool WaitForTheCoverToGo();
    // The right answer to the current question, picked or typed by keys.
    void AnswerByKeyboard(const QString& answer);
    void PressEnterOnQuizWindow();
    QString CurrentName() const;

    SeededRandom random{7};
    RecordingReporter recorder;
    std::unique_ptr<zelanor::ui::Program> program;

private:
    template <typename Control>
    static Control* Find(QWidget& window, const char* name);
};

// Tests that open on the start page over every picture, question 1
// prepared behind it.
class OnTheStartPage : public ::testing::Test {
protected:
    PictureTree tree;
    WindowFixture windows;
};

// Tests that open at question 1, reached by "OK" as a beginner, the start
// cover gone.
class AtQuestionOne : public OnTheStartPage {
protected:
    void SetUp() override;
};

template <typename Control>
Control* WindowFixture::Find(QWidget& window, const char* name)
{
    return window.findChild<Control*>(QLatin1String(name));
}

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QPoint& point, std::ostream* out)
{
    *out << point.x() << ", " << point.y();
}

inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height();
}

bool WaitFor(const std::function<bool()>& condition);
// Types the text key by key; unlike QTest::keyClicks it takes any letter.
void Type(QWidget* widget, const QString& text);
