// The export window's sort levels and export run, and its criteria as a definition keeps them.
#include "frmExport.h"

#include "ExportDefinitions.h"
#include "ExportListItems.h"
#include "LogbookExportRun.h"

#include <common/StoredRecordOffer.h>
#include <platform/Prompt.h>

#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTreeWidget>

using namespace ExportListItems;

namespace {

// Definitions keep the sort fields as positions in this list, so a changed order would give stored
// definitions another meaning. The first level has no "None" entry ahead of them: "Entry Date" is
// position 2 there but 3 in the other levels.
const QStringList kSortFields{QStringLiteral("Zedodidur"),      QStringLiteral("Logbook Category"),
                              QStringLiteral("Entry Date"),     QStringLiteral("Reference Date"),
                              QStringLiteral("Reference Time"), QStringLiteral("Profile Type")};

QList<qint32> checkedKeys(const QListWidget* list)
{
    QList<qint32> keys;
    for (int row = 0; row < list->count(); ++row)
        if (checked(list->item(row)))
            keys << key(list->item(row)).toInt();
    return keys;
}

// The texts of the items with the keys, in list order.
QStringList checkedNames(const QListWidget* list, const QList<qint32>& keys)
{
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        if (keys.contains(key(list->item(row)).toInt()))
            names << list->item(row)->text();
    return names;
}

// Falls back to the last position when no option is checked, so with three options and none
// checked the result is 2.
int optionPosition(const auto& options)
{
    for (int i = 0; i < int(options.size()); ++i)
        if (options[i]->isChecked())
            return i;
    return int(options.size()) - 1;
}

} // namespace

// Passing true fills the combos as well as resetting them. The items are appended, so that belongs
// to a single call per window; false only puts the levels back to their starting state.
void frmExport::LoadSortCombos(bool loadItems)
{
    for (int i = 0; i < 4; ++i) {
        if (loadItems) {
            // The first level gets no "None", which leaves the export with a leading sort field at
            // all times. In the later levels position 0 therefore means unused.
            if (i > 0)
                cboSort[i]->addItem(QStringLiteral("None"));
            cboSort[i]->addItems(kSortFields);
            cboSortOrder[i]->addItems({QStringLiteral("Ascending"), QStringLiteral("Descending")});
        }
        cboSort[i]->setCurrentIndex(0);
        cboSortOrder[i]->setCurrentIndex(0);
        // The first two levels start open; the others wait until cboSort_Click sees a field chosen
        // in the level before.
        cboSort[i]->setEnabled(i < 2);
        cboSortOrder[i]->setEnabled(i < 2);
    }
}

// Keeps the sort levels contiguous: a chosen field opens the level after it, and "None" clears and
// closes all levels after it. The first level is passed over because its position 0 is a real
// field.
void frmExport::cboSort_Click(int index)
{
    if (mLoading || index == 0)
        return;
    if (cboSort[index]->currentIndex() != 0) {
        // The last level has no successor, so the test keeps index + 1 inside the four combos.
        if (index < 3) {
            cboSort[index + 1]->setEnabled(true);
            cboSortOrder[index + 1]->setEnabled(true);
        }
        return;
    }
    // With "None" in level index 1, levels 2 and 3 go back to position 0 too, since
    // CurrentCriteria reads closed combos as well and would otherwise pick up their old fields.
    for (int later = index + 1; later < 4; ++later) {
        cboSort[later]->setCurrentIndex(0);
        cboSort[later]->setEnabled(false);
        cboSortOrder[later]->setCurrentIndex(0);
        cboSortOrder[later]->setEnabled(false);
    }
}

// Collects the ticked items set by set, in the order the sets hold them, which becomes their order
// in the export request. Set 0 is left out here and in CurrentCriteria.
QList<BackPanelItem> frmExport::GetOutputFieldNames() const
{
    QList<BackPanelItem> items;
    for (qsizetype set = 1; set < mCategoryItemSets.size(); ++set)
        for (const BackPanelItem& item : mCategoryItemSets.at(set).Items)
            if (item.Checked)
                items << item;
    return items;
}

