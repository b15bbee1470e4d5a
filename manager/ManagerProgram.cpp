// SPDX-License-Identifier: GPL-3.0-or-later

#include "manager/ManagerProgram.h"

#include "folder/ReplacedPhotos.h"
#include "look/Look.h"
#include "manager/QuizStart.h"
#include "manager/WebPageDialog.h"
#include "sets/SetErrors.h"
#include "webpage/PageWriter.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace zelanor::manager {

namespace {

// Carries out on a teacher's folder what the window asks for and shows the outcome in the window's
// rows. The constructor joins the window's signals to methods, and the longer work becomes a job
// in one of two thread pools. A job works on copies of the folder path and its arguments and hands
// its result back as a queued call, so the window and the counters are touched on the window's
// thread alone. outstanding_ goes up with each job and down with its result. A write marks its
// places in writing_ and makes older readings of them stale, then unmarks them and reads them
// again.
PicturePlace PlaceOf(int index)
{
    return PicturePlaces.at(static_cast<std::size_t>(index));
}

// The reverse of PlaceOf. A place that is not in PicturePlaces would give the table's length, one
// past the last index.
int IndexOf(PicturePlace place)
{
    return static_cast<int>(std::ranges::find(PicturePlaces, place) - PicturePlaces.begin());
}

} // namespace

// Must run before a ManagerProgram is made: its window reads the application's palette while it
// builds the list.
void SetUpManagerApplication()
{
    look::ApplyClassicLook();
    // Told the format and not to guess, Qt reads the icon with its own PNG
    // code; from a file name it would first load every image plug-in to ask.
    QImageReader icon(QStringLiteral(":/zelanor/icon.png"), "png");
    icon.setAutoDetectImageFormat(false);
    QApplication::setWindowIcon(QPixmap::fromImage(icon.read()));
}

ManagerProgram::ManagerProgram(const QString& folder)
    : folder_(folder)
    , window_(folder)
{
    connect(&window_, &ManagerWindow::PhotoFileGiven, this, &ManagerProgram::PutFile);
    connect(&window_, &ManagerWindow::PhotoImageGiven, this, &ManagerProgram::PutImage);
    connect(&window_, &ManagerWindow::DemoAsked, this, &ManagerProgram::PutDemo);
    connect(&window_, &ManagerWindow::PutBackAsked, this, &ManagerProgram::PutBack);
    connect(&window_, &ManagerWindow::PlayAsked, this, &ManagerProgram::Play);
    connect(&window_, &ManagerWindow::OpenFolderAsked, this, &ManagerProgram::OpenFolder);
    connect(&window_, &ManagerWindow::SetSaveAsked, this, &ManagerProgram::SaveSet);
    connect(&window_, &ManagerWindow::SetOffered, this, &ManagerProgram::OfferSet);
    connect(&window_, &ManagerWindow::SetUndoAsked, this, &ManagerProgram::UndoSet);
    connect(&window_, &ManagerWindow::WebPageAsked, this, &ManagerProgram::SaveWebPage);
    // Each directoryChanged starts the running timer afresh: changes at 0, 100 and 250 ms lead to
    // one ReadChanged at 550 ms.
    changed_.setSingleShot(true);
    changed_.setInterval(300);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &changed_, qOverload<>(&QTimer::start));
    connect(&changed_, &QTimer::timeout, this, &ManagerProgram::ReadChanged);

    // Only a folder that is wholly absent is filled here; one that exists with some places empty
    // is shown as it is until Play fills them.
    if (!QFileInfo::exists(folder_)) {
        const QStringList problems = photos::PrepareTeacherFolder(folder_);
        if (!problems.isEmpty()) {
            // Told once the window is up.
            QMetaObject::invokeMethod(
                this, [this, problems] { window_.ShowError(problems.join(QLatin1Char('\n'))); },
                Qt::QueuedConnection);
        }
    }
    const QString readOnly = photos::WhyFolderIsReadOnly(folder_);
    if (!readOnly.isEmpty())
        window_.ShowReadOnly(readOnly);
    // After the preparation, so that the new subfolders can be watched; before ReadAll, so that a
    // file changed during the first readings is noticed.
    WatchFolder();
    ReadAll();
    ShowSetUndo();
}

