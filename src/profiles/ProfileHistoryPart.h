#pragma once

#include <QDate>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>

#include <optional>
#include <utility>

class ClickLabel;
class frmProfileEdit;
class MSFlexGrid;
class QComboBox;
class QLineEdit;
class QPushButton;

// The Contact History page of the profile window: the guest's contacts with their Add, Change and
// Delete, the delete before a date, the recurring entries and the correspondence. The window's
// handlers of these controls hand over to the part.
class ProfileHistoryPart : public QObject
{
public:
    explicit ProfileHistoryPart(frmProfileEdit& frame);
    ~ProfileHistoryPart() override;

    void connectControls();

    // Refills the grid from the table.
    void FillProfileCH();
    void grdContactHistory_Click();
    void cboContactType_Click();
    void cboContactResult_Click();
    void txtSelect_Change();
    void picDropDown_Click(int index);
    void cmdAddCH_Click();
    void cmdChangeCH_Click();
    void cmdDeleteCH_Click();
    void cmdDeleteBD_Click();
    void cmdRecur_Click();
    void cmdCorrespondence_Click();

    MSFlexGrid* grdContactHistory = nullptr;
    QComboBox* cboContactType = nullptr;
    QComboBox* cboContactResult = nullptr;
    QMap<int, QLineEdit*> txtSelect;
    QMap<int, ClickLabel*> picDropDown;
    QPushButton* cmdAddCH = nullptr;
    QPushButton* cmdChangeCH = nullptr;
    QPushButton* cmdDeleteCH = nullptr;
    QPushButton* cmdDeleteBD = nullptr;
    QPushButton* cmdRecur = nullptr;
    QPushButton* cmdCorrespondence = nullptr;

private:
    void clearContactEntry();
    // The checked date and chosen type of the contact entry; nothing after the refusal.
    std::optional<std::pair<QDate, QString>> checkedContactEntry();

    frmProfileEdit& w;
    // The row versions of the listed entries, and of the one picked for a change.
    QHash<qint32, qint32> m_contactVersions;
    qint32 m_pickedContactVersion = 0;
    bool m_correspondenceBusy = false;
};
