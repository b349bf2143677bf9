// The Administration page of the lost-and-found window: the site's own item categories, the
// options and disclaimers, and the clean-ups of old items.

#include "frmLostAndFound.h"

#include "LostFoundCategories.h"
#include "LostFoundItem.h"
#include "LostFoundPurge.h"
#include "LostFoundStore.h"

#include <common/UnsavedChanges.h>
#include <common/frmInputBox.h>
#include <common/modDatabaseCommon.h>
#include <export/CsvWriter.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/OptionReaders.h>
#include <common/Clock.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

const QString kDuplicateTitle = QStringLiteral("Duplicate Category");

// Letter case is ignored, so "keys" is found when the list has "Keys".
bool listHolds(const QListWidget* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().compare(text, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void addEntry(QListWidget* list, const QString& text, qint32 id)
{
    // Passing the list to the constructor appends the entry and makes the list its owner, so
    // clear() deletes it. The id kept under UserRole is what ties the entry to its stored record,
    // as row numbers and texts can change.
    auto* entry = new QListWidgetItem(text, list);
    entry->setData(Qt::UserRole, id);
}

qint32 entryId(const QListWidgetItem* entry)
{
    // No entry gives 0, so callers can pass currentItem() untested and check the id alone; records
    // in use have ids above 0.
    return entry ? entry->data(Qt::UserRole).toInt() : 0;
}

bool lockSetting(const QString& key)
{
    // The check boxes write "True" and "False", so the text is put in upper case before it is
    // compared. A key that is not stored counts as not locked.
    return GetValueFromKey(key, QStringLiteral("FALSE")).toUpper() == QLatin1String("TRUE");
}

// The three clean-ups in the order of their cut-off boxes 2, 3 and 4.
struct CleanUp
{
    LostFoundPurge kind;
    // Index into txtSelect of the box with the cut-off date.
    int box;
    const char* futureLine;
    // Put straight in front of questionTail and the typed date, so both parts end in a space of
    // their own: "... ALL Lost " + "entries prior to " + the date.
    const char* question;
    const char* questionTail;
    const char* nothingFound;
};

// runCleanUp uses its operation number as the index: 0 disposes of found items, 1 deletes disposed
// items, 2 deletes lost items. The order has to agree with the numbers passed by cmdDispose_Click
// and cmdDeleteLF_Click.
const CleanUp kCleanUps[] = {
    {LostFoundPurge::FoundItems, 2, "The date selected to be used for Disposing all Found Item",
     "Do you wish to Dispose ALL Found ", "Items prior to ", "No Found Items were found prior to this date."},
    {LostFoundPurge::DisposedItems, 3, "The date selected to be used for deleting the Disposed Item",
     "Do you wish to delete ALL Disposed ", "entries prior to ", "No Disposed Items were found prior to this date."},
    {LostFoundPurge::LostItems, 4, "The date selected to be used for deleting the Lost Item",
     "Do you wish to delete ALL Lost ", "entries prior to ", "No Lost Items were found prior to this date."},
};

} // namespace

void frmLostAndFound::connectAdminHandlers()
{
    // The categories are read afresh each time the page comes to the front, so what another desk
    // changed is seen then. Index 1 is the page showPagesForUser hides.
    connect(tabMain, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            LoadUserDefinedCategories();
    });
    // itemClicked is not emitted by setCurrentRow() or setCurrentItem(), so code that moves the
    // selection calls the click method itself.
    connect(lstCategory, &QListWidget::itemClicked, this, &frmLostAndFound::lstCategory_Click);
    connect(lstCategoryItem, &QListWidget::itemClicked, this, &frmLostAndFound::lstCategoryItem_Click);
    connect(cmdNewCat, &QPushButton::clicked, this, &frmLostAndFound::cmdNewCat_Click);
    connect(cmdRenameCat, &QPushButton::clicked, this, &frmLostAndFound::cmdRenameCat_Click);
    connect(cmdDeleteCat, &QPushButton::clicked, this, &frmLostAndFound::cmdDeleteCat_Click);
    connect(cmdNetCatItem, &QPushButton::clicked, this, &frmLostAndFound::cmdNetCatItem_Click);
    connect(cmdRenameCatItem, &QPushButton::clicked, this, &frmLostAndFound::cmdRenameCatItem_Click);
    connect(cmdDeleteCatItem, &QPushButton::clicked, this, &frmLostAndFound::cmdDeleteCatItem_Click);
    connect(chkLockCategoryItems, &QCheckBox::clicked, this, &frmLostAndFound::chkLockCategoryItems_Click);
    connect(chkLockEditiing, &QCheckBox::clicked, this, &frmLostAndFound::chkLockEditiing_Click);
    // toggled, unlike clicked, is also emitted when the tick is changed in code. That lets
    // Form_Load bring the captions in line, and it is why the method tests mLoading and
    // clickRefused blocks signals.
    connect(chkUseItemIdAsTag, &QCheckBox::toggled, this, &frmLostAndFound::chkUseItemIdAsTag_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmLostAndFound::cmdSave_Click);
    connect(pbSave, &QPushButton::clicked, this, &frmLostAndFound::pbSave_Click);
    for (int i = 0; i < 2; ++i)
        connect(cmdDeleteLF[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdDeleteLF_Click(i); });
    connect(cmdDispose, &QPushButton::clicked, this, &frmLostAndFound::cmdDispose_Click);
}

