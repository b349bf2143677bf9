/*
 * Runs the window that records a lost item with its guest's contact details, looks for it among
 * the found items and hands a chosen pair to the match window. Form_Load reads the stored item or
 * starts an empty one, and keepSavedValues then notes what is shown, so that closing can tell
 * whether anything was typed since. Saving checks the boxes, inserts or updates the item, takes a
 * new baseline and searches the found items at once. When the store reports that the item changed
 * meanwhile, offerStoredItem can replace the typed values with the stored ones. The ID in
 * txtItemID and the row version must stay those of the item shown, because update, delete and
 * match rely on them.
 */
#include "frmLostLost.h"

#include "LostFoundChanges.h"
#include "LostFoundDeletion.h"
#include "LostFoundItemParts.h"
#include "LostFoundPrintNames.h"
#include "LostFoundStore.h"
#include "MatchSearchPart.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DateDropDown.h>
#include <common/DesignParts.h>
#include <common/Files.h>
#include <common/KeyHandling.h>
#include <common/GridListFill.h>
#include <common/GridRowsComing.h>
#include <common/MSFlexGrid.h>
#include <common/OtherDataFill.h>
#include <common/UnsavedChanges.h>
#include <common/frmOtherData.h>
#include <common/modDatabaseOther.h>
#include <common/WindowHelpers.h>
#include <platform/Prompt.h>
#include <platform/ProgramState.h>
#include <platform/VbCompat.h>
#include <printing/PrintRequest.h>
#include <profiles/frmGetProfile.h>
#include <startup/FormCardScreen.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>
#include <startup/UserRights.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using DesignParts::named;
using DesignParts::px;

namespace {

constexpr int kDescriptionWidth = 255;
// Indexed like cmdOther and like the lists in cmdOther_Click: 0 is the category, 1 the location.
// Form_Load fills the boxes by the same numbers.
const QString kPickLists[] = {QStringLiteral("LFCategory"), QStringLiteral("LFLocation")};

} // namespace

// The widgets have to exist before connectHandlers can connect them. No item is loaded here;
// Form_Load does that and must run before the window is shown.
frmLostLost::frmLostLost(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLostLost"));
    buildDesign();
    connectHandlers();
}

// Defined in this file, where MatchSearchPart is a complete type and the object m_search owns can
// be destroyed.
frmLostLost::~frmLostLost() = default;

