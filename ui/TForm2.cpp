// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/TForm2.h"

#include "look/Look.h"
#include "ui/Accessibility.h"
#include "ui/OpaqueLabel.h"
#include "ui/PictureView.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleHints>

namespace zelanor::ui {

namespace {

template <typename Control>
Control* Named(Control* control, const char* name, QRect geometry)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    control->setFont(look::OwnFont());
    return control;
}

QPushButton* WhiteButton(const char* name, const QString& text, QRect geometry, QWidget* parent)
{
    auto* button = Named(new QPushButton(text, parent), name, geometry);
    look::SetTextColour(*button, look::White);
    return button;
}

QGroupBox* Panel(const char* name, const QString& caption, QWidget* parent)
{
    auto* panel = Named(new QGroupBox(caption, parent), name, {24, 24, 337, 105});
    look::SetTextColour(*panel, look::Navy);
    return panel;
}

} // namespace

TForm2::TForm2()
{
    CreateControls();
    ConnectHandlers();
    DescribeControls();
}

void TForm2::CreateControls()
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Start page"));
    look::SetFixedBorder(*this);
    setFixedSize(411, 178);
    look::SetBackground(*this, look::Yellow);
    setAutoFillBackground(true);
    setFont(look::Font(QStringLiteral("MS Sans Serif"), 11, false));

    Image6 = new PictureView({picture::Scaling::Natural, false}, this);
    Image6->setObjectName(QStringLiteral("Image6"));
    Image6->setGeometry(289, -20, 121, 201);

    Image1 = new PictureView({picture::Scaling::Proportional, true}, this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 105, 105);
    // Until a picture has been enlarged, a click on the empty view would hide
    // the start page with no other window on screen.
    Image1->SetClickable(false);

    GroupBox1 = Panel("GroupBox1", QStringLiteral("   Obtížnost   "), this);
    RadioButton1 = Named(new QRadioButton(QStringLiteral("Začátečník"), GroupBox1), "RadioButton1", {16, 32, 113, 17});
    RadioButton1->setChecked(true);
    RadioButton2 = Named(new QRadioButton(QStringLiteral("Pokročilý"), GroupBox1), "RadioButton2", {16, 72, 113, 17});
    Button1 = WhiteButton("Button1", QStringLiteral("OK"), {248, 72, 75, 25}, GroupBox1);
    Button1->setDefault(true);

    GroupBox2 = Panel("GroupBox2", QStringLiteral("        "), this);
    Label1 = new OpaqueLabel({}, look::Yellow, look::Red, GroupBox2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(look::Font(QStringLiteral("Arial"), 21, true));
    Label1->move(24, 32);
    Button2 = WhiteButton("Button2", QStringLiteral("Konec"), {248, 72, 75, 25}, GroupBox2);
    Button3 = WhiteButton("Button3", QStringLiteral("Znovu"), {160, 72, 75, 25}, GroupBox2);
    Button3->setDefault(true);
    GroupBox2->hide();

    setTabOrder(GroupBox1, GroupBox2);
    setTabOrder(RadioButton1, Button1);
    setTabOrder(Button3, Button2);
}

void TForm2::ConnectHandlers()
{
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm2::Button3Click);
    connect(Image1, &PictureView::clicked, this, &TForm2::Image1Click);
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool advanced) {
        emit difficultyChosen(advanced ? Difficulty::Advanced : Difficulty::Beginner);
    });
}