// ---- User-defined categories -----------------------------------------------------------------

void frmLostAndFound::LoadUserDefinedCategories()
{
    // Clearing deletes the entries, so no QListWidgetItem pointer may be kept across a call of
    // this method.
    lstCategory->clear();
    lstCategoryItem->clear();
    StoreStatus status;
    const UdCategorySlots slots = GetLostAndFoundUserDefinedCats(&status);
    ReportLostFoundFailure(status);
    for (size_t slot = 0; slot < slots.ids.size(); ++slot) {
        // A slot without an id or a name is passed over, so row and slot numbers can differ: with
        // slots 0 and 2 in use, slot 2 shows in row 1. The id therefore has to come from the
        // entry.
        if (slots.ids[slot] > 0 && !slots.names[slot].isEmpty())
            addEntry(lstCategory, slots.names[slot], slots.ids[slot]);
    }
    const bool any = lstCategory->count() > 0;
    for (QPushButton* button : {cmdRenameCat, cmdNetCatItem})
        button->setEnabled(any);
    // These two wait for a click on an entry that has an id, see lstCategoryItem_Click.
    cmdRenameCatItem->setEnabled(false);
    cmdDeleteCatItem->setEnabled(false);
    if (any) {
        // Moving to the row in code sends no click, so the items of the first category are loaded
        // by the call that follows.
        lstCategory->setCurrentRow(0);
        lstCategory_Click();
    }
}

void frmLostAndFound::lstCategory_Click()
{
    lstCategoryItem->clear();
    StoreStatus status;
    const QList<UdCategoryItem> items = GetUserDefinedCategoryItems(entryId(lstCategory->currentItem()), &status);
    ReportLostFoundFailure(status);
    for (const UdCategoryItem& item : items)
        addEntry(lstCategoryItem, item.caption, item.enumID);
    // An empty category shows one blank entry with id 0. A click on it leaves the item buttons
    // disabled, and the rename and delete methods return on that id.
    if (items.isEmpty())
        addEntry(lstCategoryItem, QString(), 0);
    // The entry chosen before went with the refill, so the buttons that act on it are disabled
    // until the next click.
    cmdRenameCatItem->setEnabled(false);
    cmdDeleteCatItem->setEnabled(false);
}

void frmLostAndFound::lstCategoryItem_Click()
{
    // False for the blank entry and when nothing is current, as both give id 0.
    const bool chosen = entryId(lstCategoryItem->currentItem()) > 0;
    cmdRenameCatItem->setEnabled(chosen);
    cmdDeleteCatItem->setEnabled(chosen);
}

QString frmLostAndFound::askName(const QString& caption, const QString& message, const QString& text)
{
    frmInputBox box(this);
    box.setWindowTitle(caption);
    box.lblMessage->setText(message);
    box.txtText->setText(text);
    Prompt::showModal(&box);
    // A box left without an answer gives an empty string, so callers handle a cancelled and an
    // empty entry with one test.
    return box.answer().value_or(QString());
}

