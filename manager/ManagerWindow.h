// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The picture manager's window: the thirty places of the teacher's folder,
// species by species, each with its thumbnail and state, and the buttons
// that put a photograph into the selected place. It only shows and tells:
// what the teacher asks for goes out as signals, what the folder holds
// comes in through the Show… slots. Places are numbered by their index in
// PicturePlaces.

#include "folder/TeacherFolder.h"
#include "manager/DroppedPhoto.h"
#include "quiz/PicturePlaces.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zelanor::manager {

class ManagerWindow final : public QWidget {
    Q_OBJECT

public:
    explicit ManagerWindow(const QString& folder, QWidget* parent = nullptr);

    // The thumbnails' size in device pixels, for the view's screen.
    QSize ThumbnailSize() const;
    // The selected place's index, if a place is selected.
    std::optional<int> SelectedPlace() const;
    void SelectPlace(int index);

    // The file dialog's answer: the photograph at `path` into the selected place.
    void PhotoFileSelected(const QString& path);
    // The save dialog's answer: the set to write at `path` (".zelanor" added
    // when it has no such ending).
    void SetFileChosenForSaving(const QString& path);

    // Asks whether the set `name`, with `photoCount` photographs, may change
    // the places `changed` (indexes), each named with its state now.
    bool AskImport(const QString& name, std::size_t photoCount, const std::vector<int>& changed,
                   const QString& leftOutNotice);
    void ShowSetUndo(bool available);
    void ShowMessage(const QString& text);
    // The web page is being made: its button waits meanwhile.
    void ShowWebPageWorking(bool working);

    void ShowPlace(int index, const photos::PlaceStatus& status, bool hasReplaced);
    void ShowWriting(int index);
    void ShowError(const QString& text);
    // The folder may only be played from: says `why` in the window and
    // leaves out every action that would write a place.
    void ShowReadOnly(const QString& why);

signals:
    void PhotoFileGiven(int index, const QString& path);
    void PhotoImageGiven(int index, const QImage& image, const QString& description);
    void DemoAsked(int index);
    void PutBackAsked(int index);
    void PlayAsked();
    void OpenFolderAsked();
    void SetSaveAsked(const QString& path);
    void SetOffered(const QString& path);
    void SetUndoAsked();
    void WebPageAsked();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateControls(const QString& folder);
    void ConnectHandlers();
    void DescribeControls();
    void AddPlaceRows();

    void ChooseClick();
    void PutBackClick();
    void DemoClick();
    void Paste();
    void SaveSetClick();
    void LoadSetClick();
    void UndoSetClick();
    void SelectionChange();
    // What a drop or the clipboard offered, into the place `index`.
    void OfferPhoto(int index, const DroppedPhoto& photo, const QString& description);

    // Whether the place may take another picture: not while its file is
    // written, and a photograph of the teacher's only when they agree.
    bool MayReplace(int index, const QString& question);
    bool Ask(const QString& text);
    std::optional<int> PlaceAt(QPoint windowPosition) const;
    void ShowRowState(int index, const QString& state, const QString& detail);

    struct Row {
        QTreeWidgetItem* item = nullptr;
        std::optional<photos::PlaceState> state;
        bool hasReplaced = false;
        bool writing = false;
    };
    std::array<Row, PicturePlaceCount> rows_;
    bool readOnly_ = false;

    QLabel* FolderLabel = nullptr;
    QLabel* ReadOnlyLabel = nullptr;
    QPushButton* OpenFolderButton = nullptr;
    QTreeWidget* Places = nullptr;
    QPushButton* ChooseButton = nullptr;
    QPushButton* PutBackButton = nullptr;
    QPushButton* DemoButton = nullptr;
    QPushButton* PlayButton = nullptr;
    QPushButton* SaveSetButton = nullptr;
    QPushButton* LoadSetButton = nullptr;
    QPushButton* UndoSetButton = nullptr;
    QPushButton* WebPageButton = nullptr;
    QLabel* HintLabel = nullptr;
};

} // namespace zelanor::manager
