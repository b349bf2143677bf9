// The purge of old reservation data on the "Define Reservation Items" tab.
#include "frmReservation.h"

#include "ReservationPurge.h"

#include <common/Clock.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/UserRights.h>

#include <QLineEdit>

// The checks run from cheapest to final: the right, a readable date, a date in the past, then the
// question. Each one returns on failure, so DeleteReservations is reached only after a Yes.
void frmReservation::cmdDeleteRes_Click()
{
    if (!HoldsRightAtClick(QStringLiteral("Others"), 21)) {
        RefuseAtClick(QStringLiteral("You are not authorized to Delete All Reservation Information."));
        return;
    }
    const QString typed = txtSelect[7]->text();
    const auto date = Vb::CDate(typed, Clock::today());
    if (!date) {
        Prompt::msgBox(QStringLiteral("Please enter a valid date."), Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
        txtSelect[7]->setFocus();
        return;
    }
    // daysTo counts from today to the typed date: yesterday gives -1 and passes, today gives 0 and
    // is refused.
    if (Clock::today().daysTo(*date) >= 0) {
        Prompt::msgBox(QStringLiteral("This Date must be prior to Today.  Thank you."));
        return;
    }
    if (Prompt::msgBox(QStringLiteral("Do you wish to Delete All Reservation Information prior to ") + typed +
                           QStringLiteral("?"),
                       Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    // The parsed date goes to the store, not the text shown in the question.
    ReportResStoreFailure(DeleteReservations(*date));
}
