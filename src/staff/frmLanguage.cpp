/*
 * Shows which staff members have a language skill and prints them as lists. A choice in the
 * language box or one of the "Print All" buttons fetches rows, and fillGrid puts them in the grid.
 * Printing hands over that same grid, so the paper shows what the last fill left there. Form_Load
 * must run before the window is of use: it sets up the columns and fills the language box.
 * InstallStaffLanguageKey ties the window to a function key and loads it before showing it.
 */
#include "frmLanguage.h"

#include "StaffLanguage.h"

#include <common/Clock.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/OtherDataFill.h>
#include <common/TextFormat.h>
#include <common/frmOtherData.h>
#include <common/modDatabaseOther.h>
#include <common/WindowHelpers.h>
#include <platform/Prompt.h>
#include <printing/frmPrintObj.h>
#include <startup/Globals.h>
#include <startup/OptionReaders.h>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Both the combo box and the pick list editor go by this name, so an edit made through
// cmdOther_Click turns up in the box when fillLanguages runs again.
const QString kLanguageList = QStringLiteral("Language");

struct GridColumn
{
    const char* heading;
    int twips;
};

// The eight entries must agree with the column count in FormatStaffLanguageGrid, and the first six
// must keep the order of the cells in fillGrid. Language has width 0, yet fillGrid still writes
// its text there. The last two columns get no text.
constexpr GridColumn kColumns[] = {
    {"Zedodidur Name", 2100}, {"Telephone", 1800}, {"Job Title", 2250}, {"Work Days", 1800},
    {"Hours or Shift", 1800}, {"Language", 0},     {"", 240},           {"", 0}};

} // namespace

