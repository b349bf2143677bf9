// The confirmation texts of the rental window: a category's own text on the hourly and daily
// tabs, the default text and the receipt options on "Set Default Values".
#include "frmRental1.h"

#include "RentalTexts.h"

#include <common/Clock.h>
#include <common/StoredRecordOffer.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/db/RowVersion.h>
#include <startup/UserRights.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QTextEdit>

void frmRental1::cmdRentText_Click(int index)
{
    if (maintenanceRefusedAtClick())
        return;
    if (cboCategory[index]->currentIndex() < 0) {
        Prompt::msgBox(QStringLiteral("Please select the Category for the Rental Text.  Thank you"));
        return;
    }
    picConfirm[index]->setVisible(true);
    picConfirm[index]->raise();
}

void frmRental1::cmdSaveRText_Click(int index)
{
    if (maintenanceRefusedAtClick())
        return;
    if (index == 0 && !tabAllowed(6)) {
        RefuseAtClick(QStringLiteral("You are not authorized to access this tab."));
        return;
    }
    StoreStatus status;
    if (index == 0) {
        UpdateRentalText({confirmationText(0), chkPrintCheckIn->checkState() != Qt::Unchecked,
                          chkPrintCheckOut->checkState() != Qt::Unchecked},
                         &status);
    } else if (cboCategory[index]->currentIndex() < 0) {
        Prompt::msgBox(QStringLiteral("Please select a Category before attempting to save.  Thank you."));
        cboCategory[index]->setFocus();
    } else {
        UpdateRCRentalText(cboCategory[index]->currentData().toInt(), m_textVersion[size_t(index)],
                           confirmationText(index), &status);
    }
    if (RecordChanged(status.error)) {
        // What was typed stays unless the desk asks to see the text another desk stored.
        if (OfferRecordAsStored(QStringLiteral("confirmation text")))
            cboCategory_Click(index);
        return;
    }
    ReportStoreFailure(status);
    if (status && (index == 0 || cboCategory[index]->currentIndex() >= 0))
        keepEditor(kTextEditor + index);
    gLastActivity = Clock::now();
}
