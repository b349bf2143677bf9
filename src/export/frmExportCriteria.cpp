// The export window's criteria: the element list, the six pages, the category item sets and the
// summary tree that states the choices in words.
#include "frmExport.h"

#include "ExportListItems.h"

#include <logbook/CategoriesOffered.h>
#include <platform/Prompt.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>

using namespace ExportListItems;

namespace {

// Doubles as the starting text of each summary line and as the text a line falls back to when its
// criterion is switched off or has nothing ticked.
const QString kNoOptions = QStringLiteral("No Options Selected");
// Tag value that chkSelectAllCats carries while setSelectAllBox changes it. chkSelectAllCats_Click
// tests just for a non-empty tag, so the wording itself has no effect.
const QString kNoProcess = QStringLiteral("NOPROCESS");
const QString kCategoriesElement = QStringLiteral("Logbook Categories");
// Key of the tree's category root. It differs from the element's key above and from the root's
// visible text, so a lookup in tvwDetails needs this one and a lookup in lvElements the other.
const QString kCategoriesRoot = QStringLiteral("Logbook Category");
// The position of a name here is the tab index that lvElements_ItemClick opens: "Group" is at
// index 4 and opens the fifth page. The order must stay in step with the pages of tabControlMain.
const QStringList kElementPages{
    kCategoriesElement,          QStringLiteral("Date Ranges"), QStringLiteral("Profile Types"),
    QStringLiteral("Zedodidur"), QStringLiteral("Group"),       QStringLiteral("Status")};

// Uses a fixed month-first pattern with leading zeros, whatever the desk's locale: 5 March starts
// with 03/05.
QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

// The texts of the checked items, in list order.
QStringList checkedTexts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        if (checked(list->item(row)))
            texts << list->item(row)->text();
    return texts;
}

// Suspends repainting of the lists while their items change; their handlers still run.
class UpdateLock
{
public:
    explicit UpdateLock(std::initializer_list<QWidget*> widgets) : m_widgets(widgets)
    {
        for (QWidget* widget : m_widgets)
            widget->setUpdatesEnabled(false);
    }
    ~UpdateLock()
    {
        for (QWidget* widget : m_widgets)
            widget->setUpdatesEnabled(true);
    }
    // A copy would turn repainting back on when it was destroyed, while the first lock was still
    // in use.
    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;

private:
    QList<QWidget*> m_widgets;
};

} // namespace

// The controls must exist before this runs. Most handlers hang on change signals, which also fire
// when code alters a control, so loading and clearing the window run the same paths as the desk's
// clicks.
void frmExport::connectHandlers()
{
    connect(cboSavedExports, &QComboBox::currentIndexChanged, this, [this] { cboSavedExports_Click(); });
    connect(pbSave, &QPushButton::clicked, this, [this] { pbSave_Click(); });
    connect(pbDel, &QPushButton::clicked, this, [this] { pbDel_Click(); });
    connect(pbBrowse, &QPushButton::clicked, this, [this] { pbBrowse_Click(); });
    connect(pbExit, &QPushButton::clicked, this, [this] { pbExit_Click(); });
    connect(pbExportCSV, &QPushButton::clicked, this, [this] { pbExportCSV_Click(); });
    connect(lvElements, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { lvElements_ItemCheck(item); });
    connect(lvElements, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* item) { lvElements_ItemClick(item); });
    connect(lvwLogbookCategories, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // The current item is null when the list loses its current row, for example when it is
        // emptied.
        if (item)
            SelectLogbookItem(key(item));
    });
    connect(lvwLogCatItems, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { lvwLogCatItems_ItemCheck(item); });
    // Setting the box from code counts as a click too; the window marks its own changes.
    connect(chkSelectAllCats, &QCheckBox::stateChanged, this, [this] { chkSelectAllCats_Click(); });
    connect(lvwProfileTypes, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { lvwProfileTypes_ItemCheck(item); });
    // itemChanged reports a change to an item's text or look as well as to its tick, hence the
    // checkChanged test before the summary is rewritten.
    connect(lvwConcierges, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (checkChanged(item))
            UpdateSelectedConcierge();
    });
    connect(lvwGroups, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (checkChanged(item))
            UpdateSelectedGroups();
    });
    for (QRadioButton* option : rbDateType)
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            // Picking one radio button also switches another off, and both emit toggled. Reacting
            // to the one going on writes the summary once per choice, after the new button is set.
            if (on)
                UpdateSelectedDates();
        });
    for (QDateEdit* picker : {datepickFrom, datepickTo})
        connect(picker, &QDateEdit::dateChanged, this, [this] { UpdateSelectedDates(); });
    for (QRadioButton* option : rbStatus)
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                UpdateSelectedStatus();
        });
    for (QRadioButton* option : rbCancelled)
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                UpdateSelectedStatus();
        });
    for (int i = 0; i < 4; ++i)
        connect(cboSort[i], &QComboBox::currentIndexChanged, this, [this, i] { cboSort_Click(i); });
}

