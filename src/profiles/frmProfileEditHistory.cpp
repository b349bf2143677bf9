#include "frmProfileEdit.h"

#include "ContactHistoryStore.h"
#include "frmProfileCHR.h"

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

// Refills a combo from the pick list; 'also' lists follow it.
void refill(QComboBox* combo, const QString& list, const QStringList& also = {})
{
    GetOtherData(combo, list, false, false, false);
    for (const QString& next : also) {
        GetOtherData(combo, next, true, false, false);
    }
}

struct PickListButton
{
    qint16 right; // 0: no rights test
    const char* refusal;
    const char* list;
};
const PickListButton kPickLists[] = {
    {12, "You are not authorized to maintain Contact Types.", "Contacted"},
    {13, "You are not authorized to Maintain Contact Results.", "Result"},
    {14, "You are not authorized to Maintain Profile Types.", "ProType"},
    {0, "", "Salutation"},
    {0, "", "CCType"},
};

} // namespace

void frmProfileEdit::connectIndicatorsAndHistory()
{
    connect(grdProfiler, &MSFlexGrid::DblClick, this, &frmProfileEdit::grdProfiler_DblClick);
    connect(cmdAddXP, &QPushButton::clicked, this, &frmProfileEdit::cmdAddXP_Click);
    connect(cmdChangeXP, &QPushButton::clicked, this, &frmProfileEdit::cmdChangeXP_Click);
    connect(cmdDeleteXP, &QPushButton::clicked, this, &frmProfileEdit::cmdDeleteXP_Click);
    connect(cmdCreateEmail, &QPushButton::clicked, this, &frmProfileEdit::cmdCreateEmail_Click);
    connect(grdContactHistory, &MSFlexGrid::Click, this, &frmProfileEdit::grdContactHistory_Click);
    connect(cmdAddCH, &QPushButton::clicked, this, &frmProfileEdit::cmdAddCH_Click);
    connect(cmdChangeCH, &QPushButton::clicked, this, &frmProfileEdit::cmdChangeCH_Click);
    connect(cmdDeleteCH, &QPushButton::clicked, this, &frmProfileEdit::cmdDeleteCH_Click);
    connect(cmdDeleteBD, &QPushButton::clicked, this, &frmProfileEdit::cmdDeleteBD_Click);
    connect(cmdRecur, &QPushButton::clicked, this, &frmProfileEdit::cmdRecur_Click);
    connect(cboContactType, &QComboBox::activated, this, &frmProfileEdit::cboContactType_Click);
    connect(cboContactResult, &QComboBox::activated, this, &frmProfileEdit::cboContactResult_Click);
    for (QComboBox* combo : {cboContactType, cboContactResult})
        InstallComboAutoComplete(combo);
    for (auto it = cmdOther.cbegin(); it != cmdOther.cend(); ++it) {
        const int index = it.key();
        connect(it.value(), &QPushButton::clicked, this, [this, index] { cmdOther_Click(index); });
    }
}

