// SPDX-License-Identifier: GPL-3.0-or-later

#include "manager/ManagerWindow.h"

#include "look/Look.h"
#include "manager/PlaceTexts.h"
#include "sets/PhotoSet.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeWidget>

#include <algorithm>

namespace zelanor::manager {

namespace {

// Shows the quiz's places with their thumbnails and states, and turns clicks, keys, dialogs and
// drops into signals for whoever does the work. It changes no file itself: a chosen, pasted or
// dropped photograph passes MayReplace, which asks before an own photograph is replaced, and
// leaves as a signal; the outcome returns through ShowWriting and ShowPlace. rows_ keeps what is
// known of each place, and SelectionChange works out from it which of the place buttons are
// enabled. The controls must be built before the handlers are connected, and the rows are built
// before the buttons exist.
const QString Caption = QStringLiteral("Zelanor – vlastní fotografie");
const QString KeptFolder = QStringLiteral("„Nahrazené fotografie“");
const QString SetFilter = QStringLiteral("Sada fotografií Zelanor (*.zelanor);;Všechny soubory (*)");

// Where the set dialogs open: the folder of the set saved or opened last.
QString& SetFolder()
{
    // Set on the first call and shared by the save and load dialogs until the program ends.
    // ChooseClick remembers its photograph folder separately.
    static QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder;
}

// In logical pixels; the landscape shape of most photographs.
constexpr QSize ThumbnailBox{72, 54};

// The header labels in CreateControls follow this order, and ColumnCount must stay last to give
// the number of columns.
enum Column { ThumbnailColumn, PictureColumn, FileColumn, StateColumn, ColumnCount };
// Kept in a row's first column: the place's index, or -1 for a species heading.
constexpr int PlaceRole = Qt::UserRole;

QPushButton* Button(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(look::OwnFont());
    look::SetTextColour(*button, look::Navy);
    return button;
}

// The thumbnail in the middle of a box of the same size for every row, so
// that portrait and landscape pictures line up.
QPixmap BoxedThumbnail(QImage thumbnail, qreal ratio)
{
    // The box is made in device pixels and then told its ratio, so the painter still works in
    // logical units: at a ratio of 1.5 it has 108×81 pixels but is drawn on as 72×54.
    QPixmap box((QSizeF(ThumbnailBox) * ratio).toSize());
    box.setDevicePixelRatio(ratio);
    box.fill(Qt::transparent);
    QPainter painter(&box);
    if (thumbnail.isNull()) {
        painter.setPen(QPen(look::InactiveCaption, 1, Qt::DashLine));
        // The half-pixel offset and the size of 71×53 keep the whole one-pixel dashed line inside
        // the 72×54 box; a frame drawn from 0 to 72 would lose part of its edges.
        painter.drawRect(QRectF(QPointF(0.5, 0.5), QSizeF(ThumbnailBox) - QSizeF(1, 1)));
        return box;
    }
    // The thumbnail comes in device pixels, as ThumbnailSize asks. At a ratio of 2 a portrait of
    // 81×108 pixels counts as 40.5×54 and is drawn at x = 15.75, y = 0.
    thumbnail.setDevicePixelRatio(ratio);
    const QSizeF size = thumbnail.deviceIndependentSize();
    painter.drawImage(QPointF((ThumbnailBox.width() - size.width()) / 2, (ThumbnailBox.height() - size.height()) / 2),
                      thumbnail);
    return box;
}

// The same picture on the selected row: a photograph is not tinted.
QIcon Thumbnail(const QImage& thumbnail, qreal ratio)
{
    const QPixmap boxed = BoxedThumbnail(thumbnail, ratio);
    QIcon icon(boxed);
    icon.addPixmap(boxed, QIcon::Selected);
    return icon;
}

QColor StateColour(photos::PlaceState state)
{
    switch (state) {
    case photos::PlaceState::OwnPhoto: return look::Navy;
    case photos::PlaceState::DemoDrawing: return look::Black;
    case photos::PlaceState::Missing:
    case photos::PlaceState::Unusable: return look::Red;
    }
    // Reached only by a value outside the named states. The switch has no default, so that a
    // compiler can warn when a new state is not handled.
    return look::Black;
}

// What the file dialog offers: every picture the installed Qt reads, and a
// phone's HEIC photographs, which the writer explains it cannot take.
QString PhotoFilter()
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    patterns << QStringLiteral("*.heic") << QStringLiteral("*.heif");
    // Where an installed Qt plug-in reads HEIF, these patterns are in the list already.
    patterns.removeDuplicates();
    return QStringLiteral("Fotografie (%1);;Všechny soubory (*)").arg(patterns.join(QLatin1Char(' ')));
}

} // namespace