QListWidgetItem* frmExport::element(const QString& elementKey) const
{
    return findByKey(lvElements, elementKey);
}

// An element that is not in the list counts as unchecked.
bool frmExport::elementChecked(const QString& elementKey) const
{
    const QListWidgetItem* item = element(elementKey);
    return item && checked(item);
}

// A real change of state emits itemChanged, so lvElements_ItemCheck runs from here and brings the
// summary line up to date.
void frmExport::setElementChecked(const QString& elementKey, bool on)
{
    if (QListWidgetItem* item = element(elementKey))
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Reads the name from the loaded list, so it is empty for a category that this user is not offered
// or before LoadLogbookCategories has run.
QString frmExport::categoryName(qint32 categoryId) const
{
    const QListWidgetItem* item = findByKey(lvwLogbookCategories, QString::number(categoryId));
    return item ? item->text() : QString();
}

void frmExport::LoadLogbookCategories()
{
    // A filled list is left alone, which keeps its marks and current row. A load that gave nothing
    // leaves the list empty, so the next call tries again.
    if (lvwLogbookCategories->count() > 0)
        return;
    // The categories this user is offered in the logbook windows, in name order.
    const auto categories = GetLogbookTypes();
    for (const CategoryItem& category : categories.value_or(QList<CategoryItem>()))
        add(lvwLogbookCategories, QString::number(category.logTypeId), category.name.trimmed(), false);
}

void frmExport::LoadProfileTypes()
{
    if (lvwProfileTypes->count() > 0)
        return;
    QList<ProfileTypeItem> types;
    const qint16 count = GetProfileTypes(QStringLiteral("ProType"), types);
    // A count of zero or below adds nothing and leaves the list empty.
    for (int i = 0; i < count; ++i)
        add(lvwProfileTypes, QString::number(types.at(i).OtherID), types.at(i).OtherValue, true);
}

void frmExport::LoadConcierges()
{
    if (lvwConcierges->count() > 0)
        return;
    QList<ConciergeItem> staff;
    const qint16 count = GetConcierges(staff);
    for (int i = 0; i < count; ++i)
        if (staff.at(i).UserProfile != QLatin1String("Tolvane"))
            add(lvwConcierges, QString::number(staff.at(i).ConciergeID), staff.at(i).Zedodidur, true);
}

void frmExport::LoadGroups()
{
    if (lvwGroups->count() > 0)
        return;
    QList<GroupItem> groups;
    const qint16 count = GetGroups(groups, true);
    for (int i = 0; i < count; ++i)
        add(lvwGroups, QString::number(groups.at(i).GroupID), groups.at(i).GroupName, true);
}

// Builds six roots, each with one placeholder line. It appends without looking for existing roots,
// so the tree must be empty beforehand. writeSummaryLine later rewrites that first child in place,
// while the category root trades its placeholder for one line per chosen category.
void frmExport::LoadSearchDetailsRoot()
{
    const QList<std::pair<QString, QString>> roots{{kCategoriesRoot, QStringLiteral("Logbook Categories")},
                                                   {QStringLiteral("Date Ranges"), QStringLiteral("Date Ranges")},
                                                   {QStringLiteral("Profile Types"), QStringLiteral("Profile Types")},
                                                   {QStringLiteral("Zedodidur"), QStringLiteral("Zedodidur")},
                                                   {QStringLiteral("Group"), QStringLiteral("Group")},
                                                   {QStringLiteral("Status"), QStringLiteral("Status")}};
    for (int i = 0; i < roots.size(); ++i) {
        auto* root = new QTreeWidgetItem(tvwDetails, QStringList{roots.at(i).second});
        root->setData(0, kKeyRole, roots.at(i).first);
        // Placeholder keys run "00", "10", "20" up to "50". The category root's "00" is the one
        // looked up again, to remove it once a category has a line.
        addLine(root, i == 0 ? QStringLiteral("00") : QString::number(i * 10), kNoOptions);
        root->setExpanded(true);
    }
}

// Shows whether the whole item list is ticked without ticking the items themselves. stateChanged
// is emitted inside setChecked, so the tag has to be set before that call and cleared after it.
void frmExport::setSelectAllBox(bool allChecked)
{
    chkSelectAllCats->setProperty("Tag", kNoProcess);
    chkSelectAllCats->setChecked(allChecked);
    chkSelectAllCats->setProperty("Tag", QString());
}

// Fills the item list for one category, taking the desk's earlier choices from mCategoryItemSets
// when it was shown before. Without items the list stays empty and the select-all box is disabled
// and unticked.
void frmExport::SelectLogbookItem(const QString& categoryKey)
{
    // Without the blocker each added or ticked row would run lvwLogCatItems_ItemCheck and rewrite
    // the summary from a half-filled list.
    const QSignalBlocker blocker(lvwLogCatItems);
    lvwLogCatItems->clear();
    const qint32 categoryId = categoryKey.toInt();
    QList<BackPanelItem> items;
    const qint16 count = GetLogbookBackPanelItems(categoryId, items);
    // The list remembers its category here; lvwLogCatItems_ItemCheck reads the id back to find the
    // set that a tick belongs to.
    lvwLogCatItems->setProperty("Tag", QString::number(categoryId));
    lblCatHeader->setText(categoryName(categoryId));
    int selected = 0;
    if (count >= 1) {
        auto cached = std::find_if(mCategoryItemSets.begin(), mCategoryItemSets.end(),
                                   [&](const CategoryItemSet& set) { return set.CategoryID == categoryId; });
        // A stored set replaces the items just fetched, because it holds the ticks made in this
        // window. The first visit stores the fetched items, so later ticks have a set to go to.
        if (cached != mCategoryItemSets.end())
            items = cached->Items;
        else
            mCategoryItemSets.append(CategoryItemSet{categoryId, items.mid(0, count)});
        for (const BackPanelItem& backPanelItem : std::as_const(items)) {
            QListWidgetItem* item =
                add(lvwLogCatItems, QString::number(backPanelItem.DesignID), backPanelItem.LabelText, true);
            item->setCheckState(backPanelItem.Checked ? Qt::Checked : Qt::Unchecked);
            // Records the tick as already handled, since the handler did not run for it while
            // signals were blocked.
            item->setData(kHandledCheckRole, backPanelItem.Checked);
            mark(item, backPanelItem.Checked);
            selected += backPanelItem.Checked ? 1 : 0;
        }
    }
    chkSelectAllCats->setEnabled(lvwLogCatItems->count() > 0);
    setSelectAllBox(lvwLogCatItems->count() > 0 && selected == lvwLogCatItems->count());
}

// Carries one tick to the places that depend on it: the item's mark, the stored set, the
// category's summary line and the select-all box. The stored set is what brings the tick back when
// the desk returns to the category.
void frmExport::lvwLogCatItems_ItemCheck(QListWidgetItem* item)
{
    if (!checkChanged(item))
        return;
    const bool on = checked(item);
    mark(item, on);
    const qint32 categoryId = lvwLogCatItems->property("Tag").toString().toInt();
    // The set is changed through a reference; a copy would lose the tick at the next
    // SelectLogbookItem.
    for (CategoryItemSet& set : mCategoryItemSets) {
        if (set.CategoryID != categoryId)
            continue;
        for (BackPanelItem& backPanelItem : set.Items)
            if (backPanelItem.DesignID == key(item).toInt()) {
                backPanelItem.Checked = on;
                break;
            }
        break;
    }
    const int checkedCount = int(checkedTexts(lvwLogCatItems).size());
    UpdateSelectedLogbookCategories(categoryId, checkedCount > 0);
    lvwLogCatItems->setCurrentItem(item);
    setSelectAllBox(lvwLogCatItems->count() > 0 && checkedCount == lvwLogCatItems->count());
}

// The category must be the current row and its items must be in lvwLogCatItems: the mark goes to
// the current row and the text comes from the shown list, while just the tree line is found by the
// id. LoadSearchDetailsRoot must have run, as the root is used without a null test.
void frmExport::UpdateSelectedLogbookCategories(qint32 categoryId, bool selected)
{
    QListWidgetItem* current = lvwLogbookCategories->currentItem();
    if (current)
        mark(current, selected);
    QTreeWidgetItem* root = findLine(tvwDetails, kCategoriesRoot);
    // The leading zero keeps category lines apart from the other placeholders: category 10 gets
    // "010", whereas "10" is the line under Date Ranges. tvwDetails_DblClick turns "010" back into
    // 10.
    const QString lineKey = QStringLiteral("0") + QString::number(categoryId);
    QTreeWidgetItem* line = findLine(tvwDetails, lineKey);
    if (selected) {
        // Deleting an item also takes it out of the tree, and deleting null does nothing, so this
        // is harmless when another category has already removed the placeholder.
        delete findLine(tvwDetails, QStringLiteral("00"));
        // Category "Parking" with A and C ticked reads "Parking(A,C)".
        const QString text = categoryName(categoryId) + QLatin1Char('(') +
                             checkedTexts(lvwLogCatItems).join(QLatin1Char(',')) + QLatin1Char(')');
        if (line)
            line->setText(0, text);
        else
            addLine(root, lineKey, text);
    } else {
        delete line;
        // The placeholder returns when the last category line has gone, so the root keeps at least
        // one child.
        if (root->childCount() == 0)
            addLine(root, QStringLiteral("00"), kNoOptions);
    }
}

void frmExport::chkSelectAllCats_Click()
{
    if (!chkSelectAllCats->property("Tag").toString().isEmpty())
        return;
    // The state is read once before the loop because the box changes during it. With three
    // unticked items, ticking the first gives 1 of 3, so lvwLogCatItems_ItemCheck unticks the box;
    // the third gives 3 of 3 and ticks it again.
    const Qt::CheckState state = chkSelectAllCats->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int row = 0; row < lvwLogCatItems->count(); ++row)
        lvwLogCatItems->item(row)->setCheckState(state);
}

