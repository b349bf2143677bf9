#pragma once

#include "DEFormPrint.h"

#include <QObject>
#include <QString>

#include <array>

class ClickLabel;
class frmLogbook;
class QCheckBox;
class QPushButton;

// What the entry window makes of the open entry without saving it: the prints, the e-mails and
// the export line, each reading a snapshot of the entry taken when the command starts, and the
// custom form's view of the entry. The window's handlers of these controls hand over to the part.
class LogbookOutputsPart : public QObject, public DEFormEntry
{
public:
    explicit LogbookOutputsPart(frmLogbook& frame);
    ~LogbookOutputsPart() override;

    // The print icons, the mail and print choices and the export command; the window lays them out.
    void buildControls();

    // Prints: 0 the details, 1 the guest confirmation, 2 the guest and 3 the vendor service request.
    void imgPrint_DblClick(int index);
    void imgCorrespondence_DblClick();
    void imgDEForm_DblClick();
    // Sends the document of the kind (0 to 3) as a message instead of printing it.
    void imgEmail_DblClick(int kind);
    // The export line in the text viewer.
    void cmdExport_Click();
    DEFormEntryValues deFormValues() const override;

    // 0 on the front page; 1 to 3 on the panel.
    std::array<ClickLabel*, 4> imgPrint{};
    ClickLabel* imgCorrespondence = nullptr;
    ClickLabel* imgDEForm = nullptr;
    QPushButton* cmdExport = nullptr;
    QCheckBox* chkEmail = nullptr;
    QCheckBox* chkNoPreview = nullptr;
    QCheckBox* chkFontPlus = nullptr;

private:
    frmLogbook& w;
    // A print or an e-mail of this window is under way.
    bool m_printBusy = false;
    bool m_mailBusy = false;
};
