#include "frmRental1.h"

#include "RentalItemStore.h"
#include "RentalSearch.h"
#include "RentalTexts.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DateDropDown.h>
#include <common/GridListFill.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/OtherDataFill.h>
#include <common/TabStrip.h>
#include <common/UnsavedChanges.h>
#include <common/modDatabaseOther.h>
#include <options/frmAbout.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/UserRights.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTextEdit>

namespace {

// The most characters a confirmation box takes, a line break counting as two.
constexpr qsizetype kConfirmationLength = 500;

struct RentalGridColumn
{
    const char* header;
    int width;
    Qt::Alignment alignment = Qt::AlignLeft;
};

void layoutRentalGrid(MSFlexGrid* grid, std::initializer_list<RentalGridColumn> columns)
{
    grid->setRows(1);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    grid->setCols(static_cast<int>(columns.size()));
    int col = 0;
    for (const RentalGridColumn& column : columns) {
        grid->setTextMatrix(0, col, QLatin1String(column.header));
        grid->setColWidth(col, column.width);
        grid->setColAlignment(col, column.alignment | Qt::AlignVCenter);
        ++col;
    }
}

} // namespace

frmRental1::frmRental1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRental1"));
    setWindowTitle(QStringLiteral("Rental and Inventory Items"));
    m_rentalDays.fill(QStringLiteral("0"));
    buildWindow();
    connectHandlers();
    connectCheckoutHandlers();
    ForwardFunctionKeys(this);
}

frmRental1::~frmRental1() = default;

void frmRental1::connectHandlers()
{
    connect(tsTab, &QTabBar::currentChanged, this, [this] { tsTab_Click(); });
    connect(imgIcon, &ClickLabel::doubleClicked, this, &frmRental1::imgIcon_DblClick);
    connect(chkShowAll, &QCheckBox::clicked, this, &frmRental1::chkShowAll_Click);
    connect(txtSelect[0], &QLineEdit::textChanged, this, [this] { txtSelect_Change(0); });
    for (int i : {1, 4, 5})
        connect(cmdClose[i], &QPushButton::clicked, this, [this, i] { cmdClose_Click(i); });
    connect(grdSchedule, &MSFlexGrid::DblClick, this, &frmRental1::grdSchedule_DblClick);
    connect(cmdCheckIn, &QPushButton::clicked, this, &frmRental1::cmdCheckIn_Click);
    connect(cmdChangeDate, &QPushButton::clicked, this, &frmRental1::cmdChangeDate_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &frmRental1::cmdSearch_Click);
    connect(imgExtract, &ClickLabel::doubleClicked, this, &frmRental1::imgExtract_Click);
    for (int i = 0; i <= 6; ++i)
        connect(imgPrint[i], &ClickLabel::doubleClicked, this, [this, i] { imgPrint_DblClick(i); });
    for (int i = 0; i < 2; ++i)
        connect(optSearchBy[i], &QRadioButton::clicked, this, [this, i] { optSearchBy_Click(i); });
    for (int k = 4; k <= 7; ++k) {
        QComboBox* combo = cboCategory[k];
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        InstallComboAutoComplete(combo);
        // Any change of the choice, by the user or by code, runs the handler.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, k] { cboCategory_Click(k); });
    }
    for (int k = 4; k <= 6; ++k) {
        connect(grdItems[k], &MSFlexGrid::Click, this, [this, k] { grdItems_Click(k); });
        connect(cmdClear[k], &QPushButton::clicked, this, [this, k] { cmdClear_Click(k); });
        connect(cmdSave[k], &QPushButton::clicked, this, [this, k] { cmdSave_Click(k); });
        connect(cmdDelete[k], &QPushButton::clicked, this, [this, k] { cmdDelete_Click(k); });
        connect(cmdHistory[k], &QPushButton::clicked, this, [this, k] { cmdHistory_Click(k); });
        connect(cmdOther[k], &QPushButton::clicked, this, [this, k] { cmdOther_Click(k); });
    }
    for (int k : {4, 5}) {
        connect(cmdSaveR[k], &QPushButton::clicked, this, [this, k] { cmdSaveR_Click(k); });
        connect(cmdRentText[k], &QPushButton::clicked, this, [this, k] { cmdRentText_Click(k); });
        connect(cmdCloseR[k], &QPushButton::clicked, this, [this, k] { cmdCloseR_Click(k); });
    }
    for (int k : {0, 4, 5}) {
        connect(cmdSaveRText[k], &QPushButton::clicked, this, [this, k] { cmdSaveRText_Click(k); });
        // The box takes no more than its length, whether typed or pasted.
        QTextEdit* box = txtConfirmation[k];
        connect(box, &QTextEdit::textChanged, this, [box] {
            const QString text = box->toPlainText();
            const qsizetype overflow = text.size() + text.count(QLatin1Char('\n')) - kConfirmationLength;
            if (overflow <= 0)
                return;
            QString kept = text;
            qsizetype excess = overflow;
            while (excess > 0 && !kept.isEmpty()) {
                excess -= kept.endsWith(QLatin1Char('\n')) ? 2 : 1;
                kept.chop(1);
            }
            const QSignalBlocker blocker(box);
            box->setPlainText(kept);
            box->moveCursor(QTextCursor::End);
        });
    }
}