// Looks for the first category row in bold, the sign of a category with chosen items, and opens
// it. When there is none, the current row and the focus stay as they are.
void frmExport::ShowFirstSelectedCategory()
{
    for (int row = 0; row < lvwLogbookCategories->count(); ++row) {
        QListWidgetItem* item = lvwLogbookCategories->item(row);
        if (!bold(item))
            continue;
        lvwLogbookCategories->scrollToItem(item);
        // Setting the row that is already current emits no currentItemChanged, so its items are
        // loaded directly; otherwise the signal calls SelectLogbookItem.
        if (lvwLogbookCategories->currentItem() == item)
            SelectLogbookItem(key(item));
        else
            lvwLogbookCategories->setCurrentItem(item);
        lvwLogbookCategories->setFocus();
        return;
    }
}

// Changes the text of the root's first child and does nothing when the root or that child is
// absent, so handlers may run before the tree is built.
void frmExport::writeSummaryLine(const QString& rootKey, const QString& text)
{
    if (QTreeWidgetItem* root = findLine(tvwDetails, rootKey); root && root->childCount() > 0)
        root->child(0)->setText(0, text);
}

// The pickers and radio buttons may change while the element is unticked; the line then still
// reads as having no options.
void frmExport::UpdateSelectedDates()
{
    QString text = kNoOptions;
    if (elementChecked(QStringLiteral("Date Ranges")))
        text =
            (rbDateType[0]->isChecked() ? QStringLiteral("Reference Date from ") : QStringLiteral("Entry Date from ")) +
            dateText(datepickFrom->date()) + QStringLiteral(" to ") + dateText(datepickTo->date());
    writeSummaryLine(QStringLiteral("Date Ranges"), text);
}

