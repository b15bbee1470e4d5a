// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "folder/TeacherFolder.h"
#include "manager/ManagerProgram.h"

#include <QColor>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

class QTreeWidgetItem;

// A teacher's folder under a name with Czech letters and a space, prepared
// with the demo drawings, and a folder beside it for the photographs put in.
class TeacherFolder {
public:
    TeacherFolder();
    QString Path() const { return dir_.filePath(QStringLiteral("Zelanor")); }
    QString PlacePath(int index) const;
    // A photograph of one colour outside the folder; returns its path.
    QString MakePhoto(const QString& name, QColor colour) const;
    void PutOwnPhoto(int index, QColor colour) const;
    void Remove(int index) const;
    void Spoil(int index) const;
    QByteArray Bytes(int index) const;

private:
    QTemporaryDir dir_;
};

// Answers the next message box or file dialog that comes up: clicks the
// button with the given text, or picks the given file. Remembers the box's text.
class NextBoxAnswer final : public QObject {
public:
    explicit NextBoxAnswer(QString answer);
    bool Answered() const { return answered_; }
    QString Text() const { return text_; }

private:
    void Look();

    QString answer_;
    QString text_;
    bool answered_ = false;
    QTimer timer_;
};

// The manager's window over a mixed folder, every place read: 0 the
// teacher's own photograph, 3 missing, 4 unusable, the rest demo drawings.
class ManagerWindowTest : public ::testing::Test {
public:
    ManagerWindowTest();

    zelanor::manager::ManagerWindow& Window() { return program->Window(); }
    QTreeWidgetItem* Row(int index);
    QString State(int index);
    bool WaitUntilSettled();
    template <typename Control>
    Control* Find(const char* name) { return Window().findChild<Control*>(QLatin1String(name)); }

    TeacherFolder folder;
    std::unique_ptr<zelanor::manager::ManagerProgram> program;
};

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
