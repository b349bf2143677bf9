// The layout of the key control window: the tab strip, the eight pages and their controls.
#include "frmKeyControl.h"

#include <common/ClickLabel.h>
#include <common/DateDropDown.h>
#include <common/DesignParts.h>
#include <common/MSFlexGrid.h>
#include <common/WindowHelpers.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

using DesignParts::named;
using DesignParts::px;

namespace {

// Starts at "0", the same id the clearing code passes to showKeyId and showEmployeeId when no
// record is picked.
QLabel* keyHiddenLabel(const QString& name, int index)
{
    auto* label = named(new QLabel(QStringLiteral("0")), name, index);
    // An explicit hide outlasts the layout: when a page is shown, Qt shows its children except
    // those hidden by their own call.
    label->setVisible(false);
    return label;
}

// Controls that belong to no numbered group leave index at its default of -1.
QPushButton* keyButton(const QString& name, const QString& caption, int index = -1)
{
    QPushButton* b = DesignParts::button(name, caption, index);
    // In a QDialog, push buttons are auto-default and Enter may press one. With this off, Enter in
    // a text box cannot start a save or a delete by itself.
    b->setAutoDefault(false);
    return b;
}

// What each list file must hold, one line after the other.
QString importHelp(int index)
{
    // The column order told here is the order importKeyLine reads: number, group, description,
    // duration, unit. The heading "Key Number" in the first field is what lets that method skip
    // the heading row, so a changed wording must be changed there too.
    static const char* const kKeyHelp[] = {"To Import Key Information:",
                                           "Create a comma separated values file named ",
                                           "KeyList.csv in your network Database folder.",
                                           "This file should contain five columns:",
                                           "Key Number",
                                           "Key Group",
                                           "Description",
                                           "Checkout Duration",
                                           "Hours or Days",
                                           "The first row must contain the column headings.",
                                           "Press the button below to import information."};
    // Same contract with importEmployeeLine: name, number, job title, and a heading row known by
    // "Employee Name" in its first field.
    static const char* const kEmployeeHelp[] = {"To Import Employee Information:",
                                                "Create a comma separated values file named ",
                                                "EmployeeList.csv in your network Database folder.",
                                                "This file should contain three columns:",
                                                "Employee Name",
                                                "Employee Number",
                                                "Job Title",
                                                "The first row must contain the column headings.",
                                                "Press the button below to import information."};
    QString text;
    // Index 0 gets the key text and every other index the employee text, in step with the index
    // cmdImport_Click uses to pick the file.
    if (index == 0)
        for (const char* line : kKeyHelp)
            text += QLatin1String(line) + QStringLiteral("\r\n");
    else
        for (const char* line : kEmployeeHelp)
            text += QLatin1String(line) + QStringLiteral("\r\n");
    return text;
}

// Widths are given in twips and go through px before Qt sees them; a raw pixel count passed here
// would come out at the wrong size.
QLineEdit* keyBox(const QString& name, int index, int widthTwips)
{
    auto* box = named(new QLineEdit, name, index);
    box->setFixedWidth(px(widthTwips));
    return box;
}

// Starts empty; the minimum width holds its place in the row so that neighbours do not jump when a
// text arrives.
QLabel* keyShown(const QString& name, int index)
{
    auto* label = named(new QLabel, name, index);
    label->setMinimumWidth(px(2400));
    label->setStyleSheet(QStringLiteral("font-weight: bold"));
    return label;
}

// Row 0 is the one fixed row and holds the headings, so data starts at row 1. The list code counts
// on it: fillListGrid cuts the grid back to one row, and the double-click handlers turn away rows
// below 1.
MSFlexGrid* keyGrid(const QString& name)
{
    auto* grid = named(new MSFlexGrid, name);
    grid->setFixedCols(0);
    grid->setFixedRows(1);
    return grid;
}

// Puts the widgets side by side in a holder, which becomes their Qt parent. The holder itself has
// no parent until the caller adds it to a layout. Radio buttons passed in one call thereby become
// siblings, and Qt makes siblings exclusive among themselves.
QWidget* keyRow(std::initializer_list<QWidget*> widgets)
{
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    // The trailing stretch takes the spare width and keeps the widgets packed to the left.
    layout->addStretch(1);
    return holder;
}

ClickLabel* keyDropDown(int index)
{
    auto* picture = named(new ClickLabel, QStringLiteral("picDropDown"), index);
    picture->setPixmap(DropDownArrow(false));
    return picture;
}

} // namespace

