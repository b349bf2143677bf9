#include "frmInterfaceOpt.h"

#include "InterfaceKeywords.h"
#include "InterfaceOptionsStore.h"

#include <common/Clock.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <contacts/ContactTypeStore.h>
#include <contacts/KeywordStore.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <startup/OptionReaders.h>
#include <startup/UserRights.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

const QStringList kTabCaptions = {
    QStringLiteral("Setup Open Table Interface"), QStringLiteral("Import Open Table Restaurant List"),
    QStringLiteral("Interface Field Mapping"),    QStringLiteral("PMS Interface"),
    QStringLiteral("Vertlinc Interface"),         QStringLiteral("ODS Limo Interface")};

// The date buttons from the top of the frame down, by index.
constexpr int kDateOrder[] = {0, 6, 7, 1, 5, 2, 4, 3};

MSFlexGrid* newGrid(QWidget* parent)
{
    auto* grid = new MSFlexGrid(parent);
    grid->setSelectionMode(MSFlexGrid::SelectionMode::ByRow);
    grid->setMinimumSize(200, 220);
    return grid;
}

void layOut(MSFlexGrid* grid, const QList<std::pair<QString, int>>& columns)
{
    grid->setCols(static_cast<int>(columns.size()));
    grid->setRows(1);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    for (int c = 0; c < columns.size(); ++c) {
        grid->setTextMatrix(0, c, columns.at(c).first);
        grid->setColWidth(c, columns.at(c).second);
        grid->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

int dataRows(const MSFlexGrid* grid)
{
    return grid->Rows() - grid->FixedRows();
}

} // namespace

frmInterfaceOpt::frmInterfaceOpt(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Interface Options"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Interface Options"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    heading->setFont(bold);
    layout->addWidget(heading);

    tbsTab = new QTabBar(this);
    // Every tab stays in sight: the window is as wide as the six captions.
    tbsTab->setUsesScrollButtons(false);
    picTab = new QStackedWidget(this);
    for (int k = 0; k < kTabCaptions.size(); ++k) {
        tbsTab->addTab(kTabCaptions.at(k));
        if (k == 3)
            picTab->addWidget(buildPmsPage());
        else if (k == 4)
            picTab->addWidget(buildContactInterfacePage());
        else
            picTab->addWidget(new QWidget(picTab));
    }
    layout->addWidget(tbsTab);
    layout->addWidget(picTab, 1);
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);

    connect(tbsTab, &QTabBar::tabBarClicked, this, [this](int index) { tbsTab_Click(index + 1); });
    connect(cmdExit, &QPushButton::clicked, this, &frmInterfaceOpt::cmdExit_Click);
    ForwardFunctionKeys(this);
}

QWidget* frmInterfaceOpt::buildPmsPage()
{
    auto* page = new QWidget(picTab);
    auto* layout = new QVBoxLayout(page);
    chkScheduled = new QCheckBox(QStringLiteral("Run as Automatic Scheduled Job?"), page);
    fraFrame = new QGroupBox(QStringLiteral("Format of the Dates in the Interface File"), page);
    auto* frameLayout = new QVBoxLayout(fraFrame);
    for (int index = 0; index < PmsDateFormats().size(); ++index)
        optDate << new QRadioButton(PmsDateFormats().at(index), fraFrame);
    for (const int index : kDateOrder) {
        frameLayout->addWidget(optDate.at(index));
        connect(optDate.at(index), &QRadioButton::clicked, this, [this, index] { optDate_Click(index); });
    }
    chkSalutation = new QCheckBox(QStringLiteral("Inclue Salutation in the Interface File"), page);
    cmdSavePMS = new QPushButton(QStringLiteral("Save"), page);
    layout->addWidget(chkScheduled);
    layout->addWidget(fraFrame);
    layout->addWidget(chkSalutation);
    layout->addWidget(cmdSavePMS, 0, Qt::AlignLeft);
    layout->addStretch();
    connect(cmdSavePMS, &QPushButton::clicked, this, &frmInterfaceOpt::cmdSavePMS_Click);
    return page;
}