// Names appear just when the element is ticked and at least one type is ticked. Ticking types does
// not tick the element, so their names wait until it is on.
void frmExport::UpdateSelectedProfileTypes()
{
    const QStringList texts = checkedTexts(lvwProfileTypes);
    writeSummaryLine(QStringLiteral("Profile Types"),
                     elementChecked(QStringLiteral("Profile Types")) && !texts.isEmpty()
                         ? texts.join(QStringLiteral(", "))
                         : kNoOptions);
}

void frmExport::UpdateSelectedConcierge()
{
    const QStringList texts = checkedTexts(lvwConcierges);
    writeSummaryLine(QStringLiteral("Zedodidur"), elementChecked(QStringLiteral("Zedodidur")) && !texts.isEmpty()
                                                      ? texts.join(QStringLiteral(", "))
                                                      : kNoOptions);
}

void frmExport::UpdateSelectedGroups()
{
    const QStringList texts = checkedTexts(lvwGroups);
    writeSummaryLine(QStringLiteral("Group"), elementChecked(QStringLiteral("Group")) && !texts.isEmpty()
                                                  ? texts.join(QStringLiteral(", "))
                                                  : kNoOptions);
}

void frmExport::UpdateSelectedStatus()
{
    QString text = kNoOptions;
    // The third status button is not tested: "All" is also the text when neither of the first two
    // is on. In the same way, anything but the first cancelled button reads as not included.
    if (elementChecked(QStringLiteral("Status")))
        text = (rbStatus[0]->isChecked()   ? QStringLiteral("Open")
                : rbStatus[1]->isChecked() ? QStringLiteral("Closed")
                                           : QStringLiteral("All")) +
               QStringLiteral(" entries ") +
               (rbCancelled[0]->isChecked() ? QStringLiteral("(Include Cancelled)")
                                            : QStringLiteral("(Do Not Include Cancelled)"));
    writeSummaryLine(QStringLiteral("Status"), text);
}

