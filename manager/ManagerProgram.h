// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The picture manager's one window over a teacher's folder, wired to the
// folder. Reading each place's state and thumbnail, checking a photo set and
// writing photographs run on worker threads, so that a large photograph never
// stops the window; their results come back to the window's thread as queued
// calls. Readings and writings have pools of their own: when the window
// closes, every write asked for is finished, and the readings are for nobody. A place's
// newer reading always wins over an older one still on its way. What the
// teacher changes in the folder meanwhile with other programs shows too.

#include "folder/PhotoWriter.h"
#include "manager/ManagerWindow.h"
#include "picture/PictureFile.h"
#include "sets/PhotoSet.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace zelanor::manager {

// The application-wide look and icon; call once the application object exists.
void SetUpManagerApplication();

class ManagerProgram final : public QObject {
    Q_OBJECT

public:
    // A folder that does not exist yet is prepared first: the teacher then
    // starts from the demo drawings.
    explicit ManagerProgram(const QString& folder);
    ~ManagerProgram() override;

    ManagerWindow& Window() { return window_; }
    // Checks the photo set at `path`, shows what it holds and which places
    // it would change, and puts it in when the teacher agrees.
    void OfferSet(const QString& path);
    // Whether some place is still being read or written.
    bool Busy() const { return outstanding_ > 0; }
    // Drops the readings not started yet and returns once every write asked
    // for is done, those still queued too; readings under way run on.
    void FinishWriting();

signals:
    // Every place has been read and shown, nothing is written.
    void Settled();

private:
    void ReadPlace(int index);
    void ReadAll();
    // Reads again only the places whose file another program changed.
    void ReadChanged();
    void WatchFolder();
    void PlaceRead(int index, int reading, const photos::PlaceStatus& status, bool hasReplaced);
    // Runs `write` for the place on a worker thread, its row saying so.
    void Write(int index, std::function<photos::PutResult()> write);
    void Written(int index, const photos::PutResult& result);

    void PutFile(int index, const QString& path);
    void PutImage(int index, const QImage& image, const QString& description);
    void PutDemo(int index);
    void PutBack(int index);
    void Play();
    void OpenFolder();
    void SaveSet(const QString& path);
    void SetChecked(const QString& path, const photos::CheckedSet& set, const std::vector<int>& changed);
    void UndoSet();
    // Makes the web page, asks where it goes, and writes it there.
    void SaveWebPage();
    void WebPageMade(const QByteArray& html, const QString& error);
    // Runs `change`, which writes many places, on a worker thread, the rows
    // of `indexes` saying so; the error it returns is shown.
    void ChangeMany(const std::vector<int>& indexes, std::function<QString()> change);
    void ShowSetUndo();

    QString folder_;
    ManagerWindow window_;
    // The latest reading asked for, per place.
    std::array<int, PicturePlaceCount> readings_{};
    std::array<bool, PicturePlaceCount> writing_{};
    // The file each place held when it was last read; none for no file.
    std::array<std::optional<picture::FileIdentity>, PicturePlaceCount> read_{};
    QFileSystemWatcher watcher_;
    // A file manager copying many photographs changes the folder many times
    // over: the places are read again once it has been quiet for a moment.
    QTimer changed_;
    int outstanding_ = 0;
    // Last, so that they finish their work before anything else goes.
    QThreadPool readers_;
    QThreadPool writers_;
};

} // namespace zelanor::manager
