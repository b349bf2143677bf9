#pragma once

#include <QHash>
#include <QMap>
#include <QObject>

class frmProfileEdit;
class MSFlexGrid;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QWidget;

// The Credit Cards page of the profile window: the guest's stored cards with their Add, Change and
// Delete, the viewer that reveals a picked card (txtActualCCN 0 reason, 1 password, 2 number,
// 3 expiry) and its viewing history. The window's handlers of these controls hand over to the part.
class ProfileCardsPart : public QObject
{
public:
    explicit ProfileCardsPart(frmProfileEdit& frame);
    ~ProfileCardsPart() override;

    // The page's controls, into the lower tab strip's cards page.
    void build(QWidget* page);
    void connectControls();
    // The entry boxes empty and no card picked.
    void resetCardEntries();
    // Refills grdCreditCards with the cards of the profile shown.
    void fillCardGrid();

    void cmdAddCC_Click();
    void cmdChangeCC_Click();
    void cmdDeleteCC_Click();
    void grdCreditCards_DblClick();
    void ClearCardViewer();
    void cmdShowCCN_Click();
    void cmdChangeCCPW_Click();
    void cmdViewCCNH_Click();
    void grdCCVH_Click();
    void cmdCloseCCV_Click();

    MSFlexGrid* grdCreditCards = nullptr;
    QComboBox* cboCCType = nullptr;
    QLineEdit* txtCCNumber = nullptr;
    QLineEdit* txtCCExpiration = nullptr;
    QPushButton* cmdAddCC = nullptr;
    QPushButton* cmdChangeCC = nullptr;
    QPushButton* cmdDeleteCC = nullptr;
    QFrame* picView = nullptr;
    QFrame* picCCViewH = nullptr;
    MSFlexGrid* grdCCVH = nullptr;
    QFrame* picHideCC = nullptr;
    QMap<int, QLineEdit*> txtActualCCN;
    QPushButton* cmdShowCCN = nullptr;
    QPushButton* cmdChangeCCPW = nullptr;
    QPushButton* cmdViewCCNH = nullptr;
    QLineEdit* txtReason = nullptr;
    QPushButton* cmdCloseCCV = nullptr;

private:
    frmProfileEdit& w;
    // The row versions of the listed cards, and of the one picked for a change.
    QHash<qint32, qint32> m_cardVersions;
    qint32 m_pickedCardVersion = 0;
};
