#pragma once

#include "PrintRequest.h"
#include "PrintWindowBase.h"

// The screen-image window: one report, the picture of the window in which F4 was pressed.
class frmPrintPanel : public PrintWindowBase
{
    Q_OBJECT
public:
    explicit frmPrintPanel(const PrintRequest& request, QWidget* parent = nullptr);

    // Runs the request the window asks for modally.
    static void Show(const PrintAsk& ask);

    void Form_Load();
    void DefineReportHeader();
    // The picture of the window in which F4 was pressed, at its own size on one landscape page.
    void PrintScreenImage();
};

// Plugs F4 into the shared key handler: every window that forwards its keys prints its picture.
void InstallScreenImageKey();
