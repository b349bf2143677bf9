#pragma once

#include "PrintRequest.h"
#include "PrintWindowBase.h"

// The standard-report window: lists, record details and the grid reports, printed under the
// page header of "Header" or "LandHeader".
class frmPrintObj : public PrintWindowBase
{
    Q_OBJECT
public:
    explicit frmPrintObj(const PrintRequest& request, QWidget* parent = nullptr);

    // Runs the request the window asks for modally.
    static void Show(const PrintAsk& ask);

    void Form_Load();
    void DefineReportHeader();
    void vp_PageStart();
};