// Watches the folder of each slot, found from the path of that slot's picture for species 0. A
// folder not there yet is passed over, so this is called again after Play and after a set change,
// when it may have appeared.
void ManagerProgram::WatchFolder()
{
    for (const Slot slot : SlotOrder) {
        const QString folder = QFileInfo(photos::PlaceFile(folder_, {slot, 0})).absolutePath();
        if (QFileInfo::exists(folder) && !watcher_.directories().contains(folder))
            watcher_.addPath(folder);
    }
}

// Jobs under way hold `this` and post their results to it, so both pools must be idle before the
// members go. Results posted but not yet delivered are discarded with the object.
ManagerProgram::~ManagerProgram()
{
    FinishWriting();
    readers_.waitForDone();
}

// Jobs dropped from the readers' queue never report back, so outstanding_ keeps their count and
// Busy() may stay true afterwards: call this at the end, not to pause the work.
void ManagerProgram::FinishWriting()
{
    readers_.clear();
    writers_.waitForDone();
}

// A place being written is skipped, as it is read when its write ends. A reading started now would
// be the newest one, and ShowPlace would show the row as idle too soon.
void ManagerProgram::ReadAll()
{
    for (int index = 0; index < PicturePlaceCount; ++index) {
        if (!writing_.at(static_cast<std::size_t>(index)))
            ReadPlace(index);
    }
}

// A place without a file has no identity, so one that is still empty compares equal and is left
// alone, while a file added, deleted or replaced differs. A file this program wrote was noted by
// ReadPlace after the write and is not read twice.
void ManagerProgram::ReadChanged()
{
    for (int index = 0; index < PicturePlaceCount; ++index) {
        const auto at = static_cast<std::size_t>(index);
        if (!writing_.at(at) && picture::IdentityAt(photos::PlaceFile(folder_, PlaceOf(index))) != read_.at(at))
            ReadPlace(index);
    }
}

void ManagerProgram::ReadPlace(int index)
{
    // Noted before the reading starts: if the file changes while it is being read, ReadChanged
    // finds another identity and reads it again.
    read_.at(static_cast<std::size_t>(index)) = picture::IdentityAt(photos::PlaceFile(folder_, PlaceOf(index)));
    const int reading = ++readings_.at(static_cast<std::size_t>(index));
    ++outstanding_;
    // The thumbnail size is asked for here, on the window's thread, because a worker must not
    // touch widgets.
    readers_.start([this, index, reading, folder = folder_, size = window_.ThumbnailSize()] {
        const PicturePlace place = PlaceOf(index);
        const photos::PlaceStatus status = photos::StatusOfPlace(folder, place, size);
        const bool hasReplaced = !photos::NewestReplaced(folder, place).isEmpty();
        QMetaObject::invokeMethod(
            this, [this, index, reading, status, hasReplaced] { PlaceRead(index, reading, status, hasReplaced); },
            Qt::QueuedConnection);
    });
}

// With readings 4 and 5 of a place both under way, only 5 equals readings_ and is shown, whichever
// returns first. The stale one still counts outstanding_ down, or Settled would never come.
void ManagerProgram::PlaceRead(int index, int reading, const photos::PlaceStatus& status, bool hasReplaced)
{
    if (reading == readings_.at(static_cast<std::size_t>(index)))
        window_.ShowPlace(index, status, hasReplaced);
    if (--outstanding_ == 0)
        emit Settled();
}

// `write` runs on a worker thread, so it must carry copies of what it needs, as the lambdas of its
// callers do.
void ManagerProgram::Write(int index, std::function<photos::PutResult()> write)
{
    // exchange marks the place and tells whether it was marked already. A second write for a place
    // is dropped, not queued.
    if (std::exchange(writing_.at(static_cast<std::size_t>(index)), true))
        return;
    window_.ShowWriting(index);
    // A reading still on its way shows the place as it was before.
    ++readings_.at(static_cast<std::size_t>(index));
    ++outstanding_;
    writers_.start([this, index, write = std::move(write)] {
        const photos::PutResult result = write();
        QMetaObject::invokeMethod(this, [this, index, result] { Written(index, result); }, Qt::QueuedConnection);
    });
}

void ManagerProgram::Written(int index, const photos::PutResult& result)
{
    writing_.at(static_cast<std::size_t>(index)) = false;
    // Started before the write is counted off: outstanding_ goes 1, 2, 1, so it does not touch
    // zero in between and PlaceRead emits Settled once the new state is shown.
    ReadPlace(index);
    --outstanding_;
    // Last, because the message box runs an event loop in which the new reading may already
    // arrive. A failed write's place is read again too, which clears its "writing" state.
    if (!result.ok())
        window_.ShowError(result.error);
}