// The columns are wider than the original layouts where their headings and texts did not fit
// in today's fonts; the hidden columns stay as they were.
void frmRental1::FormatGrids()
{
    constexpr Qt::Alignment right = Qt::AlignRight;
    constexpr Qt::Alignment centre = Qt::AlignHCenter;
    for (int k = 4; k <= 6; ++k) {
        layoutRentalGrid(grdItems[k], {{"Category", 2400},
                                       {"Item Description", 3300},
                                       {"Item Number", 1350},
                                       {"Rental Period", 1400, right},
                                       {"Charge", 1200, right},
                                       {"Par Level", 1200, right},
                                       {"Number On Hand", 1800, right},
                                       {"", 240},
                                       {"", 0},
                                       {"", 0},
                                       {"", 0},
                                       {"", 0}});
    }
    for (int k : {4, 5}) {
        layoutRentalGrid(grdHistory[k], {{"Renter Name", 2100},
                                         {"Room #", 780, right},
                                         {"Checked Out", 1350, right},
                                         {"Return Date", 1350, right},
                                         {"", 240}});
    }
    layoutRentalGrid(grdParCheck, {{"Item Description", 2400},
                                   {"Par Level", 1000, right},
                                   {"On Hand ", 1000, right},
                                   {"To Par ", 1000, right},
                                   {"", 240}});
    layoutRentalGrid(grdSchedule, {{"Due Date & Time", 2250, centre},
                                   {"Item Description", 2250},
                                   {"Item #", 900},
                                   {"Who", 2100},
                                   {"Room #", 900},
                                   {"", 240},
                                   {"0", 0},
                                   {"0", 0},
                                   {"0", 0},
                                   {"0", 0}});
    layoutRentalGrid(grdSearch, {{"Checked Out", 2300, centre},
                                 {"Return Date", 1350, centre},
                                 {"Return Time", 1350, centre},
                                 {"Item Description", 2490},
                                 {"Item #", 900},
                                 {"Renter Name", 1850},
                                 {"Room #", 900},
                                 {"Rental Charge", 1500, right},
                                 {"", 240},
                                 {"0", 0}});
}

void frmRental1::Form_Load()
{
    setWindowTitle(QStringLiteral("Rental and Inventory Items - ") + gConciergeName + QStringLiteral(" - ") +
                   Vb::longDate(Clock::today()));
    for (ClickLabel* button : picDropDown)
        button->setPixmap(DropDownArrow(false));
    FormatGrids();
    GetReStockItems();
    mCurrentTab = 1;
    mPaneIndex = 3;
    lblIndex->setText(QStringLiteral("3"));
    const RentalDefaults defaults = GetRentalDefaults();
    chkPrintCheckIn->setChecked(defaults.printCheckIn);
    chkPrintCheckOut->setChecked(defaults.printCheckOut);
    m_openedTime = Vb::Format(Clock::now(), QStringLiteral("HH:MM AM/PM"));
    lblTime->setText(m_openedTime);
    SetTimeCombos();
    setConfirmationText(0, defaults.text);
    // The change of the due-back date fills the list of items due back.
    txtSelect[0]->setText(Vb::shortDate(Clock::today()));
    for (int k = 4; k <= 6; ++k)
        fillCategories(k);
    if (!MayMaintainRentals())
        hideCommandButtons();
    for (const int editor : kEditors)
        keepEditor(editor);
}

bool frmRental1::MayMaintainRentals() const
{
    const LogonAtClick logon = LoggedOnAtClick();
    if (!logon.writes())
        return false;
    if (logon.restricted)
        return GetBooleanValue(BoolOption::kRental);
    return logon.administrator || GetUserRight(QStringLiteral("Others"), 23);
}

bool frmRental1::maintenanceRefusedAtClick() const
{
    if (MayMaintainRentals())
        return false;
    RefuseAtClick(QStringLiteral("You are not authorized to Maintain Rental Information."));
    return true;
}

void frmRental1::hideCommandButtons()
{
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setVisible(false);
    cmdClose[1]->setVisible(true);
}

void frmRental1::fillCategories(int index)
{
    const QSignalBlocker blocker(cboCategory[index]);
    GetOtherData(cboCategory[index], QStringLiteral("Category"), false, false, false);
    cboCategory[index]->setCurrentIndex(-1);
}

