#include "frmKeyAssign.h"

#include "KeyAssignments.h"
#include "KeyLists.h"

#include <common/ClickLabel.h>
#include <common/DesignParts.h>
#include <common/EmptyListNote.h>
#include <common/GridColors.h>
#include <common/GridHelpers.h>
#include <common/MSFlexGrid.h>
#include <common/OtherDataFill.h>
#include <common/SetUpLists.h>
#include <common/UnsavedChanges.h>
#include <common/WindowHelpers.h>
#include <startup/UserRights.h>
#include <common/modDatabaseOther.h>
#include <options/frmAbout.h>
#include <platform/Prompt.h>

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

using DesignParts::named;
using DesignParts::px;

namespace {

constexpr int kAssignCols = 5;

QStringList assignRowTexts(const MSFlexGrid* grid, int row)
{
    QStringList texts;
    for (int col = 0; col < kAssignCols; ++col)
        texts << (col == 3 ? QString() : grid->TextMatrix(row, col));
    return texts;
}

void assignAppend(MSFlexGrid* grid, const QStringList& texts)
{
    grid->AppendRows({{texts, -1, -1, 0}});
}

// Takes the row out; the last data row leaves the heading row alone.
void assignRemove(MSFlexGrid* grid, int row)
{
    if (grid->Rows() == 2)
        grid->setRows(1);
    else
        grid->RemoveItem(row);
}

} // namespace

frmKeyAssign::frmKeyAssign(qint32 employeeId, const QString& name, const QString& jobTitle, QWidget* parent)
    : QDialog(parent), m_employeeId(employeeId), m_name(name), m_jobTitle(jobTitle)
{
    setObjectName(QStringLiteral("frmKeyAssign"));
    setWindowTitle(QStringLiteral("Assign Keys to Employee"));
    for (int i = 0; i < 7; ++i)
        lblCaption[i] = named(new QLabel, QStringLiteral("lblCaption"), i);
    lblCaption[2]->setText(QStringLiteral("Selected Keys"));
    lblCaption[3]->setText(QStringLiteral("(Double-Click to Select)"));
    lblCaption[4]->setText(QStringLiteral("(Double-Click to Remove)"));
    lblCaption[5]->setText(QStringLiteral("Available Keys"));
    lblCaption[6]->setText(QStringLiteral("Select Key Group:"));
    QFont big = lblCaption[0]->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 3);
    lblCaption[0]->setFont(big);
    lblCaption[1]->setFont(big);
    cboKeyGroup = named(new QComboBox, QStringLiteral("cboKeyGroup"));
    cboKeyGroup->setMinimumWidth(px(2700));
    cmdAdd = named(new QPushButton(QStringLiteral("Add All Keys in this Group")), QStringLiteral("cmdAdd"));
    grdKeyMaster = named(new MSFlexGrid, QStringLiteral("grdKeyMaster"));
    grdKeySelected = named(new MSFlexGrid, QStringLiteral("grdKeySelected"));
    for (MSFlexGrid* grid : {grdKeyMaster, grdKeySelected}) {
        grid->setFixedCols(0);
        grid->setMinimumSize(px(5640), px(5850));
    }
    cmdSave = named(new QPushButton(QStringLiteral("Save")), QStringLiteral("cmdSave"));
    cmdClose = named(new QPushButton(QStringLiteral("&Close")), QStringLiteral("cmdClose"));
    imgAbout = named(new ClickLabel, QStringLiteral("imgAbout"));
    imgAbout->setPixmap(CachedStandardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));

    auto* layout = new QGridLayout(this);
    auto* head = new QHBoxLayout;
    head->addWidget(imgAbout);
    head->addWidget(lblCaption[0]);
    head->addSpacing(px(600));
    head->addWidget(lblCaption[1]);
    head->addStretch(1);
    head->addWidget(lblCaption[6]);
    head->addWidget(cboKeyGroup);
    head->addWidget(cmdAdd);
    layout->addLayout(head, 0, 0, 1, 2);
    const auto caption = [](QLabel* title, QLabel* hint) {
        auto* row = new QHBoxLayout;
        row->addWidget(title);
        row->addWidget(hint);
        row->addStretch(1);
        return row;
    };
    layout->addLayout(caption(lblCaption[5], lblCaption[3]), 1, 0);
    layout->addLayout(caption(lblCaption[2], lblCaption[4]), 1, 1);
    layout->addWidget(grdKeyMaster, 2, 0);
    layout->addWidget(grdKeySelected, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons, 3, 0, 1, 2);

    connect(cmdAdd, &QPushButton::clicked, this, &frmKeyAssign::cmdAdd_Click);
    connect(grdKeyMaster, &MSFlexGrid::DblClick, this, &frmKeyAssign::grdKeyMaster_DblClick);
    connect(grdKeySelected, &MSFlexGrid::DblClick, this, &frmKeyAssign::grdKeySelected_DblClick);
    connect(cmdSave, &QPushButton::clicked, this, &frmKeyAssign::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmKeyAssign::cmdClose_Click);
    connect(imgAbout, &ClickLabel::clicked, this, &frmKeyAssign::imgAbout_Click);
}