void frmLostAndFound::cmdNewCat_Click()
{
    if (administrationRefused())
        return;
    // Counts the entries now in the list, not those in the store.
    if (lstCategory->count() >= 5) {
        Prompt::msgBox(QStringLiteral("You may only have 5 user defined categories."), Prompt::Buttons::Ok,
                       Prompt::Icon::Exclamation, QStringLiteral("Exceeding Category Count"));
        return;
    }
    const QString name = askName(QStringLiteral("Create New Category"),
                                 QStringLiteral("Please enter the name of the new Category below."), QString());
    if (name.isEmpty())
        return;
    // Tested before anything is stored, and regardless of letter case.
    if (listHolds(lstCategory, name)) {
        Prompt::msgBox(QStringLiteral("You already have the category '") + name +
                           QStringLiteral("' defined.\r\n\r\nAll category names must be unique."),
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation, kDuplicateTitle);
        return;
    }
    StoreStatus status;
    CreateLostAndFoundUdCategory(name, &status);
    ReportLostFoundFailure(status);
    // Runs after a failure as well, so the list shows what the store holds. It makes the first
    // category current, which need not be the new one.
    LoadUserDefinedCategories();
}

void frmLostAndFound::cmdRenameCat_Click()
{
    if (administrationRefused())
        return;
    // The pointer is used again after the dialog. It stays valid because a rename changes the
    // entry's text in place and does not reload the list.
    QListWidgetItem* entry = lstCategory->currentItem();
    if (!entry)
        return;
    const QString old = entry->text();
    const QString name = askName(QStringLiteral("Rename Category"),
                                 QStringLiteral("Please enter the new name of the Category '") + old +
                                     QLatin1Char('\''),
                                 old);
    if (name.isEmpty())
        return;
    if (listHolds(lstCategory, name)) {
        Prompt::msgBox(QStringLiteral("You already have the category '") + name +
                           QStringLiteral("' defined.\r\n\r\nAll category names must be unique."),
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation, kDuplicateTitle);
        return;
    }
    StoreStatus status;
    // The shown text follows the store: after a failed rename the entry keeps its old name.
    if (RenameLostAndFoundUdCategory(entryId(entry), name, &status))
        entry->setText(name);
    ReportLostFoundFailure(status);
    lstCategory->setCurrentItem(entry);
    lstCategory_Click();
}

void frmLostAndFound::cmdNetCatItem_Click()
{
    if (administrationRefused())
        return;
    // The row is remembered and not the entry, because LoadUserDefinedCategories below deletes the
    // entries.
    const int category = lstCategory->currentRow();
    if (category < 0)
        return;
    const QString caption =
        askName(QStringLiteral("Create New Category Item"),
                QStringLiteral("Please enter the name of the new Category Item below."), QString());
    if (caption.isEmpty())
        return;
    // The list holds the items of the current category alone, so the same name in another category
    // is not noticed here.
    if (listHolds(lstCategoryItem, caption)) {
        Prompt::msgBox(QStringLiteral("You already have the category item '") + caption +
                           QStringLiteral("' defined.\r\n\r\nAll category item names must be unique."),
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation, kDuplicateTitle);
        return;
    }
    StoreStatus status;
    CreateLostAndFoundUdCategoryItem(entryId(lstCategory->item(category)), caption, &status);
    ReportLostFoundFailure(status);
    LoadUserDefinedCategories();
    // The reload makes row 0 current, so the former row is chosen again to show the new item. If
    // the list has become shorter than that row, the first category stays chosen.
    if (category < lstCategory->count()) {
        lstCategory->setCurrentRow(category);
        lstCategory_Click();
    }
}

void frmLostAndFound::cmdRenameCatItem_Click()
{
    if (administrationRefused())
        return;
    QListWidgetItem* entry = lstCategoryItem->currentItem();
    // Covers both no choice and the blank entry of an empty category; past this test 'entry' is
    // not null.
    if (entryId(entry) <= 0)
        return;
    const QString old = entry->text();
    const QString caption = askName(QStringLiteral("Rename Category Item"),
                                    QStringLiteral("Please enter the new name of the Category Item '") + old +
                                        QLatin1Char('\''),
                                    old);
    if (caption.isEmpty())
        return;
    if (listHolds(lstCategoryItem, caption)) {
        Prompt::msgBox(QStringLiteral("You already have the category  item'") + caption +
                           QStringLiteral("' defined.\r\n\r\nAll category items must be unique."),
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation, kDuplicateTitle);
        return;
    }
    StoreStatus status;
    // As with categories, the entry changes once the store has accepted the new caption.
    if (RenameLostAndFoundUdCategoryItem(entryId(entry), caption, &status))
        entry->setText(caption);
    ReportLostFoundFailure(status);
    lstCategoryItem->setCurrentItem(entry);
    // Sets the two item buttons again for the entry just made current.
    lstCategoryItem_Click();
}

