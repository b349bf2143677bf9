// The Contact History page of the profile window.
#include "ProfileHistoryPart.h"

#include "frmProfileEdit.h"
#include "frmProfileCor.h"
#include "ProfileLetter.h"

#include "ContactHistoryStore.h"
#include "frmProfileCHR.h"
#include "ProfileRights.h"

#include <common/ClickLabel.h>
#include <common/DateDropDown.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/OtherDataFill.h>
#include <common/SetUpLists.h>
#include <common/StoredRecordOffer.h>
#include <common/frmOtherData.h>
#include <common/modDatabaseOther.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/RowVersion.h>
#include <startup/Globals.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <iterator>

namespace {

constexpr int kColDate = 0;
constexpr int kColType = 1;
constexpr int kColResult = 2;
constexpr int kColId = 4;

// The entry chosen from the list; nothing when the text was typed rather than chosen.
std::optional<QString> chosenEntry(const QComboBox* combo)
{
    const int index = combo->currentIndex();
    if (index < 0 || combo->currentText() != combo->itemText(index))
        return std::nullopt;
    return combo->itemText(index);
}

void chooseText(QComboBox* combo, const QString& text)
{
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
    if (combo->currentIndex() < 0)
        combo->setEditText(QString());
}

// The correspondence window reads the guest from the profile window as it stands.
class ProfileWindowLetterSource : public ProfileLetterSource
{
public:
    explicit ProfileWindowLetterSource(frmProfileEdit& window) : m_window(window) {}
    ProfileRecord CurrentProfile() const override { return m_window.ProfileFromControls(); }
    QString CurrentGroupName() const override { return m_window.cboGroupName->currentText(); }
    void RefreshContactHistory() override { m_window.FillProfileCH(); }

private:
    frmProfileEdit& m_window;
};

} // namespace

ProfileHistoryPart::ProfileHistoryPart(frmProfileEdit& frame) : w(frame) {}

ProfileHistoryPart::~ProfileHistoryPart() = default;

void ProfileHistoryPart::connectControls()
{
    connect(grdContactHistory, &MSFlexGrid::Click, this, &ProfileHistoryPart::grdContactHistory_Click);
    connect(cmdAddCH, &QPushButton::clicked, this, &ProfileHistoryPart::cmdAddCH_Click);
    connect(cmdChangeCH, &QPushButton::clicked, this, &ProfileHistoryPart::cmdChangeCH_Click);
    connect(cmdDeleteCH, &QPushButton::clicked, this, &ProfileHistoryPart::cmdDeleteCH_Click);
    connect(cmdDeleteBD, &QPushButton::clicked, this, &ProfileHistoryPart::cmdDeleteBD_Click);
    connect(cmdRecur, &QPushButton::clicked, this, &ProfileHistoryPart::cmdRecur_Click);
    connect(cboContactType, &QComboBox::activated, this, &ProfileHistoryPart::cboContactType_Click);
    connect(cboContactResult, &QComboBox::activated, this, &ProfileHistoryPart::cboContactResult_Click);
    for (QComboBox* combo : {cboContactType, cboContactResult})
        InstallComboAutoComplete(combo);
    connect(cmdCorrespondence, &QPushButton::clicked, this, &ProfileHistoryPart::cmdCorrespondence_Click);
}

void ProfileHistoryPart::FillProfileCH()
{
    const QList<ContactHistoryRow> rows = GetProfileCH(w.m_profileId);
    grdContactHistory->setRows(1);
    QList<MSFlexGrid::RowFill> fills;
    m_contactVersions.clear();
    for (const ContactHistoryRow& row : rows) {
        fills.append({{Vb::Format(row.contactDate, QStringLiteral("Short Date")), row.contactType, row.contactResult,
                       QString(), QString::number(row.contactHistoryId)}});
        m_contactVersions.insert(row.contactHistoryId, row.rowVersion);
    }
    grdContactHistory->AppendRows(fills);
}

void ProfileHistoryPart::grdContactHistory_Click()
{
    if (!w.mayMaintain(ProfileRight::kContactHistory, ProfileRight::kContactHistoryRefusal))
        return;
    const int row = w.pickGridRow(grdContactHistory);
    if (row == 0)
        return;
    w.shownContactHistory.show(grdContactHistory->TextMatrix(row, kColId).toInt());
    m_pickedContactVersion = m_contactVersions.value(grdContactHistory->TextMatrix(row, kColId).toInt());
    chooseText(cboContactResult, grdContactHistory->TextMatrix(row, kColResult));
    chooseText(cboContactType, grdContactHistory->TextMatrix(row, kColType));
    txtSelect[0]->setText(grdContactHistory->TextMatrix(row, kColDate));
    w.keepChild(frmProfileEdit::HistoryEditor);
}

void ProfileHistoryPart::cboContactType_Click()
{
    txtSelect_Change();
}

void ProfileHistoryPart::cboContactResult_Click()
{
    txtSelect_Change();
}

