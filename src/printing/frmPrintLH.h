#pragma once

#include "PrintRequest.h"
#include "PrintWindowBase.h"

// The letterhead window: letters, confirmations, itineraries, sheets and forms in the
// letterhead font of the language, with the site's logo.
class frmPrintLH : public PrintWindowBase
{
    Q_OBJECT
public:
    explicit frmPrintLH(const PrintRequest& request, QWidget* parent = nullptr);

    // Runs the request the window asks for modally.
    static void Show(const PrintAsk& ask);

    void Form_Load();
    // Closes a window whose request was printed without preview.
    void Form_Activate();
    void DefineReportStyles();
    void vp_PageStart();
    // Part 0, 1 or 2 of a guest itinerary's custom title, as the site set it up; empty after
    // the error box when the set-up or the itinerary window cannot give it.
    QString GetTitleText(qint16 part);
};
