#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

class frmReservation;
class MSFlexGrid;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

// The "SignUp Sheets" tab of the reservation window: sheets with their disclaimer texts, the shared
// document links, the sheet's printout, and the sheet made from a reservation type on the set-up
// tab. The window's handlers of these controls hand over to the part.
class ReservationSignUpPart : public QObject
{
public:
    explicit ReservationSignUpPart(frmReservation& frame);
    ~ReservationSignUpPart() override;

    void connectControls();

    // "SignUp Sheets" and the sheet made from a type on the set-up tab.
    void lstCorrespondence_Click();
    void cmdSaveSU_Click();
    void cmdSUS_Click();
    void cmdDocLink_Click();
    void grdDocument_DblClick();
    void cmdPrint_Click();
    // What the sign-up sheet's printout reads: the name, the activity date, the text, the limit
    // of attendees and the names booked ("GetReservationForList", a list); empty for another control.
    QVariant signUpPrintValue(const QString& control) const;
    void openSignUpTab();
    void clearSignUpSheet();
    void deleteSignUpSheet();
    // The sheet shown in the fields, 0 for a new one; lblCorrespondenceID shows it.
    qint32 sheetId() const { return m_sheetId; }
    void setSheetId(qint32 sheetId);

    // Tab 7, "SignUp Sheets".
    QListWidget* lstCorrespondence = nullptr;
    QLineEdit* txtCorrespondenceName = nullptr;
    QTextEdit* txtCorrespondence = nullptr;
    QLabel* lblCorrespondenceID = nullptr;
    QLineEdit* txtAttendees = nullptr;
    MSFlexGrid* grdDocument = nullptr;
    QPushButton* cmdSaveSU = nullptr;
    QPushButton* cmdDocLink = nullptr;
    QPushButton* cmdPrint = nullptr;

private:
    void fillSignUpList();
    void loadSignUpDocuments();

    frmReservation& w;
    qint32 m_sheetId = 0;
};
