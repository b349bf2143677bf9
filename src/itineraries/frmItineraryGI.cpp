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
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* title = new QHBoxLayout;
    title->addWidget(imgIcon);
    title->addWidget(lblCaption[1], 1);
    left->addLayout(title);
    left->addWidget(lblSelectedGuest);
    left->addWidget(grdGuestSearch, 1);
    left->addWidget(lblCaption[2]);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(cmdClose[0]);
    left->addLayout(closeRow);
    layout->addLayout(left, 3);
    layout->addWidget(buildOptionsColumn(), 2);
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