void TForm2::DescribeControls()
{
    accessibility::SetRole(*this, QAccessible::Dialog);
    // The score is read out as the result page comes up, the window being
    // shown with it.
    accessibility::SetRole(*Label1, QAccessible::Notification);
    for (PictureView* view : {Image6, Image1})
        accessibility::SetRole(*view, QAccessible::Graphic);
    DescribeRole(Role::Difficulty);
    look::Describe(*Image6, QStringLiteral("Žlutý vzor"), QStringLiteral("Ozdobný obrázek"));
    look::Describe(*Image1, QStringLiteral("Zvětšená fotografie"), QStringLiteral("Kliknutím se vrátíte ke kvízu"));
    look::Describe(*GroupBox1, QStringLiteral("Obtížnost"), QStringLiteral("Vyberte obtížnost a stiskněte OK"));
    look::Describe(*RadioButton1, QStringLiteral("Začátečník"), QStringLiteral("Název druhu vyberete ze seznamu"));
    look::Describe(*RadioButton2, QStringLiteral("Pokročilý"), QStringLiteral("Název druhu napíšete přesně"));
    look::Describe(*Button1, QStringLiteral("OK"), QStringLiteral("Začne hru se zvolenou obtížností"));
    look::Describe(*GroupBox2, QStringLiteral("Výsledek"), QStringLiteral("Počet chyb z počtu otázek"));
    Label1->SetAccessibleWhat(QStringLiteral("Výsledek"));
    look::Describe(*Label1, {}, QStringLiteral("Obtížnost, počet chyb a počet otázek"));
    look::Describe(*Button2, QStringLiteral("Konec"), QStringLiteral("Ukončí program"));
    look::Describe(*Button3, QStringLiteral("Znovu"), QStringLiteral("Vrátí se k volbě obtížnosti pro další hru"));
}

void TForm2::DescribeRole(Role role)
{
    // Read out with the window's title whenever the window comes up.
    switch (role) {
    case Role::Difficulty:
        look::Describe(*this, {}, QStringLiteral("Volba obtížnosti: vyberte obtížnost a stiskněte OK"));
        break;
    case Role::Enlarged:
        look::Describe(*this, {}, QStringLiteral("Zvětšená fotografie; kliknutím se vrátíte ke kvízu"));
        break;
    case Role::Result:
        look::Describe(*this, {}, QStringLiteral("Výsledek hry"));
        break;
    }
}

void TForm2::FormCreate()
{
    look::CentreOnScreen(*this);
    show();
}

std::vector<std::pair<PictureView*, QString>> TForm2::Artwork() const
{
    return {{Image6, QStringLiteral(":/zelanor/cover-texture.bmp")}};
}

void TForm2::ShowDetail(const QScreen* quizScreen)
{
    // The window is shown last, already maximised, and its picture is handed
    // to it before it paints, so that the small start page never flashes up
    // first.
    Image6->hide();
    GroupBox1->hide();
    GroupBox2->hide();

    // The result page comes back where the start page was.
    if (!enlarged_)
        normalClientPosition_ = geometry().topLeft();
    enlarged_ = true;
    // The window manager maximises a window on the screen it stands on: the
    // picture belongs on the screen of the quiz window, which may not be the
    // start page's (a projector beside a laptop).
    if (quizScreen && quizScreen != screen())
        move(quizScreen->availableGeometry().topLeft());

    // Some window managers (xfwm4) maximise only a window that offers a
    // maximise box; the other roles keep their fixed border.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowState(Qt::WindowMaximized);
    frameMaximised_ = true;
    // The view covers the visible client area and follows it as the window
    // manager maximises the window (see resizeEvent), so the whole picture
    // shows, centred.
    Image1->setGeometry(rect());
    Image1->SetClickable(true);
    Image1->show();
    setWindowTitle(QStringLiteral("Detajl"));
    DescribeRole(Role::Enlarged);
    show();
    raise();
    activateWindow();
    // The keyboard focus comes along, off the hidden buttons: a button
    // clicked on a hidden panel would still take Enter.
    setFocus(Qt::ActiveWindowFocusReason);
    detailShown_.start();
}

QSize TForm2::DetailSize() const
{
    if (!screen())
        return {};
    const QRect available = screen()->availableGeometry();
    return available == maximisedOn_ ? maximisedClient_ : available.size();
}