void ProfileHistoryPart::clearContactEntry()
{
    w.shownContactHistory.show(0);
    txtSelect[0]->clear();
    for (QComboBox* combo : {cboContactType, cboContactResult}) {
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
    grdContactHistory->setHighLight(false);
    FillProfileCH();
    w.keepChild(frmProfileEdit::HistoryEditor);
}

std::optional<std::pair<QDate, QString>> ProfileHistoryPart::checkedContactEntry()
{
    const auto date = Vb::CDate(txtSelect[0]->text().trimmed());
    if (!date) {
        Prompt::msgBox(QStringLiteral("Please enter a valid Contact Date.  Thank you."));
        txtSelect[0]->setFocus();
        return std::nullopt;
    }
    const auto type = chosenEntry(cboContactType);
    if (!type) {
        Prompt::msgBox(
            cboContactType->count() > 0
                ? QStringLiteral("Please select a Contact Type.  Thank you.")
                : EmptyListMessage(QStringLiteral("Contact Types"),
                                   ListButtonBeside(QStringLiteral("Contact Type"),
                                                    QStringLiteral("Maintain the List of Last Contact Methods"))));
        cboContactType->setFocus();
        return std::nullopt;
    }
    return std::pair{*date, *type};
}

void ProfileHistoryPart::cmdAddCH_Click()
{
    if (!w.mayMaintain(ProfileRight::kContactHistory, ProfileRight::kContactHistoryRefusal))
        return;
    const auto entry = checkedContactEntry();
    if (!entry)
        return;
    InsertProfileCH(w.m_profileId, Vb::dbDate(entry->first), entry->second, cboContactResult->currentText());
    clearContactEntry();
}

void ProfileHistoryPart::cmdChangeCH_Click()
{
    if (!w.mayMaintain(ProfileRight::kContactHistory, ProfileRight::kContactHistoryRefusal))
        return;
    if (w.shownContactHistory.id == 0) {
        Prompt::msgBox(QStringLiteral("Please select the Contact History entry before pressing the Change button.  "
                                      "Thank you."));
        return;
    }
    // Add's checks first, so a change never stores an empty or unreadable date.
    const auto entry = checkedContactEntry();
    if (!entry)
        return;
    QSqlError failure;
    if (!UpdateProfileCH(w.shownContactHistory.id, m_pickedContactVersion, entry->second, cboContactResult->currentText(),
                         Vb::dbDate(entry->first), &failure) &&
        RecordChanged(failure)) {
        // The list shows the entry as stored; the typed change stays in the boxes.
        if (OfferRecordAsStored(QStringLiteral("contact history entry")))
            FillProfileCH();
        return;
    }
    clearContactEntry();
}

void ProfileHistoryPart::cmdDeleteCH_Click()
{
    if (!w.mayMaintain(ProfileRight::kContactHistory, ProfileRight::kContactHistoryRefusal))
        return;
    if (w.shownContactHistory.id == 0) {
        Prompt::msgBox(QStringLiteral("Please select the Contact History entry before pressing the Delete button.  "
                                      "Thank you."));
        return;
    }
    DeleteProfileCH(w.shownContactHistory.id);
    clearContactEntry();
}

void ProfileHistoryPart::cmdDeleteBD_Click()
{
    if (!w.mayMaintain(ProfileRight::kContactHistory, ProfileRight::kContactHistoryRefusal))
        return;
    const auto date = Vb::CDate(txtSelect[0]->text().trimmed());
    if (!date) {
        Prompt::msgBox(QStringLiteral("Please enter the Date to be used for this mass delete.  Thank you."));
        txtSelect[0]->setFocus();
        return;
    }
    if (Prompt::msgBox(QStringLiteral("Do you wish to delete ALL Contact History entries prior to ") +
                           txtSelect[0]->text(),
                       Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    DeleteProfileCHDate(w.m_profileId, *date);
    grdContactHistory->setHighLight(false);
    FillProfileCH();
}

void ProfileHistoryPart::cmdRecur_Click()
{
    if (!w.mayMaintain(ProfileRight::kContactHistory, ProfileRight::kContactHistoryRefusal))
        return;
    const auto type = chosenEntry(cboContactType);
    if (!type) {
        Prompt::msgBox(QStringLiteral("Please select the Contact Type to be used for the recurring entries."));
        cboContactType->setFocus();
        return;
    }
    frmProfileCHR recurring(w.m_profileId, *type, txtSelect[0]->text(), &w);
    recurring.Form_Load();
    Prompt::showModal(&recurring);
    if (recurring.stored())
        FillProfileCH();
}

void ProfileHistoryPart::txtSelect_Change()
{
    if (w.m_filling > 0)
        return;
    w.setDefaultButton(w.shownContactHistory.id != 0 ? cmdChangeCH : cmdAddCH);
}

void ProfileHistoryPart::picDropDown_Click(int index)
{
    QLineEdit* box = txtSelect[index];
    // The calendar opens above the box, a little to its right (twips at 15 to a pixel).
    const QPoint at = box->mapToGlobal(QPoint(0, 0));
    DropDownDateBox(box, &w, QPoint(at.x() + 45 / 15, at.y() - 3495 / 15));
}

void ProfileHistoryPart::cmdCorrespondence_Click()
{
    if (!w.mayMaintain(ProfileRight::kContactHistory, ProfileRight::kContactHistoryRefusal))
        return;
    if (m_correspondenceBusy)
        return;
    m_correspondenceBusy = true;
    ProfileWindowLetterSource source(w);
    frmProfileCor letters(source, &w);
    letters.Form_Load();
    Prompt::showModal(&letters);
    m_correspondenceBusy = false;
}