bool frmRental1::tabAllowed(int tab) const
{
    return tab < 5 || HoldsRightAtClick(QStringLiteral("Others"), tab == 5 ? 14 : 15,
                                        RightHolders::AdministratorsAndRestricted, RightUse::Reads);
}

void frmRental1::tsTab_Click()
{
    const int tab = tsTab->currentIndex() + 1;
    if (mInTabClick || tab == mCurrentTab)
        return;
    mInTabClick = true;
    // Told why not, the user still sees the tab of the page shown.
    ShowTabChosen(tsTab, mCurrentTab - 1);
    const int pane = tab + 2;
    switch (tab) {
    case 1:
        ClearCheckout(1);
        GetItemsRented();
        GetReStockItems();
        m_openedTime = Vb::Format(Clock::now(), QStringLiteral("HH:MM AM/PM"));
        lblTime->setText(m_openedTime);
        SetTimeCombos();
        break;
    case 2:
    case 3:
    case 4:
        ClearItem(pane);
        ClearCheckout(pane);
        GetRentalItems1(pane);
        break;
    default:
        if (!tabAllowed(tab)) {
            RefuseAtClick(tab == 5 ? QStringLiteral("You are not authorized to Search Rentals by Date.")
                                   : QStringLiteral("You are not authorized to Set Default Values."));
            mInTabClick = false;
            return;
        }
        break;
    }
    ShowTabChosen(tsTab, tab - 1);
    mPaneIndex = pane;
    lblIndex->setText(QString::number(pane));
    if (pane >= 4 && pane <= 7)
        fillCategories(pane);
    picFrame[tab]->setVisible(true);
    picFrame[mCurrentTab]->setVisible(false);
    mCurrentTab = tab;
    mInTabClick = false;
}

void frmRental1::GetRentalItems1(int kind)
{
    MSFlexGrid* grid = grdItems[kind];
    grid->setRows(1);
    grid->setRedraw(false);
    grid->setHighLight(false);
    StoreStatus status;
    const QList<RentalRow> rows = GetRentalItems(static_cast<StuffKind>(kind), &status);
    QList<MSFlexGrid::RowFill> fills;
    fills.reserve(rows.size());
    for (const RentalRow& row : rows) {
        m_itemVersions.insert(row.item.stuffId, row.item.rowVersion);
        // Red for an item that is out, the columns of the item only.
        fills.append({RentalItemCells(row), row.returnDate.isEmpty() ? -1 : kItemOutColor, -1, 7});
    }
    grid->AppendRows(fills);
    grid->setRedraw(true);
    ReportStoreFailure(status);
}

void frmRental1::GetItemsRented()
{
    grdSchedule->setRows(1);
    grdSchedule->setRedraw(false);
    grdSchedule->setHighLight(false);
    const auto dueBy = Vb::CDate(txtSelect[0]->text().trimmed(), Clock::today());
    StoreStatus status;
    const QList<RentalRow> rows = ::GetItemsRented(chkShowAll->isChecked(), dueBy.value_or(QDate()), &status);
    QList<MSFlexGrid::RowFill> fills;
    fills.reserve(rows.size());
    for (const RentalRow& row : rows)
        fills.append({DueBackCells(row)});
    grdSchedule->AppendRows(fills);
    grdSchedule->setRedraw(true);
    if (grdSchedule->Rows() >= 3) {
        grdSchedule->setRow(1);
        grdSchedule->setCol(0);
        grdSchedule->setColSel(5);
    }
    ReportStoreFailure(status);
}

void frmRental1::chkShowAll_Click()
{
    ClearCheckout(1);
    GetItemsRented();
}

void frmRental1::ClearItem(int index)
{
    cboCategory[index]->setCurrentIndex(-1);
    txtItem[index]->clear();
    txtItemNumber[index]->clear();
    for (QLineEdit* box : {txtCharge[index], txtOnHand[index], txtPar[index], txtRentalPeriod[index]})
        box->setText(QStringLiteral("0"));
    setStuffId(index, 0);
    m_picked.stuffType.clear();
    showPicked();
    cmdHistory[index]->setEnabled(false);
    if (index < 6)
        cmdRentText[index]->setEnabled(false);
    cmdDelete[index]->setEnabled(false);
    grdItems[index]->setHighLight(false);
    if (index < 6)
        grdHistory[index]->setRows(1);
    keepEditor(index);
}

void frmRental1::setStuffId(int index, qint32 stuffId)
{
    m_stuffId[size_t(index)] = stuffId;
    lblStuffID[index]->setText(QString::number(stuffId));
}

void frmRental1::showPicked()
{
    lblPeriodRate->setText(m_picked.periodRate);
    lblStuffType->setText(m_picked.stuffType);
    lblCheckoutDate->setText(m_picked.checkoutDate);
    lblCheckoutTime->setText(m_picked.checkoutTime);
}