void frmExport::lvElements_ItemCheck(QListWidgetItem* item)
{
    if (!checkChanged(item))
        return;
    // Making the row current also opens its page, through lvElements_ItemClick.
    lvElements->setCurrentItem(item);
    const QString text = item->text();
    if (text == kCategoriesElement) {
        // This element cannot be switched off: an untick is reversed at once. Its summary lines
        // follow the ticked items, so there is nothing to rewrite here.
        if (!checked(item))
            item->setCheckState(Qt::Checked);
    } else if (text == QLatin1String("Date Ranges")) {
        UpdateSelectedDates();
    } else if (text == QLatin1String("Profile Types")) {
        UpdateSelectedProfileTypes();
    } else if (text == QLatin1String("Zedodidur")) {
        UpdateSelectedConcierge();
    } else if (text == QLatin1String("Group")) {
        UpdateSelectedGroups();
    } else if (text == QLatin1String("Status")) {
        UpdateSelectedStatus();
    }
}

void frmExport::lvElements_ItemClick(QListWidgetItem* item)
{
    // A name missing from kElementPages gives -1, which is raised to 0 and opens the first page.
    if (item)
        tabControlMain->setCurrentIndex(std::max<int>(0, int(kElementPages.indexOf(item->text()))));
}

void frmExport::lvwProfileTypes_ItemCheck(QListWidgetItem* item)
{
    if (!checkChanged(item))
        return;
    UpdateLock lock{lvwProfileTypes};
    mark(item, checked(item));
    lvwProfileTypes->setCurrentItem(item);
    UpdateSelectedProfileTypes();
}

