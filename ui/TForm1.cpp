// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/TForm1.h"

#include "look/Look.h"
#include "ui/Accessibility.h"
#include "ui/ChoiceBox.h"
#include "ui/OpaqueLabel.h"
#include "ui/PictureView.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <utility>

namespace zelanor::ui {

namespace {

using picture::Scaling;
using picture::ViewFit;

constexpr ViewFit Stretched{Scaling::Stretch, false};
constexpr ViewFit CentredProportional{Scaling::Proportional, true};
constexpr ViewFit TopLeftProportional{Scaling::Proportional, false};

template <typename Control>
Control* Place(Control* control, const char* name, QRect geometry)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

QGroupBox* YellowPanel(const char* name, QRect geometry, QWidget* parent)
{
    auto* panel = Place(new QGroupBox(parent), name, geometry);
    look::SetBackground(*panel, look::Yellow);
    look::SetTextColour(*panel, look::Navy);
    panel->setAutoFillBackground(true);
    return panel;
}

QString CaptionText(AnswerState state)
{
    const std::string_view caption = CaptionOf(state);
    return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}

// The error panel's name for screen readers, with the caption of the button
// that leads on from it.
QString WrongAnswerName(AnswerState next)
{
    const QString name = QStringLiteral("Chybná odpověď");
    if (next == AnswerState::Ok)
        return name;
    return name + QStringLiteral(", tlačítko ") + CaptionText(next);
}

OpaqueLabel* YellowLabel(const char* name, QPoint position, const QString& text, QWidget* parent)
{
    auto* label = new OpaqueLabel(text, look::Yellow, look::Navy, parent);
    label->setObjectName(QLatin1String(name));
    label->move(position);
    return label;
}

} // namespace

TForm1::TForm1(RandomSource& random, Timings timings)
    : random_(random)
    , game_(*this, random)
{
    CreateControls(timings);
    ConnectHandlers();
    DescribeControls();
}

void TForm1::CreateControls(Timings timings)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Zelanor"));
    look::SetFixedBorder(*this);
    setFixedSize(965, 579);
    look::CentreOnScreen(*this);
    look::SetBackground(*this, look::Black);
    setAutoFillBackground(true);
    setFont(look::OwnFont());

    Image5 = Place(new PictureView(Stretched, this), "Image5", {0, 0, 968, 585});
    Image1 = Place(new PictureView(CentredProportional, this), "Image1", {320, 95, 393, 480});
    Label1 = YellowLabel("Label1", {787, 8}, QStringLiteral("Název"), this);
    Label6 = YellowLabel("Label6", {787, 66}, {}, this);
    Image3 = Place(new PictureView(CentredProportional, this), "Image3", {616, 97, 341, 476});
    Image2 = Place(new PictureView(CentredProportional, this), "Image2", {8, 252, 315, 323});

    GroupBox3 = YellowPanel("GroupBox3", {8, 0, 761, 89}, this);
    Label7 = YellowLabel("Label7", {8, 0}, QStringLiteral("  Chyb: "), GroupBox3);
    Label3 = YellowLabel("Label3", {8, 24}, {}, GroupBox3);
    GroupBox3->hide();

    Edit1 = Place(new QLineEdit(this), "Edit1", {787, 32, 169, 25});
    Edit1->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; border: 1px solid black; }"));
    Edit1->hide();

    ComboBox1 = Place(new ChoiceBox(timings.typeAheadPause, this), "ComboBox1", {787, 33, 169, 27});
    look::SetColours(*ComboBox1, look::Yellow, look::Navy);
    ComboBox1->setMaxVisibleItems(30);
    ComboBox1->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ComboBox1->hide();

    BitBtn1 = Place(new QPushButton(CaptionText(AnswerState::Ok), this), "BitBtn1", {881, 66, 75, 25});
    look::SetTextColour(*BitBtn1, look::Navy);
    BitBtn1->setDefault(true);
    BitBtn1->setEnabled(false);

    setTabOrder(Edit1, ComboBox1);
    setTabOrder(ComboBox1, BitBtn1);

    GroupBox1 = YellowPanel("GroupBox1", {-3, -8, 960, 609}, this);
    Image8 = Place(new PictureView(Stretched, GroupBox1), "Image8", {493, 16, 496, 585});
    Image7 = Place(new PictureView(TopLeftProportional, GroupBox1), "Image7", {184, 0, 449, 601});
    Label2 = new OpaqueLabel({}, look::InactiveCaption, look::Yellow, GroupBox1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(look::OwnFont(19));
    Label2->SetText(QStringLiteral("Kliknutím zvětšíte"));
    Label2->move(818, 559);


    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(timings.cover);
}

