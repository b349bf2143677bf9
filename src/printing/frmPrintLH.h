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

    // Runs the request of the print globals (gPrintReportName ...) modally.
    static void Show();

    void Form_Load();
    // Closes a window whose request was printed without preview.
    void Form_Activate();
    void DefineReportStyles();
    void vp_PageStart();

protected:
    void done(int result) override;
};