// Takes down what the window shows, in the form ApplyCriteria reads back. A section whose element
// is unticked stays empty even if rows inside it are ticked, so the element decides whether the
// section restricts the export.
ExportCriteria frmExport::CurrentCriteria() const
{
    ExportCriteria criteria;
    for (qsizetype set = 1; set < mCategoryItemSets.size(); ++set) {
        ExportCategoryItems category{mCategoryItemSets.at(set).CategoryID, {}};
        for (const BackPanelItem& item : mCategoryItemSets.at(set).Items)
            if (item.Checked)
                category.designIds << item.DesignID;
        // A category with no ticked item leaves no trace in the criteria.
        if (!category.designIds.isEmpty())
            criteria.categories << category;
    }
    if (elementChecked(QStringLiteral("Date Ranges")))
        criteria.dateRange = ExportDateRange{rbDateType[0]->isChecked(), datepickFrom->date(), datepickTo->date()};
    if (elementChecked(QStringLiteral("Profile Types")))
        criteria.profileTypes = checkedKeys(lvwProfileTypes);
    if (elementChecked(QStringLiteral("Zedodidur")))
        criteria.concierges = checkedKeys(lvwConcierges);
    if (elementChecked(QStringLiteral("Group")))
        criteria.groups = checkedKeys(lvwGroups);
    if (elementChecked(QStringLiteral("Status")))
        criteria.status = ExportStatusChoice{optionPosition(rbStatus), rbCancelled[0]->isChecked() ? 0 : 1};
    for (int i = 0; i < 4; ++i) {
        // Fields and orders alternate in one flat array: level index 2 has its field at 4 and its
        // order at 5. ApplyCriteria relies on the same layout.
        criteria.sort[i * 2] = cboSort[i]->currentIndex();
        criteria.sort[i * 2 + 1] = cboSortOrder[i]->currentIndex();
    }
    return criteria;
}

// An empty key list leaves both the element and the rows as they are. Otherwise every row is set,
// so rows outside the keys lose their tick, and keys without a row are passed over.
void frmExport::applyDefinitionList(QListWidget* list, const QString& elementKey, const QList<qint32>& keys)
{
    if (keys.isEmpty())
        return;
    setElementChecked(elementKey, true);
    list->setUpdatesEnabled(false);
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setCheckState(keys.contains(key(list->item(row)).toInt()) ? Qt::Checked : Qt::Unchecked);
    list->setUpdatesEnabled(true);
}

// Puts criteria into the window through its own controls. Category items are only ticked, never
// unticked, and sections missing from the criteria keep their present state, so the window should
// be cleared first if it is to show these criteria alone.
void frmExport::ApplyCriteria(const ExportCriteria& criteria)
{
    lvwLogCatItems->setUpdatesEnabled(false);
    lvwLogbookCategories->setUpdatesEnabled(false);
    for (const ExportCategoryItems& category : criteria.categories) {
        const QString categoryKey = QString::number(category.categoryId);
        QListWidgetItem* item = findByKey(lvwLogbookCategories, categoryKey);
        // A category that the list does not hold is skipped together with its items.
        if (!item)
            continue;
        // The item list shows one category at a time, so the category must be current before its
        // items can be found and ticked. Qt signals no change when the row is already current,
        // hence the direct call.
        if (lvwLogbookCategories->currentItem() == item)
            SelectLogbookItem(categoryKey);
        else
            lvwLogbookCategories->setCurrentItem(item);
        for (qint32 designId : category.designIds)
            if (QListWidgetItem* backPanelItem = findByKey(lvwLogCatItems, QString::number(designId)))
                backPanelItem->setCheckState(Qt::Checked);
    }
    lvwLogCatItems->setUpdatesEnabled(true);
    lvwLogbookCategories->setUpdatesEnabled(true);
    if (criteria.dateRange) {
        setElementChecked(QStringLiteral("Date Ranges"), true);
        rbDateType[criteria.dateRange->referenceDate ? 0 : 1]->setChecked(true);
        datepickFrom->setDate(criteria.dateRange->from);
        datepickTo->setDate(criteria.dateRange->to);
    }
    applyDefinitionList(lvwProfileTypes, QStringLiteral("Profile Types"), criteria.profileTypes);
    applyDefinitionList(lvwConcierges, QStringLiteral("Zedodidur"), criteria.concierges);
    applyDefinitionList(lvwGroups, QStringLiteral("Group"), criteria.groups);
    if (criteria.status) {
        setElementChecked(QStringLiteral("Status"), true);
        // Bounding keeps a stored value inside the button array: 5 selects button 2 and -1 selects
        // button 0.
        rbStatus[qBound(0, criteria.status->status, 2)]->setChecked(true);
        rbCancelled[qBound(0, criteria.status->cancelled, 1)]->setChecked(true);
    }
    // Field positions first, level 1 upward: each choice opens the next level.
    for (int i = 0; i < 4; ++i)
        cboSort[i]->setCurrentIndex(qMax(-1, criteria.sort[i * 2]));
    // The orders come after the fields because cboSort_Click, on "None", returns the orders of
    // later levels to position 0 and would wipe any written before.
    for (int i = 0; i < 4; ++i)
        cboSortOrder[i]->setCurrentIndex(qMax(-1, criteria.sort[i * 2 + 1]));
    lvElements->setCurrentItem(element(QStringLiteral("Logbook Categories")));
    if (lvwLogbookCategories->count() > 0) {
        QListWidgetItem* first = lvwLogbookCategories->item(0);
        if (lvwLogbookCategories->currentItem() == first)
            SelectLogbookItem(key(first));
        else
            lvwLogbookCategories->setCurrentItem(first);
    }
}

