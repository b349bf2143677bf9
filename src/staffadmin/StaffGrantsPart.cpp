// Pages 4 and 5 of the staff window: the category grants.
#include "StaffGrantsPart.h"

#include "frmStaffPlus.h"

#include <common/Clock.h>
#include <common/OtherDataFill.h>
#include <common/StoredRecordOffer.h>
#include <common/UnsavedChanges.h>
#include <common/WindowHelpers.h>
#include <common/frmOtherData.h>
#include <common/modDatabaseOther.h>
#include <logbook/CategoriesOffered.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/RowVersion.h>
#include <staff/CategoryGrants.h>
#include <staff/RightsCatalogue.h>
#include <staff/RightsRows.h>
#include <staff/StaffAccountStore.h>
#include <staff/StaffEditLists.h>
#include <staff/StaffSchedule.h>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlError>
#include <QTabBar>

namespace {

// The pick list that offers the rental categories. The logbook ones come from GetAllCategories
// instead.
const QString kRentalCategoryList = QStringLiteral("Category");

// Moves the chosen entry, text only, to the end of the other list.
void moveChosen(QListWidget* from, QListWidget* to)
{
    // In a list widget the current entry can be one that is no longer selected, so both are
    // checked before anything moves.
    QListWidgetItem* item = from->currentItem();
    if (!item || !item->isSelected())
        return;
    to->addItem(item->text());
    // takeItem hands the entry over to the caller, so it has to be deleted here. Its text was
    // copied to the other list just before.
    delete from->takeItem(from->row(item));
}

} // namespace

QString CloneFirstRefusal()
{
    return QStringLiteral("Please select a Zedodidur before pressing the Clone button.  Thank you.");
}

// Only keeps the reference. The window makes this part while its own members are still being set
// up, so nothing of the window may be used here yet.
StaffGrantsPart::StaffGrantsPart(frmStaffPlus& frame) : w(frame) {}

StaffGrantsPart::~StaffGrantsPart() = default;

// Ticking "all" locks both lists but leaves their entries alone, so unticking brings back the same
// selection.
void StaffGrantsPart::chkAll_Click()
{
    lstSelected->setEnabled(!chkAll->isChecked());
    lstCategories->setEnabled(!chkAll->isChecked());
}

void StaffGrantsPart::chkAllR_Click()
{
    lstSelectedR->setEnabled(!chkAllR->isChecked());
    lstCategoriesR->setEnabled(!chkAllR->isChecked());
}

void StaffGrantsPart::lstCategories_DblClick()
{
    moveChosen(lstCategories, lstSelected);
}

void StaffGrantsPart::lstSelected_DblClick()
{
    moveChosen(lstSelected, lstCategories);
}

void StaffGrantsPart::lstCategoriesR_DblClick()
{
    moveChosen(lstCategoriesR, lstSelectedR);
}

void StaffGrantsPart::lstSelectedR_DblClick()
{
    moveChosen(lstSelectedR, lstCategoriesR);
}

// Copies another member's logbook grants into the lists on screen. Nothing is stored until the
// page is saved.
void StaffGrantsPart::cmdCloneL_Click()
{
    const qint32 source = ChosenItemId(cboSelectL);
    if (source == 0) {
        Prompt::msgBox(CloneFirstRefusal());
        return;
    }
    // The offered list has to be complete again first, because moveGranted only takes from it. A
    // category moved to the selected side earlier would otherwise be missed, as that side is
    // cleared.
    fillAvailable(false);
    moveGranted(false, source);
    // A source without any listed grant leaves the "all" box as it was.
    if (lstSelected->count() > 0)
        chkAll->setChecked(false);
}

void StaffGrantsPart::cmdCloneR_Click()
{
    const qint32 source = ChosenItemId(cboSelectR);
    if (source == 0) {
        Prompt::msgBox(CloneFirstRefusal());
        return;
    }
    fillAvailable(true);
    moveGranted(true, source);
    if (lstSelectedR->count() > 0)
        chkAllR->setChecked(false);
}

// Fills page 4, or page 5 when rental is true. With the "all" box ticked, the selected list stays
// empty and every category stays on the offered side.
void StaffGrantsPart::loadGrantsPage(qint32 id, bool rental)
{
    (rental ? lstSelectedR : lstSelected)->clear();
    w.loadLanguagePage(id);
    w.fillCloneList(rental ? cboSelectR : cboSelectL);
    fillAvailable(rental);
    if (!(rental ? chkAllR : chkAll)->isChecked())
        moveGranted(rental, id);
}

// Returns true only when the grants were stored. A new entry and the user's own account are turned
// away here without a message, whatever state the Save button is in.
bool StaffGrantsPart::saveGrants(bool rental)
{
    const qint32 id = w.shownConciergeId();
    if (id == 0 || w.isOwnAccount())
        return false;
    const GrantSave saved =
        SaveCategoryGrants(id, w.m_rowVersion, rental ? kRentalGrant : kLogbookGrant,
                           (rental ? chkAllR : chkAll)->isChecked(), ListTexts(rental ? lstSelectedR : lstSelected));
    // Another desk changed the member in the meantime, so the stored state of this very page is
    // offered. The save still counts as failed.
    if (saved == GrantSave::Changed)
        w.offerStoredPage(rental ? 5 : 4);
    if (saved != GrantSave::Saved)
        return false;
    // Keeps the window's version in step with the stored row, so the next save from any page
    // passes the current number.
    ++w.m_rowVersion;
    return true;
}

void StaffGrantsPart::fillAvailable(bool rental)
{
    if (rental) {
        GetOtherData(lstCategoriesR, kRentalCategoryList, false, false, false);
        return;
    }
    // Emptied before reading, so a failed read leaves no categories on offer rather than old ones.
    lstCategories->clear();
    if (const auto categories = GetAllCategories(kCallerStaff, QString())) {
        for (const CategoryItem& category : categories->items) {
            auto* item = new QListWidgetItem(category.name, lstCategories);
            item->setData(Qt::UserRole, category.logTypeId);
        }
    }
}

// GetCategoriesByC / GetCategoriesByR: the member's grants move from the available list to the
// selected one; a grant of a category no longer offered is left out and dropped at the next save.
void StaffGrantsPart::moveGranted(bool rental, qint32 id)
{
    QListWidget* available = rental ? lstCategoriesR : lstCategories;
    QListWidget* selected = rental ? lstSelectedR : lstSelected;
    // Cleared before the grants are read: if that read fails, nothing is selected and the offered
    // list stays whole.
    selected->clear();
    const auto grants =
        GetCategoryGrants(id, rental ? kRentalGrant : kLogbookGrant,
                          rental ? QStringLiteral("GetCategoriesByR") : QStringLiteral("GetCategoriesByC"));
    if (!grants)
        return;
    for (const QString& grant : *grants) {
        for (int i = 0; i < available->count(); ++i) {
            if (SameCategoryName(available->item(i)->text(), grant)) {
                // Takes the spelling on offer, not the one in the grant, since SameCategoryName
                // decides what counts as equal.
                selected->addItem(available->item(i)->text());
                // Removing an entry shifts those after it, which does no harm because the search
                // for this grant ends here.
                delete available->takeItem(i);
                break;
            }
        }
    }
}
