/*
 * Searches contacts by name, address or keyword and returns the id of the row the user picks.
 * PickContact builds the dialog, runs Form_Load, shows it modally and reads the id. The option
 * buttons set SearchMode and show the matching input box; cmdGetData_Click turns mode and input
 * into a filter and fills the grid, where double-click, Enter and Ctrl end in pick(). FormatGrid
 * takes each column's share of the width and ResizeGrid applies it, so FormatGrid has to run first
 * for the columns to follow the window.
 */
#include "frmGetContact.h"

#include "ContactFilterInput.h"
#include "KeywordStore.h"

#include <common/KeyHandling.h>
#include <common/GridListFill.h>
#include <common/MSFlexGrid.h>
#include <common/Clock.h>
#include <common/WindowHelpers.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <startup/LogonState.h>
#include <startup/Options.h>
#include <startup/UserRights.h>

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

constexpr int kGridTop = 68;
constexpr int kGridLeft = 8;
// The room under the grid (750 twips), where the Close button stands.
constexpr int kBelowGrid = 750 / kTwipsPerPixel;
// The grid's design width, from which the column proportions are taken: the visible columns
// and a vertical scroll bar.
constexpr int kDesignGridWidth = 766;
constexpr int kEnter = 13;
constexpr int kControlKey = 17;

struct GridColumn
{
    const char* heading;
    int width;
};
// Widths are in twips. FormatGrid replaces the heading of column 3, and column 6, of width 0,
// holds the ContactID that a pick reads.
const GridColumn kColumns[] = {{"Primary Name", 3000},
                               {"Contact Data", 1980},
                               {"Address", 1980},
                               {"City", 1380},
                               {"Keyword Set", 2610},
                               {"", 245},
                               {"0", 0},
                               {"0", 0}};

} // namespace

// The one static function is shared by all pickers; assigning to the returned reference replaces
// the rights lookup for each of them.
std::function<bool(const QString&, int)>& frmGetContact::userRight()
{
    static std::function<bool(const QString&, int)> instance;
    return instance;
}

// Defined here because the header only declares GridListFill, and unique_ptr needs the complete
// type to delete it.
frmGetContact::~frmGetContact() = default;

frmGetContact::frmGetContact(const QString& lineText, QWidget* parent) : QDialog(parent), m_lineText(lineText)
{
    setObjectName(QStringLiteral("frmGetContact"));
    setWindowTitle(QStringLiteral("Select Contact to Display"));
    resize(kDesignGridWidth + 2 * kGridLeft, 460);

    fraOneOfMany = new QGroupBox(QStringLiteral("Select by"), this);
    fraOneOfMany->setGeometry(kGridLeft, 4, 330, 54);
    auto* choices = new QHBoxLayout(fraOneOfMany);
    const char* captions[] = {"Primary Name", "Address", "Keyword"};
    for (int i = 0; i < 3; ++i) {
        optAccess[i] = new QRadioButton(QLatin1String(captions[i]), fraOneOfMany);
        choices->addWidget(optAccess[i]);
        connect(optAccess[i], &QRadioButton::clicked, this, [this, i] { optAccess_Click(i); });
    }
    // setChecked emits no clicked, so optAccess_Click does not run here; Form_Load sets the
    // starting mode and label.
    optAccess[0]->setChecked(true);

    lblSelect[0] = new QLabel(this);
    lblSelect[0]->setGeometry(350, 8, 260, 18);
    txtSelect[0] = new QLineEdit(this);
    txtSelect[0]->setGeometry(350, 28, 260, 26);
    InstallKeyPress(txtSelect[0], [this](int& key) { txtSelect_KeyPress(key); });
    cboSelect[0] = new QComboBox(this);
    cboSelect[0]->setEditable(true);
    cboSelect[0]->setInsertPolicy(QComboBox::NoInsert);
    cboSelect[0]->setGeometry(350, 28, 260, 26);
    cboSelect[0]->hide();
    InstallComboAutoComplete(cboSelect[0]);

    cmdGetData = new QPushButton(QStringLiteral("&Search"), this);
    cmdGetData->setGeometry(622, 27, 74, 28);
    // Keeps Enter from pressing a button by way of the dialog; the key handlers of the box and the
    // grid act on it instead.
    cmdGetData->setAutoDefault(false);
    connect(cmdGetData, &QPushButton::clicked, this, &frmGetContact::cmdGetData_Click);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setAutoDefault(false);
    connect(cmdClose, &QPushButton::clicked, this, &frmGetContact::cmdClose_Click);

    grdSearch = new MSFlexGrid(this);
    grdSearch->setGeometry(kGridLeft, kGridTop, kDesignGridWidth, 300);
    grdSearch->setSelectionMode(MSFlexGrid::SelectionMode::ByRow);
    connect(grdSearch, &MSFlexGrid::DblClick, this, &frmGetContact::grdSearch_DblClick);
    grdSearch->installEventFilter(this);

    tmrResize = new QTimer(this);
    tmrResize->setInterval(1000);
    // Each start() begins the second anew, so the timer fires once, after the last of a run of
    // resizes.
    tmrResize->setSingleShot(true);
    connect(tmrResize, &QTimer::timeout, this, &frmGetContact::tmrResize_Timer);
}