// The handlers and descriptions need the controls to exist. SelectionChange comes last because the
// first place was selected before the signal was connected, so the buttons have not been set for
// it yet.
ManagerWindow::ManagerWindow(const QString& folder, QWidget* parent)
    : QWidget(parent)
{
    CreateControls(folder);
    ConnectHandlers();
    DescribeControls();
    SelectionChange();
}

void ManagerWindow::CreateControls(const QString& folder)
{
    setObjectName(QStringLiteral("ManagerWindow"));
    setWindowTitle(Caption);
    look::SetBackground(*this, look::Yellow);
    setAutoFillBackground(true);
    setFont(look::Font(QStringLiteral("MS Sans Serif"), 11, false));
    setAcceptDrops(true);
    resize(760, 640);

    auto* heading = new QLabel(QStringLiteral("Fotografie kvízu jsou ve složce:"), this);
    heading->setFont(look::OwnFont());
    look::SetTextColour(*heading, look::Navy);
    FolderLabel = new QLabel(QDir::toNativeSeparators(folder), this);
    FolderLabel->setObjectName(QStringLiteral("FolderLabel"));
    FolderLabel->setFont(look::Font(QStringLiteral("Arial"), 14, false));
    FolderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    OpenFolderButton = Button("OpenFolderButton", QStringLiteral("Otevřít složku"), this);
    ReadOnlyLabel = new QLabel(this);
    ReadOnlyLabel->setObjectName(QStringLiteral("ReadOnlyLabel"));
    ReadOnlyLabel->setWordWrap(true);
    ReadOnlyLabel->setFont(look::OwnFont());
    look::SetTextColour(*ReadOnlyLabel, look::Red);
    // Stays hidden, and takes no room in the layout, unless ShowReadOnly is called.
    ReadOnlyLabel->hide();

    Places = new QTreeWidget(this);
    Places->setObjectName(QStringLiteral("Places"));
    Places->setColumnCount(ColumnCount);
    Places->setHeaderLabels({QStringLiteral("Náhled"), QStringLiteral("Obrázek"), QStringLiteral("Soubor"),
                             QStringLiteral("Stav")});
    Places->setRootIsDecorated(false);
    Places->setItemsExpandable(false);
    Places->setIndentation(0);
    Places->setWordWrap(true);
    Places->setIconSize(ThumbnailBox);
    Places->setFont(look::Font(QStringLiteral("Arial"), 14, false));
    Places->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Places->header()->setStretchLastSection(true);
    // The list's scroll bars and headings keep the classic grey, not the window's yellow.
    look::SetBackground(*Places, QApplication::palette().color(QPalette::Button));
    // The buttons do not exist yet, so nothing in AddPlaceRows may reach SelectionChange, which
    // uses them. That is why it fills rows with ShowRowState and not ShowPlace.
    AddPlaceRows();

    ChooseButton = Button("ChooseButton", QStringLiteral("Vybrat fotografii…"), this);
    PutBackButton = Button("PutBackButton", QStringLiteral("Vrátit předchozí"), this);
    DemoButton = Button("DemoButton", QStringLiteral("Vrátit ukázku"), this);
    PlayButton = Button("PlayButton", QStringLiteral("Hrát"), this);
    SaveSetButton = Button("SaveSetButton", QStringLiteral("Uložit sadu…"), this);
    LoadSetButton = Button("LoadSetButton", QStringLiteral("Načíst sadu…"), this);
    UndoSetButton = Button("UndoSetButton", QStringLiteral("Vrátit sadu"), this);
    // Off until ShowSetUndo reports an import that can be undone.
    UndoSetButton->setEnabled(false);
    WebPageButton = Button("WebPageButton", QStringLiteral("Uložit jako webovou stránku…"), this);
    HintLabel = new QLabel(QStringLiteral("Fotografii můžete na řádek také přetáhnout nebo ji vložit klávesami "
                                          "Ctrl+V. Enter vybere fotografii, Delete vrátí ukázkovou kresbu."),
                           this);
    HintLabel->setObjectName(QStringLiteral("HintLabel"));
    HintLabel->setWordWrap(true);
    look::SetTextColour(*HintLabel, look::Navy);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(heading);
    folderRow->addWidget(FolderLabel, 1);
    folderRow->addWidget(OpenFolderButton);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(ChooseButton);
    buttonRow->addWidget(PutBackButton);
    buttonRow->addWidget(DemoButton);
    buttonRow->addStretch(1);
    buttonRow->addWidget(PlayButton);
    auto* setRow = new QHBoxLayout;
    setRow->addWidget(SaveSetButton);
    setRow->addWidget(LoadSetButton);
    setRow->addWidget(UndoSetButton);
    setRow->addWidget(WebPageButton);
    setRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(folderRow);
    layout->addWidget(ReadOnlyLabel);
    layout->addWidget(Places, 1);
    layout->addLayout(buttonRow);
    layout->addLayout(setRow);
    layout->addWidget(HintLabel);

    setTabOrder(OpenFolderButton, Places);
    setTabOrder(Places, ChooseButton);
    setTabOrder(ChooseButton, PutBackButton);
    setTabOrder(PutBackButton, DemoButton);
    // "Hrát" stays the last control, two steps back from the list.
    setTabOrder(DemoButton, SaveSetButton);
    setTabOrder(SaveSetButton, LoadSetButton);
    setTabOrder(LoadSetButton, UndoSetButton);
    setTabOrder(UndoSetButton, WebPageButton);
    setTabOrder(WebPageButton, PlayButton);
    Places->setFocus();
}