void ManagerProgram::PutFile(int index, const QString& path)
{
    Write(index, [folder = folder_, index, path] { return photos::PutPhotoFile(folder, PlaceOf(index), path); });
}

void ManagerProgram::PutImage(int index, const QImage& image, const QString& description)
{
    Write(index, [folder = folder_, index, image, description] {
        return photos::PutPhotoImage(folder, PlaceOf(index), image, description);
    });
}

void ManagerProgram::PutDemo(int index)
{
    Write(index, [folder = folder_, index] { return photos::RestoreDemo(folder, PlaceOf(index)); });
}

void ManagerProgram::PutBack(int index)
{
    Write(index, [folder = folder_, index] {
        return photos::PutResult{photos::PutBackReplaced(folder, PlaceOf(index)), {}};
    });
}

// The quiz cannot play with a place empty: the places without a file get
// their demo drawings first, as when the quiz is started from the menu; a
// folder this account may not change is played as it is.
void ManagerProgram::Play()
{
    QStringList problems;
    if (photos::WhyFolderIsReadOnly(folder_).isEmpty())
        problems = photos::PrepareTeacherFolder(folder_);
    // The preparation may have made folders that could not be watched before.
    WatchFolder();
    ReadAll();
    // Tried even when the preparation reported problems; its own error joins theirs in one message
    // box.
    const QString startError = StartQuiz(folder_);
    if (!startError.isEmpty())
        problems.append(startError);
    if (!problems.isEmpty())
        window_.ShowError(problems.join(QLatin1Char('\n')));
}

void ManagerProgram::OpenFolder()
{
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder_)))
        window_.ShowError(QStringLiteral("Složku %1 se nepodařilo otevřít ve správci souborů.")
                              .arg(QDir::toNativeSeparators(folder_)));
}


void ManagerProgram::ShowSetUndo()
{
    window_.ShowSetUndo(photos::HasImportToUndo(folder_));
}

void ManagerProgram::SaveSet(const QString& path)
{
    ++outstanding_;
    // Runs among the writers, so that closing the window waits until the set's file is finished.
    writers_.start([this, folder = folder_, path] {
        int count = 0;
        const QString error = photos::ExportSet(folder, path, &count);
        QMetaObject::invokeMethod(
            this,
            [this, error, count, path] {
                --outstanding_;
                // In the message the count fills %1 first and the path fills %2 last, so a percent
                // sign in the path is not taken for a placeholder.
                if (!error.isEmpty())
                    window_.ShowError(error);
                else
                    window_.ShowMessage(QStringLiteral("Sada je uložena v souboru „%2“ (fotografií v ní: %1).")
                                            .arg(count)
                                            .arg(QDir::toNativeSeparators(path)));
                // Looked at after the box has closed, as other jobs may have begun or ended while
                // it was open.
                if (outstanding_ == 0)
                    emit Settled();
            },
            Qt::QueuedConnection);
    });
}

void ManagerProgram::SaveWebPage()
{
    // The button stays off until WebPageMade, so a second page is not started meanwhile.
    window_.ShowWebPageWorking(true);
    ++outstanding_;
    // Only reads the folder: the page is written once the teacher chose where.
    readers_.start([this, folder = folder_] {
        web::MadePage page = web::MakePageOfFolder(folder);
        QMetaObject::invokeMethod(
            this, [this, html = std::move(page.html), error = page.error] { WebPageMade(html, error); },
            Qt::QueuedConnection);
    });
}

void ManagerProgram::WebPageMade(const QByteArray& html, const QString& error)
{
    --outstanding_;
    window_.ShowWebPageWorking(false);
    // The home folder stands in when there is no Documents folder. A teacher's folder named "kviz"
    // gives the suggestion "kviz.html".
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(documents).isDir())
        documents = QDir::homePath();
    const QString suggested = documents + QLatin1Char('/') + QFileInfo(folder_).fileName() + QStringLiteral(".html");
    // The dialog opens only for a page that was made. An empty path from it means that nothing is
    // written and nothing is said.
    const QString path = error.isEmpty() ? AskWhereToSavePage(&window_, html.size(), suggested) : QString();
    if (!error.isEmpty())
        window_.ShowError(error);
    else if (!path.isEmpty()) {
        const QString written = web::SavePage({html, {}}, path);
        if (written.isEmpty())
            window_.ShowMessage(QStringLiteral("Webová stránka je uložena v souboru „%1“ (%2).")
                                    .arg(QDir::toNativeSeparators(path), web::PageSizeText(html.size())));
        else
            window_.ShowError(written);
    }
    if (outstanding_ == 0)
        emit Settled();
}