QWidget* frmInterfaceOpt::buildContactInterfacePage()
{
    auto* page = new QWidget(picTab);
    auto* layout = new QGridLayout(page);
    chkEnableV = new QCheckBox(QStringLiteral("Enable the Dirazudid Interface"), page);
    grdKeywords = newGrid(page);
    grdKeywordsS = newGrid(page);
    grdTypes = newGrid(page);
    grdTypesS = newGrid(page);
    cmdSaveV = new QPushButton(QStringLiteral("Save"), page);
    layout->addWidget(chkEnableV, 0, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("Double-Click to Select the Dirazudid Contact Keywords "), page), 1, 0,
                      1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Double-Click to Select the Dirazudid Contact Types "), page), 1, 2, 1,
                      2);
    int column = 0;
    for (MSFlexGrid* grid : {grdKeywords, grdKeywordsS, grdTypes, grdTypesS}) {
        const bool chosen = grid == grdKeywordsS || grid == grdTypesS;
        layout->addWidget(new QLabel(chosen ? QStringLiteral("Selected") : QStringLiteral("Available"), page), 2,
                          column);
        layout->addWidget(grid, 3, column++);
    }
    layout->addWidget(cmdSaveV, 4, 0, Qt::AlignLeft);
    layout->setRowStretch(3, 1);
    connect(grdKeywords, &MSFlexGrid::DblClick, this, &frmInterfaceOpt::grdKeywords_DblClick);
    connect(grdKeywordsS, &MSFlexGrid::DblClick, this, &frmInterfaceOpt::grdKeywordsS_DblClick);
    connect(grdTypes, &MSFlexGrid::DblClick, this, &frmInterfaceOpt::grdTypes_DblClick);
    connect(grdTypesS, &MSFlexGrid::DblClick, this, &frmInterfaceOpt::grdTypesS_DblClick);
    connect(cmdSaveV, &QPushButton::clicked, this, &frmInterfaceOpt::cmdSaveV_Click);
    return page;
}

bool frmInterfaceOpt::MayOpen()
{
    if (gAuthorized || GetUserRight(QStringLiteral("Administration"), 12))
        return true;
    Prompt::msgBox(QStringLiteral("You are not authorized to use this Administration feature."));
    return false;
}

void frmInterfaceOpt::Form_Load()
{
    loadPmsPage();
    m_currentTab = 1;
    tbsTab->setCurrentIndex(0);
    picTab->setCurrentIndex(0);
    FormatInterfaceGrids();
    loadContactInterfacePage();
}

void frmInterfaceOpt::FormatInterfaceGrids()
{
    for (MSFlexGrid* grid : {grdKeywords, grdKeywordsS})
        layOut(grid, {{QStringLiteral("Contact Keyword"), 2350}, {QString(), 255}});
    for (MSFlexGrid* grid : {grdTypes, grdTypesS})
        layOut(
            grid,
            {{QString(), 0}, {QStringLiteral("Contact Type"), 2350}, {QString(), 255}, {QString(), 0}, {QString(), 0}});
}

void frmInterfaceOpt::tbsTab_Click(int tabNumber)
{
    gLastActivity = Clock::now();
    if (m_switching)
        return;
    m_switching = true;
    if (tabNumber != m_currentTab && tabNumber >= 1 && tabNumber <= picTab->count()) {
        picTab->setCurrentIndex(tabNumber - 1);
        tbsTab->setCurrentIndex(tabNumber - 1);
        m_currentTab = tabNumber;
    }
    m_switching = false;
}

void frmInterfaceOpt::cmdExit_Click()
{
    gLastActivity = Clock::now();
    accept();
}

void frmInterfaceOpt::loadPmsPage()
{
    const PmsOptions options = LoadPmsOptions();
    m_dateFormat = options.dateFormat;
    for (QRadioButton* button : optDate) {
        // Exactly, letter case included: a format in other letters selects none.
        if (button->text() == m_dateFormat) {
            button->setChecked(true);
            break;
        }
    }
    chkSalutation->setChecked(options.salutation);
    chkScheduled->setChecked(options.scheduled);
}

void frmInterfaceOpt::optDate_Click(int index)
{
    optDate.at(index)->setChecked(true);
    m_dateFormat = optDate.at(index)->text();
}