void frmKeyAssign::Form_Load()
{
    PlaceAtScreenTop(this);
    FormatKeyAssignGrids();
    lblCaption[0]->setText(m_name);
    lblCaption[1]->setText(m_jobTitle);
    GetOtherData(cboKeyGroup, QStringLiteral("KeyGroup"), false, false, false);
    cboKeyGroup->setCurrentIndex(-1);

    KeyStoreStatus status;
    const QList<KeyRecord> keys = KeyGetAllKeys(&status, QStringLiteral("KeyGetAllKeysA"));
    ReportKeyStoreFailure(status);
    const QList<qint32> assigned = KeyGetAssignedKeys(m_employeeId, &status);
    ReportKeyStoreFailure(status);
    QList<MSFlexGrid::RowFill> available;
    for (const KeyRecord& key : keys)
        if (!assigned.contains(key.id))
            available.append({{key.group, key.number, key.description, QString(), QString::number(key.id)},
                              -1,
                              GridBandColor(available.size() + 1),
                              4});
    // A new site has no keys to assign yet: the list says where they are added.
    SetEmptyListNote(
        grdKeyMaster,
        keys.isEmpty() && status.ok()
            ? EmptyListNoteText(QStringLiteral("keys"), QStringLiteral("They are set up on the \"Maintain Key List\" "
                                                                       "tab of the key control window."))
            : QString());
    grdKeyMaster->setRedraw(false);
    grdKeyMaster->AppendRows(available);
    grdKeyMaster->setHighLight(false);
    grdKeyMaster->setRedraw(true);
    // The selected keys in the order the assignments were stored.
    for (const qint32 id : assigned)
        for (const KeyRecord& key : keys)
            if (key.id == id)
                assignAppend(grdKeySelected, {key.group, key.number, key.description, QString(), QString::number(id)});
    m_savedKeys = selectedKeys();
}

void frmKeyAssign::FormatKeyAssignGrids()
{
    const struct
    {
        const char* heading;
        int width;
    } columns[] = {{"Key Group", 1800}, {"Key Number", 1500}, {"Description", 2010}, {"", 240}, {"KeyMasterID", 0}};
    for (MSFlexGrid* grid : {grdKeyMaster, grdKeySelected}) {
        grid->setRows(1);
        grid->setCols(kAssignCols);
        for (int col = 0; col < kAssignCols; ++col) {
            grid->setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
            grid->setColWidth(col, columns[col].width);
            grid->setTextMatrix(0, col, QLatin1String(columns[col].heading));
        }
    }
}

void frmKeyAssign::moveKey(MSFlexGrid* source, MSFlexGrid* target)
{
    if (source->MouseRow() > 0 && source->Rows() > 1) {
        const int row = PickMouseDataRow(source);
        if (row > 0) {
            assignAppend(target, assignRowTexts(source, row));
            assignRemove(source, row);
        }
    }
    if (target->Rows() > 1)
        SortRowsByColumns(target, {0, 1});
    target->setRow(0);
    target->setCol(0);
}

void frmKeyAssign::grdKeyMaster_DblClick()
{
    moveKey(grdKeyMaster, grdKeySelected);
}

void frmKeyAssign::grdKeySelected_DblClick()
{
    moveKey(grdKeySelected, grdKeyMaster);
}

void frmKeyAssign::cmdAdd_Click()
{
    if (cboKeyGroup->currentIndex() < 0) {
        Prompt::msgBox(QStringLiteral("Please select the Key Group to Add.  Thank you."));
        return;
    }
    const QString group = cboKeyGroup->currentText();
    QList<int> taken;
    for (int row = 1; row < grdKeyMaster->Rows(); ++row)
        if (grdKeyMaster->TextMatrix(row, 0) == group) {
            assignAppend(grdKeySelected, assignRowTexts(grdKeyMaster, row));
            taken.prepend(row);
        }
    for (const int row : taken)
        assignRemove(grdKeyMaster, row);
}

QList<qint32> frmKeyAssign::selectedKeys() const
{
    QList<qint32> keys;
    for (int row = 1; row < grdKeySelected->Rows(); ++row)
        keys.append(grdKeySelected->TextMatrix(row, 4).toInt());
    std::sort(keys.begin(), keys.end());
    return keys;
}

void frmKeyAssign::cmdSave_Click()
{
    // The employee list's tab ("AddOns" 9) opened the window; its right is asked again.
    if (!RightAtClick(QStringLiteral("AddOns"), 9, QStringLiteral("You are not authorized to access this tab."),
                      RightHolders::Administrators))
        return;
    QList<qint32> keys;
    for (int row = 1; row < grdKeySelected->Rows(); ++row)
        keys.append(grdKeySelected->TextMatrix(row, 4).toInt());
    const KeyStoreStatus status = KeySaveAssignments(m_employeeId, keys);
    ReportKeyStoreFailure(status);
    if (status)
        m_savedKeys = selectedKeys();
    cmdClose->setFocus();
}

bool frmKeyAssign::mayClose()
{
    return MayCloseWindow(
        m_closing, [this] { return hasUnsavedChanges(); }, [this] { cmdSave_Click(); });
}

void frmKeyAssign::cmdClose_Click()
{
    if (mayClose())
        accept();
}

void frmKeyAssign::reject()
{
    if (mayClose())
        QDialog::reject();
}

void frmKeyAssign::imgAbout_Click()
{
    if (QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() != QLatin1String("Kestal"))
        return;
    frmAbout about(this);
    Prompt::showModal(&about);
}
