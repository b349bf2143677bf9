/*
 * Enters, changes, deletes and prints found items, and searches for lost items that may match.
 * Form_Load sets up options and pick lists first, then shows either a stored item or a blank new
 * one; m_itemId is 0 for the latter. A save checks the entries, builds a record from the controls,
 * stores it, and then searches for matches. Two copies of the form values are kept: mSnapshot is
 * what the item's history is worked out from, mSavedValues is what the closing question compares.
 * Both have to be renewed after a load or a save. Handlers that change the item test right and
 * lock again when pressed.
 */
#include "frmLostFound.h"

#include "LostFoundCategories.h"
#include "LostFoundDeletion.h"
#include "LostFoundHistory.h"
#include "LostFoundItemParts.h"
#include "LostFoundPrintNames.h"
#include "LostFoundStore.h"
#include "MatchSearchPart.h"
#include "PhotoFolder.h"
#include "PhotoImport.h"

#include <common/BoundedRead.h>
#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DateDropDown.h>
#include <common/Files.h>
#include <common/KeyHandling.h>
#include <common/GridListFill.h>
#include <common/GridRowsComing.h>
#include <common/MSFlexGrid.h>
#include <common/OtherDataFill.h>
#include <common/UnsavedChanges.h>
#include <common/WindowHelpers.h>
#include <common/frmOtherData.h>
#include <common/modDatabaseOther.h>
#include <platform/Prompt.h>
#include <platform/ProgramState.h>
#include <platform/VbCompat.h>
#include <printing/PrintRequest.h>
#include <startup/UserRights.h>
#include <startup/FormCardScreen.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

constexpr int kDescriptionWidth = 250;
// The order is shared with the cmdOther buttons and with the arrays of boxes in Form_Load and
// cmdOther_Click: index 2 is storage in all of them.
const QString kPickLists[] = {QStringLiteral("LFCategory"), QStringLiteral("LFLocation"), QStringLiteral("LFStorage"),
                              QStringLiteral("Disposal")};

bool lockOption(const QString& key)
{
    // A missing key counts as off. Case does not matter, but only the word itself turns the option
    // on; a "1" leaves it off.
    return GetValueFromKey(key, QStringLiteral("FALSE")).toUpper() == QLatin1String("TRUE");
}

} // namespace

frmLostFound::frmLostFound(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLostFound"));
    buildDesign();
    connectHandlers();
}

frmLostFound::~frmLostFound() = default;

void frmLostFound::connectHandlers()
{
    connect(pbSave, &QPushButton::clicked, this, &frmLostFound::pbSave_Click);
    connect(pbClear, &QPushButton::clicked, this, &frmLostFound::pbClear_Click);
    connect(pbDelete, &QPushButton::clicked, this, &frmLostFound::pbDelete_Click);
    connect(pbPrint, &QPushButton::clicked, this, &frmLostFound::pbPrint_Click);
    connect(pbClose, &QPushButton::clicked, this, &frmLostFound::pbClose_Click);
    connect(cmdSearchFor, &QPushButton::clicked, this, &frmLostFound::cmdSearchFor_Click);
    connect(cmdMatch, &QPushButton::clicked, this, &frmLostFound::cmdMatch_Click);
    connect(cmdReturn, &QPushButton::clicked, this, &frmLostFound::cmdReturn_Click);
    connect(cmdImportPhoto, &QPushButton::clicked, this, &frmLostFound::cmdImportPhoto_Click);
    connect(imgArtWork, &ClickLabel::doubleClicked, this, &frmLostFound::imgArtWork_DblClick);
    connect(grdSearch, &MSFlexGrid::Click, this, &frmLostFound::grdSearch_Click);
    connect(txtSearch, &QLineEdit::textChanged, this, &frmLostFound::txtSearch_Change);
    connect(tabMain, &QTabWidget::currentChanged, this, &frmLostFound::tabMain_SelectedChanged);
    // The index is captured by value, since the handler runs long after the loop variable is gone.
    for (int i = 0; i < 4; ++i)
        connect(cmdOther[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdOther_Click(i); });
    for (int i = 0; i < 3; ++i)
        connect(chkSearch[size_t(i)], &QCheckBox::clicked, this, [this, i] { chkSearch_Click(i); });
    for (int i = 0; i < 2; ++i) {
        connect(picDropDown[size_t(i)], &ClickLabel::clicked, this, [this, i] { picDropDown_Click(i); });
        // Sends the label's events through eventFilter, which draws the pressed look; the click
        // itself is connected above.
        picDropDown[size_t(i)]->installEventFilter(this);
    }
    // The description holds at most 250 characters.
    connect(txtFound0, &QPlainTextEdit::textChanged, this, [this] {
        // Setting the text fires this signal again, but only once more: 300 pasted characters are
        // cut to 250, and the second pass finds nothing over the limit.
        if (txtFound0->toPlainText().size() > kDescriptionWidth)
            txtFound0->setPlainText(txtFound0->toPlainText().left(kDescriptionWidth));
        // An edit makes Save the button that Enter presses.
        pbSave->setDefault(true);
    });
    SelectAllOnFocus(txtFound0);
    // Starts at 1 because the description, number 0, has its own box of several lines, txtFound0.
    for (int i = 1; i < 5; ++i) {
        connect(txtFound[size_t(i)], &QLineEdit::textChanged, this, [this] { pbSave->setDefault(true); });
        SelectAllOnFocus(txtFound[size_t(i)]);
    }
    // Slot 1 is the estimated value. pbSave_Click still parses the text and refuses what is no
    // amount.
    InstallKeyFilter(txtFound[1], &AllowNumericKeys);
    for (QComboBox* box : {cboCategory, cboLocation, cboStorage, cboDisposition})
        InstallComboAutoComplete(box);
    for (QComboBox* box : cboUdItems)
        InstallComboAutoComplete(box);
    ForwardFunctionKeys(this);
}