void frmGetContact::Form_Load()
{
    // Tells showEvent that loading is done, as PickContact calls this before the window is shown.
    m_loaded = true;
    PlaceAtScreenTop(this);
    lblSelect[0]->setText(QStringLiteral("Enter Primary Name:"));
    txtSelect[0]->show();
    m_picked = 0;
    SearchMode = 0;
    FormatGrid();
    ResizeGrid();
}

void frmGetContact::Form_Activate()
{
    if (!m_lineText.trimmed().isEmpty()) {
        txtSelect[0]->setText(m_lineText);
        cmdGetData_Click();
    }
}

void frmGetContact::showEvent(QShowEvent* event)
{
    if (!m_loaded)
        Form_Load();
    QDialog::showEvent(event);
    // A window can be shown repeatedly; the search for the handed-in text belongs to the first
    // time.
    if (!m_activated) {
        m_activated = true;
        Form_Activate();
    }
}

void frmGetContact::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmGetContact::Form_Resize()
{
    ResizeGrid();
    tmrResize->start();
}

void frmGetContact::tmrResize_Timer()
{
    ResizeGrid();
    tmrResize->stop();
}

void frmGetContact::FormatGrid()
{
    grdSearch->setRows(1);
    grdSearch->setCols(8);
    grdSearch->setFixedRows(1);
    grdSearch->setFixedCols(0);
    for (int col = 0; col < 8; ++col) {
        grdSearch->setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
        grdSearch->setColWidth(col, kColumns[col].width);
        grdSearch->setTextMatrix(0, col, QLatin1String(kColumns[col].heading));
    }
    grdSearch->setTextMatrix(0, 3, PickColumn3Heading());
    const double gridWidth = static_cast<double>(kDesignGridWidth) * kTwipsPerPixel;
    // A share is the column width over the design width. At 15 twips to a pixel that is 3000 /
    // 11490, about 0.261, and a grid 1000 pixels wide later gives the column about 3916 twips.
    for (int col = 0; col < grdSearch->Cols(); ++col)
        m_proportions[col] = grdSearch->ColWidth(col) / gridWidth;
}

void frmGetContact::ResizeGrid()
{
    const int height = this->height() - kGridTop - kBelowGrid;
    // At the starting width of 782 this gives 782 - 16 = 766, the design width, so the columns
    // begin at their design sizes.
    const int width = this->width() - 2 * kGridLeft;
    // A window shrunk below the grid's top (or minimised) leaves the grid as it is.
    if (height <= 0 || width <= 0)
        return;
    grdSearch->setGeometry(kGridLeft, kGridTop, width, height);
    const int twips = width * kTwipsPerPixel;
    for (auto it = m_proportions.cbegin(); it != m_proportions.cend(); ++it) {
        if (it.value() > 0)
            grdSearch->setColWidth(it.key(), qRound(twips * it.value()));
    }
    // Its right edge meets the grid's, and it stands 11 pixels below the grid in the strip left by
    // kBelowGrid.
    cmdClose->setGeometry(this->width() - kGridLeft - 80, kGridTop + height + 11, 80, 28);
}

