/*
 * Builds a modal dialog from template data and runs it. Create makes one widget per template
 * control, widens the base units until each control's text fits, then maps every dialog-unit
 * rectangle to pixels. DoModal then fills the combo lists, shows the data in the controls, ties
 * the window to its owner, centres it and hands it to the modal host. m_controls is index-parallel
 * to m_template.controls, and GetDlgItem, tab order and Enter handling all rely on that. Buttons,
 * keys and Qt's accept/reject all go through RunCommand, which acts only on IDOK and IDCANCEL.
 */
#include "framework/CDialog.h"

#include "framework/AfxMainWnd.h"
#include "framework/AnsiCodePage.h"
#include "framework/CDataExchange.h"
#include "framework/DropDownList.h"
#include "framework/ModalHost.h"
#include "framework/StandardIds.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// std::lround rounds halves away from zero: 10 units at 7 px with divisor 4 is 17.5, which gives
// 18.
int Scale(int units, double unitPixels, int divisor)
{
    return static_cast<int>(std::lround(units * unitPixels / divisor));
}

// The width a control needs to show its text whole, in pixels; 0 for
// controls that size themselves otherwise.
int NaturalWidth(const QWidget &widget, ControlKind kind)
{
    // For check, radio and push buttons the size hint counts the indicator and padding as well as
    // the text.
    switch (kind) {
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
    case ControlKind::PushButton:
        return widget.sizeHint().width();
    case ControlKind::Label: {
        // A label usually stands just left of the control it names: a
        // space's width keeps the two apart.
        const auto &label = static_cast<const QLabel &>(widget);
        return label.fontMetrics().horizontalAdvance(label.text() + QLatin1Char(' '));
    }
    case ControlKind::ComboBox:
    case ControlKind::Edit:
    case ControlKind::GroupBox:
    case ControlKind::Icon:
        break;
    }
    return 0;
}

Qt::WindowFlags DialogFlags(DialogStyle style)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (HasStyle(style, DialogStyle::CloseBox))
        flags |= Qt::WindowCloseButtonHint;
    if (HasStyle(style, DialogStyle::ModalFrame))
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    return flags;
}

bool TakesInput(ControlKind kind)
{
    return kind != ControlKind::Label && kind != ControlKind::GroupBox && kind != ControlKind::Icon;
}

// Keeps a rectangle on the screen area, its top-left corner first when it
// is larger than the area.
QPoint ClampedTopLeft(const QRect &rect, const QRect &area)
{
    // A 400 px wide frame at x 1700 on a 1920 px area moves to 1520. A 2000 px frame gives
    // min(left, -80), which max lifts to 0, so the left edge stays on screen.
    const int x = std::max(area.left(), std::min(rect.left(), area.right() + 1 - rect.width()));
    const int y = std::max(area.top(), std::min(rect.top(), area.bottom() + 1 - rect.height()));
    return {x, y};
}

}  // namespace

// If the 52 letters advance 312 px, the average width is 6.0. The fraction is kept, so rounding
// happens only once, in ToPixelsX.
DialogBaseUnits DialogBaseUnits::Of(const QFont &font)
{
    const QFontMetrics metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return {static_cast<double>(metrics.horizontalAdvance(letters)) / letters.size(),
            static_cast<double>(metrics.ascent() + metrics.descent())};
}

// With an average width of 6, 10 dialog units across are 60 / 4 = 15 px.
int DialogBaseUnits::ToPixelsX(int dluX) const
{
    return Scale(dluX, averageCharWidth, 4);
}

int DialogBaseUnits::ToPixelsY(int dluY) const
{
    return Scale(dluY, charHeight, 8);
}

// The template and list data are held by reference and span, so both must outlive the dialog. The
// owner is a QPointer, so if the owner is destroyed, Owner() falls back to the main window.
CDialog::CDialog(const DialogTemplate &dialogTemplate, std::span<const DialogListData> listData, QWidget *owner)
    : QDialog(nullptr, DialogFlags(dialogTemplate.style))
    , m_template(dialogTemplate)
    , m_owner(owner)
    , m_listData(listData)
{
}

