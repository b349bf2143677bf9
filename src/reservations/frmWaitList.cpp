#include "frmWaitList.h"

#include "WaitListStore.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DesignParts.h>
#include <common/GridListFill.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/UnsavedChanges.h>
#include <common/WindowHelpers.h>
#include <options/frmAbout.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/UserRights.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using DesignParts::named;
using DesignParts::px;

frmWaitList::frmWaitList(const WaitListContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("frmWaitList"));
    setWindowTitle(QStringLiteral("Form1"));
    const auto caption = [this](int index, const QString& text) {
        lblCaption[index] = named(new QLabel(text), QStringLiteral("lblCaption"), index);
        return lblCaption[index];
    };
    const auto button = [](const QString& name, const QString& text, int index = -1) {
        QPushButton* b = DesignParts::button(name, text, index);
        b->setAutoDefault(false);
        return b;
    };
    imgIcon = named(new ClickLabel, QStringLiteral("imgIcon"));
    imgIcon->setPixmap(CachedStandardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    imgIcon->setToolTip(QStringLiteral("DoubleClick to Show the About Box for the Quorvel"));
    txtName = named(new QLineEdit, QStringLiteral("txtName"));
    txtContact = named(new QLineEdit, QStringLiteral("txtContact"));
    txtName->setFixedWidth(px(3600));
    txtContact->setFixedWidth(px(3600));
    grdWaitList = named(new MSFlexGrid, QStringLiteral("grdWaitList"));
    cmdSave = button(QStringLiteral("cmdSave"), QStringLiteral("&Add"));
    cmdRemove = button(QStringLiteral("cmdRemove"), QStringLiteral("&Remove"));
    cmdClear = button(QStringLiteral("cmdClear"), QStringLiteral("&Clear"));
    cmdClose[1] = button(QStringLiteral("cmdClose"), QStringLiteral("Close"), 1);
    lblWaitListID = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblWaitListID"));
    lblWaitListID->setVisible(false);

    auto* heading = new QHBoxLayout;
    heading->addWidget(imgIcon);
    heading->addWidget(caption(0, QStringLiteral("Wait List for -")));
    heading->addWidget(caption(1, QString()));
    heading->addWidget(caption(2, QString()));
    heading->addStretch(1);
    auto* boxes = new QGridLayout;
    boxes->addWidget(caption(3, QStringLiteral("Enter Name:")), 0, 0);
    boxes->addWidget(txtName, 0, 1);
    boxes->addWidget(caption(6, QStringLiteral("How to Contact:")), 1, 0);
    boxes->addWidget(txtContact, 1, 1);
    boxes->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdSave, cmdRemove, cmdClear})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(lblWaitListID);
    buttons->addWidget(cmdClose[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addLayout(boxes);
    layout->addWidget(grdWaitList, 1);
    layout->addLayout(buttons);
    resize(px(7600), px(4800));

    connect(cmdSave, &QPushButton::clicked, this, &frmWaitList::cmdSave_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmWaitList::cmdRemove_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmWaitList::cmdClear_Click);
    connect(cmdClose[1], &QPushButton::clicked, this, [this] { cmdClose_Click(1); });
    connect(grdWaitList, &MSFlexGrid::DblClick, this, &frmWaitList::grdWaitList_DblClick);
    connect(imgIcon, &ClickLabel::clicked, this, &frmWaitList::imgIcon_Click);
    ForwardFunctionKeys(this);
}

void frmWaitList::Form_Load()
{
    setWindowTitle(QStringLiteral("Reservation Wait List - ") + gConciergeName + QStringLiteral(" - ") +
                   Vb::longDate(Clock::today()));
    lblCaption[1]->setText(m_context.category);
    lblCaption[2]->setText(Vb::longDate(m_context.bookingDate));
    FormatWaitListGrid(grdWaitList);
    if (!m_context.calendarFull)
        cmdSave->setVisible(false);
    cmdRemove->setEnabled(false);
    refill();
}

frmWaitList::~frmWaitList() = default;

void FillWaitListGrid(std::unique_ptr<GridListFill<WaitListEntry>>& fill, MSFlexGrid* grid,
                      const UnavailabilityFilter& filter)
{
    GridListFill<WaitListEntry>::Shape shape;
    shape.fillOf = [](const WaitListEntry& entry, int) {
        return MSFlexGrid::RowFill{
            {entry.requestedDate, entry.requestedBy, entry.howToContact, QString(), QString::number(entry.id)}};
    };
    shape.lastSelectedColumn = GridListFillBase::kNoSelection;
    shape.failed = [](const QSqlError& error) { ReportResStoreFailure(WaitListFailure(error)); };
    fill = std::make_unique<GridListFill<WaitListEntry>>(grid, shape);
    fill->fill(WaitListReading(filter), VisibleGridRows(grid));
}

void frmWaitList::refill()
{
    FillWaitListGrid(m_fill, grdWaitList, {m_context.resTypeId, m_context.bookingDate, m_context.bookingDate});
}

bool frmWaitList::refusedAtClick() const
{
    // "Unavailability and Wait List" ("Others" 19), the right of the wait list's tab.
    return !RightAtClick(QStringLiteral("Others"), 19, QStringLiteral("You are not authorized to access this tab."));
}

void frmWaitList::cmdSave_Click()
{
    if (refusedAtClick())
        return;
    if (txtName->text().trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("The Name must be entered."));
        txtName->setFocus();
        return;
    }
    if (txtContact->text().trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("The How to Contact information must be entered."));
        txtContact->setFocus();
        return;
    }
    ResStoreStatus status;
    if (!InsertWaitList(m_context.resTypeId, m_context.bookingDate, txtName->text(), txtContact->text(), &status)) {
        // The request stays in the boxes to be added again.
        ReportResStoreFailure(status);
        return;
    }
    cmdClear_Click();
    gLastActivity = Clock::now();
    refill();
}