void frmLostLost::buildDesign()
{
    setWindowTitle(QStringLiteral("Maintain Lost Items"));
    auto* outer = new QVBoxLayout(this);

    // More than a display: save, delete and match read the item's ID back from this text, and "0"
    // stands for an item not stored yet. Being read-only keeps the user from pointing the window
    // at another item.
    txtItemID = named(new QLineEdit(QStringLiteral("0")), QStringLiteral("txtItemID"));
    txtItemID->setReadOnly(true);
    txtItemID->setFixedWidth(px(1200));
    lblEntered = named(new QLabel, QStringLiteral("lblEntered"));
    lblEntered->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("Item ID: ")));
    header->addWidget(txtItemID);
    header->addStretch(1);
    header->addWidget(lblEntered);
    outer->addLayout(header);

    txtLost0 = named(new QPlainTextEdit, QStringLiteral("txtLost"), 0);
    txtLost0->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtLost0->setFixedHeight(px(900));
    // Index 1 is the estimated value, 2 to 11 are the contact boxes and 12 is the room number.
    // Index 0 is the multi-line description in txtLost0, which is why the loops over this array
    // start at 1.
    for (int i = 1; i < 13; ++i)
        txtLost[size_t(i)] = named(new QLineEdit, QStringLiteral("txtLost"), i);
    cboCategory = named(new QComboBox, QStringLiteral("cboCategory"));
    cboLocation = named(new QComboBox, QStringLiteral("cboLocation"));
    for (QComboBox* box : {cboCategory, cboLocation})
        box->setMinimumWidth(px(2800));
    const char* tips[] = {"Maintain the List of Item Categories", "Maintain the List of Where Lost Locations"};
    for (int i = 0; i < 2; ++i) {
        cmdOther[size_t(i)] = ItemButton(QStringLiteral("cmdOther"), QString(), i);
        cmdOther[size_t(i)]->setIcon(CachedStandardIcon(QStyle::SP_FileDialogDetailedView));
        cmdOther[size_t(i)]->setToolTip(QLatin1String(tips[i]));
        cmdOther[size_t(i)]->setFixedWidth(px(450));
    }
    txtSelect[0] = named(new QLineEdit, QStringLiteral("txtSelect"), 0);
    txtSelect[0]->setFixedWidth(px(1500));
    picDropDown[0] = named(new ClickLabel, QStringLiteral("picDropDown"), 0);
    picDropDown[0]->setPixmap(DropDownArrow(false));

    auto* item = new QGridLayout;
    auto caption = [](const char* text) { return new QLabel(QLatin1String(text)); };
    item->addWidget(caption("Item Description:"), 0, 0, Qt::AlignTop);
    item->addWidget(txtLost0, 0, 1, 1, 3);
    item->addWidget(caption("Item Category:"), 1, 0);
    item->addWidget(DesignParts::widgetsInRow({cboCategory, cmdOther[0]}), 1, 1);
    item->addWidget(caption("Room Number:"), 1, 2);
    item->addWidget(txtLost[12], 1, 3);
    item->addWidget(caption("Where Lost:"), 2, 0);
    item->addWidget(DesignParts::widgetsInRow({cboLocation, cmdOther[1]}), 2, 1);
    item->addWidget(caption("Date Lost:"), 2, 2);
    item->addWidget(DesignParts::widgetsInRow({txtSelect[0], picDropDown[0]}), 2, 3);
    item->addWidget(caption("Estimated Value:"), 3, 2);
    item->addWidget(txtLost[1], 3, 3);
    item->setColumnStretch(1, 1);
    item->setColumnStretch(3, 1);
    outer->addLayout(item);

    auto* contact = new QGroupBox(QStringLiteral("Guest Contact Information"));
    auto* contactLayout = new QGridLayout(contact);
    imgProfile = named(new ClickLabel, QStringLiteral("imgProfile"));
    imgProfile->setPixmap(CachedStandardIcon(QStyle::SP_DirHomeIcon).pixmap(32, 32));
    imgProfile->setToolTip(QStringLiteral("Link to a Guest Profile"));
    // The order must match the contact arrays in fillItem and pbSave_Click, or a value would
    // appear under the wrong caption.
    const char* labels[] = {"First Name:",  "Last Name:",  "Address:",    "City:",        "State:",
                            "Postal Code:", "Home Phone:", "Work Phone:", "Other Phone:", "Email Address:"};
    // Label i belongs to txtLost[i + 2], five to a column pair. For example, i = 7, "Work Phone:",
    // goes to row 2, columns 2 and 3, with txtLost[9].
    for (int i = 0; i < 10; ++i) {
        contactLayout->addWidget(new QLabel(QLatin1String(labels[i])), i % 5, (i / 5) * 2);
        contactLayout->addWidget(txtLost[size_t(i + 2)], i % 5, (i / 5) * 2 + 1);
    }
    contactLayout->addWidget(imgProfile, 0, 4, Qt::AlignTop);
    contactLayout->setColumnStretch(1, 1);
    contactLayout->setColumnStretch(3, 1);
    outer->addWidget(contact);

    // The two columns of width 0 carry data for the code instead of the user. Counted from 0,
    // PhotoName is column 7, the number grdSearch_DblClick asks for, so adding or moving a column
    // means changing it there.
    m_search = std::make_unique<MatchSearchPart>(
        MatchSearchPart::Design{"Found Item Search",
                                {"Use Category", "Use Where Lost", "Use Date Lost   (+/- 2 days)"},
                                "Search Found Items",
                                1800,
                                {{"Category", 1800},
                                 {"Item Description", 3600},
                                 {"Date Found", 1575},
                                 {"Location Found", 1950},
                                 {"Finder", 1950},
                                 {"", 240},
                                 {"FoundID", 0},
                                 {"PhotoName", 0}},
                                true});
    chkSearch = m_search->chkSearch;
    txtSearch = m_search->txtSearch;
    cmdSearchFor = m_search->cmdSearchFor;
    cmdMatch = m_search->cmdMatch;
    grdSearch = m_search->grdSearch;
    outer->addWidget(m_search->frame, 1);

    pbSave[0] = ItemButton(QStringLiteral("pbSave"), QStringLiteral(" Save"), 0);
    // The doubled ampersand shows as a single one; alone it would mark a shortcut key. The index
    // reaches pbSave_Click, where 1 asks for the repeat.
    pbSave[1] = ItemButton(QStringLiteral("pbSave"), QStringLiteral(" Save && Repeat"), 1);
    pbClear = ItemButton(QStringLiteral("pbClear"), QStringLiteral(" Clear"));
    pbDelete = ItemButton(QStringLiteral("pbDelete"), QStringLiteral("Delete"));
    pbPrint = ItemButton(QStringLiteral("pbPrint"), QStringLiteral(" Print"));
    pbClose = ItemButton(QStringLiteral("pbClose"), QStringLiteral(" Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {pbSave[1], pbSave[0], pbClear, pbDelete, pbPrint, pbClose})
        buttons->addWidget(b);
    outer->addLayout(buttons);
}

// Runs once, from the constructor; a second run would connect the signals again and handle each
// click twice.
void frmLostLost::connectHandlers()
{
    // The lambdas take i by value, because the loop variable is gone by the time a button is
    // clicked.
    for (int i = 0; i < 2; ++i) {
        connect(pbSave[size_t(i)], &QPushButton::clicked, this, [this, i] { pbSave_Click(i); });
        connect(cmdOther[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdOther_Click(i); });
    }
    connect(pbClear, &QPushButton::clicked, this, &frmLostLost::pbClear_Click);
    connect(pbDelete, &QPushButton::clicked, this, &frmLostLost::pbDelete_Click);
    connect(pbPrint, &QPushButton::clicked, this, &frmLostLost::pbPrint_Click);
    connect(pbClose, &QPushButton::clicked, this, &frmLostLost::pbClose_Click);
    connect(cmdSearchFor, &QPushButton::clicked, this, &frmLostLost::cmdSearchFor_Click);
    connect(cmdMatch, &QPushButton::clicked, this, &frmLostLost::cmdMatch_Click);
    connect(grdSearch, &MSFlexGrid::Click, this, &frmLostLost::grdSearch_Click);
    connect(grdSearch, &MSFlexGrid::DblClick, this, &frmLostLost::grdSearch_DblClick);
    connect(txtSearch, &QLineEdit::textChanged, this, &frmLostLost::txtSearch_Change);
    connect(imgProfile, &ClickLabel::doubleClicked, this, &frmLostLost::imgProfile_DblClick);
    connect(picDropDown[0], &ClickLabel::clicked, this, &frmLostLost::picDropDown_Click);
    // Lets eventFilter see the mouse events of the arrow, which is a label and has no pressed look
    // of its own.
    picDropDown[0]->installEventFilter(this);
    for (int i = 0; i < 3; ++i)
        connect(chkSearch[size_t(i)], &QCheckBox::clicked, this, [this, i] { chkSearch_Click(i); });
    // Cuts the description to 255 characters, whether typed or pasted. Setting the text raises
    // this signal again, but the nested call finds the text within the limit and stops: 300 pasted
    // characters become 255 in the first call, and the second changes nothing.
    connect(txtLost0, &QPlainTextEdit::textChanged, this, [this] {
        if (txtLost0->toPlainText().size() > kDescriptionWidth)
            txtLost0->setPlainText(txtLost0->toPlainText().left(kDescriptionWidth));
        pbSave[0]->setDefault(true);
    });
    SelectAllOnFocus(txtLost0);
    for (int i = 1; i < 13; ++i) {
        // After a change Save is the default button, so Enter in a line edit saves.
        connect(txtLost[size_t(i)], &QLineEdit::textChanged, this, [this] { pbSave[0]->setDefault(true); });
        SelectAllOnFocus(txtLost[size_t(i)]);
    }
    // Filters keys only; pbSave_Click still converts the text and stops when it is not a number.
    InstallKeyFilter(txtLost[1], &AllowNumericKeys);
    InstallComboAutoComplete(cboCategory);
    InstallComboAutoComplete(cboLocation);
    ForwardFunctionKeys(this);
}

// Asks the installed hook about a position in the "AddOns" rights. With no hook installed the
// answer is no.
bool frmLostLost::hasRight(int position) const
{
    const auto& right = lostFoundItemHooks().userRight;
    return right && right(QStringLiteral("AddOns"), position);
}

// True means stop: the right is missing and the user has been told. The handlers that save, delete
// or edit a pick list ask this at the click itself, whatever state the buttons were given when the
// window loaded.
bool frmLostLost::refusedAtClick()
{
    if (LostFoundRightAtClick(10))
        return false;
    RefuseAtClick(QStringLiteral("You are not authorized to Add Lost and Found Items."));
    return true;
}

// ---- Set-up ----------------------------------------------------------------------------------

void frmLostLost::Form_Load(const QString& hubItemId)
{
    // While this is set, txtSearch_Change leaves the grid alone, so filling the window does not
    // count as a new search text.
    mLoading = true;
    // Hidden, the Print button leaves no gap: the row of buttons closes up.
    pbPrint->setVisible(GetValueFromKey(QStringLiteral("Property"), QString()).toUpper() == QLatin1String("ZOR"));
    FormatFoundMatchGrid();
    // The lists come before the item, since fillItem can select the category and location only
    // among entries that are already there.
    FillPickList(cboCategory, kPickLists[0]);
    FillPickList(cboLocation, kPickLists[1]);
    // Text that is not a number gives 0, so "", "abc" and "0" open a new item, and so does a
    // negative number, while " 42 " opens item 42.
    const qint32 id = hubItemId.trimmed().toInt();
    std::optional<ItemView> view;
    if (id > 0) {
        StoreStatus status;
        view = LFGetTheLostItem(id, &status);
        // A good status without an item means the row is gone, which gets its own message;
        // otherwise the store's error is shown. Either way the window goes on with an empty new
        // item.
        if (!view)
            ReportItemFailure(status.ok() ? StoreStatus::failed(QString(), LostFoundRowGone()) : status);
    }
    if (view) {
        // fillItem does not set the ID, so it is set here.
        txtItemID->setText(QString::number(id));
        fillItem(*view);
    } else {
        ClearLostItem();
    }
    mLoading = false;
    // Taken after the boxes are filled; an earlier baseline would make an untouched item look
    // changed.
    keepSavedValues();
    if (view && view->record.itemStatus != kItemLost)
        showReadOnly();
    // With the right, only a stored item can be printed. This branch does not undo the read-only
    // state set just above for an item that is no longer lost. Without the right, control falls
    // through to showReadOnly.
    if (gAuthorized || hasRight(10)) {
        pbPrint->setEnabled(saved());
        if (!saved())
            lblEntered->clear();
        return;
    }
    showReadOnly();
}

// The item as stored, without a way to change it: for a user without the add right, and for an
// item that is no longer lost (returned, also at another desk), which no save may touch.
void frmLostLost::showReadOnly()
{
    // While this is set hasUnsavedChanges answers false, so closing asks nothing. Print, Close and
    // the search stay usable.
    mReadOnly = true;
    for (QPushButton* button : pbSave)
        button->setEnabled(false);
    for (QPushButton* button : {pbDelete, pbClear, cmdMatch})
        button->setVisible(false);
}

// Another desk changed the item's status since this window read it: its change stands, and the
// user may see the item as it is now stored.
void frmLostLost::offerStoredItem(const QString& notDone)
{
    // Without an item to show, the window keeps the typed values and the old baseline.
    const std::optional<ItemView> view = ChangedItemToShow(&LFGetTheLostItem, txtItemID->text().toInt(), notDone);
    if (!view)
        return;
    mLoading = true;
    // Replaces the typed values and takes the new row version with them, so a later save starts
    // from the state now shown.
    fillItem(*view);
    mLoading = false;
    keepSavedValues();
    if (view->record.itemStatus != kItemLost)
        showReadOnly();
}

// Puts a stored item into the boxes. The ID, the loading flag and the baseline are left to the
// callers, which need them at different moments.
void frmLostLost::fillItem(const ItemView& view)
{
    const ItemRecord& item = view.record;
    // pbSave_Click sends this back with the next update, so it has to come from the same read as
    // the values shown.
    mRowVersion = item.rowVersion;
    txtLost0->setPlainText(item.itemText);
    // The view supplies the value and the date as text for the boxes; the record holds the value
    // as a number.
    txtLost[1]->setText(view.estValueLost);
    const QString contact[] = {item.firstName,  item.lastName,  item.address,   item.city,       item.state,
                               item.postalCode, item.homePhone, item.workPhone, item.otherPhone, item.emailAddress};
    // Contact entry i goes to txtLost[i + 2], the reverse of the copy in pbSave_Click: entry 6,
    // the home phone, fills txtLost[8].
    for (int i = 0; i < 10; ++i)
        txtLost[size_t(i + 2)]->setText(contact[i]);
    txtLost[12]->setText(item.roomNumber);
    txtSelect[0]->setText(view.lostDate);
    SelectEntryText(cboCategory, item.category);
    SelectEntryText(cboLocation, item.lostLocation);
    lblEntered->setText(view.enteredBy);
    // Ties the handling details to this label, from which AddHandling takes them for printing.
    // ClearLostItem passes null so that no earlier item's details remain.
    KeepHandling(lblEntered, &view);
}

void frmLostLost::FormatFoundMatchGrid()
{
    m_search->formatGrid();
}

// Turns the window into an empty new item without asking about typed values. Form_Load, a delete
// and a recorded match end up here.
void frmLostLost::ClearLostItem()
{
    txtItemID->setText(QStringLiteral("0"));
    mRowVersion = 0;
    txtLost0->clear();
    for (int i = 1; i < 13; ++i)
        txtLost[size_t(i)]->clear();
    txtSelect[0]->setText(Vb::shortDate(Clock::today()));
    // No entry is selected, which the save checks refuse, so the user has to choose a category and
    // a location for each cleared item.
    cboCategory->setCurrentIndex(-1);
    cboLocation->setCurrentIndex(-1);
    m_search->clear();
    lblEntered->clear();
    KeepHandling(lblEntered, nullptr);
    pbPrint->setEnabled(false);
    // Today's date becomes part of the baseline, so an untouched new item closes without a
    // question.
    keepSavedValues();
}

// The sixteen texts that count as the item's content, in a fixed order so that two lists can be
// compared. The ID and the search boxes are left out, so searching is not a change.
QStringList frmLostLost::shownValues() const
{
    QStringList values{txtLost0->toPlainText(), txtSelect[0]->text(), cboCategory->currentText(),
                       cboLocation->currentText()};
    for (int i = 1; i < 13; ++i)
        values << txtLost[size_t(i)]->text();
    return values;
}

// Someone who may not save is not asked to. The comparison is by text, so a value typed and then
// put back counts as unchanged.
bool frmLostLost::hasUnsavedChanges() const
{
    return !mReadOnly && (gAuthorized || hasRight(10)) && shownValues() != mSavedValues;
}

// Once closing has begun, nothing is asked again. pbSave_Click returns no result, so the callback
// compares the boxes afterwards: a refused or failed save leaves the old baseline, the values
// still differ and the window stays open.
bool frmLostLost::mayClose()
{
    return mClosing || !hasUnsavedChanges() || MayCloseWithChanges([this] {
               pbSave_Click(0);
               return !hasUnsavedChanges();
           });
}

void frmLostLost::reject()
{
    if (!mayClose())
        return;
    // Set before the dialog closes, so that a further close request on the way out does not ask a
    // second time.
    mClosing = true;
    gLastActivity = Clock::now();
    QDialog::reject();
}

// ---- Save, delete, print ---------------------------------------------------------------------

void frmLostLost::pbSave_Click(int index)
{
    // Rights, lists, boxes and value are checked in this order, and the store is reached only when
    // all of them pass.
    if (refusedAtClick())
        return;
    // Comes before the box checks because a list without entries could not satisfy the demand to
    // select one.
    if (!SetUpListsFilled({{cboCategory, "Item Categories", "Item Category", cmdOther[0]},
                           {cboLocation, "Where Lost Locations", "Where Lost", cmdOther[1]}}))
        return;
    // Each row holds the condition that fails, the box concerned and the message. The date may be
    // empty but not invalid; of the contact boxes only the first and last names are required.
    if (!PassesSaveChecks({
            {txtLost0->toPlainText().trimmed().isEmpty(), txtLost0,
             "Please enter the Description for this Lost Item.  Thank you."},
            {cboCategory->currentIndex() < 0, cboCategory, "Please select the Category for this Item.  Thank you."},
            {cboLocation->currentIndex() < 0, cboLocation,
             "Please select the Location where this Item was Lost.  Thank you."},
            {!IsDateOrEmpty(txtSelect[0]), txtSelect[0], "Please enter a valid Date Lost for this Item.  Thank you."},
            {txtLost[2]->text().trimmed().isEmpty(), txtLost[2], "Please enter the First Name.  Thank you."},
            {txtLost[3]->text().trimmed().isEmpty(), txtLost[3], "Please enter the Last Name.  Thank you."},
        }))
        return;
    // An empty value is written into the box as 0, so the box, the record and the later baseline
    // agree.
    if (txtLost[1]->text().trimmed().isEmpty())
        txtLost[1]->setText(QStringLiteral("0"));
    const std::optional<double> value = EstimatedValueOf(txtLost[1]->text());
    if (!value) {
        // Names the store operation that would have run, insert or update, and leaves before
        // anything is written.
        Prompt::errorBoxOccurredAt(13,
                                   saved() ? QStringLiteral("LFUpdateLostItem") : QStringLiteral("LFInsertLostItem"),
                                   QStringLiteral("Module modDatabaseLF"), QStringLiteral("Type mismatch"));
        return;
    }
    if (gCardScreening)
        CheckFormCCFields(this, QStringLiteral("L&F Lost"), txtLost0->toPlainText(), {QStringLiteral("none")});

    ItemRecord item;
    item.itemId = txtItemID->text().toInt();
    item.rowVersion = mRowVersion;
    item.itemText = txtLost0->toPlainText();
    item.category = cboCategory->currentText();
    item.lostLocation = cboLocation->currentText();
    item.lostDate = StoredDateOf(txtSelect[0]->text());
    item.estValueLost = *value;
    item.roomNumber = txtLost[12]->text();
    // Pointers into the record in the same order as the labels and fillItem. If the orders
    // differed, a save would store values in each other's fields.
    QString* contact[] = {&item.firstName,  &item.lastName,  &item.address,   &item.city,       &item.state,
                          &item.postalCode, &item.homePhone, &item.workPhone, &item.otherPhone, &item.emailAddress};
    for (int i = 0; i < 10; ++i)
        *contact[i] = txtLost[size_t(i + 2)]->text();

    StoreStatus status;
    if (saved()) {
        // A changed status leads to the stored item; other failures are only reported. Both paths
        // return before the new baseline and the search.
        if (!LFUpdateLostItem(item, &status)) {
            if (LostFoundItemChanged(status))
                offerStoredItem(kChangesNotSaved);
            else
                ReportItemFailure(status);
            return;
        }
        // Takes over the version the record holds after the update, so a second save from the same
        // window does not go out with the one first read.
        mRowVersion = item.rowVersion;
    } else {
        // An ID of 0 means the insert failed; the window then stays a new item with its typed
        // values.
        const qint32 id = LFInsertLostItem(item, &status);
        if (id == 0) {
            ReportLostFoundFailure(status);
            return;
        }
        // From here the window holds a stored item, and the next save updates it instead of
        // inserting another.
        txtItemID->setText(QString::number(id));
        // Reading the item back brings in its row version and who entered it. If this read fails
        // the item is stored all the same, and the typed values stay in the boxes.
        if (const auto view = LFGetTheLostItem(id, &status))
            fillItem(*view);
    }
    pbPrint->setEnabled(true);
    pbClose->setFocus();
    keepSavedValues();
    m_itemsChanged = true;
    searchFoundItems();
    // The box counts every candidate.
    const int rows = m_search->completeRows();
    // With candidates in the grid the method ends here, also for the repeat button, so the item
    // stays in the window and can be matched.
    if (rows > 0) {
        ShowPossibleMatches(rows);
        return;
    }
    if (index == 1) {
        // Ready for a further item of the same guest.
        txtItemID->setText(QStringLiteral("0"));
        // The contact boxes, room number, category, location and date are kept; only the
        // description, the value and the search are emptied. With the ID back at 0 the next save
        // inserts a separate item.
        txtLost0->clear();
        txtLost[1]->clear();
        m_search->clear();
        lblEntered->clear();
        pbPrint->setEnabled(false);
        keepSavedValues();
    }
}

void frmLostLost::pbDelete_Click()
{
    if (refusedAtClick())
        return;
    bool changed = false;
    // The deletion itself runs inside the helper, through the lambda. False covers every case
    // without a deletion, and only a status changed elsewhere sets the flag that brings up the
    // stored item.
    if (!DeleteItemAsked(
            saved(),
            QStringLiteral("Press <Yes> to DELETE this Lost Item Entry.\rPress <No> if you DO NOT wish to delete."),
            [this](StoreStatus* status) { return LFDeleteLostItem(txtItemID->text().toInt(), status); }, &changed)) {
        if (changed)
            offerStoredItem(kItemNotDeleted);
        return;
    }
    // Logged before ClearLostItem, which empties the description the log needs.
    LogItemDeleted(QStringLiteral("Lost"), txtLost0->toPlainText());
    m_itemsChanged = true;
    ClearLostItem();
}

void frmLostLost::pbPrint_Click()
{
    RequestItemPrint(QStringLiteral("Lost Item"), QStringLiteral("ZUROPrintLostItem"), LostFoundPrint::lostWindow(),
                     printContextValues());
}

// Collects the boxes by their names, with an index where a name is shared. The texts are those in
// the window at this moment, not a fresh read from the store.
QHash<QString, QVariant> frmLostLost::printContextValues() const
{
    using LostFoundPrint::indexed;
    QHash<QString, QVariant> values;
    values.insert(QStringLiteral("txtItemID"), txtItemID->text());
    values.insert(indexed("txtLost", 0), txtLost0->toPlainText());
    for (int i = 1; i < 13; ++i)
        values.insert(indexed("txtLost", i), txtLost[size_t(i)]->text());
    values.insert(indexed("txtSelect", 0), txtSelect[0]->text());
    values.insert(QStringLiteral("cboLocation"), cboLocation->currentText());
    values.insert(QStringLiteral("cboCategory"), cboCategory->currentText());
    AddHandling(values, lblEntered);
    return values;
}

// Follows the same steps as reject but ends with accept. The difference does not reach the caller,
// because ShowLostItemWindow ignores the dialog's result.
void frmLostLost::pbClose_Click()
{
    if (!mayClose())
        return;
    mClosing = true;
    gLastActivity = Clock::now();
    accept();
}

// ---- Found item search and matching ----------------------------------------------------------

void frmLostLost::searchFoundItems()
{
    // The criteria come from the boxes as they stand, so a category picked but not yet saved
    // already takes part.
    m_search->fill(LostMatchesList(m_search->criteria(cboCategory, cboLocation, txtSelect[0])));
}

// Lets the search part decide from the saved state whether a search may run. pbSave_Click skips
// this question because its item is stored by then.
void frmLostLost::cmdSearchFor_Click()
{
    if (MatchSearchPart::searchable(saved()))
        searchFoundItems();
}

void frmLostLost::grdSearch_Click()
{
    m_search->selectClickedRow();
}

void frmLostLost::grdSearch_DblClick()
{
    // A double click that hits no usable row opens nothing, and neither does a found item without
    // a photograph path.
    if (!m_search->selectClickedRow())
        return;
    const QString path = PhotoPathInFolder(m_search->chosenCell(7));
    if (!path.isEmpty())
        ShellOpenDocument(path);
}

void frmLostLost::chkSearch_Click(int)
{
    // The rows shown no longer fit the changed criterion, so they go until the next search. No
    // loading check is needed, since clicked is not raised when code sets a box.
    m_search->emptyGrid();
}

void frmLostLost::txtSearch_Change()
{
    // Unlike clicked, textChanged is also raised when code sets the text, hence the check.
    if (!mLoading)
        m_search->emptyGrid();
}

void frmLostLost::cmdMatch_Click()
{
    const std::optional<qint32> foundId =
        m_search->chosenForMatch(QStringLiteral("You are not authorized to Match Lost Items."));
    // Empty when the search part yields no item to match, for instance because the right is
    // missing.
    if (!foundId)
        return;
    // A return the match window recorded also changes the lost-and-found list behind; a window
    // closed without one leaves what an earlier save said.
    if (lostFoundItemHooks().openMatch &&
        lostFoundItemHooks().openMatch(MatchRequest{txtItemID->text().toInt(), *foundId}, this)) {
        m_itemsChanged = true;
        // The pair has been dealt with, so the window moves on to an empty item and this one
        // cannot be saved or matched again from here.
        ClearLostItem();
    }
}

// ---- Guest, pick lists, date -----------------------------------------------------------------

void frmLostLost::imgProfile_DblClick()
{
    // The window passes itself as the receiver; the picked values come back through
    // TakePickedProfile.
    PickProfileFor(PickTarget::LostItem, *this, this);
}

// Accepts values for txtLost 1 to 12 and skips the rest. Index 0 is no line edit, and the upper
// bound keeps a larger index from reaching past the array. The baseline is not renewed, so picked
// values count as unsaved.
void frmLostLost::TakePickedProfile(const QList<PickedValue>& values)
{
    for (const PickedValue& value : values) {
        if (value.control == u"txtLost" && value.index >= 1 && value.index < int(txtLost.size()))
            txtLost[size_t(value.index)]->setText(value.value);
    }
}

void frmLostLost::cmdOther_Click(int index)
{
    // The range is tested first, so a wrong index neither reads past the lists nor shows a
    // refusal.
    if (index < 0 || index > 1 || refusedAtClick())
        return;
    QComboBox* lists[] = {cboCategory, cboLocation};
    // The check is handed over so that the right can be asked again while the list is being
    // edited. The box is refilled only when the editor reports true.
    if (EditPickList(this, kPickLists[index], [this] { return !refusedAtClick(); }))
        FillPickList(lists[index], kPickLists[index]);
}

void frmLostLost::picDropDown_Click()
{
    // Opens the calendar at the lower left corner of the date box, in screen coordinates.
    DropDownDateBox(txtSelect[0], this, txtSelect[0]->mapToGlobal(QPoint(0, txtSelect[0]->height())));
}

// Only changes how the arrow looks. The event is passed on, so the label still receives it and
// raises its click.
bool frmLostLost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == picDropDown[0])
        ShowDropDownPress(picDropDown[0], event->type());
    return QDialog::eventFilter(watched, event);
}

bool ShowLostItemWindow(const QString& hubItemId, QWidget* owner)
{
    // The window lives until this function returns, so its answer can still be read after the
    // modal call. That answer, not the way the window was closed, tells the caller whether to
    // refresh, since a save may come before either way of closing.
    frmLostLost window(owner);
    window.Form_Load(hubItemId);
    Prompt::showModal(&window);
    return window.itemsChanged();
}