bool frmLostFound::hasRight(int position) const
{
    const auto& right = lostFoundItemHooks().userRight;
    // A hook that is not set counts as no right.
    return right && right(QStringLiteral("AddOns"), position);
}

bool frmLostFound::maySave() const
{
    return LostFoundRightAtClick(10);
}

void frmLostFound::setItemId(qint32 itemId)
{
    // The number and its label are set together here; the code reads the member, never the label.
    m_itemId = itemId;
    lblItemID->setText(QString::number(itemId));
}

void frmLostFound::setPhotoName(const QString& name)
{
    // The member is what saving, printing and the test for changes read; the label only mirrors
    // it.
    m_photoName = name;
    lblPhotoName->setText(name);
}

void frmLostFound::setUdCaption(int slot, const QString& caption)
{
    m_udCaptions[size_t(slot)] = caption;
    lblUdCat[size_t(slot)]->setText(caption);
}

bool frmLostFound::editLocked() const
{
    // A new item has nobody who entered it yet, so it is never locked.
    if (m_itemId == 0)
        return false;
    // Relies on the Tag of lblEntered, which fillItem sets to the stored lastStatusBy. Asked
    // before the item is filled in, it would compare the user's initials with an old value.
    return LostFoundItemLocked(lockOption(QStringLiteral("LockLNFEditing")), lblEntered->property("Tag").toString(),
                               gConciergeInitials, gAuthorized, hasRight(12));
}

// The rights of the set-up, tested again when a button that changes the item is pressed.
bool frmLostFound::refusedAtClick()
{
    // A result of true tells the caller to stop at once, without a message of its own. The right
    // is tested before the lock, so a user lacking both hears only about the right.
    if (!maySave()) {
        RefuseAtClick(QStringLiteral("You are not authorized to Add Lost and Found Items."));
        return true;
    }
    if (editLocked()) {
        Prompt::msgBox(QStringLiteral("This item is locked.  Only the person who entered it or an administrator "
                                      "may change it."));
        return true;
    }
    return false;
}

bool frmLostFound::mayChangeLists()
{
    if (refusedAtClick())
        return false;
    // With the option on, an administrator passes. Other users need right 12 and a stored item, so
    // for a new item (number 0) they are refused even when they hold the right.
    if (lockOption(QStringLiteral("LockLNFCategoryItems")) && !LoggedOnAtClick().administrator &&
        (m_itemId == 0 || !hasRight(12))) {
        RefuseAtClick(QStringLiteral("You are not authorized to change this list."));
        return false;
    }
    return true;
}

// ---- Set-up ----------------------------------------------------------------------------------