CDialog::~CDialog() = default;

int CDialog::DoModal()
{
    // Create returns at once if the controls already exist, so calling DoModal again reuses the
    // same widgets.
    Create();
    // If initialisation fails, the dialog is never placed or shown.
    if (!OnInitDialog())
        return -1;
    BelongToOwner();
    CentreOverOwner();
    return ModalHost::Current().RunDialog(*this);
}

bool CDialog::UpdateData(ExchangeDirection direction)
{
    // Each run gets a fresh exchange, so a failure from an earlier run does not carry over.
    CDataExchange dx(*this, direction);
    DoDataExchange(dx);
    return !dx.Failed();
}

void CDialog::EndDialog(int result)
{
    // QDialog::done does not call accept or reject, so ending from OnOK or OnCancel cannot loop
    // back into RunCommand.
    done(result);
}

QWidget *CDialog::Owner() const
{
    QWidget *owner = m_owner ? m_owner.data() : AfxGetMainWnd();
    // window() gives the top-level window, so a child widget passed as owner still centres the
    // dialog over its whole window.
    return owner ? owner->window() : nullptr;
}

QWidget *CDialog::GetDlgItem(int id) const
{
    // The loop is bounded by m_controls, so this returns nullptr before Create. With duplicate
    // ids, the first control in template order wins.
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if (m_template.controls[i].id == id)
            return m_controls[i];
    }
    return nullptr;
}

DialogBaseUnits CDialog::BaseUnits() const
{
    // m_units is set only in Create, so before that the font's own units apply.
    return m_units ? *m_units : DialogBaseUnits::Of(font());
}

QRect CDialog::MapDialogRect(const DluRect &rect) const
{
    const DialogBaseUnits units = BaseUnits();
    // Edges are mapped, not sizes, so controls that meet in dialog units
    // meet in pixels too.
    const int left = units.ToPixelsX(rect.x);
    // Example with x 3, width 1 and an average width of 6: left = round(4.5) = 5 and right =
    // round(6) = 6. Rounding the size alone would give round(1.5) = 2 and overlap a neighbour
    // starting at x 4.
    const int top = units.ToPixelsY(rect.y);
    const int right = units.ToPixelsX(rect.x + rect.width);
    const int bottom = units.ToPixelsY(rect.y + rect.height);
    return {left, top, right - left, bottom - top};
}

bool CDialog::OnInitDialog()
{
    // The lists are filled before the exchange, so DDX_CBIndex compares the index against the real
    // entry count.
    if (!FillLists() || !UpdateData(ExchangeDirection::ToControls))
        return false;
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        // The first control in template order with the TabStop style gets the focus. With no such
        // control, Qt's default focus stays.
        if (HasStyle(m_template.controls[i].style, ControlStyle::TabStop)) {
            m_controls[i]->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    return true;
}

void CDialog::OnOK()
{
    // If the exchange fails, the dialog stays open, but members read before the failing control
    // may already have changed.
    if (UpdateData(ExchangeDirection::FromControls))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange &)
{
}

void CDialog::keyPressEvent(QKeyEvent *event)
{
    // The keypad modifier is masked so the keypad Enter key counts. With Shift, Ctrl or Alt held,
    // the key goes to QDialog's own handling.
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            PressEnter();
            return;
        case Qt::Key_Escape:
            RunCommand(IDCANCEL);
            return;
        case Qt::Key_F1:
            AfxSendMainCommand(ID_HELP);
            return;
        default:
            break;
        }
    }
    QDialog::keyPressEvent(event);
}