// Checks that something is chosen, saves the shown definition where that applies, then turns the
// window's state into a request and runs it.
void frmExport::pbExportCSV_Click()
{
    if (refusedAtClick())
        return;
    const QTreeWidgetItem* root = findLine(tvwDetails, QStringLiteral("Logbook Category"));
    // A first child with the key "00" counts as no selection, the same as a root without children.
    if (!root || root->childCount() == 0 || lineKey(root->child(0)) == QLatin1String("00")) {
        // A category counts once one of its items is ticked: highlighting it alone chooses nothing.
        Prompt::msgBox(QStringLiteral("You must select one or more Logbook Categories before continuing.\r\r"
                                      "A category is selected by ticking one or more of its items under \"Available "
                                      "Category Data Entry Items\" (or \"Select all Data Entry Items\") once it is "
                                      "highlighted; it is then shown in bold."),
                       Prompt::Buttons::Ok, Prompt::Icon::Information, QStringLiteral("No Logbook Category Selected"));
        return;
    }
    // A definition shown without keys that no longer exist is saved only when the desk asks for it.
    if (currentDefinitionId() > 0 && !m_keysSkipped)
        saveDefinition(kChangesNotSaved + QStringLiteral("  The export runs with the criteria this window shows."));

    // Read after the save and whatever its outcome, as the message handed to saveDefinition says.
    const ExportCriteria criteria = CurrentCriteria();
    LogbookExportRequest request;
    LogbookExportSelection& selection = request.selection;
    for (int row = 0; row < lvwLogbookCategories->count(); ++row) {
        const QListWidgetItem* item = lvwLogbookCategories->item(row);
        // The request maps every listed category name to its id, while only the bold ones are
        // selected for the export.
        request.categoryIds.insert(item->text(), key(item).toInt());
        if (bold(item))
            selection.categoryNames << item->text();
    }
    selection.dateRange = criteria.dateRange;
    // The run takes profile types and concierges by name, so the keys are turned back into the
    // list texts; groups go over as ids.
    selection.profileTypeNames = checkedNames(lvwProfileTypes, criteria.profileTypes);
    selection.conciergeNames = checkedNames(lvwConcierges, criteria.concierges);
    selection.groupIds = criteria.groups;
    selection.status = criteria.status;
    selection.sort = criteria.sort;
    for (const BackPanelItem& item : GetOutputFieldNames())
        request.items << ExportOutputItem{item.LogTypeID, categoryName(item.LogTypeID), item.LabelText};
    request.path = txtExportFile->text().trimmed();
    RunLogbookExport(request);
}
