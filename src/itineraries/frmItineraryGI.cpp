#include "frmItineraryGI.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/MSFlexGrid.h>
#include <platform/ProgramState.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmItineraryGI::frmItineraryGI(QWidget* parent)
    : ItineraryWindowBase(QStringLiteral("frmItineraryGI"), languageList(QStringLiteral("User Defined"), true), false,
                          parent)
{
    setWindowTitle(QStringLiteral("Create a Guest Itinerary"));
    auto* top = new QVBoxLayout;
    top->addWidget(lblSelectedGuest);
    buildLayout(top);
    cmdClose[1]->hide();

    connect(grdGuestSearch, &MSFlexGrid::DblClick, this, &frmItineraryGI::grdGuestSearch_DblClick);
    connect(cmdClose[0], &QPushButton::clicked, this, &frmItineraryGI::cmdClose_Click);
    resize(820, 520);
}

void frmItineraryGI::FormatEntriesGrid()
{
    formatGrid(grdGuestSearch, {{"Refer Date", 1200},
                                {"Seq Time", 1200},
                                {"Category", 1740},
                                {"Arriving", 1200},
                                {"", 255},
                                {"Logbook Key", 0},
                                {"Logbook Text", 0},
                                {"Room Number", 0},
                                {"", -1}});
}

void frmItineraryGI::Form_Load(const QString& guestId)
{
    FormatEntriesGrid();
    resetOptions();
    if (!guestId.isEmpty()) {
        const QList<ItineraryEntryRow> rows = GetGuestDetailsByGuestID(guestId);
        fillEntries(rows, ItineraryGrid::GuestById);
        if (!rows.isEmpty())
            lblSelectedGuest->setText(rows.first().firstName + QLatin1Char(' ') + rows.first().lastName);
    }
}

void frmItineraryGI::Form_Activate()
{
    selectCurrentLanguage();
    setDefaultButton(cmdClose[0]);
}

void frmItineraryGI::grdGuestSearch_DblClick()
{
    if (grdGuestSearch->Rows() < 2)
        return;
    setDefaultButton(cmdPrintItinerary);
    removeRowUnderMouse(grdGuestSearch);
}

void frmItineraryGI::cmdClose_Click()
{
    gLastActivity = Clock::now();
    close();
}
