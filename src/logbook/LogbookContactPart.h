#pragma once

#include <QObject>
#include <QString>

class frmLogbook;
class QFrame;
class QLabel;
class QPushButton;
struct ContactSummary;

// The entry window's contact link: the picker (from a panel line's "->" button or the contact
// icon), the linked contact's pane below the panel's lines, the copy of the contact into the lines
// its design links to contact fields, and the map page of the linked contact. The window's
// handlers of these controls hand over to the part.
class LogbookContactPart : public QObject
{
public:
    explicit LogbookContactPart(frmLogbook& frame);
    ~LogbookContactPart() override;

    // The linked contact's pane, hidden until a contact is picked.
    QFrame* buildPane();

    void cmdRolodex_Click(int index);
    void imgContact_DblClick();
    void cmdSendAll_Click();
    void cmdClosePane_Click();
    // Directions from the property to the linked contact on the web map page.
    void imgMap_DblClick();
    // The map page's address; empty when the linked contact has no address.
    QString MapAddress() const;
    // Links the contact (and its booking restaurant, when it names one) to the entry and shows it
    // in the pane's labels.
    void showContactLabels(const ContactSummary& contact);

    QFrame* picContactFrame = nullptr;
    QPushButton* cmdSendAll = nullptr;
    QPushButton* cmdClosePane = nullptr;
    QLabel* lblContactName = nullptr;
    QLabel* lblContactCData = nullptr;
    QLabel* lblContactAddress = nullptr;
    QLabel* lblContactCrossStreets = nullptr;
    QLabel* lblContactGuestInfo = nullptr;
    QLabel* lblContactDirections = nullptr;
    QLabel* lblCuisine = nullptr;
    QLabel* lblPriceRange = nullptr;

private:
    frmLogbook& w;
    // The contact icon's picker is open.
    bool m_contactBusy = false;
};
