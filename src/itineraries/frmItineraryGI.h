#pragma once

#include "ItineraryWindowBase.h"

// "Create a Guest Itinerary": the entries of the guest whose id the main window's search box
// holds, listed at once, to trim and print or e-mail.
class frmItineraryGI : public ItineraryWindowBase
{
    Q_OBJECT
public:
    explicit frmItineraryGI(QWidget* parent = nullptr);

    // 'guestId' is the main window's search text.
    void Form_Load(const QString& guestId);
    void Form_Activate();
    void grdGuestSearch_DblClick();
    void cmdClose_Click();
    void FormatEntriesGrid();
};