void frmProfileEdit::FillProfileCH()
{
    const QList<ContactHistoryRow> rows = GetProfileCH(static_cast<qint32>(Vb::toNumber(lblProfileID->text())));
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

void frmProfileEdit::grdContactHistory_Click()
{
    if (!mayMaintain(7, QStringLiteral("You are not authorized to Maintain Contact History.")))
        return;
    const int row = pickGridRow(grdContactHistory);
    if (row == 0)
        return;
    lblProfileCHID->setText(grdContactHistory->TextMatrix(row, kColId));
    m_pickedContactVersion = m_contactVersions.value(grdContactHistory->TextMatrix(row, kColId).toInt());
    chooseText(cboContactResult, grdContactHistory->TextMatrix(row, kColResult));
    chooseText(cboContactType, grdContactHistory->TextMatrix(row, kColType));
    txtSelect[0]->setText(grdContactHistory->TextMatrix(row, kColDate));
    keepChild(HistoryEditor);
}

void frmProfileEdit::cboContactType_Click()
{
    txtSelect_Change();
}

void frmProfileEdit::cboContactResult_Click()
{
    txtSelect_Change();
}

void frmProfileEdit::clearContactEntry()
{
    lblProfileCHID->setText(QStringLiteral("0"));
    txtSelect[0]->clear();
    for (QComboBox* combo : {cboContactType, cboContactResult}) {
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
    grdContactHistory->setHighLight(false);
    FillProfileCH();
    keepChild(HistoryEditor);
}

std::optional<std::pair<QDate, QString>> frmProfileEdit::checkedContactEntry()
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

void frmProfileEdit::cmdAddCH_Click()
{
    if (!mayMaintain(7, QStringLiteral("You are not authorized to Maintain Contact History.")))
        return;
    const auto entry = checkedContactEntry();
    if (!entry)
        return;
    InsertProfileCH(static_cast<qint32>(Vb::toNumber(lblProfileID->text())), Vb::dbDate(entry->first), entry->second,
                    cboContactResult->currentText());
    clearContactEntry();
}

void frmProfileEdit::cmdChangeCH_Click()
{
    if (!mayMaintain(7, QStringLiteral("You are not authorized to Maintain Contact History.")))
        return;
    if (lblProfileCHID->text() == QLatin1String("0")) {
        Prompt::msgBox(QStringLiteral("Please select the Contact History entry before pressing the Change button.  "
                                      "Thank you."));
        return;
    }
    // Add's checks first, so a change never stores an empty or unreadable date.
    const auto entry = checkedContactEntry();
    if (!entry)
        return;
    QSqlError failure;
    if (!UpdateProfileCH(static_cast<qint32>(Vb::toNumber(lblProfileCHID->text())), m_pickedContactVersion,
                         entry->second, cboContactResult->currentText(), Vb::dbDate(entry->first), &failure) &&
        RecordChanged(failure)) {
        // The list shows the entry as stored; the typed change stays in the boxes.
        if (OfferRecordAsStored(QStringLiteral("contact history entry")))
            FillProfileCH();
        return;
    }
    clearContactEntry();
}

void frmProfileEdit::cmdDeleteCH_Click()
{
    if (!mayMaintain(7, QStringLiteral("You are not authorized to Maintain Contact History.")))
        return;
    if (lblProfileCHID->text() == QLatin1String("0")) {
        Prompt::msgBox(QStringLiteral("Please select the Contact History entry before pressing the Delete button.  "
                                      "Thank you."));
        return;
    }
    DeleteProfileCH(static_cast<qint32>(Vb::toNumber(lblProfileCHID->text())));
    clearContactEntry();
}

void frmProfileEdit::cmdDeleteBD_Click()
{
    if (!mayMaintain(7, QStringLiteral("You are not authorized to Maintain Contact History.")))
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
    DeleteProfileCHDate(static_cast<qint32>(Vb::toNumber(lblProfileID->text())), *date);
    grdContactHistory->setHighLight(false);
    FillProfileCH();
}

void frmProfileEdit::cmdRecur_Click()
{
    if (!mayMaintain(7, QStringLiteral("You are not authorized to Maintain Contact History.")))
        return;
    const auto type = chosenEntry(cboContactType);
    if (!type) {
        Prompt::msgBox(QStringLiteral("Please select the Contact Type to be used for the recurring entries."));
        cboContactType->setFocus();
        return;
    }
    frmProfileCHR recurring(static_cast<qint32>(Vb::toNumber(lblProfileID->text())), *type, txtSelect[0]->text(), this);
    recurring.Form_Load();
    Prompt::showModal(&recurring);
    if (recurring.stored())
        FillProfileCH();
}

void frmProfileEdit::cmdOther_Click(int index)
{
    if (index < 0 || index >= int(std::size(kPickLists)))
        return;
    const PickListButton& button = kPickLists[index];
    // The lists without a right of their own are the profile window's.
    const auto mayMaintainList = [this, &button] {
        return button.right > 0 ? mayMaintain(button.right, QLatin1String(button.refusal)) : mayMaintainProfile();
    };
    if (!mayMaintainList())
        return;
    const QString list = QLatin1String(button.list);
    if (!EditPickList(this, list, mayMaintainList))
        return;
    ++m_filling;
    switch (index) {
    case 0:
        // The letter names stay choosable after the contact types are refilled.
        refill(cboContactType, list, {QStringLiteral("B")});
        break;
    case 1:
        refill(cboContactResult, list);
        break;
    case 2: {
        const QString kept = cboProType->currentIndex() > 0 ? cboProType->currentText() : QString();
        refill(cboProType, list);
        const int again = kept.isEmpty() ? -1 : cboProType->findText(kept, Qt::MatchExactly);
        cboProType->setCurrentIndex(again >= 0 ? again : (cboProType->count() > 0 ? 0 : -1));
        break;
    }
    case 3:
        refill(cboSalutation, list);
        break;
    case 4:
        refill(cboCCType, list);
        cboCCType->setCurrentIndex(-1);
        break;
    }
    --m_filling;
    if (index == 2) {
        // Choosing the type again counts as the user's choice.
        markChanged();
        if (const auto& refillFilter = profileWindowOpeners().refillProfileTypeFilter)
            refillFilter();
    }
}