void ManagerProgram::OfferSet(const QString& path)
{
    ++outstanding_;
    // Among the readers, as the folder is not changed before SetChecked has asked the teacher. The
    // places travel as indexes, which the window's rows and writing_ are looked up by.
    readers_.start([this, folder = folder_, path] {
        const photos::CheckedSet set = photos::CheckSet(path);
        std::vector<int> changed;
        for (const PicturePlace& place : photos::PlacesChangedBy(folder, set))
            changed.push_back(IndexOf(place));
        QMetaObject::invokeMethod(
            this, [this, path, set, changed] { SetChecked(path, set, changed); }, Qt::QueuedConnection);
    });
}

void ManagerProgram::SetChecked(const QString& path, const photos::CheckedSet& set, const std::vector<int>& changed)
{
    --outstanding_;
    const QString name = QFileInfo(path).fileName();
    // The order matters: a bad set is refused first, and one that changes nothing needs no
    // question. A set that touches a place being written is turned away before the question,
    // because ChangeMany marks its places without testing them.
    if (!set.ok())
        window_.ShowError(photos::NothingChanged(set.error));
    else if (changed.empty())
        window_.ShowMessage(
            QStringLiteral("Všechny fotografie ze sady „%2“ (%1) už na svých místech jsou.").arg(set.photos.size()).arg(name)
            + (set.leftOut.empty() ? QString() : QStringLiteral("\n\n") + photos::SetLeftOutNotice(set.leftOut)));
    else if (std::ranges::any_of(changed, [this](int index) { return writing_.at(static_cast<std::size_t>(index)); }))
        window_.ShowError(QStringLiteral("Sadu „%1“ teď nelze načíst: do složky se právě ukládá. Zkuste to za chvíli.")
                              .arg(name));
    else if (window_.AskImport(name, set.photos.size(), changed, photos::SetLeftOutNotice(set.leftOut)))
        ChangeMany(changed, [folder = folder_, set] {
            const QString error = photos::ImportSet(folder, set);
            return error.isEmpty() ? error : photos::NothingChanged(error);
        });
    // After an agreed import outstanding_ is above zero again, and Settled waits for the readings
    // that follow it.
    if (outstanding_ == 0)
        emit Settled();
}

// Which places the undo will touch is not known here, so every row without a write of its own is
// shown as being written and is read again afterwards.
void ManagerProgram::UndoSet()
{
    std::vector<int> all(PicturePlaceCount);
    for (int index = 0; index < PicturePlaceCount; ++index)
        all[static_cast<std::size_t>(index)] = index;
    std::erase_if(all, [this](int index) { return writing_.at(static_cast<std::size_t>(index)); });
    ChangeMany(all, [folder = folder_] { return photos::UndoImport(folder); });
}

// Like Write, but one job and one count in outstanding_ stand for many places. The marks are set
// untested, so callers keep places already being written out of `indexes`.
void ManagerProgram::ChangeMany(const std::vector<int>& indexes, std::function<QString()> change)
{
    for (const int index : indexes) {
        writing_.at(static_cast<std::size_t>(index)) = true;
        window_.ShowWriting(index);
        ++readings_.at(static_cast<std::size_t>(index));
    }
    ++outstanding_;
    writers_.start([this, indexes, change = std::move(change)] {
        const QString error = change();
        QMetaObject::invokeMethod(
            this,
            [this, indexes, error] {
                // Done after a failure too, or the rows would stay marked and refuse every later
                // write.
                for (const int index : indexes) {
                    writing_.at(static_cast<std::size_t>(index)) = false;
                    ReadPlace(index);
                }
                // The change may have created a folder to watch and altered whether there is an
                // import to undo.
                WatchFolder();
                ShowSetUndo();
                --outstanding_;
                if (!error.isEmpty())
                    window_.ShowError(error);
            },
            Qt::QueuedConnection);
    });
}

} // namespace zelanor::manager