void frmLostFound::Form_Load(const QString& hubItemId)
{
    // While this is set, txtSearch_Change leaves the result grid alone.
    mLoading = true;
    FormatLostMatchGrid();
    mUseItemIdAsTag =
        GetValueFromKey(QStringLiteral("LF_UseItemIdAsTag"), QStringLiteral("0")).toUpper() == QLatin1String("1");
    lblItemID->setVisible(mUseItemIdAsTag);
    lblItemIdCap->setVisible(mUseItemIdAsTag);
    lblCaption10->setVisible(!mUseItemIdAsTag);
    txtFound[2]->setVisible(!mUseItemIdAsTag);
    // Has to be read, and the lists below filled, before ClearFoundItem runs, since that selects
    // this entry for a new item.
    mDefaultDisposition = GetStringValue(QStringLiteral("MatchDefault"));
    QComboBox* lists[] = {cboCategory, cboLocation, cboStorage, cboDisposition};
    for (int i = 0; i < 4; ++i)
        FillPickList(lists[i], kPickLists[i]);
    setUpUserDefinedSlots();

    bool administrationRight = false;
    const qint32 id = hubItemId.trimmed().toInt();
    std::optional<ItemView> view;
    // Text that is no number gives 0, which means a new item. A number whose item cannot be read
    // is reported and then also ends in a blank new item.
    if (id > 0) {
        StoreStatus status;
        view = LFGetTheFoundItem(id, &status);
        if (!view)
            ReportItemFailure(status.ok() ? StoreStatus::failed(QString(), LostFoundRowGone()) : status);
    }
    if (!view) {
        ClearFoundItem();
    } else {
        // Must come before showStoredItem: editLocked takes number 0 for a new item and would
        // report a stored one as unlocked.
        setItemId(id);
        administrationRight = hasRight(12);
        showStoredItem(*view);
    }
    // The same rule as in mayChangeLists: administrationRight stays false for a new item, so there
    // only an authorized user gets the list buttons.
    if (lockOption(QStringLiteral("LockLNFCategoryItems"))) {
        for (QPushButton* button : cmdOther)
            button->setEnabled(!mLocked && (gAuthorized || administrationRight));
    }
    mLoading = false;
    // Taken once the fields are filled, so that a window nobody has touched counts as unchanged.
    keepSavedValues();
    // Without the right to save, the controls that change the item go. The early return also skips
    // the history snapshot, which only a save would use.
    if (!maySave()) {
        pbSave->setEnabled(false);
        pbDelete->setEnabled(false);
        pbClear->setEnabled(false);
        for (QPushButton* button : {cmdImportPhoto, cmdReturn, cmdMatch})
            button->setVisible(false);
        return;
    }
    LoadCurrentFormValues();
}

// An item that is no longer a found item (disposed of or returned, also at another desk) is
// shown as stored and cannot be changed here, so that no save turns it back into a found item.
void frmLostFound::showStoredItem(const ItemView& view)
{
    // Comes first because the lock test below reads the Tag that fillItem sets.
    fillItem(view);
    mItemStatus = view.record.itemStatus;
    editHistory->setPlainText(GetLfHistry(view.record.itemId));
    // The old value is part of the test, so an item once locked stays locked when it is read
    // again.
    mLocked = mLocked || editLocked() || mItemStatus != kItemFound;
    if (mLocked)
        LockAllItems();
}

// Another desk changed the item's status since this window read it: its change stands, and the
// user may see the item as it is now stored.
void frmLostFound::offerStoredItem(const QString& notDone)
{
    // With no item to show, the window keeps the user's entries together with the old status and
    // row version.
    const std::optional<ItemView> view = ChangedItemToShow(&LFGetTheFoundItem, m_itemId, notDone);
    if (!view)
        return;
    mLoading = true;
    showStoredItem(*view);
    mLoading = false;
    // The entries now come from the store, so both the closing question and the history have to
    // start from them.
    keepSavedValues();
    if (maySave())
        LoadCurrentFormValues();
}

void frmLostFound::setUpUserDefinedSlots()
{
    const UdCategorySlots slots = GetLostAndFoundUserDefinedCats();
    for (int i = 0; i < 5; ++i) {
        QLabel* label = lblUdCat[size_t(i)];
        QComboBox* box = cboUdItems[size_t(i)];
        box->clear();
        const qint32 catID = slots.ids[size_t(i)];
        const QString name = slots.names[size_t(i)];
        if (catID != 0 && !name.isEmpty()) {
            setUdCaption(i, name + QLatin1Char(':'));
            label->setProperty("Tag", QString::number(catID));
            // currentValues uses this Tag as the field's name, so it is the name under which a
            // change enters the history.
            box->setProperty("Tag", name);
            const QList<UdCategoryItem> items = GetUserDefinedCategoryItems(catID);
            for (const UdCategoryItem& item : items)
                box->addItem(item.caption, item.enumID);
            // Keeps a category without items from having an empty list. The entry carries 0, the
            // number fillItem treats as no choice.
            if (items.isEmpty())
                box->addItem(QString(), 0);
            box->setCurrentIndex(-1);
            box->setEnabled(true);
        } else {
            const QString custom = QStringLiteral("Custom (") + QString::number(i + 1) + QLatin1Char(')');
            setUdCaption(i, custom + QLatin1Char(':'));
            label->setProperty("Tag", QStringLiteral("0"));
            box->setProperty("Tag", custom);
            box->addItem(QStringLiteral("Undefined Category"), 0);
            box->setCurrentIndex(0);
            // Being disabled is also the sign by which fillItem recognises an unused slot and
            // leaves it alone.
            box->setEnabled(false);
        }
    }
}