void TForm1::ConnectHandlers()
{
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(Image1, &PictureView::clicked, this, &TForm1::Image1Click);
    connect(Image2, &PictureView::clicked, this, &TForm1::Image2Click);
    connect(Image3, &PictureView::clicked, this, &TForm1::Image3Click);

    // A key for each picture, left to right as they lie on the window. Function
    // keys type nothing, so they never get in the way of an answer.
    const std::pair<Qt::Key, Slot> pictureKeys[] = {
        {Qt::Key_F5, Slot::LowerLeft}, {Qt::Key_F6, Slot::Centre}, {Qt::Key_F7, Slot::Right}};
    for (const auto& [key, slot] : pictureKeys) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, this, [this, slot = slot] { EnlargeByKey(slot); });
    }
}

void TForm1::DescribeControls()
{
    using accessibility::SetRole;
    SetRole(*this, QAccessible::Window);
    // The error panel and the question number are read out as they change.
    SetRole(*GroupBox3, QAccessible::Notification);
    SetRole(*Label6, QAccessible::Notification);
    for (PictureView* view : {Image5, Image1, Image3, Image2, Image8, Image7})
        SetRole(*view, QAccessible::Graphic);

    const QString photo = QStringLiteral("Fotografie druhu, klikněte pro zvětšení");
    look::Describe(*this, {}, QStringLiteral("Kvíz: poznejte druh bobovité rostliny podle fotografií"));
    look::Describe(*Image5, QStringLiteral("Pozadí"), QStringLiteral("Ozdobný obrázek pozadí"));
    look::Describe(*Image1, QStringLiteral("Prostřední fotografie"), photo + QStringLiteral(" (F6)"));
    look::Describe(*Image3, QStringLiteral("Pravá fotografie"), photo + QStringLiteral(" (F7)"));
    look::Describe(*Image2, QStringLiteral("Levá dolní fotografie"), photo + QStringLiteral(" (F5)"));
    look::Describe(*Label1, {}, QStringLiteral("Nadpis pole pro odpověď"));
    Label6->SetAccessibleWhat(QStringLiteral("Otázka"));
    look::Describe(*Label6, {}, QStringLiteral("Pořadové číslo otázky ve hře"));
    look::Describe(*GroupBox3, WrongAnswerName(AnswerState::Ok), QStringLiteral("Počet chyb a správný název druhu"));
    look::Describe(*Label7, {}, QStringLiteral("Počet chyb a počet otázek"));
    Label3->SetAccessibleWhat(QStringLiteral("Správně"));
    look::Describe(*Label3, {}, QStringLiteral("Správný název druhu"));
    // Both answer controls go by the heading above them.
    look::Describe(*Edit1, Label1->text(), QStringLiteral("Napište přesný název druhu a stiskněte Enter"));
    look::Describe(*ComboBox1, Label1->text(),
                   QStringLiteral("Vyberte název druhu ze seznamu, psaním písmen vyhledáte; Enter odpoví"));
    Label1->setBuddy(ComboBox1);
    DescribeActionButton();
    look::Describe(*GroupBox1, QStringLiteral("Úvodní obrázek"), QStringLiteral("Zmizí po pěti sekundách"));
    look::Describe(*Image8, QStringLiteral("Žlutý vzor"), QStringLiteral("Ozdobný obrázek"));
    look::Describe(*Image7, QStringLiteral("Portrét sokola"), QStringLiteral("Ozdobná fotografie"));
    look::Describe(*Label2, {}, QStringLiteral("Rada: fotografie se kliknutím (nebo klávesami F5, F6, F7) zvětší"));
}

void TForm1::DescribeActionButton()
{
    // The button's name is its caption; the description says in Czech where
    // it leads.
    QString meaning = QStringLiteral("Odpovědět: potvrdí vybraný nebo napsaný název");
    if (answerState_ == AnswerState::Next)
        meaning = QStringLiteral("Další otázka");
    else if (answerState_ == AnswerState::StartPage)
        meaning = QStringLiteral("Výsledek hry");
    look::Describe(*BitBtn1, {}, meaning);
}

void TForm1::FormCreate()
{
    for (const std::string_view name : ChoiceList)
        ComboBox1->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    ComboBox1->setCurrentIndex(-1);
    random_.Reseed();
    game_.PrepareFirstQuestion();
    Timer1->start();
}