// The window manager's title bar takes its part of the work area from the
// maximised window. A picture decoded for the whole work area would be scaled
// again for what remains each time it is enlarged, which takes longer than a
// frame; once the maximised client area is seen, pictures are decoded for it,
// and the current ones again.
void TForm2::NoteMaximisedSize()
{
    if (!isVisible() || !isMaximized() || !screen())
        return;
    const QRect available = screen()->availableGeometry();
    const QSize client = size();
    // Until the window manager has maximised the window, it has its earlier
    // size: the frame of a maximised window leaves most of the work area.
    if (client.width() < available.width() * 3 / 4 || client.height() < available.height() * 3 / 4
        || client.width() > available.width() || client.height() > available.height())
        return;
    if (available == maximisedOn_ && client == maximisedClient_)
        return;
    maximisedOn_ = available;
    maximisedClient_ = client;
    emit enlargedSizeChanged();
}

void TForm2::ShowResult(const QString& score)
{
    const bool wasEnlarged = enlarged_;
    enlarged_ = false;
    setWindowState(Qt::WindowNoState);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    Image1->resize(0, 0);
    Image1->hide();
    SetOuterSize({392, 183});
    // Back from the enlarged picture, the window returns to where it was,
    // its top-left corner in place.
    if (wasEnlarged)
        setGeometry(QRect(normalClientPosition_, size()));
    GroupBox1->hide();
    GroupBox2->show();
    setWindowTitle(QStringLiteral("Start page"));
    Label1->SetText(score);
    DescribeRole(Role::Result);
    // As on a first showing, the focus goes to the first button in the tab
    // order, unless a button of the result page has it already.
    if (!GroupBox2->isAncestorOf(focusWidget()))
        Button3->setFocus(Qt::TabFocusReason);
    show();
    raise();
    activateWindow();
}

void TForm2::HideStartPage()
{
    hide();
}

void TForm2::SetOuterSize(QSize outer)
{
    outerSize_ = outer;
    ApplyOuterSize();
}

void TForm2::ApplyOuterSize()
{
    // A window shown again is framed anew by the window manager a moment
    // later; until then the frame it had before stands in. Hidden after the
    // enlarged picture, the window still reports its maximised frame.
    if (enlarged_ || isMaximized())
        return;
    if (isVisible())
        frameMaximised_ = false;
    const QSize frame = frameGeometry().size() - geometry().size();
    if (!frame.isNull() && !frameMaximised_)
        frame_ = frame;
    if (outerSize_.isValid())
        setFixedSize(outerSize_ - frame_);
}

void TForm2::Button1Click()
{
    emit playChosen();
    hide();
}

void TForm2::Button2Click()
{
    QCoreApplication::quit();
}

void TForm2::Button3Click()
{
    // The focus leaves the hidden button for the window itself, where Enter
    // presses "OK".
    if (GroupBox2->isAncestorOf(focusWidget()))
        setFocus(Qt::OtherFocusReason);
    GroupBox2->hide();
    GroupBox1->show();
    DescribeRole(Role::Difficulty);
}

void TForm2::Image1Click()
{
    // A double-click on a quiz picture opens it with its first click; its
    // second click lands here and must leave the picture open.
    if (detailShown_.isValid() && detailShown_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval())
        return;
    CloseDetail();
}

void TForm2::CloseDetail()
{
    hide();
    Image6->show();
    emit detailClosed();
}

void TForm2::keyPressEvent(QKeyEvent* event)
{
    // Each panel has its default button; the enlarged picture has none.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (GroupBox1->isVisible())
            Button1->click();
        else if (GroupBox2->isVisible())
            Button3->click();
        return;
    }
    if (event->key() == Qt::Key_Escape && enlarged_) {
        CloseDetail();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm2::closeEvent(QCloseEvent* event)
{
    event->accept();
    FormClose();
}

void TForm2::FormClose()
{
    QCoreApplication::quit();
}

void TForm2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (enlarged_) {
        Image1->setGeometry(rect());
        NoteMaximisedSize();
    } else {
        ApplyOuterSize();
    }
}

void TForm2::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    ApplyOuterSize();
}

void TForm2::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!painted_) {
        painted_ = true;
        emit firstPainted();
    }
}

} // namespace zelanor::ui