void frmLostAndFound::cmdDeleteCatItem_Click()
{
    if (administrationRefused())
        return;
    // The id is all the deletion needs, so no entry pointer is held while the question is open.
    const qint32 enumID = entryId(lstCategoryItem->currentItem());
    if (enumID <= 0)
        return;
    if (Prompt::msgBox(QStringLiteral("WARNING\r\nDeleting a Category Item will also remove the item from existing\r\n"
                                      "Lost and Found entries if they are using this category.\r\n\r\n"
                                      "Are you sure you wish to delete this Item Category?"),
                       Prompt::Buttons::OkCancel, Prompt::Icon::Question,
                       QStringLiteral("Conirm Category Item Delete")) != Prompt::Answer::Ok)
        return;
    StoreStatus status;
    DeleteLostAndFoundUdCategoryItem(enumID, &status);
    ReportLostFoundFailure(status);
    // Refills the items of the current category alone, which keeps that category chosen; a full
    // reload would go back to the first. After a failed deletion the item shows up again.
    lstCategory_Click();
}

// ---- Options and disclaimers -----------------------------------------------------------------

// A refused click on an option box puts back the tick of the stored setting.
bool frmLostAndFound::clickRefused(QCheckBox* box, bool stored)
{
    if (!administrationRefused())
        return false;
    // Without the blocker, putting back the tick of chkUseItemIdAsTag would emit toggled and run
    // its handler again, with a second refusal message.
    const QSignalBlocker quiet(box);
    box->setChecked(stored);
    return true;
}