void frmInterfaceOpt::cmdSavePMS_Click()
{
    SetOptions4({m_dateFormat, chkSalutation->isChecked(), chkScheduled->isChecked()});
    cmdSavePMS->setDefault(false);
    cmdExit->setDefault(true);
}

bool frmInterfaceOpt::loadContactInterfacePage()
{
    chkEnableV->setChecked(GetValueFromKey(QStringLiteral("Dirazudid"), QStringLiteral("False"))
                               .compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
    if (const auto types = GetContactTypes()) {
        for (const ContactTypeRow& type : *types) {
            const int row = grdTypes->Rows();
            grdTypes->setRows(row + 1);
            grdTypes->setTextMatrix(row, 0, QString::number(type.sequence));
            grdTypes->setTextMatrix(row, 1, type.contactType);
            grdTypes->setTextMatrix(row, 3, QString::number(type.typeId));
            grdTypes->setTextMatrix(row, 4, type.typeOfType);
        }
    }
    if (const auto keywords = GetAllKeywordsV()) {
        for (const QString& keyword : *keywords) {
            const int row = grdKeywords->Rows();
            grdKeywords->setRows(row + 1);
            grdKeywords->setTextMatrix(row, 0, keyword);
        }
    }
    const InterfaceLists lists = GetVValues();
    for (const QString& keyword : lists.keywords) {
        const int row = grdKeywordsS->Rows();
        grdKeywordsS->setRows(row + 1);
        grdKeywordsS->setTextMatrix(row, 0, keyword);
    }
    for (const QString& type : lists.contactTypes) {
        const int row = grdTypesS->Rows();
        grdTypesS->setRows(row + 1);
        grdTypesS->setTextMatrix(row, 1, type);
    }
    return true;
}

void frmInterfaceOpt::addChosen(MSFlexGrid* from, MSFlexGrid* to, int column, int lastColumn)
{
    const int row = from->MouseRow();
    if (row < from->FixedRows() || dataRows(from) < 1 || row >= from->Rows())
        return;
    from->setHighLight(true);
    from->setRow(row);
    from->setCol(0);
    from->setRowSel(row);
    from->setColSel(lastColumn);
    // The list is not searched first: an item chosen twice is listed twice.
    const int added = to->Rows();
    to->setRows(added + 1);
    to->setTextMatrix(added, column, from->TextMatrix(row, column));
}

void frmInterfaceOpt::removeChosen(MSFlexGrid* grid, int lastColumn)
{
    grid->setHighLight(false);
    const int row = grid->MouseRow();
    if (row >= grid->FixedRows() && row < grid->Rows() && dataRows(grid) >= 2) {
        grid->setRow(row);
        grid->setCol(0);
        grid->setRowSel(row);
        grid->setColSel(lastColumn);
        grid->RemoveItem(row);
    } else if (dataRows(grid) == 1) {
        // The last item goes wherever the double-click fell, even on the heading.
        grid->setRows(grid->FixedRows());
    }
}

void frmInterfaceOpt::grdKeywords_DblClick()
{
    addChosen(grdKeywords, grdKeywordsS, 0, 1);
}
void frmInterfaceOpt::grdTypes_DblClick()
{
    addChosen(grdTypes, grdTypesS, 1, 4);
}
void frmInterfaceOpt::grdKeywordsS_DblClick()
{
    removeChosen(grdKeywordsS, 1);
}
void frmInterfaceOpt::grdTypesS_DblClick()
{
    removeChosen(grdTypesS, 4);
}

void frmInterfaceOpt::cmdSaveV_Click()
{
    QStringList keywords;
    for (int row = grdKeywordsS->FixedRows(); row < grdKeywordsS->Rows(); ++row)
        keywords << grdKeywordsS->TextMatrix(row, 0);
    QStringList types;
    for (int row = grdTypesS->FixedRows(); row < grdTypesS->Rows(); ++row)
        types << grdTypesS->TextMatrix(row, 1);
    SaveDirazudidLists(chkEnableV->isChecked(), keywords, types);
    cmdExit->setFocus();
}
