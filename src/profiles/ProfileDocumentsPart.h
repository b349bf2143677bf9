#pragma once

#include <QObject>

class frmProfileEdit;
class MSFlexGrid;
class QLabel;
class QPushButton;

// The documents of the profile window: the Links page's linked documents and the guest's picture.
// The window's handlers of these controls hand over to the part.
class ProfileDocumentsPart : public QObject
{
public:
    explicit ProfileDocumentsPart(frmProfileEdit& frame);
    ~ProfileDocumentsPart() override;

    void connectControls();

    // Lists the profile's links and shows its picture.
    void fillDocuments();
    void cmdUpdatePic_Click();
    void cmdDocLink_Click();
    void grdDocument_DblClick();

    MSFlexGrid* grdDocument = nullptr;
    QPushButton* cmdDocLink = nullptr;
    QLabel* imgGuestPic = nullptr;
    QPushButton* cmdUpdatePic = nullptr;

private:
    frmProfileEdit& w;
};
