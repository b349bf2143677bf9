#pragma once

#include <QHash>
#include <QObject>

class frmContactForm;
class ClickLabel;
class MSFlexGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The contact's other values (the window's page 2): the list of typed values (telephones, e-mail
// addresses, ...) with its editor, the overlay showing a long value whole, and the contact types.
// The window's handlers of these controls hand over to the part.
class ContactValuesPart : public QObject
{
public:
    explicit ContactValuesPart(frmContactForm& frame);
    ~ContactValuesPart() override;

    // After the contact types changed: the type list is filled again and the value box emptied.
    void RefreshContactTypes();
    void grdContactInfo_Click();
    void grdContactInfo_MouseMove();
    void grdContactInfo_DblClick();
    void cmdClearType_Click();
    void cmdSaveContact_Click();
    // Stores the value in the extra-contact editor; false when it was refused or not stored.
    bool SaveContactData();
    void ClearContactDataEntry();
    void cboContactType_Click();
    void txtContactNumber_Change();
    // False when the key is refused (no contact type chosen).
    bool txtContactNumber_KeyPress();
    void txtContactNumber_LostFocus();
    void txtOverlay_DblClick();
    void cmdDeleteType_Click();
    void cmdTypeMnt_Click();
    void imgDocLink_DblClick();
    void fillContactTypes();
    void fillContactValues();

    // 2: extra contacts.
    MSFlexGrid* grdContactInfo = nullptr;
    QPlainTextEdit* txtOverlay = nullptr;
    ClickLabel* imgDocLink = nullptr;
    QWidget* picContactPanel = nullptr;
    QComboBox* cboContactType = nullptr;
    QLineEdit* txtContactNumber = nullptr;
    QCheckBox* chkPubPriv = nullptr;
    QPushButton* cmdSaveContact = nullptr;
    QPushButton* cmdClearType = nullptr;
    QPushButton* cmdDeleteType = nullptr;
    QPushButton* cmdTypeMnt = nullptr;
    // Hidden labels showing the type of the value in the editor (0 for none) and its kind ("T" a
    // telephone number); see m_contactTypeId.
    QLabel* lblContactTypeID = nullptr;
    QLabel* lblTypeOfType = nullptr;

private:
    frmContactForm& w;
    qint32 m_contactTypeId = 0;
    QString m_typeOfType;
    void setContactTypeId(qint32 id);
    void setTypeOfType(const QString& kind);
    // The row versions of the listed values by type, and of the value in the editor.
    QHash<qint32, qint32> m_valueVersions;
    qint32 m_shownValueVersion = 0;
};
