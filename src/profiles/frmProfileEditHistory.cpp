/*
 * Passes the contact history clicks on to m_history and runs the editing of the pick lists behind
 * five of the window's combos. The cmdOther buttons share one handler: the button's index picks a
 * row of kPickLists, which names the right to test, the refusal text and the list. After a list
 * has been edited, the combo it feeds is refilled with m_filling raised, so the refill can be told
 * apart from a choice by the user.
 */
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
// The position of a row is the button's index, and the switch in cmdOther_Click() picks the combo
// by the same number. A row moved here must move there too.
const PickListButton kPickLists[] = {
    {12, "You are not authorized to maintain Contact Types.", "Contacted"},
    {13, "You are not authorized to Maintain Contact Results.", "Result"},
    {14, "You are not authorized to Maintain Profile Types.", "ProType"},
    {0, "", "Salutation"},
    {0, "", "CCType"},
};

} // namespace

void frmProfileEdit::FillProfileCH()
{
    m_history->FillProfileCH();
}

void frmProfileEdit::grdContactHistory_Click()
{
    m_history->grdContactHistory_Click();
}

void frmProfileEdit::cboContactType_Click()
{
    m_history->cboContactType_Click();
}

void frmProfileEdit::cboContactResult_Click()
{
    m_history->cboContactResult_Click();
}

void frmProfileEdit::cmdAddCH_Click()
{
    m_history->cmdAddCH_Click();
}

void frmProfileEdit::cmdChangeCH_Click()
{
    m_history->cmdChangeCH_Click();
}

void frmProfileEdit::cmdDeleteCH_Click()
{
    m_history->cmdDeleteCH_Click();
}

void frmProfileEdit::cmdDeleteBD_Click()
{
    m_history->cmdDeleteBD_Click();
}

void frmProfileEdit::cmdRecur_Click()
{
    m_history->cmdRecur_Click();
}

void frmProfileEdit::cmdOther_Click(int index)
{
    // An index below 0 or above 4 ends the call before the table is read.
    if (index < 0 || index >= int(std::size(kPickLists)))
        return;
    const PickListButton& button = kPickLists[index];
    // The lists without a right of their own are the profile window's.
    const auto mayMaintainList = [this, &button] {
        return button.right > 0 ? mayMaintain(button.right, QLatin1String(button.refusal)) : mayMaintainProfile();
    };
    // The test is made here and also handed to EditPickList, so both work from the same right and
    // refusal text.
    if (!mayMaintainList())
        return;
    const QString list = QLatin1String(button.list);
    if (!EditPickList(this, list, mayMaintainList))
        return;
    // A counter rather than a flag, so a fill inside another one does not end the outer one early.
    // Each case must break to the decrement below, not return.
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
        // Only an index above 0 is remembered. With the first item or nothing chosen, kept stays
        // empty and the combo ends at its first item.
        const QString kept = cboProType->currentIndex() > 0 ? cboProType->currentText() : QString();
        refill(cboProType, list);
        const int again = kept.isEmpty() ? -1 : cboProType->findText(kept, Qt::MatchExactly);
        // Takes the kept text at its new place, else the first item, else -1 for an empty list. A
        // text now at index 3 gives 3; one removed from the list gives 0.
        cboProType->setCurrentIndex(again >= 0 ? again : (cboProType->count() > 0 ? 0 : -1));
        break;
    }
    case 3:
        refill(cboSalutation, list);
        break;
    case 4:
        refill(cboCCType, list);
        // A card type chosen before the edit is not kept.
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