bool CDialog::focusNextPrevChild(bool next)
{
    std::vector<QWidget *> stops;
    // The stops are rebuilt on every Tab, so controls enabled, disabled, shown or hidden since the
    // last press are taken into account.
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        QWidget *control = m_controls[i];
        if (HasStyle(m_template.controls[i].style, ControlStyle::TabStop) && control->isEnabled()
            && control->isVisibleTo(this))
            stops.push_back(control);
    }
    if (stops.empty())
        return QDialog::focusNextPrevChild(next);
    const QWidget *focused = focusWidget();
    const auto current = std::find_if(stops.begin(), stops.end(), [focused](const QWidget *stop) {
        // isAncestorOf lets focus inside a composite control, such as an editable combo's line
        // edit, count as being on that stop.
        return stop == focused || stop->isAncestorOf(focused);
    });
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    std::ptrdiff_t target = next ? 0 : count - 1;
    if (current != stops.end())
        target = ((current - stops.begin()) + (next ? 1 : count - 1)) % count;
    stops[static_cast<std::size_t>(target)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void CDialog::accept()
{
    // Routing through RunCommand lets an overridden OnOK or OnCancel decide whether the dialog
    // really ends.
    RunCommand(IDOK);
}

void CDialog::reject()
{
    RunCommand(IDCANCEL);
}

void CDialog::Create()
{
    if (!m_controls.empty())
        return;
    setWindowTitle(AnsiToUnicode(m_template.caption));
    for (const DialogControl &control : m_template.controls)
        m_controls.push_back(CreateControl(control));
    // The units must be fitted after the widgets exist, because their size hints drive the
    // fitting. They must also be set before placing, since MapDialogRect reads them through
    // BaseUnits.
    m_units = FittingUnits();
    for (std::size_t i = 0; i < m_controls.size(); ++i)
        PlaceControl(m_template.controls[i], m_controls[i]);
    // The dialog's own size is mapped with the same fitted units as its controls, so it widens
    // with them.
    const QSize size = MapDialogRect({0, 0, m_template.size.width, m_template.size.height}).size();
    if (HasStyle(m_template.style, DialogStyle::ModalFrame))
        setFixedSize(size);
    else
        resize(size);
}

QWidget *CDialog::CreateControl(const DialogControl &control)
{
    const QString text = AnsiToUnicode(control.text);
    QWidget *widget = nullptr;
    switch (control.kind) {
    case ControlKind::ComboBox:
        widget = new DropDownList(this);
        break;
    case ControlKind::RadioButton: {
        auto *radio = new QRadioButton(text, this);
        radio->setAutoExclusive(true);
        widget = radio;
        break;
    }
    case ControlKind::CheckBox:
        widget = new QCheckBox(text, this);
        break;
    case ControlKind::Edit: {
        auto *edit = new QLineEdit(this);
        edit->setFrame(HasStyle(control.style, ControlStyle::Border));
        // Text is kept as typed, of any length.
        edit->setMaxLength(std::numeric_limits<int>::max());
        widget = edit;
        break;
    }
    case ControlKind::PushButton: {
        auto *button = new QPushButton(text, this);
        // The template's DefaultButton style picks the default button. Any button works with Enter
        // through PressEnter, which runs before QDialog's own Enter handling.
        button->setAutoDefault(true);
        button->setDefault(HasStyle(control.style, ControlStyle::DefaultButton));
        // Ids other than IDOK and IDCANCEL reach RunCommand, which ignores them.
        connect(button, &QPushButton::clicked, this, [this, id = control.id] { RunCommand(id); });
        widget = button;
        break;
    }
    case ControlKind::Label: {
        auto *label = new QLabel(text, this);
        // Plain text keeps template text from being read as rich text markup.
        label->setTextFormat(Qt::PlainText);
        // VCenter means a single centred line, so wrapping is turned off for it.
        const bool oneLine = HasStyle(control.style, ControlStyle::VCenter);
        label->setWordWrap(!oneLine);
        label->setAlignment((HasStyle(control.style, ControlStyle::CenterText) ? Qt::AlignHCenter : Qt::AlignLeft)
                            | (oneLine ? Qt::AlignVCenter : Qt::AlignTop));
        widget = label;
        break;
    }
    case ControlKind::GroupBox: {
        auto *group = new QGroupBox(text, this);
        // A frame behind the controls it surrounds, never in their way.
        group->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Lowering puts the frame beneath every sibling, including controls created earlier in
        // template order.
        group->lower();
        widget = group;
        break;
    }
    case ControlKind::Icon: {
        auto *icon = new QLabel(this);
        // The pixmap is set in PlaceControl, once the pixel size is known.
        icon->setAlignment(Qt::AlignCenter);
        widget = icon;
        break;
    }
    }
    if (TakesInput(control.kind))
        widget->setFocusPolicy(HasStyle(control.style, ControlStyle::TabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    else
        widget->setFocusPolicy(Qt::NoFocus);
    return widget;
}

DialogBaseUnits CDialog::FittingUnits() const
{
    DialogBaseUnits units = DialogBaseUnits::Of(font());
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const DialogControl &control = m_template.controls[i];
        const int natural = NaturalWidth(*m_controls[i], control.kind);
        // A control of width w shows w * avg / 4 px, so it fits when avg >= 4 * natural / w.
        // Example: a 40-unit label needs 70 px at avg 6, which gives only 60 px, so avg becomes 7
        // and every control widens by 7/6 while heights stay. A zero width is skipped to avoid
        // dividing by zero.
        if (control.rect.width > 0)
            units.averageCharWidth = std::max(units.averageCharWidth, 4.0 * natural / control.rect.width);
    }
    return units;
}

void CDialog::PlaceControl(const DialogControl &control, QWidget *widget)
{
    QRect rect = MapDialogRect(control.rect);
    if (auto *list = dynamic_cast<DropDownList *>(widget)) {
        // The template gives the height with the list dropped down; the
        // closed box is as tall as the style makes it.
        list->SetDroppedHeight(rect.height());
        rect.setHeight(list->sizeHint().height());
    } else if (control.kind == ControlKind::Icon) {
        // The icon is square, sized to the shorter side of its box, and drawn at the device pixel
        // ratio so it stays sharp on high-density screens.
        const int side = std::min(rect.width(), rect.height());
        static_cast<QLabel *>(widget)->setPixmap(
            QApplication::windowIcon().pixmap(QSize(side, side), devicePixelRatioF()));
    }
    widget->setGeometry(rect);
}

bool CDialog::FillLists()
{
    for (const DialogListData &list : m_listData) {
        auto *combo = qobject_cast<QComboBox *>(GetDlgItem(list.controlId));
        // An id that names no combo box fails initialisation, and DoModal then returns -1.
        if (!combo)
            return false;
        // Clearing first keeps a repeated initialisation from doubling the entries.
        combo->clear();
        for (const std::string_view entry : list.entries)
            combo->addItem(AnsiToUnicode(entry));
    }
    return true;
}

void CDialog::RunCommand(int id)
{
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
}

void CDialog::PressEnter()
{
    // A focused push button is clicked, so it runs its own id. The template's default button is
    // instead run by its id without a click.
    if (auto *focused = qobject_cast<QPushButton *>(focusWidget())) {
        focused->click();
        return;
    }
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const DialogControl &control = m_template.controls[i];
        if (control.kind == ControlKind::PushButton && HasStyle(control.style, ControlStyle::DefaultButton)) {
            RunCommand(control.id);
            return;
        }
    }
    RunCommand(IDOK);
}

void CDialog::BelongToOwner()
{
    // The window manager keeps the dialog above its owner and with it.
    const QWidget *owner = Owner();
    if (!owner || !owner->windowHandle())
        return;
    // winId() creates the native window, because windowHandle() stays null until one exists. An
    // owner that has no native window yet is left alone.
    winId();
    windowHandle()->setTransientParent(owner->windowHandle());
}

void CDialog::CentreOverOwner()
{
    const QWidget *owner = Owner();
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame(QPoint(), size());
    // The dialog centres on the owner's frame only while the owner is visible and not minimised;
    // otherwise it centres on the screen's available area. The result is then clamped onto that
    // area.
    frame.moveCenter(owner && owner->isVisible() && !owner->isMinimized() ? owner->frameGeometry().center()
                                                                          : area.center());
    move(ClampedTopLeft(frame, area));
}
