// Stepping through the opener's list from the entry window: the arrows move the list's
// selection one row and load that row's entry into the same window.
#include "frmLogbook.h"

#include "CategoryStore.h"

#include <common/ClickLabel.h>
#include <common/GridRowsComing.h>
#include <common/MSFlexGrid.h>
#include <common/modDatabaseCommon.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/LogonState.h>
#include <platform/db/AccountWrites.h>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

#include <algorithm>

namespace {

// The last column of a row's selection in the opener's list.
int selectionEnd(LogbookOpening::From from)
{
    switch (from) {
    case LogbookOpening::From::ReportWriter:
        return 7;
    case LogbookOpening::From::ProfileWindow:
        return 4;
    default:
        return 8;
    }
}

} // namespace

void frmLogbook::imgNext_DblClick(int index)
{
    if (NextBusy)
        return;
    if (gConciergeName == kGuestViewerName)
        mEntryChanged = false;
    if (!cmdSave[0]->isHidden() && hasUnsavedChanges() &&
        Prompt::msgBox(QStringLiteral("Do you wish to save your changes?"), Prompt::Buttons::YesNo) ==
            Prompt::Answer::Yes) {
        const AccountWrites::Checked checked;
        bool saved = false;
        SaveLogbookEntry(saved);
        if (!saved)
            return;
    }
    mPanelCategory.clear();
    mEntryChanged = false;
    // Cleared again however the step ends.
    const QScopedValueRollback<bool> busy(NextBusy, true);

    MSFlexGrid* grid = m_opening.list;
    const int column = m_opening.listLogIdColumn;
    if (grid && column >= 0 && grid->Rows() > 1) {
        // The next entry of a list whose rest is still coming may be among that rest.
        if (index == 0 && grid->Row() >= grid->Rows() - 1)
            CompleteRows(grid);
        const int current = grid->Row();
        const int target = index == 0 ? current + 1 : current - 1;
        const bool moves = index == 0 ? grid->Rows() >= current + 2 : current >= 2;
        if (moves) {
            const int firstColumn = grid->Col();
            grid->setRow(target);
            grid->setCol(firstColumn);
            grid->setRowSel(target);
            grid->setColSel(std::max(firstColumn, selectionEnd(m_opening.from)));
            m_entry.logId = qint32(Vb::toNumber(grid->TextMatrix(target, column)));
        }
        imgNext[0]->setVisible(grid->Row() != grid->Rows() - 1 || RowsStillComing(grid));
        imgNext[1]->setVisible(grid->Row() != 1);
    }

    // Without a move the current entry is read again: changes not saved are gone.
    if (!m_load->loadEntry(m_entry.logId, mEntrySource))
        return;
    if (m_entry.profileId != m_entry.paneProfileId) {
        picFrame[0]->show();
        picFrame[1]->hide();
    }
    SetStatusFlags();
    imgShowForm->setVisible(cboTypes->currentIndex() >= 0 && CheckForCategoryDE(cboTypes->currentData().toInt()) > 0);
    mEntryChanged = false;
    SetDisplayOptions();
    m_panel->applyLoadEffects();
    if (cboTypes->currentIndex() < 0) {
        mCategoryReadOnly = false;
        MakeEntryReadOnly(false);
    }
    mEntryChanged = false;
}