// Builds and connects the controls but reads no data; that waits for Form_Load.
frmLanguage::frmLanguage(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLanguage"));
    setWindowTitle(QStringLiteral("Get Staff Members by Language"));
    lblCaption = new QLabel(QStringLiteral("Language:"), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    cboLanguage = new QComboBox(this);
    cboLanguage->setObjectName(QStringLiteral("cboLanguage"));
    cboLanguage->setMinimumWidth(200);
    cmdOther = new QToolButton(this);
    cmdOther->setObjectName(QStringLiteral("cmdOther"));
    cmdOther->setIcon(CachedStandardIcon(QStyle::SP_FileDialogDetailedView));
    cmdOther->setToolTip(QStringLiteral("Maintain the List of Language Skills"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(CachedStandardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    grdUsers = new MSFlexGrid(this);
    grdUsers->setObjectName(QStringLiteral("grdUsers"));
    const QString captions[4] = {QStringLiteral("Print Selected List"), QStringLiteral("Print All by Name"),
                                 QStringLiteral("Print All by Job Title"), QStringLiteral("Print All by Language")};
    auto* buttons = new QHBoxLayout;
    // The index caught by each button's lambda is what cmdPrint_Click branches on, so the order of
    // the captions decides what each button prints.
    for (int index = 0; index < 4; ++index) {
        auto* button = new QPushButton(captions[index], this);
        button->setObjectName(QStringLiteral("cmdPrint"));
        connect(button, &QPushButton::clicked, this, [this, index] { cmdPrint_Click(index); });
        buttons->addWidget(button);
        cmdPrint[static_cast<size_t>(index)] = button;
    }
    buttons->addStretch(1);
    cmdExit = new QPushButton(QStringLiteral("Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    buttons->addWidget(cmdExit);

    auto* top = new QHBoxLayout;
    top->addWidget(Image1);
    top->addSpacing(12);
    top->addWidget(lblCaption);
    top->addWidget(cboLanguage);
    top->addWidget(cmdOther);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdUsers, 1);
    layout->addLayout(buttons);
    resize(760, 420);

    // The activated signal comes from a choice by the user, not from setCurrentIndex, so clearing
    // the box in code fetches nothing.
    connect(cboLanguage, &QComboBox::activated, this, [this] { cboLanguage_Click(); });
    connect(cmdOther, &QToolButton::clicked, this, &frmLanguage::cmdOther_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmLanguage::cmdExit_Click);
}

void frmLanguage::FormatStaffLanguageGrid()
{
    grdUsers->setCols(8);
    grdUsers->setFixedCols(0);
    // Only the heading row exists at first. Members are added below it by fillGrid, and a row
    // count under 2 therefore means an empty list.
    grdUsers->setRows(1);
    grdUsers->setFixedRows(1);
    for (int column = 0; column < 8; ++column) {
        grdUsers->setTextMatrix(0, column, QString::fromLatin1(kColumns[column].heading));
        grdUsers->setColWidth(column, kColumns[column].twips);
        grdUsers->setColAlignment(column, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void frmLanguage::fillLanguages()
{
    const QSignalBlocker block(cboLanguage);
    GetOtherData(cboLanguage, kLanguageList, false, false, false);
    // No language is chosen after a fill, also after the list was edited. The grid keeps its rows
    // until the next choice or print.
    cboLanguage->setCurrentIndex(-1);
}

void frmLanguage::Form_Load()
{
    // Marks the window as loaded, so that showEvent does not load it a second time.
    m_loaded = true;
    FormatStaffLanguageGrid();
    fillLanguages();
    if (gConciergeName == QLatin1String("Guest Viewer") || gRestricted)
        cmdOther->hide();
}

void frmLanguage::fillGrid(const QList<StaffLanguageRow>& rows)
{
    // Cuts the grid back to its heading, so each fill replaces the one before. An empty list
    // leaves just that row.
    grdUsers->setRows(1);
    // The colour number stands in the first ten characters of the option.
    const qint32 todayColor =
        static_cast<qint32>(GetStringValue(QStringLiteral("ColorProfile")).left(10).trimmed().toLongLong());
    // Read once, so that one fill compares all members with the same day.
    const QDate today = Clock::today();
    for (const StaffLanguageRow& row : rows) {
        // The row count before growing is the index of the new row: with just the heading it is 1,
        // and the first member goes into row 1.
        const int line = grdUsers->Rows();
        grdUsers->setRows(line + 1);
        const QString cells[6] = {row.name,       row.telephone, row.jobTitle, DaysToText(row.workSchedule),
                                  row.hoursShift, row.language};
        for (int column = 0; column < 6; ++column)
            grdUsers->setTextMatrix(line, column, cells[column]);
        // Members who work today get the profile colour in all six cells. Each cell's own
        // background is read and passed back, so it stays as it was.
        if (IsTodaySelected(row.workSchedule, today)) {
            for (int column = 0; column < 6; ++column)
                grdUsers->setCellColors(line, column, todayColor, grdUsers->cellBackColorAt(line, column));
        }
    }
}

void frmLanguage::cboLanguage_Click()
{
    if (cboLanguage->currentIndex() >= 0)
        fillGrid(GetStaffbyLanguage(cboLanguage->currentText()));
}

void frmLanguage::cmdOther_Click()
{
    // Any desk user keeps the language list (the button is hidden from the guest viewer and restricted users).
    if (EditPickList(this, kLanguageList, {}))
        fillLanguages();
}

void frmLanguage::cmdExit_Click()
{
    gLastActivity = Clock::now();
    accept();
}

void frmLanguage::nothingToPrint()
{
    Prompt::msgBox(QStringLiteral("There is no information to print.  Please select your dataset."));
}

void frmLanguage::print(const QString& title, const QString& description)
{
    frmPrintObj::Show({.reportName = QStringLiteral("ReportLandscape"),
                       .reportTitle = title,
                       .description = description,
                       .grid = grdUsers});
}

// Button 0 prints the grid as the chosen language filled it. Buttons 1 to 3 first refill it with
// the full list in their own order.
void frmLanguage::cmdPrint_Click(int index)
{
    if (index == 0) {
        // Rows alone are not enough: after a "Print All" the grid is full but no language is
        // chosen, so there would be no name for the title.
        if (cboLanguage->currentIndex() < 0 || grdUsers->Rows() < 2) {
            grdUsers->setRows(1);
            nothingToPrint();
            return;
        }
        const QString language = cboLanguage->currentText();
        print(language + QStringLiteral(" Language Skills"),
              QStringLiteral("List those with ") + language + QStringLiteral(" Language Skills"));
        return;
    }
    {
        // Clearing the choice does not refill the grid.
        const QSignalBlocker block(cboLanguage);
        cboLanguage->setCurrentIndex(-1);
    }
    // Completes both the title and the description, for example "Language Skills by Job Title" for
    // button 2.
    QString by;
    if (index == 1) {
        fillGrid(GetLanguageByName());
        by = QStringLiteral("Name");
    } else if (index == 2) {
        fillGrid(GetLanguageByJobTitle());
        by = QStringLiteral("Job Title");
    } else {
        fillGrid(GetLanguageByLanguage());
        by = QStringLiteral("Language");
    }
    if (grdUsers->Rows() < 2) {
        nothingToPrint();
        return;
    }
    print(QStringLiteral("Language Skills by ") + by, QStringLiteral("List Language Skills by ") + by);
}

void frmLanguage::showEvent(QShowEvent* event)
{
    if (!m_loaded)
        Form_Load();
    QDialog::showEvent(event);
}

void InstallStaffLanguageKey()
{
    // Function key codes run in sequence, so F2 plus 3 is F5.
    constexpr int kKeyF5 = kKeyF2 + 3;
    SetFunctionKeyAction(kKeyF5, [](QWidget* caller) {
        frmLanguage staff(caller);
        // Loading first sets m_loaded, so showEvent finds the work done when the window appears.
        staff.Form_Load();
        Prompt::showModal(&staff);
    });
}