// Each species has a heading row, its places below it. The headings are
// disabled rows, which the keyboard passes over (and rows under a disabled
// one would be disabled too, so the places are not its children).
void ManagerWindow::AddPlaceRows()
{
    // No species has this number, so the first place gets a heading. A new heading is added
    // whenever the species differs from the place before, so the places of one species must be
    // neighbours in PicturePlaces.
    SpeciesIndex headingSpecies = -1;
    for (int index = 0; index < PicturePlaceCount; ++index) {
        const PicturePlace place = PicturePlaces.at(static_cast<std::size_t>(index));
        if (place.species != headingSpecies) {
            headingSpecies = place.species;
            auto* heading = new QTreeWidgetItem(Places);
            heading->setText(0, QStringLiteral("%1. %2").arg(place.species + 1).arg(SpeciesName(place.species)));
            // Must be set: data that was never stored reads as 0 through toInt, and the heading
            // would pass for the first place.
            heading->setData(0, PlaceRole, -1);
            heading->setFlags(Qt::NoItemFlags);
            heading->setFont(0, look::OwnFont());
            heading->setForeground(0, look::Navy);
            heading->setFirstColumnSpanned(true);
        }
        auto* item = new QTreeWidgetItem(Places);
        item->setData(0, PlaceRole, index);
        item->setText(PictureColumn, PictureName(place.slot));
        item->setText(FileColumn, QDir::toNativeSeparators(QString::fromStdString(PicturePath(place))));
        item->setIcon(ThumbnailColumn, Thumbnail({}, devicePixelRatioF()));
        // The tree owns the item and rows_ only points to it, so rows must not be removed or
        // rebuilt without renewing these pointers.
        rows_.at(static_cast<std::size_t>(index)).item = item;
        // No state is known before the first reading, but the cells already get their screen
        // reader name.
        ShowRowState(index, {}, {});
    }
    SelectPlace(0);
}

// The folder, play and web page buttons pass straight on as signals, while the others go through a
// method that checks or asks first. Enter on a row arrives as itemActivated and does the same as
// the choose button.
void ManagerWindow::ConnectHandlers()
{
    connect(OpenFolderButton, &QPushButton::clicked, this, &ManagerWindow::OpenFolderAsked);
    connect(ChooseButton, &QPushButton::clicked, this, &ManagerWindow::ChooseClick);
    connect(PutBackButton, &QPushButton::clicked, this, &ManagerWindow::PutBackClick);
    connect(DemoButton, &QPushButton::clicked, this, &ManagerWindow::DemoClick);
    connect(PlayButton, &QPushButton::clicked, this, &ManagerWindow::PlayAsked);
    connect(SaveSetButton, &QPushButton::clicked, this, &ManagerWindow::SaveSetClick);
    connect(LoadSetButton, &QPushButton::clicked, this, &ManagerWindow::LoadSetClick);
    connect(UndoSetButton, &QPushButton::clicked, this, &ManagerWindow::UndoSetClick);
    connect(WebPageButton, &QPushButton::clicked, this, &ManagerWindow::WebPageAsked);
    connect(Places, &QTreeWidget::itemActivated, this, &ManagerWindow::ChooseClick);
    connect(Places, &QTreeWidget::currentItemChanged, this, &ManagerWindow::SelectionChange);

    auto* restore = new QAction(Places);
    restore->setShortcut(QKeySequence::Delete);
    // Delete works only while the list itself has the focus, whereas paste below works from any
    // control in the window.
    restore->setShortcutContext(Qt::WidgetShortcut);
    Places->addAction(restore);
    connect(restore, &QAction::triggered, this, &ManagerWindow::DemoClick);
    auto* paste = new QAction(this);
    paste->setShortcut(QKeySequence::Paste);
    paste->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(paste);
    connect(paste, &QAction::triggered, this, &ManagerWindow::Paste);
}