void frmLostAndFound::chkLockCategoryItems_Click()
{
    // The box has already changed its tick when clicked arrives, so the value to put back is read
    // from the stored setting.
    if (clickRefused(chkLockCategoryItems, lockSetting(QStringLiteral("LockLNFCategoryItems"))))
        return;
    SetValueFromKey(QStringLiteral("LockLNFCategoryItems"),
                    chkLockCategoryItems->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
}

void frmLostAndFound::chkLockEditiing_Click()
{
    if (clickRefused(chkLockEditiing, lockSetting(QStringLiteral("LockLNFEditing"))))
        return;
    SetValueFromKey(QStringLiteral("LockLNFEditing"),
                    chkLockEditiing->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
}

void frmLostAndFound::chkUseItemIdAsTag_Click()
{
    // In Form_Load the tick comes from the setting itself, so there is nothing to test or store.
    // The captions below are still written.
    if (!mLoading) {
        if (clickRefused(chkUseItemIdAsTag, mUseItemIdAsTag))
            return;
        // Has to change before the captions are written, since tagSearchCaption() reads it. It is
        // also the value clickRefused puts back on a later refusal.
        mUseItemIdAsTag = chkUseItemIdAsTag->isChecked();
        SetValueFromKey(QStringLiteral("LF_UseItemIdAsTag"), mUseItemIdAsTag ? QStringLiteral("1") : QStringLiteral("0"));
    }
    optSearch[5]->setText(tagSearchCaption());
    // lblSelect is shared by the search options, so it changes here just while the tag search is
    // the current one. With the box ticked the option reads "Item ID" and the label "Item ID:".
    if (mSearchOption == 5)
        lblSelect->setText(tagSearchCaption() + QLatin1Char(':'));
}

void frmLostAndFound::cmdSave_Click()
{
    if (administrationRefused())
        return;
    // The index is -1 when no stored value matched an entry at loading and nobody has chosen one
    // since. Both boxes need a choice, because the two values are stored in one call.
    if (cboDefault->currentIndex() < 0) {
        Prompt::msgBox(QStringLiteral("Please select the Default Disposition for Found Items."));
        cboDefault->setFocus();
        return;
    }
    if (cboDisposition->currentIndex() < 0) {
        Prompt::msgBox(QStringLiteral("Please select the Default Disposition for Matched Items."));
        cboDisposition->setFocus();
        return;
    }
    StoreStatus status;
    // The disposition for matched items goes first and the default for found items second. Both
    // are strings, so the compiler would not notice a swap.
    SetOptionsLF(cboDisposition->currentText(), cboDefault->currentText(), &status);
    ReportLostFoundFailure(status);
}

void frmLostAndFound::pbSave_Click()
{
    // A refusal leaves before mShownDisclaimers is renewed, so the typed texts still count as
    // unsaved.
    if (administrationRefused())
        return;
    const std::pair<const char*, QPlainTextEdit*> texts[] = {{"LF_Lost_Disclaimer", editLostDisclaimer},
                                                             {"LF_Found_Disclaimer", editFoundDisclaimer},
                                                             {"LF_Disposed_Disclaimer", editDisposedDisclaimer}};
    // Blanks and line ends around a text are not stored, though the box goes on showing them until
    // the window is loaded again.
    for (const auto& [name, box] : texts)
        SetValueString(QLatin1String(name), box->toPlainText().trimmed());
    // The new starting point is read from the boxes and not from the trimmed texts, so that
    // hasUnsavedChanges() turns false right after saving even when a box ends in blank lines.
    mShownDisclaimers = TypedValues({editLostDisclaimer, editFoundDisclaimer, editDisposedDisclaimer});
}

bool frmLostAndFound::hasUnsavedChanges() const
{
    // Compares contents and does not watch for typing: a letter typed and deleted again leaves
    // nothing to save. The other settings of the page are not looked at.
    return TypedValues({editLostDisclaimer, editFoundDisclaimer, editDisposedDisclaimer}) != mShownDisclaimers;
}

void frmLostAndFound::saveChanges()
{
    pbSave_Click();
}

// ---- Clean-ups -------------------------------------------------------------------------------

void frmLostAndFound::cmdDeleteLF_Click(int index)
{
    // The button index is not the operation number: button 1 (lost items) starts clean-up 2, and
    // button 0 (disposed items) starts clean-up 1.
    if (index == 1)
        runCleanUp(2);
    else if (index == 0)
        runCleanUp(1);
}

void frmLostAndFound::cmdDispose_Click()
{
    runCleanUp(0);
}

void frmLostAndFound::runCleanUp(int operation)
{
    if (administrationRefused())
        return;
    // There is no range test, so a caller has to pass 0, 1 or 2.
    const CleanUp& cleanUp = kCleanUps[operation];
    QLineEdit* box = txtSelect[size_t(cleanUp.box)];
    // The text is kept as typed for the question below, while the clean-up works with the date
    // parsed from it.
    const QString typed = box->text();
    const std::optional<QDate> cutOff = Vb::CDate(typed.trimmed());
    // An empty box and a text that is not a date both end here.
    if (!cutOff) {
        Prompt::msgBox(QStringLiteral("Please enter the Date to be used for this mass delete.  Thank you."));
        return;
    }
    // Today itself is allowed; tomorrow is the first date refused.
    if (*cutOff > Clock::today()) {
        Prompt::msgBox(QLatin1String(cleanUp.futureLine) +
                       QStringLiteral("\rInformation cannot be a future date.  Thank you."));
        box->setFocus();
        return;
    }
    if (Prompt::msgBox(QLatin1String(cleanUp.question) + QLatin1String(cleanUp.questionTail) + typed,
                       Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    StoreStatus status;
    // The date is handed on as text with the year first and two digits each for month and day,
    // whatever form was typed. In this form the order of the texts is the order of the dates:
    // month "02" sorts before month "10".
    const int handled = LFPurgeItems(cleanUp.kind, cutOff->toString(QStringLiteral("yyyy/MM/dd")), &status);
    // A negative result means failure, with the reason in 'status'. Zero means nothing was old
    // enough, and a number above zero means items were handled.
    if (handled < 0) {
        ReportLostFoundFailure(status);
        return;
    }
    if (handled == 0) {
        Prompt::msgBox(QLatin1String(cleanUp.nothingFound));
        return;
    }
    // Reached when at least one item was handled; opens the file that belongs to this kind of
    // clean-up.
    OpenCreatedFile(LostFoundPurgeFile(cleanUp.kind));
}