void frmGetContact::optAccess_Click(int index)
{
    SearchMode = static_cast<qint16>(index);
    txtSelect[0]->clear();
    txtSelect[0]->hide();
    cboSelect[0]->clear();
    cboSelect[0]->hide();
    switch (index) {
    case 0:
    case 1:
        lblSelect[0]->setText(index == 0 ? QStringLiteral("Enter Primary Name:")
                                         : QStringLiteral("Enter Address Data:"));
        txtSelect[0]->show();
        txtSelect[0]->setFocus();
        break;
    case 2:
        lblSelect[0]->setText(QStringLiteral("Select Keyword:"));
        if (const auto keywords = GetAllKeywords()) {
            for (const KeywordItem& item : *keywords)
                cboSelect[0]->addItem(item.keyword);
        }
        // Adding to an empty combo box selects the first item; -1 leaves the choice to the user.
        cboSelect[0]->setCurrentIndex(-1);
        cboSelect[0]->show();
        cboSelect[0]->setFocus();
        break;
    default:
        lblSelect[0]->setText(QString());
        break;
    }
}

void frmGetContact::txtSelect_KeyPress(int& keyAscii)
{
    if (keyAscii == kEnter) {
        keyAscii = 0;
        cmdGetData_Click();
    }
}

void frmGetContact::cmdGetData_Click()
{
    // The right is looked up just when gAuthorized is off and the user is not the guest viewer; a
    // refusal leaves before the search.
    if (!gAuthorized && gConciergeName != kGuestViewerName) {
        const auto& right = userRight();
        const bool allowed = right ? right(QStringLiteral("Contacts"), 13)
                                   : GetUserRight(QStringLiteral("Contacts"), static_cast<qint16>(13));
        if (!allowed) {
            RefuseAtClick(QStringLiteral("You are not authorized to Search for Contacts."));
            return;
        }
    }
    const ContactFilterChoice choice = BuildWhereContact(SearchMode, txtSelect[0], cboSelect[0]);
    if (!choice.refused) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        GetTheContactsB(m_pickFill, grdSearch, choice.filter);
        QGuiApplication::restoreOverrideCursor();
        // Row 0 is the heading, so more than one row means a hit. The first hit is marked across
        // all columns and the grid gets the focus, so Enter picks it straight away.
        if (grdSearch->Rows() > 1) {
            grdSearch->setRow(1);
            grdSearch->setCol(0);
            grdSearch->setRowSel(1);
            grdSearch->setColSel(grdSearch->Cols() - 1);
            grdSearch->setHighLight(true);
            grdSearch->setFocus();
        }
    }
    gLastActivity = Clock::now();
}

void frmGetContact::grdSearch_DblClick()
{
    // m_picking stops a second pick while one is running; a heading row or an empty list picks
    // nothing.
    if (m_picking || grdSearch->Row() < 1 || grdSearch->Rows() < 2)
        return;
    m_picking = true;
    pick(grdSearch->TextMatrix(grdSearch->Row(), 6).toInt());
    m_picking = false;
}

// The id doubles as the dialog's result code, so accepted() is emitted only for id 1; PickContact
// reads pickedContactId() instead.
void frmGetContact::pick(qint32 contactId)
{
    m_picked = contactId;
    done(m_picked);
}

void frmGetContact::grdSearch_KeyPress(int& keyAscii)
{
    if (keyAscii == kEnter) {
        keyAscii = 0;
        grdSearch_DblClick();
    }
}

void frmGetContact::grdSearch_KeyDown(int keyCode)
{
    if (keyCode == kControlKey)
        grdSearch_DblClick();
}

void frmGetContact::cmdClose_Click()
{
    gLastActivity = Clock::now();
    reject();
}

// Takes Ctrl, Return and keypad Enter from the grid before the grid sees them; true ends the event
// there, so neither the grid nor the dialog handles the key as well.
bool frmGetContact::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdSearch && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Control) {
            grdSearch_KeyDown(kControlKey);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            int ascii = kEnter;
            grdSearch_KeyPress(ascii);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

qint32 PickContact(QWidget* parent, const QString& lineText)
{
    frmGetContact picker(lineText, parent);
    picker.Form_Load();
    Prompt::showModal(&picker);
    return picker.pickedContactId();
}

void InstallContactPickerKey()
{
    // Function key codes follow one another, so F2 + 4 is F6.
    constexpr int kKeyF6 = kKeyF2 + 4;
    SetFunctionKeyAction(kKeyF6, [](QWidget* caller) { PickContact(caller); });
}