void frmWaitList::cmdRemove_Click()
{
    if (refusedAtClick())
        return;
    gLastActivity = Clock::now();
    if (m_waitListId == 0) {
        Prompt::msgBox(QStringLiteral("Please select the Wait List Entry you wish to Remove."));
        return;
    }
    if (Prompt::msgBox(QStringLiteral("Do you wish to remove this Wait List Entry?"), Prompt::Buttons::YesNo) !=
        Prompt::Answer::Yes)
        return;
    ResStoreStatus status;
    DeleteWaitList(m_waitListId, &status);
    cmdClear_Click();
    refill();
}

void frmWaitList::cmdClear_Click()
{
    cmdSave->setEnabled(true);
    txtName->clear();
    txtContact->clear();
    setWaitListId(0);
    txtName->setFocus();
    gLastActivity = Clock::now();
}

void frmWaitList::grdWaitList_DblClick()
{
    const int row = grdWaitList->MouseRow();
    if (row < 1 || grdWaitList->Rows() < 2)
        return;
    grdWaitList->setHighLight(true);
    grdWaitList->setRow(row);
    grdWaitList->setCol(0);
    grdWaitList->setRowSel(row);
    grdWaitList->setColSel(grdWaitList->Cols() - 1);
    txtName->setText(grdWaitList->TextMatrix(row, 1));
    txtContact->setText(grdWaitList->TextMatrix(row, 2));
    setWaitListId(grdWaitList->TextMatrix(row, 4).toInt());
    cmdSave->setEnabled(false);
    cmdRemove->setEnabled(true);
}

bool frmWaitList::hasUnsavedChanges() const
{
    // A request picked from the list is shown, never changed in place.
    return !cmdSave->isHidden() && cmdSave->isEnabled() &&
           (!txtName->text().trimmed().isEmpty() || !txtContact->text().trimmed().isEmpty());
}

void frmWaitList::cmdClose_Click(int)
{
    reject();
}

void frmWaitList::reject()
{
    if (!MayCloseWindow(
            m_closing, [this] { return hasUnsavedChanges(); }, [this] { cmdSave_Click(); }))
        return;
    QDialog::reject();
}

void frmWaitList::imgIcon_Click()
{
    frmAbout about(this);
    Prompt::showModal(&about);
}

void frmWaitList::setWaitListId(qint32 waitListId)
{
    m_waitListId = waitListId;
    lblWaitListID->setText(QString::number(waitListId));
}