void TForm1::FormActivate()
{
    emit activatedFromStartPage();
    if (chosenDifficulty_ == Difficulty::Beginner) {
        game_.difficulty = Difficulty::Beginner;
        ComboBox1->show();
        Edit1->hide();
        Label1->setBuddy(ComboBox1);
    } else {
        game_.difficulty = Difficulty::Advanced;
        Edit1->show();
        ComboBox1->hide();
        Label1->setBuddy(Edit1);
    }
    // While no control holds the focus, the window's activation would hand it
    // to the answer control just shown. It rests on the action button, once
    // the cover is gone, or else on the window; the user tabs into the answer.
    if (!focusWidget())
        (BitBtn1->isEnabled() ? static_cast<QWidget*>(BitBtn1) : this)->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm1::Timer1Timer()
{
    GroupBox1->hide();
    BitBtn1->setEnabled(true);
}

void TForm1::BitBtn1Click()
{
    game_.Submit(ComboBox1->currentText().toStdString(), Edit1->text().toStdString());
}

void TForm1::ShowAndActivate()
{
    show();
    raise();
    activateWindow();
}

void TForm1::Image1Click()
{
    ShowEnlarged(Slot::Centre);
}

void TForm1::Image2Click()
{
    ShowEnlarged(Slot::LowerLeft);
}

void TForm1::Image3Click()
{
    ShowEnlarged(Slot::Right);
}

void TForm1::EnlargeByKey(Slot slot)
{
    // As with a click: only a picture on show, and none under the start cover.
    if (QuestionView(slot).isVisible() && !GroupBox1->isVisible())
        ShowEnlarged(slot);
}

void TForm1::ShowEnlarged(Slot slot)
{
    emit pictureClicked(slot);
}

void TForm1::showEvent(QShowEvent* event)
{
    emit windowShown();
    QWidget::showEvent(event);
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    // The action button is the window's default button: Enter presses it
    // from anywhere in the window, but only while it is enabled.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (BitBtn1->isEnabled() && BitBtn1->isVisible())
            BitBtn1->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    event->accept();
    FormClose();
}

void TForm1::FormClose()
{
    QCoreApplication::quit();
}

PictureView& TForm1::QuestionView(Slot slot) const
{
    switch (slot) {
    case Slot::Centre: return *Image1;
    case Slot::Right: return *Image3;
    case Slot::LowerLeft: return *Image2;
    }
    return *Image1;
}

std::vector<std::pair<PictureView*, QString>> TForm1::Artwork() const
{
    return {{Image5, QStringLiteral(":/zelanor/background.jpg")},
            {Image8, QStringLiteral(":/zelanor/cover-texture.bmp")},
            {Image7, QStringLiteral(":/zelanor/cover-portrait.jpg")}};
}

void TForm1::ShowQuestion(const QuestionPlaces& places)
{
    for (const Slot slot : SlotOrder)
        QuestionView(slot).hide();
    for (const PicturePlace& place : places.shown)
        QuestionView(place.slot).show();
    emit questionShown(places);
}

void TForm1::SetQuestionNumber(const std::string& text)
{
    Label6->SetText(QString::fromStdString(text));
    // Read out once the answer has been handled, and only while the quiz
    // window is still on screen: not for question 1 of the next game, which
    // is prepared as the result page comes up.
    QMetaObject::invokeMethod(
        this, [this] { accessibility::Announce(*Label6); }, Qt::QueuedConnection);
}

void TForm1::ShowErrorPanel(const std::string& tally, const std::string& correctName)
{
    Label7->SetText(QString::fromStdString(tally));
    Label3->SetText(QString::fromStdString(correctName));
    GroupBox3->show();
}

void TForm1::HideErrorPanel()
{
    GroupBox3->hide();
}

void TForm1::SetAnswerState(AnswerState state)
{
    answerState_ = state;
    BitBtn1->setText(CaptionText(state));
    DescribeActionButton();
    // The error panel, read out as it appears, also names the button that
    // now leads on.
    GroupBox3->setAccessibleName(WrongAnswerName(state));
}

void TForm1::SetAnswerControlsEnabled(bool enabled)
{
    for (QWidget* control : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(ComboBox1)}) {
        // Disabling hands the focus to the window itself, not to the next
        // control; enabling does not give it back.
        if (!enabled && control->hasFocus())
            setFocus(Qt::OtherFocusReason);
        control->setEnabled(enabled);
    }
}

void TForm1::ClearTypedAnswer()
{
    Edit1->clear();
}

void TForm1::ClearChosenAnswer()
{
    ComboBox1->setCurrentIndex(-1);
}

void TForm1::GameFinished(const std::string& score)
{
    // The windows switch once the answer has been handled in full.
    QMetaObject::invokeMethod(
        this, [this, text = QString::fromStdString(score)] { ShowResultOfGame(text); }, Qt::QueuedConnection);
}

void TForm1::ShowResultOfGame(const QString& score)
{
    emit gameFinished(score);
    hide();
}

} // namespace zelanor::ui