// An empty name is not set by Describe, so a screen reader keeps using the button's or label's own
// text. The list has no such text and is given a name.
void ManagerWindow::DescribeControls()
{
    look::Describe(*this, {}, QStringLiteral("Vlastní fotografie pro třicet obrázků kvízu"));
    look::Describe(*FolderLabel, {}, QStringLiteral("Složka s obrázky kvízu"));
    look::Describe(*OpenFolderButton, {}, QStringLiteral("Otevře složku se soubory obrázků ve správci souborů"));
    look::Describe(*Places, QStringLiteral("Obrázky kvízu"),
                   QStringLiteral("Enter vybere fotografii, Ctrl+V vloží obrázek ze schránky, Delete vrátí ukázkovou "
                                  "kresbu"));
    look::Describe(*ChooseButton, {}, QStringLiteral("Vybere soubor s fotografií pro vybraný obrázek (Enter)"));
    look::Describe(*PutBackButton, {}, QStringLiteral("Vrátí fotografii, kterou nahradila ta současná"));
    look::Describe(*DemoButton, {}, QStringLiteral("Vrátí na místo ukázkovou kresbu (Delete)"));
    look::Describe(*PlayButton, {}, QStringLiteral("Spustí kvíz s těmito obrázky"));
    look::Describe(*SaveSetButton, {},
                   QStringLiteral("Uloží vaše vlastní fotografie do jednoho souboru sady pro jiný počítač"));
    look::Describe(*LoadSetButton, {}, QStringLiteral("Vloží fotografie ze souboru sady"));
    look::Describe(*UndoSetButton, {}, QStringLiteral("Vrátí obrázky, které změnila poslední načtená sada"));
    look::Describe(*WebPageButton, {},
                   QStringLiteral("Uloží obrázky jako jednu webovou stránku, na které žáci hrají kvíz v prohlížeči"));
}

// In device pixels, so that thumbnails are sharp on a scaled screen: 72×54 becomes 108×81 at a
// ratio of 1.5. Must be called on the window's thread.
QSize ManagerWindow::ThumbnailSize() const
{
    return (QSizeF(ThumbnailBox) * devicePixelRatioF()).toSize();
}

// Nothing is returned when there is no current row or when it is a heading, so callers must test
// the result before they use it as an index.
std::optional<int> ManagerWindow::SelectedPlace() const
{
    const QTreeWidgetItem* item = Places->currentItem();
    const int index = item ? item->data(0, PlaceRole).toInt() : -1;
    if (index < 0)
        return std::nullopt;
    return index;
}

// A change of row also runs SelectionChange through currentItemChanged once the handlers are
// connected.
void ManagerWindow::SelectPlace(int index)
{
    Places->setCurrentItem(rows_.at(static_cast<std::size_t>(index)).item);
}

// Also ends the row's "writing" state, so it must be called only with a reading newer than the
// last write; ManagerProgram drops the older ones by their number.
void ManagerWindow::ShowPlace(int index, const photos::PlaceStatus& status, bool hasReplaced)
{
    Row& row = rows_.at(static_cast<std::size_t>(index));
    row.state = status.state;
    row.hasReplaced = hasReplaced;
    row.writing = false;
    row.item->setIcon(ThumbnailColumn, Thumbnail(status.thumbnail, devicePixelRatioF()));
    const bool unusable = status.state == photos::PlaceState::Unusable;
    // The reason stands under the state only for an unusable file. The tooltip below takes the
    // error in every state, and an empty one clears the tooltip left from before.
    ShowRowState(index, StateName(status.state), unusable ? status.error : QString());
    row.item->setForeground(StateColumn, StateColour(status.state));
    row.item->setToolTip(StateColumn, status.error);
    // The buttons depend on the selected row alone, so a change in another row leaves them as they
    // are.
    if (row.item == Places->currentItem())
        SelectionChange();
}