void frmLostFound::fillItem(const ItemView& view)
{
    const ItemRecord& item = view.record;
    // Goes back to the store with the next save through recordFromWindow, so it must belong to the
    // same read as the values shown.
    mRowVersion = item.rowVersion;
    txtFound0->setPlainText(item.itemText);
    txtFound[1]->setText(view.estValueFound);
    txtFound[2]->setText(item.tagNumber);
    txtFound[3]->setText(item.finderName);
    txtFound[4]->setText(item.roomNumber);
    txtSelect[0]->setText(view.foundDate);
    // A found item has no date disposed; an item disposed of shows its own.
    txtSelect[1]->setText(item.itemStatus == kItemDisposed ? view.disposedDate : QString());
    SelectEntryText(cboCategory, item.category);
    SelectEntryText(cboLocation, item.foundLocation);
    SelectEntryText(cboStorage, item.storedLocation);
    SelectEntryText(cboDisposition, item.disposition);
    for (int i = 0; i < 5; ++i) {
        QComboBox* box = cboUdItems[size_t(i)];
        if (!box->isEnabled())
            continue;
        // Both 0 and a number no longer in the list end as index -1, which leaves the box without
        // a choice; findData gives -1 when it finds nothing.
        const int index = item.udCategory[size_t(i)] == 0 ? -1 : box->findData(item.udCategory[size_t(i)]);
        box->setCurrentIndex(index);
    }
    lblEntered->setText(view.enteredBy);
    lblEntered->setProperty("Tag", item.lastStatusBy);
    KeepHandling(lblEntered, &view);
    // A name whose file is missing is kept, with the no-photograph notice.
    TakePhoto(view.photo == ItemPhoto::Present ? item.photographName : QString());
    // Must follow TakePhoto, which sets the name to its own argument, and that is blank for a
    // missing file. In the other order the next save would store an empty name.
    setPhotoName(item.photographName);
    pbPrint->setEnabled(true);
}

void frmLostFound::FormatLostMatchGrid()
{
    m_search->formatGrid();
}

void frmLostFound::ClearFoundItem()
{
    // Number 0 makes the next save insert a new item instead of updating the one just shown.
    setItemId(0);
    mItemStatus.clear();
    mRowVersion = 0;
    TakePhoto(QString());
    txtFound0->clear();
    for (int i = 1; i < 5; ++i)
        txtFound[size_t(i)]->clear();
    for (QLineEdit* box : txtSelect)
        box->clear();
    txtSelect[0]->setText(Vb::shortDate(Clock::today()));
    cboCategory->setCurrentIndex(-1);
    cboDisposition->setCurrentIndex(-1);
    if (!mDefaultDisposition.isEmpty())
        SelectEntryText(cboDisposition, mDefaultDisposition);
    cboLocation->setCurrentIndex(-1);
    cboStorage->setCurrentIndex(-1);
    m_search->clear();
    lblEntered->clear();
    lblEntered->setProperty("Tag", QString());
    KeepHandling(lblEntered, nullptr);
    editHistory->clear();
    pbPrint->setEnabled(false);
    // A new item starts its own record of changes with its first save.
    mSnapshot.clear();
    mHasSnapshot = false;
    // Comes last so that today's date and the default disposition, filled in above, do not count
    // as changes by the user.
    keepSavedValues();
}

void frmLostFound::keepSavedValues()
{
    mSavedValues = currentValues();
    // Added here and in hasUnsavedChanges, not in currentValues: a new photograph raises the
    // closing question but gives no history entry.
    mSavedValues.append({QStringLiteral("Photograph"), m_photoName});
}

bool frmLostFound::hasUnsavedChanges() const
{
    // Where nothing can be saved, there is nothing to ask about on closing.
    if (!maySave() || mLocked)
        return false;
    FormSnapshot shown = currentValues();
    // Appended in the same place as in keepSavedValues, so that the two lists line up.
    shown.append({QStringLiteral("Photograph"), m_photoName});
    return !LostFoundChanges(mSavedValues, shown).isEmpty();
}