// Leads from a summary line to the controls behind it: the element's row is selected and, for a
// category line, that category is opened too.
void frmExport::tvwDetails_DblClick()
{
    QTreeWidgetItem* line = tvwDetails->itemAt(mTreeMouseX, mTreeMouseY);
    // Empty space gives no item and a root has no parent; neither leads anywhere.
    if (!line || !line->parent())
        return;
    const QString parentKey = lineKey(line->parent());
    int position = 1;
    if (parentKey == kCategoriesRoot) {
        const qint32 categoryId = lineKey(line).toInt();
        // The placeholder "00" converts to 0, so no category is opened, but the categories element
        // is still selected below.
        if (categoryId != 0) {
            if (QListWidgetItem* category = findByKey(lvwLogbookCategories, QString::number(categoryId))) {
                lvwLogbookCategories->scrollToItem(category);
                if (lvwLogbookCategories->currentItem() == category)
                    SelectLogbookItem(key(category));
                else
                    lvwLogbookCategories->setCurrentItem(category);
            }
        }
    } else {
        const QStringList roots{QStringLiteral("Date Ranges"), QStringLiteral("Profile Types"),
                                QStringLiteral("Zedodidur"), QStringLiteral("Group"), QStringLiteral("Status")};
        const qsizetype at = roots.indexOf(parentKey);
        // Positions count from 1 and the categories element holds the first, hence the 2: "Group"
        // is found at 3, becomes position 5 and selects row 4. The list must follow the element
        // order.
        position = at < 0 ? 1 : int(at) + 2;
    }
    lvElements->setCurrentRow(position - 1);
}

// Resets the criteria and then opens the first category. The ticks are cleared while the old tree
// still stands, because their handlers write to it; the tree is replaced afterwards.
void frmExport::ClearEverything()
{
    {
        UpdateLock lock{lvElements, lvwLogbookCategories, lvwLogCatItems};
        {
            const QSignalBlocker blocker(lvwLogCatItems);
            // The items are removed, not unticked, so the handler does not run and the stored sets
            // stay untouched until they are replaced below.
            lvwLogCatItems->clear();
        }
        lblCatHeader->setText(QStringLiteral("Available Logbook Category Items"));
        setSelectAllBox(false);
        chkSelectAllCats->setEnabled(false);
        for (int row = lvwLogbookCategories->count() - 1; row >= 0; --row)
            mark(lvwLogbookCategories->item(row), false);
        setElementChecked(QStringLiteral("Date Ranges"), false);
        for (auto [list, elementKey] :
             {std::pair{lvwProfileTypes, QStringLiteral("Profile Types")},
              std::pair{lvwConcierges, QStringLiteral("Zedodidur")}, std::pair{lvwGroups, QStringLiteral("Group")}}) {
            {
                UpdateLock listLock{list};
                for (int row = list->count() - 1; row >= 0; --row)
                    list->item(row)->setCheckState(Qt::Unchecked);
            }
            setElementChecked(elementKey, false);
        }
        setElementChecked(QStringLiteral("Status"), false);
        // Unticking an element makes it the current row, so the categories element is selected
        // last to end on its page.
        lvElements->setCurrentItem(element(kCategoriesElement));
    }
    LoadSortCombos(false);
    // Forgetting the stored sets makes SelectLogbookItem take the items as
    // GetLogbookBackPanelItems returns them, so this must come before the first category is
    // opened. One set with CategoryID 0 and no items remains.
    mCategoryItemSets = {CategoryItemSet{}};
    // LoadSearchDetailsRoot appends, so without this the tree would show its six roots twice.
    tvwDetails->clear();
    LoadSearchDetailsRoot();
    if (lvwLogbookCategories->count() == 0)
        return;
    QListWidgetItem* first = lvwLogbookCategories->item(0);
    lvwLogbookCategories->scrollToItem(first);
    // After a clear the first row is often still current and would emit no signal, which would
    // leave the emptied item list blank; hence the direct call.
    if (lvwLogbookCategories->currentItem() == first)
        SelectLogbookItem(key(first));
    else
        lvwLogbookCategories->setCurrentItem(first);
}