// The row keeps its former state and thumbnail until ShowPlace brings new ones. Meanwhile the
// writing mark makes MayReplace and PutBackClick refuse the place.
void ManagerWindow::ShowWriting(int index)
{
    rows_.at(static_cast<std::size_t>(index)).writing = true;
    ShowRowState(index, WritingName(), {});
    SelectionChange();
}

// The state under the row's texts, and the name a screen reader gives each
// of its cells: the place with its state.
void ManagerWindow::ShowRowState(int index, const QString& state, const QString& detail)
{
    QTreeWidgetItem* item = rows_.at(static_cast<std::size_t>(index)).item;
    item->setText(StateColumn, detail.isEmpty() ? state : state + QLatin1Char('\n') + detail);
    const QString name = PlaceName(PicturePlaces.at(static_cast<std::size_t>(index)), state);
    for (int column = 0; column < ColumnCount; ++column) {
        item->setData(column, Qt::AccessibleTextRole, name);
        item->setData(column, Qt::AccessibleDescriptionRole, detail);
    }
}

// Returns only when the box is closed, but queued calls and timers run meanwhile, so a caller must
// have its own state in order before it calls this.
void ManagerWindow::ShowError(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, Caption, text, QMessageBox::Ok, this);
    box.exec();
}

// Lasts as long as the window, as nothing sets readOnly_ back. Playing, saving a set and making
// the web page stay available.
void ManagerWindow::ShowReadOnly(const QString& why)
{
    readOnly_ = true;
    ReadOnlyLabel->setText(why);
    look::Describe(*ReadOnlyLabel, {}, why);
    ReadOnlyLabel->show();
    HintLabel->hide();
    setAcceptDrops(false);
    LoadSetButton->setEnabled(false);
    UndoSetButton->setEnabled(false);
    SelectionChange();
}

// Has to run after each change to the selection, the selected row or readOnly_, since the place
// buttons are set nowhere else.
void ManagerWindow::SelectionChange()
{
    const std::optional<int> index = SelectedPlace();
    const Row* row = index ? &rows_.at(static_cast<std::size_t>(*index)) : nullptr;
    // False without a row, so the tests of `row` below are not reached with a null pointer.
    const bool idle = row && !row->writing && !readOnly_;
    ChooseButton->setEnabled(idle);
    PutBackButton->setEnabled(idle && row->hasReplaced);
    // A place not read yet has no state, which differs from DemoDrawing, so the button is on for
    // it.
    DemoButton->setEnabled(idle && row->state != photos::PlaceState::DemoDrawing);
}

void ManagerWindow::ChooseClick()
{
    // Tested here as well as on the button, because Enter or a double click on a row arrives here
    // even when the button is disabled. A row being written is refused later, by MayReplace.
    if (!SelectedPlace() || readOnly_)
        return;
    static QString lastFolder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Vybrat fotografii"), lastFolder,
                                                      PhotoFilter());
    if (path.isEmpty())
        return;
    lastFolder = QFileInfo(path).absolutePath();
    PhotoFileSelected(path);
}

// Works on the place selected now, so a caller with another place in mind must select it first, as
// OfferPhoto does.
void ManagerWindow::PhotoFileSelected(const QString& path)
{
    const std::optional<int> index = SelectedPlace();
    if (index && MayReplace(*index, QStringLiteral("Nahradit ji souborem %1?").arg(QDir::toNativeSeparators(path))))
        emit PhotoFileGiven(*index, path);
}

void ManagerWindow::OfferPhoto(int index, const DroppedPhoto& photo, const QString& description)
{
    // Comes before the empty test, because empty() looks only at the file and the image: an offer
    // with just an error would end without a word.
    if (!photo.error.isEmpty()) {
        ShowError(photo.error);
        return;
    }
    if (photo.empty())
        return;
    // Needed by PhotoFileSelected, which takes the selected place, and it shows the teacher which
    // row the question is about.
    SelectPlace(index);
    if (!photo.file.isEmpty()) {
        PhotoFileSelected(photo.file);
        return;
    }
    // An image has no file name, so the description takes its place in the question and goes along
    // with the image.
    if (MayReplace(index, QStringLiteral("Nahradit ji obrázkem: %1?").arg(description)))
        emit PhotoImageGiven(index, photo.image, description);
}