bool frmLostFound::mayClose()
{
    // pbSave_Click returns no result, so its success is read from the values: a refused or failed
    // save leaves them different from mSavedValues, and the window stays open.
    return !hasUnsavedChanges() || MayCloseWithChanges([this] {
        pbSave_Click();
        return !hasUnsavedChanges();
    });
}

void frmLostFound::CloseFoundItem()
{
    // Once mClosing is set the question is not put a second time.
    if (!mClosing && !mayClose())
        return;
    gLastActivity = Clock::now();
    mClosing = true;
    accept();
}

void frmLostFound::reject()
{
    // Escape and the title bar's close button arrive here through QDialog. The steps match
    // CloseFoundItem, but the dialog ends as rejected instead of accepted.
    if (!mClosing && !mayClose())
        return;
    gLastActivity = Clock::now();
    mClosing = true;
    QDialog::reject();
}

// ---- History and locking ---------------------------------------------------------------------

FormSnapshot frmLostFound::currentValues() const
{
    // The names label the fields in the comparison. Lists are taken by their shown text, not by
    // number, so a change reads as the user saw it.
    FormSnapshot values{{QStringLiteral("Item Description"), txtFound0->toPlainText()},
                        {QStringLiteral("Estimated Value"), txtFound[1]->text()},
                        {QStringLiteral("Tag Number"), txtFound[2]->text()},
                        {QStringLiteral("Finder"), txtFound[3]->text()},
                        {QStringLiteral("Room Number"), txtFound[4]->text()},
                        {QStringLiteral("Date Found"), txtSelect[0]->text()},
                        {QStringLiteral("Date Disposed"), txtSelect[1]->text()},
                        {QStringLiteral("Item Category"), cboCategory->currentText()},
                        {QStringLiteral("Where Found"), cboLocation->currentText()},
                        {QStringLiteral("Storage Location"), cboStorage->currentText()},
                        {QStringLiteral("Disposition"), cboDisposition->currentText()}};
    for (const QComboBox* box : cboUdItems)
        values.append({box->property("Tag").toString(), box->currentText()});
    return values;
}

void frmLostFound::LoadCurrentFormValues()
{
    // Has to be repeated after each save, or the next one would record the same changes again.
    mSnapshot = currentValues();
    mHasSnapshot = true;
}

QList<FieldChange> frmLostFound::SaveLFHistory() const
{
    // Without a snapshot there is nothing to compare with, so no changes are reported.
    return mHasSnapshot ? LostFoundChanges(mSnapshot, currentValues()) : QList<FieldChange>();
}

void frmLostFound::LockAllItems()
{
    // Print and Close are left out, so a locked item can still be printed and the window closed.
    QList<QWidget*> controls{txtFound0,   txtSelect[0], txtSelect[1], picDropDown[0], picDropDown[1],
                             cboCategory, cboLocation,  cboStorage,   cboDisposition, cmdImportPhoto,
                             pbDelete,    pbClear,      pbSave};
    for (int i = 1; i < 5; ++i)
        controls << txtFound[size_t(i)];
    for (QComboBox* box : cboUdItems)
        controls << box;
    for (QPushButton* button : cmdOther)
        controls << button;
    for (QWidget* control : controls)
        control->setEnabled(false);
}

// ---- Save, delete, print ---------------------------------------------------------------------

ItemRecord frmLostFound::recordFromWindow(double value) const
{
    ItemRecord item;
    item.itemId = m_itemId;
    // The status and row version are those the window last read, not something the user entered.
    item.itemStatus = mItemStatus;
    item.rowVersion = mRowVersion;
    item.itemText = txtFound0->toPlainText();
    item.category = cboCategory->currentText();
    item.foundLocation = cboLocation->currentText();
    item.storedLocation = cboStorage->currentText();
    item.disposition = cboDisposition->currentText();
    item.finderName = txtFound[3]->text();
    item.foundDate = StoredDateOf(txtSelect[0]->text());
    item.disposedDate = StoredDateOf(txtSelect[1]->text());
    item.roomNumber = txtFound[4]->text();
    // Passed in by the caller because parsing the text can fail, and pbSave_Click deals with that
    // before a record is built.
    item.estValueFound = value;
    item.tagNumber = txtFound[2]->text();
    item.photographName = m_photoName;
    for (int i = 0; i < 5; ++i) {
        const QComboBox* box = cboUdItems[size_t(i)];
        item.udCategory[size_t(i)] = ChosenItemId(box);
    }
    return item;
}

