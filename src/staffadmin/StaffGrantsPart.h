#pragma once

#include <QObject>

class frmStaffPlus;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QString;

// The refusal of a Clone with no member chosen to clone from, on the rights and the grants pages.
QString CloneFirstRefusal();

// Pages 4 and 5 of the staff window: the member's logbook and rental category grants, each with
// "all categories", the lists to move categories between and the clone from another member. The
// window's handlers of these controls hand over to the part.
class StaffGrantsPart : public QObject
{
public:
    explicit StaffGrantsPart(frmStaffPlus& frame);
    ~StaffGrantsPart() override;

    // Pages 4 and 5: category grants.
    void chkAll_Click();
    void chkAllR_Click();
    void lstCategories_DblClick();
    void lstSelected_DblClick();
    void lstCategoriesR_DblClick();
    void lstSelectedR_DblClick();
    void cmdCloneL_Click();
    void cmdCloneR_Click();
    void loadGrantsPage(qint32 id, bool rental);
    bool saveGrants(bool rental);

    // Pages 4 and 5.
    QListWidget* lstCategories = nullptr;
    QListWidget* lstSelected = nullptr;
    QCheckBox* chkAll = nullptr;
    QComboBox* cboSelectL = nullptr;
    QPushButton* cmdCloneL = nullptr;
    QListWidget* lstCategoriesR = nullptr;
    QListWidget* lstSelectedR = nullptr;
    QCheckBox* chkAllR = nullptr;
    QComboBox* cboSelectR = nullptr;
    QPushButton* cmdCloneR = nullptr;

private:
    void fillAvailable(bool rental);
    void moveGranted(bool rental, qint32 id);

    frmStaffPlus& w;
};