void ManagerWindow::PutBackClick()
{
    const std::optional<int> index = SelectedPlace();
    if (index && !rows_.at(static_cast<std::size_t>(*index)).writing && !readOnly_)
        emit PutBackAsked(*index);
}

// The Delete key arrives here even when the button is disabled, so a place that already has its
// drawing is left alone here too. MayReplace covers a row being written and a read-only folder.
void ManagerWindow::DemoClick()
{
    const std::optional<int> index = SelectedPlace();
    if (!index || rows_.at(static_cast<std::size_t>(*index)).state == photos::PlaceState::DemoDrawing)
        return;
    if (MayReplace(*index, QStringLiteral("Vrátit na její místo ukázkovou kresbu?")))
        emit DemoAsked(*index);
}

void ManagerWindow::Paste()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    const std::optional<int> index = SelectedPlace();
    // The clipboard may have no data. An image or file goes the same way as a drop, but to the
    // selected place.
    if (data && index)
        OfferPhoto(*index, PhotoIn(*data), QStringLiteral("obrázek ze schránky"));
}

// The gate for a new photograph or a demo drawing. It refuses while the place is being written or
// the folder is read-only, asks only when an own photograph would go, and otherwise agrees at
// once, also for a place not read yet.
bool ManagerWindow::MayReplace(int index, const QString& question)
{
    const Row& row = rows_.at(static_cast<std::size_t>(index));
    if (row.writing || readOnly_)
        return false;
    if (row.state != photos::PlaceState::OwnPhoto)
        return true;
    // The three texts are put in by a single arg call, so a "%1" inside a file name in `question`
    // stays as it is.
    return Ask(QStringLiteral("Na místě „%1“ je vaše vlastní fotografie. %2\n\nNahrazená fotografie se neztratí: "
                              "zůstane ve složce %3 vedle složky obr.")
                   .arg(PlaceName(PicturePlaces.at(static_cast<std::size_t>(index))), question, KeptFolder));
}

// Adds its own buttons to have Czech captions. Enter answers yes; Escape and closing the box
// answer no.
bool ManagerWindow::Ask(const QString& text)
{
    QMessageBox box(QMessageBox::Question, Caption, text, QMessageBox::NoButton, this);
    QPushButton* yes = box.addButton(QStringLiteral("Ano"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Ne"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

std::optional<int> ManagerWindow::PlaceAt(QPoint windowPosition) const
{
    // The position is in the window's coordinates, but itemAt counts from the corner of the list's
    // viewport, below the header.
    const QPoint inView = Places->viewport()->mapFrom(this, windowPosition);
    if (const QTreeWidgetItem* item = Places->itemAt(inView)) {
        const int index = item->data(0, PlaceRole).toInt();
        if (index >= 0)
            return index;
    }
    // Over a heading or beside the rows the selected place counts, which during a drag is the last
    // row passed over.
    return SelectedPlace();
}

// A drag not accepted here brings no move or drop events to the window.
void ManagerWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!readOnly_ && MayOfferPhoto(*event->mimeData()))
        event->acceptProposedAction();
}

void ManagerWindow::dragMoveEvent(QDragMoveEvent* event)
{
    // A set belongs to no single place, so it is accepted anywhere in the window and the selection
    // does not follow the pointer.
    if (photos::IsSetFileName(PhotoIn(*event->mimeData()).file)) {
        event->acceptProposedAction();
        return;
    }
    const std::optional<int> index = PlaceAt(event->position().toPoint());
    if (!index) {
        event->ignore();
        return;
    }
    // Marks the row that would receive the photograph.
    SelectPlace(*index);
    event->acceptProposedAction();
}

void ManagerWindow::dropEvent(QDropEvent* event)
{
    const std::optional<int> index = PlaceAt(event->position().toPoint());
    // Taken out now, because the event's data is not to be relied on after the drop returns; the
    // queued calls below hold copies.
    const DroppedPhoto dropped = PhotoIn(*event->mimeData());
    const bool set = photos::IsSetFileName(dropped.file);
    // A photograph needs a place, a set does not.
    if (!index && !set)
        return;
    event->acceptProposedAction();
    // The drag's source waits until the drop returns: the questions come after.
    if (set) {
        QMetaObject::invokeMethod(this, [this, path = dropped.file] { emit SetOffered(path); }, Qt::QueuedConnection);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, place = *index, dropped] { OfferPhoto(place, dropped, QStringLiteral("přetažený obrázek")); },
        Qt::QueuedConnection);
}