void frmLostFound::pbSave_Click()
{
    // The steps run from right and lock through set-up lists and entries to the amount. Nothing is
    // written until they have passed, so an early return leaves the stored item untouched.
    if (refusedAtClick())
        return;
    // Comes before the checks on the entries: with an empty list the user could not make the
    // choice those checks demand.
    if (!SetUpListsFilled({{cboCategory, "Item Categories", "Item Category", cmdOther[0]},
                           {cboLocation, "Where Found Locations", "Where Found", cmdOther[1]},
                           {cboStorage, "Storage Locations", "Storage Location", cmdOther[2]},
                           {cboDisposition, "Dispositions", "Disposition", cmdOther[3]}}))
        return;
    // In each row the first value is true when the entry is wrong; then come the control concerned
    // and the message.
    if (!PassesSaveChecks({
            {txtFound0->toPlainText().trimmed().isEmpty(), txtFound0,
             "Please enter the Description for this Found Item.  Thank you."},
            {cboCategory->currentIndex() < 0, cboCategory, "Please select the Category for this Item.  Thank you."},
            {cboLocation->currentIndex() < 0, cboLocation,
             "Please select the Location where this Item was Found.  Thank you."},
            {cboStorage->currentIndex() < 0, cboStorage,
             "Please select the Storage Location for this Item.  Thank you."},
            {cboDisposition->currentIndex() < 0, cboDisposition,
             "Please select the Default Disposition for this Item.  Thank you."},
            {!IsDateOrEmpty(txtSelect[0]), txtSelect[0], "Please enter a valid Date Found for this Item.  Thank you."},
            {txtFound[3]->text().trimmed().isEmpty(), txtFound[3],
             "Please enter the Finder Name for this Item.  Thank you."},
            // A text that is no date would be stored as the date disposed.
            {!IsDateOrEmpty(txtSelect[1]), txtSelect[1],
             "Please enter a valid Date Disposed for this Item.  Thank you."},
        }))
        return;
    // A blank amount becomes a visible 0, so what is stored is also what the user sees.
    if (txtFound[1]->text().trimmed().isEmpty())
        txtFound[1]->setText(QStringLiteral("0"));
    const std::optional<double> value = EstimatedValueOf(txtFound[1]->text());
    const bool saved = m_itemId != 0;
    const QString procedure = saved ? QStringLiteral("LFUpdateFoundItem") : QStringLiteral("LFInsertFoundItem");
    // An amount that cannot be read as a number ends the save here, under the name of the store
    // procedure it was meant for.
    if (!value) {
        Prompt::errorBoxOccurredAt(13, procedure, QStringLiteral("Module modDatabaseLF"),
                                   QStringLiteral("Type mismatch"));
        return;
    }
    if (gCardScreening)
        CheckFormCCFields(this, QStringLiteral("L&F Found"), txtFound0->toPlainText(),
                          {QStringLiteral("none"), QStringLiteral("editHistory")});

    StoreStatus status;
    ItemRecord item = recordFromWindow(*value);
    if (saved) {
        // The history is worked out against mSnapshot, so that must not be renewed before this
        // call.
        if (!LFUpdateFoundItemWithHistory(item, SaveLFHistory(), &status)) {
            // A change made elsewhere leads to the offer to show the stored item; other failures
            // are only reported. Either way the save ends here.
            if (LostFoundItemChanged(status))
                offerStoredItem(kChangesNotSaved);
            else
                ReportItemFailure(status);
            return;
        }
        // Read back from the record after the update, so that a second save from this window sends
        // the current version.
        mRowVersion = item.rowVersion;
        editHistory->setPlainText(GetLfHistry(m_itemId));
    } else {
        const qint32 id = LFInsertFoundItem(item, &status);
        // Number 0 means that the insert failed; m_itemId then stays 0 and another attempt inserts
        // again.
        if (id == 0) {
            ReportLostFoundFailure(status);
            return;
        }
        setItemId(id);
        // Reads the new item back for what the store added, such as its row version and who
        // entered it. If this read fails, the insert still stands and the save goes on.
        if (const auto view = LFGetTheFoundItem(id, &status)) {
            // fillItem blanks the date disposed unless the stored status is disposed, so the typed
            // date is put aside and set again.
            const QString disposed = txtSelect[1]->text();
            fillItem(*view);
            txtSelect[1]->setText(disposed);
        }
    }
    // Follows the date just stored, so that the next save or delete sends the status the item now
    // has.
    mItemStatus = FoundItemStatus(item.disposedDate);
    pbPrint->setEnabled(true);
    m_itemsChanged = true;
    // Renews both copies of the values, so the save just made is neither recorded again nor asked
    // about on closing.
    LoadCurrentFormValues();
    keepSavedValues();
    searchLostItems();
    // The box counts every candidate.
    const int rows = m_search->completeRows();
    if (rows <= 0)
        pbClose->setFocus();
    else
        ShowPossibleMatches(rows);
}

