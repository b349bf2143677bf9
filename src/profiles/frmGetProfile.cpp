#include "frmGetProfile.h"

#include <common/Clock.h>
#include <common/DesignParts.h>
#include <common/GridHelpers.h>
#include <common/GridListFill.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/OtherDataFill.h>
#include <common/SqlText.h>
#include <common/WindowHelpers.h>
#include <common/modDatabaseOther.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <startup/LogonState.h>
#include <startup/UserRights.h>
#include <startup/clsMousePtr.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using DesignParts::button;
using DesignParts::named;
using DesignParts::px;

namespace {

const QString kEnterLastName = QStringLiteral("Enter Last Name:");
const QString kNoFilter = QStringLiteral("No Filter");

struct GridColumn
{
    const char* heading;
    int width;
};
// Columns 7 to 9 are hidden: job title, company, ProfileID.
const GridColumn kColumns[] = {{"First Name", 1980},
                               {"Last Name", 1980},
                               {"Home Phone", 1725},
                               {"Cell Phone", 1725},
                               {"Business Phone", 1725},
                               {"Fax Phone", 1725},
                               {"", 240},
                               {"", 0},
                               {"", 0},
                               {"", 0}};

void tellMissing(const QString& text, QWidget* focus)
{
    Prompt::msgBox(text, Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
    focus->setFocus();
}

} // namespace

frmGetProfile::frmGetProfile(std::optional<Opener> opener, QWidget* parent)
    : QDialog(parent), m_opener(opener), m_taking(opener.has_value())
{
    buildWindow();
    ForwardFunctionKeys(this);
}

frmGetProfile::~frmGetProfile() = default;

void frmGetProfile::buildWindow()
{
    setObjectName(QStringLiteral("frmGetProfile"));
    setWindowTitle(QStringLiteral("Select Profile to Display"));
    setModal(true);

    fraOneOfMany = named(new QGroupBox(QStringLiteral("Select by")), QStringLiteral("fraOneOfMany"));
    auto* modes = new QHBoxLayout(fraOneOfMany);
    const QStringList captions = {QStringLiteral("Last Name"), QStringLiteral("First Name"),
                                  QStringLiteral("Profile Type")};
    for (int i = 0; i < captions.size(); ++i) {
        optAccess[i] = named(new QRadioButton(captions.at(i)), QStringLiteral("optAccess"), i);
        modes->addWidget(optAccess[i]);
        connect(optAccess[i], &QRadioButton::clicked, this, [this, i] { optAccess_Click(i); });
    }
    optAccess[0]->setChecked(true);

    lblSelect[0] = named(new QLabel(kEnterLastName), QStringLiteral("lblSelect"), 0);
    txtSelect[0] = named(new QLineEdit, QStringLiteral("txtSelect"), 0);
    txtSelect[0]->setMinimumWidth(px(2800));
    cboSelect[0] = named(new QComboBox, QStringLiteral("cboSelect"), 0);
    cboSelect[0]->setMinimumWidth(px(2800));
    cboSelect[0]->hide();
    InstallComboAutoComplete(cboSelect[0]);
    cmdGetData = button(QStringLiteral("cmdGetData"), QStringLiteral("&Search"));
    cmdGetData->setDefault(true);
    cmdClose = button(QStringLiteral("cmdClose"), QStringLiteral("Close"));
    connect(cmdGetData, &QPushButton::clicked, this, &frmGetProfile::cmdGetData_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmGetProfile::cmdClose_Click);

    grdSearch = named(new MSFlexGrid, QStringLiteral("grdSearch"));
    grdSearch->setFixedCols(0);
    grdSearch->setSelectionMode(MSFlexGrid::SelectionMode::ByRow);
    connect(grdSearch, &MSFlexGrid::Click, this, &frmGetProfile::grdSearch_Click);
    connect(grdSearch, &MSFlexGrid::DblClick, this, &frmGetProfile::grdSearch_DblClick);
    GridListFill<ProfileSearchRow>::Shape shape;
    shape.fillOf = [](const ProfileSearchRow& row, int) -> MSFlexGrid::RowFill { return {row.texts, row.fore, -1, 8}; };
    shape.lastSelectedColumn = GridListFillBase::kNoSelection;
    shape.failed = ShowProfilePickError;
    m_fill = std::make_unique<GridListFill<ProfileSearchRow>>(grdSearch, shape);
    lblCompany = named(new QLabel, QStringLiteral("lblCompany"));
    lblTitle = named(new QLabel, QStringLiteral("lblTitle"));

    auto* value = new QHBoxLayout;
    value->addWidget(lblSelect[0]);
    value->addWidget(txtSelect[0]);
    value->addWidget(cboSelect[0]);
    value->addWidget(cmdGetData);
    value->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(fraOneOfMany);
    top->addLayout(value, 1);
    auto* details = new QHBoxLayout;
    details->addWidget(new QLabel(QStringLiteral("Company:")));
    details->addWidget(lblCompany, 1);
    details->addWidget(new QLabel(QStringLiteral("Title:")));
    details->addWidget(lblTitle, 1);
    details->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdSearch, 1);
    layout->addLayout(details);
    resize(px(12000), px(5400));
}

void frmGetProfile::Form_Load()
{
    PlaceAtScreenTop(this);
    lblSelect[0]->setText(kEnterLastName);
    txtSelect[0]->show();
    m_mode = 0;
    FormatProfileSearchGrid();
}