// Builds the controls and places them, without reading any stored data. Most controls are made
// without a parent and get one when a layout takes them, so a new control must also be placed or
// nothing owns it. The member arrays have to be filled before the page that uses them is laid out,
// since the layouts take the pointers as they are at that moment.
void frmKeyControl::buildDesign()
{
    setWindowTitle(QStringLiteral("Work with the Key Control System"));
    auto* outer = new QVBoxLayout(this);

    lblTitle = named(new QLabel(QStringLiteral("Key Control System")), QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    imgLogo = named(new ClickLabel, QStringLiteral("imgLogo"), 0);
    imgLogo->setPixmap(CachedStandardIcon(QStyle::SP_DialogYesButton).pixmap(32, 32));
    imgLogo->setToolTip(QStringLiteral("About"));
    auto* head = new QHBoxLayout;
    head->addWidget(imgLogo);
    head->addWidget(lblTitle);
    head->addStretch(1);
    outer->addLayout(head);

    tsTab = named(new QTabBar, QStringLiteral("tsTab"));
    // The order of the captions must follow the page numbers. Tabs count from 0 and pages from 1:
    // "Maintain Key List" is tab 5 and belongs to picFrame[6], and 6 is also the number
    // tabRefusedAtClick gets for it.
    for (const char* caption : {"Check Out Key", "Check In Key", "Show Overdue Keys", "Key Reports", "Activity Reports",
                                "Maintain Key List", "Maintain Employee List", "Administration"})
        tsTab->addTab(QLatin1String(caption));
    tsTab->setExpanding(false);
    outer->addWidget(tsTab);

    auto* pages = new QWidget;
    // The pages all share cell 0,0, so changing page is only a matter of showing one frame and
    // hiding another.
    auto* stack = new QGridLayout(pages);
    stack->setContentsMargins(0, 0, 0, 0);
    // Runs from 1 to 8 to match the page numbers; element 0 of picFrame gets no widget here.
    for (int i = 1; i <= 8; ++i) {
        picFrame[i] = named(new QWidget, QStringLiteral("picFrame"), i);
        stack->addWidget(picFrame[i], 0, 0);
        // Page 1 starts visible because a QTabBar makes its first added tab the current one.
        picFrame[i]->setVisible(i == 1);
    }
    outer->addWidget(pages, 1);

    // Labels 0 to 3 go to the Check Out page and 4 to 8 to the Check In page; lendingPage below
    // divides them.
    for (int i = 0; i < 9; ++i)
        lblData[i] = keyShown(QStringLiteral("lblData"), i);
    // Slot 0 belongs to Check Out and slot 1 to Check In. Slot 2 is the record being edited on the
    // list tabs: the key label goes on page 6, the employee label on page 7.
    for (int i = 0; i < 3; ++i) {
        lblKeyEmployeeID[i] = keyHiddenLabel(QStringLiteral("lblKeyEmployeeID"), i);
        lblKeyMasterID[i] = keyHiddenLabel(QStringLiteral("lblKeyMasterID"), i);
    }
    // The numbers of txtData do not follow the pages. Check Out uses 9 for the employee and 1 for
    // the key, Check In 2 and 3. The key list has 4 for the number, 5 for the description and 0
    // for the duration; the employee list has 6 for the name, 8 for the number and 7 for the job
    // title.
    for (int i : {1, 2, 3, 9})
        txtData[i] = keyBox(QStringLiteral("txtData"), i, 1800);
    txtData[0] = keyBox(QStringLiteral("txtData"), 0, 900);
    txtData[4] = keyBox(QStringLiteral("txtData"), 4, 1800);
    for (int i : {5, 6, 7})
        txtData[i] = keyBox(QStringLiteral("txtData"), i, 3600);
    txtData[8] = keyBox(QStringLiteral("txtData"), 8, 1800);
    // Only the activity page places a caption (13); the window owns the others, hidden.
    for (int i = 0; i < 14; ++i) {
        lblCaption[i] = named(new QLabel(this), QStringLiteral("lblCaption"), i);
        if (i != 13)
            lblCaption[i]->hide();
    }

    // 1 and 2: lending and returning.
    const auto lendingPage = [this](int page, int employeeBox, int keyBoxIndex, int firstLabel, QWidget* lists,
                                    QPushButton* action) {
        // Passing the frame to the layout's constructor installs it there, so each page may go
        // through this only once.
        auto* grid = new QGridLayout(picFrame[page]);
        grid->addWidget(new QLabel(QStringLiteral("Employee Number:")), 0, 0);
        grid->addWidget(txtData[employeeBox], 0, 1);
        grid->addWidget(keyRow({lblData[firstLabel], lblData[firstLabel + 1]}), 0, 2);
        grid->addWidget(new QLabel(QStringLiteral("Key Number:")), 1, 0);
        grid->addWidget(txtData[keyBoxIndex], 1, 1);
        auto* keyLabels = new QWidget;
        auto* keyLayout = new QHBoxLayout(keyLabels);
        keyLayout->setContentsMargins(0, 0, 0, 0);
        // The first two labels from firstLabel stand beside the employee box, the rest here beside
        // the key box. Page 1 starts at 0 and places 2 and 3; page 2 starts at 4 and places 6, 7
        // and 8.
        for (int i = firstLabel + 2; i < (page == 1 ? 4 : 9); ++i)
            keyLayout->addWidget(lblData[i]);
        keyLayout->addStretch(1);
        grid->addWidget(keyLabels, 1, 2);
        grid->addWidget(lists, 2, 0, 1, 3);
        grid->addWidget(keyRow({action}), 3, 0, 1, 3);
        grid->setColumnStretch(2, 1);
        // Row 2 with the lists takes the spare height; the entry rows and the button keep theirs.
        grid->setRowStretch(2, 1);
        // The hidden labels take no room in row 4. Placing them gives them the page as parent.
        grid->addWidget(lblKeyEmployeeID[page - 1], 4, 0);
        grid->addWidget(lblKeyMasterID[page - 1], 4, 1);
    };
    // The cmdSave indexes in use are 0, 1, 3, 4 and 5. No button is made at 2, so a loop over the
    // array must not count on one there.
    cmdSave[0] = keyButton(QStringLiteral("cmdSave"), QStringLiteral("Check Out"), 0);
    cmdSave[1] = keyButton(QStringLiteral("cmdSave"), QStringLiteral("Check In"), 1);
    grdKeysIn = keyGrid(QStringLiteral("grdKeysIn"));
    grdKeysAO = keyGrid(QStringLiteral("grdKeysAO"));
    grdKeysOut = keyGrid(QStringLiteral("grdKeysOut"));
    auto* outLists = new QWidget;
    auto* outGrid = new QGridLayout(outLists);
    outGrid->setContentsMargins(0, 0, 0, 0);
    outGrid->addWidget(new QLabel(QStringLiteral("Available Keys")), 0, 0);
    outGrid->addWidget(new QLabel(QStringLiteral("Keys Checked Out")), 0, 1);
    outGrid->addWidget(grdKeysIn, 1, 0);
    outGrid->addWidget(grdKeysAO, 1, 1);
    // Page 1 takes the employee number from txtData[9], the key number from txtData[1] and its
    // labels from lblData[0] on. Buttons, boxes and grids must exist before this call.
    lendingPage(1, 9, 1, 0, outLists, cmdSave[0]);
    auto* inLists = new QWidget;
    auto* inGrid = new QVBoxLayout(inLists);
    inGrid->setContentsMargins(0, 0, 0, 0);
    inGrid->addWidget(new QLabel(QStringLiteral("Keys Checked Out")));
    inGrid->addWidget(grdKeysOut, 1);
    // Page 2 takes txtData[2] for the employee, txtData[3] for the key and its labels from
    // lblData[4] on.
    lendingPage(2, 2, 3, 4, inLists, cmdSave[1]);

    // 3: the overdue loans.
    grdKeyControl = keyGrid(QStringLiteral("grdKeyControl"));
    // The index tells the Export buttons apart: 0 for the overdue loans, 1 for the key report, 2
    // for the activity report.
    cmdExport[0] = keyButton(QStringLiteral("cmdExport"), QStringLiteral("&Export"), 0);
    auto* overdue = new QVBoxLayout(picFrame[3]);
    overdue->addWidget(grdKeyControl, 1);
    overdue->addWidget(keyRow({cmdExport[0]}));

    // 4 and 5: the reports.
    grdReportK = keyGrid(QStringLiteral("grdReportK"));
    cmdExport[1] = keyButton(QStringLiteral("cmdExport"), QStringLiteral("&Export"), 1);
    const char* kSelect[] = {"All Checked Out Keys", "All Checked In Keys", "All Keys"};
    for (int i = 0; i < 3; ++i)
        optKSelect[i] = named(new QRadioButton(QLatin1String(kSelect[i])), QStringLiteral("optKSelect"), i);
    optKSelect[0]->setChecked(true);
    auto* reports = new QVBoxLayout(picFrame[4]);
    // One keyRow call for the three options keeps them exclusive. Spread over several rows they
    // would have different parents and could all be ticked at once.
    reports->addWidget(keyRow({optKSelect[0], optKSelect[1], optKSelect[2]}));
    reports->addWidget(grdReportK, 1);
    reports->addWidget(keyRow({cmdExport[1]}));

    grdReportA = keyGrid(QStringLiteral("grdReportA"));
    optASelect[0] = named(new QRadioButton(QStringLiteral("Employee")), QStringLiteral("optASelect"), 0);
    optASelect[1] = named(new QRadioButton(QStringLiteral("Key Number")), QStringLiteral("optASelect"), 1);
    optASelect[0]->setChecked(true);
    cboSelect = named(new QComboBox, QStringLiteral("cboSelect"));
    cboSelect->setMinimumWidth(px(4200));
    // Agrees with option 0, "Employee", which was ticked just above as the starting choice.
    lblCaption[13]->setText(QStringLiteral("Select Employee:"));
    // Boxes and arrows 0 and 1 are the two ends of the date range on this page; number 2 is the
    // purge date that page 8 places further down. The loop must therefore stay ahead of both
    // layouts.
    for (int i = 0; i < 3; ++i) {
        txtSelect[i] = keyBox(QStringLiteral("txtSelect"), i, 1500);
        picDropDown[i] = keyDropDown(i);
    }
    lblThrough = named(new QLabel(QStringLiteral("Through:")), QStringLiteral("lblThrough"));
    cmdSearch = keyButton(QStringLiteral("cmdSearch"), QStringLiteral("&Search"));
    cmdExport[2] = keyButton(QStringLiteral("cmdExport"), QStringLiteral("&Export"), 2);
    auto* activity = new QVBoxLayout(picFrame[5]);
    activity->addWidget(keyRow({optASelect[0], optASelect[1]}));
    activity->addWidget(keyRow({lblCaption[13], cboSelect}));
    activity->addWidget(keyRow({new QLabel(QStringLiteral("From:")), txtSelect[0], picDropDown[0], lblThrough,
                                txtSelect[1], picDropDown[1], cmdSearch}));
    activity->addWidget(grdReportA, 1);
    activity->addWidget(keyRow({cmdExport[2]}));

    // 6: the key list.
    cboKeyGroup = named(new QComboBox, QStringLiteral("cboKeyGroup"));
    cboKeyGroup->setMinimumWidth(px(2700));
    // Has no caption: the icon and the tool tip are all that tell the user what it opens.
    cmdOther = keyButton(QStringLiteral("cmdOther"), QString());
    cmdOther->setIcon(CachedStandardIcon(QStyle::SP_FileDialogDetailedView));
    cmdOther->setToolTip(QStringLiteral("Maintain Key Groups"));
    // The captions come from durationUnitOf, which also supplies the unit for the import and the
    // test on a picked grid row. Button text and unit text thus cannot drift apart.
    optDuration[0] = named(new QRadioButton(durationUnitOf(0)), QStringLiteral("optDuration"), 0);
    optDuration[1] = named(new QRadioButton(durationUnitOf(1)), QStringLiteral("optDuration"), 1);
    optDuration[0]->setChecked(true);
    grdKeyMaster = keyGrid(QStringLiteral("grdKeyMaster"));
    // The doubled ampersand shows as a single one; a lone one would turn the next character into a
    // shortcut. In saveKey, index 4 empties the tab after a save while other indexes, such as 3
    // here, keep the typing for the next key.
    cmdSave[3] = keyButton(QStringLiteral("cmdSave"), QStringLiteral("Save && Repeat"), 3);
    cmdSave[4] = keyButton(QStringLiteral("cmdSave"), QStringLiteral("Save"), 4);
    cmdClear[0] = keyButton(QStringLiteral("cmdClear"), QStringLiteral("Clear"), 0);
    // cmdDelete_Click takes 4 for a key and any other index for an employee.
    cmdDelete[4] = keyButton(QStringLiteral("cmdDelete"), QStringLiteral("Delete"), 4);
    // Builds one import box. The index ties together the frame, the help text, the button and the
    // file that cmdImport_Click reads: 0 for keys, 1 for employees.
    const auto importFrame = [this](int index, const QString& caption) {
        fraOneOfMany[index] = named(new QGroupBox(QStringLiteral("Import")), QStringLiteral("fraOneOfMany"), index);
        txtImport[index] = named(new QPlainTextEdit, QStringLiteral("txtImport"), index);
        txtImport[index]->setReadOnly(true);
        txtImport[index]->setPlainText(importHelp(index));
        cmdImport[index] = keyButton(QStringLiteral("cmdImport"), caption, index);
        txtImport[index]->setFixedWidth(px(5000));
        auto* layout = new QVBoxLayout(fraOneOfMany[index]);
        layout->addWidget(txtImport[index], 1);
        layout->addWidget(cmdImport[index], 0, Qt::AlignHCenter);
    };
    // Must run before the layout below, which places fraOneOfMany[0].
    importFrame(0, QStringLiteral("Import Key Information"));
    auto* keys = new QGridLayout(picFrame[6]);
    keys->addWidget(new QLabel(QStringLiteral("Key Group:")), 0, 0);
    keys->addWidget(keyRow({cboKeyGroup, cmdOther}), 0, 1);
    keys->addWidget(new QLabel(QStringLiteral("Key Number:")), 1, 0);
    keys->addWidget(keyRow({txtData[4]}), 1, 1);
    keys->addWidget(new QLabel(QStringLiteral("Description:")), 2, 0);
    keys->addWidget(keyRow({txtData[5]}), 2, 1);
    keys->addWidget(new QLabel(QStringLiteral("Checkout Duration:")), 3, 0);
    keys->addWidget(keyRow({txtData[0], optDuration[0], optDuration[1]}), 3, 1);
    keys->addWidget(keyRow({cmdSave[3], cmdSave[4], cmdClear[0], cmdDelete[4]}), 4, 0, 1, 2);
    keys->addWidget(grdKeyMaster, 5, 0, 1, 2);
    // Stands in column 2 beside rows 0 to 5, down to the bottom of the grid. A row added to this
    // page needs a larger span here.
    keys->addWidget(fraOneOfMany[0], 0, 2, 6, 1);
    keys->addWidget(lblKeyMasterID[2], 7, 0);
    keys->setRowStretch(5, 1);
    // Spare width goes to the entry column, while the import text keeps its fixed width.
    keys->setColumnStretch(1, 1);

    // 7: the employee list.
    grdEmployee = keyGrid(QStringLiteral("grdEmployee"));
    cmdSave[5] = keyButton(QStringLiteral("cmdSave"), QStringLiteral("Save"), 5);
    cmdClear[1] = keyButton(QStringLiteral("cmdClear"), QStringLiteral("Clear"), 1);
    cmdDelete[5] = keyButton(QStringLiteral("cmdDelete"), QStringLiteral("Delete"), 5);
    cmdShowKeys = keyButton(QStringLiteral("cmdShowKeys"), QStringLiteral("Show Key Assignments"));
    // The second use of the helper; it has to come before fraOneOfMany[1] is placed below.
    importFrame(1, QStringLiteral("Import Employee Information"));
    auto* employees = new QGridLayout(picFrame[7]);
    employees->addWidget(new QLabel(QStringLiteral("Employee Name:")), 0, 0);
    // The boxes follow as 6, 8, 7: name, number, job title. saveEmployee asks about empty boxes in
    // this same order.
    employees->addWidget(keyRow({txtData[6]}), 0, 1);
    employees->addWidget(new QLabel(QStringLiteral("Number:")), 1, 0);
    employees->addWidget(keyRow({txtData[8]}), 1, 1);
    employees->addWidget(new QLabel(QStringLiteral("Job Title:")), 2, 0);
    employees->addWidget(keyRow({txtData[7]}), 2, 1);
    employees->addWidget(keyRow({cmdSave[5], cmdClear[1], cmdDelete[5], cmdShowKeys}), 3, 0, 1, 2);
    employees->addWidget(grdEmployee, 4, 0, 1, 2);
    // Spans rows 0 to 4, one row less than on the key page, which has one more entry line.
    employees->addWidget(fraOneOfMany[1], 0, 2, 5, 1);
    employees->addWidget(lblKeyEmployeeID[2], 6, 0);
    employees->setRowStretch(4, 1);
    employees->setColumnStretch(1, 1);

    // 8: administration.
    chkRemoveZeros = named(new QCheckBox(QStringLiteral("Remove preceding zeros when searching Employee list.")),
                           QStringLiteral("chkRemoveZeros"));
    // Index 4 is a plain group box around the purge controls; unlike 0 and 1 it has no import text
    // or button.
    fraOneOfMany[4] = named(new QGroupBox(QStringLiteral("Delete All Key History Entries Prior to Selected Date")),
                            QStringLiteral("fraOneOfMany"), 4);
    cmdDeleteTS =
        keyButton(QStringLiteral("cmdDeleteTS"), QStringLiteral("Delete All Key History Entries Prior to ->"));
    auto* purge = new QHBoxLayout(fraOneOfMany[4]);
    purge->addWidget(cmdDeleteTS);
    // The date box has to come right after the button, because the arrow in the button's caption
    // points at it.
    purge->addWidget(txtSelect[2]);
    purge->addWidget(picDropDown[2]);
    purge->addStretch(1);
    grdKeyDelete = keyGrid(QStringLiteral("grdKeyDelete"));
    // Placed on the page but hidden, so it takes no room unless it is shown.
    grdKeyDelete->setVisible(false);
    auto* admin = new QVBoxLayout(picFrame[8]);
    admin->addWidget(keyRow({chkRemoveZeros, new QLabel(QStringLiteral("(Ex. Treat 0000123 as 123.)"))}));
    admin->addWidget(fraOneOfMany[4]);
    admin->addWidget(grdKeyDelete);
    admin->addStretch(1);

    cmdClose = keyButton(QStringLiteral("cmdClose"), QStringLiteral("Close"));
    outer->addWidget(keyRow({cmdClose}));
    // keyRow has already put a stretch behind the button; an equal one in front centres it. The
    // row is found as the last item of the outer layout, so nothing may be added to that layout
    // between these two lines.
    qobject_cast<QHBoxLayout*>(outer->itemAt(outer->count() - 1)->widget()->layout())->insertStretch(0, 1);
    // Only the starting size; the user can still change it.
    resize(px(15900), px(9000));
}