void frmLostFound::pbDelete_Click()
{
    if (refusedAtClick())
        return;
    // DeleteItemAsked returning false does not say why; this flag singles out an item changed
    // elsewhere, for which the stored version is offered.
    bool changed = false;
    if (!DeleteItemAsked(
            m_itemId != 0,
            QStringLiteral("Press <Yes> to DELETE this Found Item Entry\rand the Photograph file (if one "
                           "is available).\rPress <No> if you DO NOT wish to delete."),
            [this](StoreStatus* status) { return LFDeleteFoundItem(m_itemId, status, mItemStatus); }, &changed)) {
        if (changed)
            offerStoredItem(kItemNotDeleted);
        return;
    }
    // Must come before ClearFoundItem, which empties the description being logged.
    LogItemDeleted(QStringLiteral("Found"), txtFound0->toPlainText());
    m_itemsChanged = true;
    ClearFoundItem();
}

void frmLostFound::pbPrint_Click()
{
    RequestItemPrint(QStringLiteral("Found Item"), QStringLiteral("ZUROPrintFoundItem"), LostFoundPrint::foundWindow(),
                     printContextValues());
}

QHash<QString, QVariant> frmLostFound::printContextValues() const
{
    using LostFoundPrint::indexed;
    QHash<QString, QVariant> values;
    values.insert(QStringLiteral("lblItemID"), QString::number(m_itemId));
    values.insert(indexed("txtFound", 0), txtFound0->toPlainText());
    for (int i = 1; i < 5; ++i)
        values.insert(indexed("txtFound", i), txtFound[size_t(i)]->text());
    // Tells the printout whether tag numbers are in use. isHidden is asked because isVisible would
    // also be false while the box's tab is not in front.
    values.insert(QStringLiteral("txtFound(2).Visible"), !txtFound[2]->isHidden());
    values.insert(indexed("txtSelect", 0), txtSelect[0]->text());
    values.insert(QStringLiteral("cboLocation"), cboLocation->currentText());
    values.insert(QStringLiteral("cboStorage"), cboStorage->currentText());
    values.insert(QStringLiteral("cboCategory"), cboCategory->currentText());
    values.insert(QStringLiteral("cboDisposition"), cboDisposition->currentText());
    for (int i = 0; i < 5; ++i) {
        values.insert(indexed("lblUdCat", i), m_udCaptions[size_t(i)]);
        values.insert(indexed("cboUdItems", i), cboUdItems[size_t(i)]->currentText());
    }
    // The picture at full size from the photo folder, not the window's scaled copy.
    const QString& name = m_photoName;
    // A name that fails IsPlainName is not looked up in the folder; it gives an empty path and so
    // an empty picture.
    const QString path = IsPlainName(name) ? PhotoPathInFolder(name) : QString();
    values.insert(QStringLiteral("imgArtWork"), path.isEmpty() ? QImage() : ReadSharedPicture(path));
    AddHandling(values, lblEntered);
    return values;
}

// ---- Lost item search and matching -----------------------------------------------------------

void frmLostFound::searchLostItems()
{
    // The criteria combine the search controls with this item's category, place and date found as
    // they stand in the window.
    m_search->fill(FoundMatchesList(m_search->criteria(cboCategory, cboLocation, txtSelect[0])));
}

void frmLostFound::cmdSearchFor_Click()
{
    if (MatchSearchPart::searchable(m_itemId != 0))
        searchLostItems();
}

void frmLostFound::grdSearch_Click()
{
    m_search->selectClickedRow();
}

void frmLostFound::chkSearch_Click(int)
{
    // The rows listed belong to the old choice, so they are removed until the next search.
    m_search->emptyGrid();
}

void frmLostFound::txtSearch_Change()
{
    // Text set while the window is being filled is not a new search by the user.
    if (!mLoading)
        m_search->emptyGrid();
}

void frmLostFound::cmdMatch_Click()
{
    // Without a result there is no lost item to hand over, and nothing happens here.
    if (const std::optional<qint32> lostId =
            m_search->chosenForMatch(QStringLiteral("You are not authorized to Match Found Items.")))
        handOffToMatch(*lostId);
}