void ManagerWindow::SaveSetClick()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Uložit sadu fotografií"),
                                                      SetFolder() + QStringLiteral("/fotografie.zelanor"), SetFilter);
    if (path.isEmpty())
        return;
    SetFolder() = QFileInfo(path).absolutePath();
    SetFileChosenForSaving(path);
}

void ManagerWindow::SetFileChosenForSaving(const QString& path)
{
    // Without the suffix, the saved file would be taken for a photograph when it is dropped on the
    // window, as dropEvent uses the same test.
    emit SetSaveAsked(photos::IsSetFileName(path) ? path : path + QLatin1String(photos::kSetSuffix));
}

void ManagerWindow::LoadSetClick()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Načíst sadu fotografií"), SetFolder(),
                                                      SetFilter);
    if (path.isEmpty())
        return;
    SetFolder() = QFileInfo(path).absolutePath();
    // Nothing is put in yet: ManagerProgram checks the set first and comes back through AskImport
    // for the teacher's consent.
    emit SetOffered(path);
}

// One question covers all the places, as the undo does not pass through MayReplace.
void ManagerWindow::UndoSetClick()
{
    if (Ask(QStringLiteral("Vrátit na místa, která změnila poslední načtená sada, to, co na nich bylo předtím?\n\n"
                           "Fotografie ze sady se neztratí: zůstanou ve složce %1 vedle složky obr.")
                .arg(KeptFolder)))
        emit SetUndoAsked();
}

// Lists each place the set would change with its present state, then asks once for all of them.
// Returns true only for a yes; the caller does the import.
bool ManagerWindow::AskImport(const QString& name, std::size_t photoCount, const std::vector<int>& changed,
                              const QString& leftOutNotice)
{
    QStringList lines;
    for (const int index : changed) {
        const Row& row = rows_.at(static_cast<std::size_t>(index));
        // A place that has not been read yet is listed with an empty state.
        lines << QStringLiteral("• ") + PlaceName(PicturePlaces.at(static_cast<std::size_t>(index)),
                                                   row.state ? StateName(*row.state) : QString());
    }
    // Decides whether the text promises that replaced own photographs are kept; a place with an
    // unknown state does not count as one.
    const bool replacesOwn = std::ranges::any_of(changed, [this](int index) {
        return rows_.at(static_cast<std::size_t>(index)).state == photos::PlaceState::OwnPhoto;
    });
    QString text = QStringLiteral("Sada „%1“ (fotografií v ní: %2) změní tato místa:\n\n%3")
                       .arg(name)
                       .arg(photoCount)
                       .arg(lines.join(u'\n'));
    // With 12 photographs in the set and 9 places to change, the other 3 are already where they
    // belong, and the text says so.
    if (photoCount > changed.size())
        text += QStringLiteral("\n\nOstatní fotografie sady už na svých místech jsou.");
    if (!leftOutNotice.isEmpty())
        text += QStringLiteral("\n\n") + leftOutNotice;
    if (replacesOwn)
        text += QStringLiteral("\n\nNahrazené vlastní fotografie se neztratí: zůstanou ve složce %1 vedle složky obr.")
                    .arg(KeptFolder);
    text += QStringLiteral("\n\nNačíst sadu? Tlačítko „Vrátit sadu“ pak vše vrátí, jak to bylo.");
    return Ask(text);
}

void ManagerWindow::ShowSetUndo(bool available)
{
    // The read-only test is needed because ManagerProgram calls this after ShowReadOnly, and an
    // earlier import would otherwise turn the button on again.
    UndoSetButton->setEnabled(available && !readOnly_);
}

void ManagerWindow::ShowWebPageWorking(bool working)
{
    WebPageButton->setEnabled(!working);
}

// Modal like ShowError: the caller goes on only after the box is closed, while queued results
// still arrive.
void ManagerWindow::ShowMessage(const QString& text)
{
    QMessageBox box(QMessageBox::Information, Caption, text, QMessageBox::Ok, this);
    box.exec();
}

} // namespace zelanor::manager