void frmRental1::ClearCheckout(int index)
{
    const bool filling = mFilling;
    mFilling = true;
    txtName[index]->clear();
    txtRoomNumber[index]->clear();
    txtGuestCharge[index]->clear();
    if (index == 6)
        txtQuantity[6]->clear();
    else
        txtSelect[index]->clear();
    if (index == 1) {
        m_picked.checkoutDate.clear();
        m_picked.checkoutTime.clear();
        showPicked();
        mRentalPicked = false;
    }
    mFilling = filling;
}

void frmRental1::SetTimeCombos()
{
    const bool filling = mFilling;
    mFilling = true;
    const QString& time = m_openedTime;
    cboTime[0]->setCurrentIndex(cboTime[0]->findText(time.mid(0, 2)));
    cboTime[1]->setCurrentIndex(cboTime[1]->findText(time.mid(3, 1) + QLatin1Char('0')));
    cboTime[2]->setCurrentIndex(time.mid(6, 2) == QLatin1String("AM") ? 0 : 1);
    mFilling = filling;
}

void frmRental1::cboCategory_Click(int index)
{
    if (index == 7) {
        grdSearch->setRows(1);
        return;
    }
    if (index == 6)
        return;
    QComboBox* combo = cboCategory[index];
    if (combo->currentIndex() < 0) {
        txtConfirmation[index]->clear();
        cmdRentText[index]->setEnabled(false);
    } else {
        setConfirmationText(index, GetRentalConfText(combo->currentData().toInt(), &m_textVersion[size_t(index)]));
        cmdRentText[index]->setEnabled(true);
    }
    cmdSaveRText[index]->setEnabled(true);
    keepEditor(kTextEditor + index);
}

void frmRental1::cmdClear_Click(int index)
{
    ClearItem(index);
}

// ---- Unsaved changes ----

const std::array<int, 6> frmRental1::kEditors{4, 5, 6, kTextEditor + 0, kTextEditor + 4, kTextEditor + 5};

QStringList frmRental1::editorValues(int editor) const
{
    if (editor >= kTextEditor) {
        const int index = editor - kTextEditor;
        QStringList values{confirmationText(index)};
        if (index == 0)
            values << QString::number(chkPrintCheckIn->checkState()) << QString::number(chkPrintCheckOut->checkState());
        return values;
    }
    const QComboBox* combo = cboCategory[editor];
    QStringList values{combo->currentIndex() < 0 ? QString() : combo->itemText(combo->currentIndex())};
    for (const QLineEdit* box : {txtItem[editor], txtItemNumber[editor], txtRentalPeriod[editor], txtCharge[editor],
                                 txtPar[editor], txtOnHand[editor]})
        values << box->text();
    return values;
}

void frmRental1::keepEditor(int editor)
{
    mSavedEditor[editor] = editorValues(editor);
}

bool frmRental1::editorChanged(int editor) const
{
    // The default text and receipt options are stored only by those who may open their tab.
    if (!MayMaintainRentals() || (editor == kTextEditor && !tabAllowed(6)))
        return false;
    // A category chosen for a new item, with nothing typed, is how its rental text is reached:
    // only what was typed counts.
    if (editor < kTextEditor && m_stuffId[size_t(editor)] == 0)
        return editorValues(editor).mid(1) != mSavedEditor.value(editor).mid(1);
    return editorValues(editor) != mSavedEditor.value(editor);
}

bool frmRental1::hasUnsavedChanges() const
{
    for (const int editor : kEditors) {
        if (editorChanged(editor))
            return true;
    }
    return false;
}

bool frmRental1::mayClose()
{
    return MayCloseWindow(
        mClosing, [this] { return hasUnsavedChanges(); },
        [this] {
            for (const int editor : kEditors) {
                if (!editorChanged(editor))
                    continue;
                if (editor >= kTextEditor)
                    cmdSaveRText_Click(editor - kTextEditor);
                else
                    cmdSave_Click(editor);
                if (editorChanged(editor))
                    return;
            }
        });
}

void frmRental1::reject()
{
    if (mayClose())
        QDialog::reject();
}

void frmRental1::cmdClose_Click(int index)
{
    if (index == 1) {
        if (!mayClose())
            return;
        gLastActivity = Clock::now();
        close();
        return;
    }
    picHistory[index]->setVisible(false);
}

void frmRental1::cmdCloseR_Click(int index)
{
    picConfirm[index]->setVisible(false);
}

void frmRental1::optSearchBy_Click(int)
{
    grdSearch->setRows(1);
}

void frmRental1::imgIcon_DblClick()
{
    frmAbout about(this);
    Prompt::showModal(&about);
}

QString frmRental1::confirmationText(int index) const
{
    return txtConfirmation[index]->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void frmRental1::setConfirmationText(int index, const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    txtConfirmation[index]->setPlainText(shown);
}