// The return needs the right that shows its button, no match right.
void frmLostFound::cmdReturn_Click()
{
    if (!maySave()) {
        RefuseAtClick(QStringLiteral("You are not authorized to Add Lost and Found Items."));
        return;
    }
    // The request to the match window carries the item's number, which an unsaved item does not
    // have.
    if (m_itemId == 0) {
        Prompt::msgBox(QStringLiteral("Please save the item before returning it to its owner.  Thank you."));
        return;
    }
    // A 0 in place of the lost item's number marks a return without a matched lost item.
    handOffToMatch(0);
}

// The match window says "Matched" only for a return it recorded; a save's earlier "Matched" is
// kept for the lost-and-found window.
void frmLostFound::handOffToMatch(qint32 lostId)
{
    if (lostFoundItemHooks().openMatch && lostFoundItemHooks().openMatch(MatchRequest{lostId, m_itemId}, this)) {
        // Set before closing, because CloseFoundItem may still ask about unsaved entries and leave
        // the window open; the caller must learn of the match all the same.
        m_itemsChanged = true;
        CloseFoundItem();
    }
}

// ---- Photograph and pick lists ---------------------------------------------------------------

void frmLostFound::cmdImportPhoto_Click()
{
    if (refusedAtClick())
        return;
    // The hint is the tag number where tags are in use, otherwise the item's number. An unsaved
    // item without a tag gives an empty hint.
    QString hint;
    if (!mUseItemIdAsTag)
        hint = txtFound[2]->text().trimmed();
    else if (m_itemId != 0)
        hint = QString::number(m_itemId);
    frmSelectPhoto picker(this);
    picker.foundItem = this;
    picker.setItemHint(hint);
    picker.Form_Load();
    Prompt::showModal(&picker);
}

void frmLostFound::showPhoto(const QString& fileName)
{
    const QPixmap picture = QPixmap::fromImage(ReadSharedPicture(PhotoPathInFolder(fileName)));
    if (picture.isNull())
        imgArtWork->clear();
    else
        imgArtWork->setPixmap(picture.scaled(imgArtWork->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    lblNoPhoto->setVisible(picture.isNull());
}

void frmLostFound::TakePhoto(const QString& fileName)
{
    // From here on the name is part of the next save and counts as an unsaved change.
    setPhotoName(fileName);
    if (fileName.isEmpty()) {
        imgArtWork->clear();
        lblNoPhoto->setVisible(true);
        return;
    }
    showPhoto(fileName);
    lblNoPhoto->setVisible(false);
}

void frmLostFound::ShowNoPhotoNotice()
{
    lblNoPhoto->setVisible(true);
}

void frmLostFound::imgArtWork_DblClick()
{
    if (m_photoName.trimmed().isEmpty())
        return;
    const QString path = PhotoPathInFolder(m_photoName);
    // An empty path means there is no file to open, and the double click does nothing.
    if (!path.isEmpty())
        ShellOpenDocument(path);
}

void frmLostFound::cmdOther_Click(int index)
{
    if (index < 0 || index > 3 || !mayChangeLists())
        return;
    QComboBox* lists[] = {cboCategory, cboLocation, cboStorage, cboDisposition};
    // The check is passed along as a function too, so that it can be asked again while the editor
    // is open. The box is refilled only when the editor returns true.
    if (EditPickList(this, kPickLists[index], [this] { return mayChangeLists(); }))
        FillPickList(lists[index], kPickLists[index]);
}

void frmLostFound::tabMain_SelectedChanged(int index)
{
    // The import button belongs to the second tab. The right is tested here as well, or changing
    // tabs would bring back the button Form_Load had hidden.
    cmdImportPhoto->setVisible(index == 1 && maySave());
}

void frmLostFound::picDropDown_Click(int index)
{
    QLineEdit* box = txtSelect[size_t(index)];
    // A locked item has its date boxes disabled, and this keeps the calendar from changing them.
    if (!box->isEnabled())
        return;
    // The point is the lower left corner of the box in screen coordinates, so the calendar opens
    // right beneath it.
    DropDownDateBox(box, this, box->mapToGlobal(QPoint(0, box->height())));
}

bool frmLostFound::eventFilter(QObject* watched, QEvent* event)
{
    for (ClickLabel* button : picDropDown) {
        if (watched == button)
            ShowDropDownPress(button, event->type());
    }
    // The press is only drawn above; the event goes on, so the label still reports its click.
    return QDialog::eventFilter(watched, event);
}

bool ShowFoundItemWindow(const QString& hubItemId, QWidget* owner)
{
    frmLostFound window(owner);
    window.Form_Load(hubItemId);
    Prompt::showModal(&window);
    // True once an item was saved, deleted or matched here, even if the window was then closed
    // with Escape.
    return window.itemsChanged();
}