void frmGetProfile::FormatProfileSearchGrid()
{
    grdSearch->setRedraw(false);
    grdSearch->setCols(static_cast<int>(std::size(kColumns)));
    grdSearch->setRows(1);
    for (int c = 0; c < grdSearch->Cols(); ++c) {
        grdSearch->setTextMatrix(0, c, QLatin1String(kColumns[c].heading));
        grdSearch->setColWidth(c, kColumns[c].width);
        grdSearch->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    }
    grdSearch->setRedraw(true);
}

void frmGetProfile::optAccess_Click(int index)
{
    m_mode = index;
    txtSelect[0]->clear();
    txtSelect[0]->hide();
    cboSelect[0]->clear();
    cboSelect[0]->hide();
    grdSearch->setRows(1);
    switch (index) {
    case 0:
    case 1:
        lblSelect[0]->setText(index == 0 ? kEnterLastName : QStringLiteral("Enter First Name:"));
        txtSelect[0]->show();
        txtSelect[0]->setFocus();
        break;
    case 2:
        lblSelect[0]->setText(QStringLiteral("Select Profile Type:"));
        GetOtherData(cboSelect[0], kOtherTypeProfile, false, false, false);
        cboSelect[0]->setCurrentIndex(-1);
        cboSelect[0]->show();
        cboSelect[0]->setFocus();
        break;
    default:
        lblSelect[0]->clear();
        break;
    }
}

void frmGetProfile::cmdGetData_Click()
{
    const bool refused = gConciergeName.isEmpty() || gRestricted || gConciergeName == kGuestViewerName ||
                         !HoldsRightAtClick(QStringLiteral("Tabs"), 6, RightHolders::Administrators, RightUse::Reads);
    if (refused) {
        RefuseAtClick(QStringLiteral("You are not authorized to search for Profiles."));
        unload();
        return;
    }
    if (const auto filter = BuildWhereProfile(*this, m_mode)) {
        clsMousePtr hourglass;
        m_fill->fill(ProfilePickReading(*filter, gAuthorized), VisibleGridRows(grdSearch));
    }
    gLastActivity = Clock::now();
}

void frmGetProfile::grdSearch_Click()
{
    if (m_clickBusy)
        return;
    m_clickBusy = true;
    const int row = grdSearch->MouseRow();
    if (row == 0) {
        grdSearch->setHighLight(false);
        lblCompany->clear();
        lblTitle->clear();
        if (grdSearch->MouseCol() >= 0)
            SortRowsByColumns(grdSearch, {grdSearch->MouseCol()});
    } else if (row > 0 && row < grdSearch->Rows()) {
        grdSearch->setHighLight(true);
        // Labels show their text as it stands: an ampersand is no mnemonic in them.
        lblCompany->setText(grdSearch->TextMatrix(row, 8));
        lblTitle->setText(grdSearch->TextMatrix(row, 7));
    }
    m_clickBusy = false;
}

void frmGetProfile::grdSearch_DblClick()
{
    if (!m_opener || !m_taking)
        return;
    const int row = grdSearch->MouseRow();
    if (row > 0 && row < grdSearch->Rows() && m_opener->window) {
        QStringList cells;
        for (int c = 0; c < grdSearch->Cols(); ++c)
            cells << grdSearch->TextMatrix(row, c);
        m_opener->window->TakePickedProfile(PickedProfileValues(m_opener->target, cells, m_opener->pickIndex));
    }
    unload();
}

void frmGetProfile::cmdClose_Click()
{
    gLastActivity = Clock::now();
    unload();
}

void frmGetProfile::closeEvent(QCloseEvent* event)
{
    m_taking = false;
    QDialog::closeEvent(event);
}

void frmGetProfile::unload()
{
    m_taking = false;
    done(QDialog::Rejected);
}

std::optional<ProfileFilter> BuildWhereProfile(frmGetProfile& picker, int mode)
{
    ProfileFilter filter;
    if (mode == 0 || mode == 1) {
        QLineEdit* box = picker.txtSelect[0];
        if (box->text().trimmed().isEmpty()) {
            tellMissing(QStringLiteral("Please enter the information you wish to use to filter your selections."), box);
            return std::nullopt;
        }
        QString typed = box->text();
        const QString prepared = PrepareSQLText(typed, true).trimmed();
        box->setText(prepared);
        // The box shows the doubled apostrophes of the prepared text; the name holds single ones.
        filter.where(mode == 0 ? ProfileFilter::Field::LastName : ProfileFilter::Field::FirstName,
                     ProfileFilter::Match::Like, ContainsPattern(SingleApostrophes(prepared)));
        return filter;
    }
    if (mode == 2) {
        QComboBox* types = picker.cboSelect[0];
        // "No Filter" heads the list; it names no type.
        if (types->currentIndex() < 0 || types->currentText() == kNoFilter) {
            tellMissing(QStringLiteral("Please select the Profile Type you wish to use to filter") +
                            QStringLiteral(" your selections."),
                        types);
            return std::nullopt;
        }
        filter.where(ProfileFilter::Field::ProfileType, ProfileFilter::Match::Equal, types->currentText());
    }
    return filter;
}

void PickProfileFor(PickTarget target, ProfilePickTarget& window, QWidget* parent, int pickIndex)
{
    frmGetProfile picker(frmGetProfile::Opener{target, &window, target == PickTarget::Rental ? pickIndex : 0}, parent);
    picker.Form_Load();
    Prompt::showModal(&picker);
}

void InstallProfilePickerKey()
{
    SetFunctionKeyAction(kKeyF2 + 5, [](QWidget* caller) {
        frmGetProfile picker(std::nullopt, caller);
        picker.Form_Load();
        Prompt::showModal(&picker);
    });
}
