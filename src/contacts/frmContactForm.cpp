/*
 * Runs the window that shows, edits and saves one contact with its extra contact values, keywords
 * and document links. Form_Load fills the lists first, then either clears the boxes for a new
 * contact or loads the one current in the contact list. Edits end in markChanged, which sets
 * ContactChanged; the questions on clearing and closing depend on that flag, and a successful
 * SaveContact resets it. ContactEditMode decides whether a save inserts or updates, while
 * m_contactId and m_rowVersion tell an update which record was read. Work on the grid of contact
 * values belongs to m_values, to which its handlers here pass the call on.
 */
#include "frmContactForm.h"

#include "ContactCommandRights.h"
#include "ContactList.h"
#include "ContactRetrieval.h"
#include "ContactStore.h"
#include "ContactTypeChanges.h"
#include "KeywordStore.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/EmailAddress.h>
#include <common/FlexGridDocuments.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/OtherDataFill.h>
#include <common/SetUpLists.h>
#include <common/SqlText.h>
#include <common/StoredRecordOffer.h>
#include <common/TabStrip.h>
#include <common/TextFormat.h>
#include <common/UnsavedChanges.h>
#include <common/WindowHelpers.h>
#include <common/modDatabaseOther.h>
#include <interfaces/InterfaceKeywords.h>
#include <logbook/CategoriesOffered.h>
#include <platform/ProgramState.h>
#include <platform/VbCompat.h>
#include <platform/db/RowVersion.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/FormCardScreen.h>
#include <startup/Options.h>
#include <startup/PhoneNumberOption.h>
#include <startup/UserRights.h>
#include <platform/db/AccountWrites.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTextEdit>

namespace {

const QString kAskSave = QStringLiteral("Do you wish to save your changes?");
const QString kGuestViewer = QStringLiteral("Guest Viewer");
// The limit txtGuestInfo_Change cuts to, and the number lblCounter counts down from.
constexpr int kGuestInfoMax = 250;
// In twips, like the text width handed to ContactOverlaySize.
constexpr int kOverlayMaxWidth = 6600;

// A partly checked box counts as checked, since only Qt::Unchecked gives false.
bool isChecked(const QCheckBox* box)
{
    return box->checkState() != Qt::Unchecked;
}

// Chooses the first entry equal to the text, case included. Blank or unknown text leaves nothing
// selected, which ContactFromControls reads back as an empty string.
void selectExactly(QComboBox* combo, const QString& text)
{
    // Without this, a text missing from the list would leave the entry of the contact shown
    // before.
    combo->setCurrentIndex(-1);
    if (text.trimmed().isEmpty())
        return;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == text) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

// A width of 0 is given to columns that carry data for the code rather than for the reader, such
// as the file name in grdDocument.
struct GridColumn
{
    const char* heading;
    int width;
};

// Leaves the grid with its heading row alone, so data starts at row 1. The order of the columns
// given is their index in TextMatrix.
void formatGrid(MSFlexGrid* grid, std::initializer_list<GridColumn> columns)
{
    grid->setFixedCols(0);
    grid->setRows(1);
    grid->setCols(static_cast<int>(columns.size()));
    int col = 0;
    for (const GridColumn& column : columns) {
        grid->setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
        grid->setColWidth(col, column.width);
        grid->setTextMatrix(0, col, QLatin1String(column.heading));
        ++col;
    }
}

} // namespace

const QString frmContactForm::kBookingHost = QStringLiteral("www.opentable.com");

// Gives the overlay 300 twips of margin and keeps it one line high up to the widest size. Beyond
// that the quotient counts the extra lines: a text of 12900 makes a width of 13200, 13200 / 6600
// is 2, and the height becomes 2 * 210 + 285 = 705.
QSize ContactOverlaySize(int textWidthTwips)
{
    const int width = textWidthTwips + 300;
    if (width <= kOverlayMaxWidth)
        return {width, 285};
    const int lines = Vb::CInt(static_cast<double>(width) / kOverlayMaxWidth);
    return {kOverlayMaxWidth, lines * 210 + 285};
}

frmContactForm::frmContactForm(ContactList& contactList, bool mapAvailable, QWidget* parent)
    : QDialog(parent), m_contactList(contactList), m_mapAvailable(mapAvailable)
{
    setObjectName(QStringLiteral("frmContactForm"));
    // Has to come first, because the connections below take the controls by pointer.
    buildWindow();
    connect(cmdExit, &QPushButton::clicked, this, &frmContactForm::cmdExit_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmContactForm::cmdClear_Click);
    connect(cmdClearType, &QPushButton::clicked, this, &frmContactForm::cmdClearType_Click);
    connect(tsTab, &TabStrip::currentChanged, this, &frmContactForm::tsTab_Click);
    connect(grdContactInfo, &MSFlexGrid::Click, this, &frmContactForm::grdContactInfo_Click);
    connect(grdContactInfo, &MSFlexGrid::DblClick, this, &frmContactForm::grdContactInfo_DblClick);
    // The key is copied into the lambda because the iterator is gone when a button is clicked. The
    // clicked signal is not raised by setChecked, so showing a stored rating does not count as an
    // edit.
    for (auto it = optRating.cbegin(); it != optRating.cend(); ++it)
        connect(it.value(), &QRadioButton::clicked, this, [this, index = it.key()] { optRating_Click(index); });
    for (auto it = optRanking.cbegin(); it != optRanking.cend(); ++it)
        connect(it.value(), &QRadioButton::clicked, this, [this, index = it.key()] { optRanking_Click(index); });
    // Without tracking, the viewport would get mouse moves only while a button is held down, and
    // eventFilter could not follow the pointer over the grid.
    grdContactInfo->viewport()->setMouseTracking(true);
    grdContactInfo->viewport()->installEventFilter(this);
    connectEditingRules();
    connectCommands();
    ForwardFunctionKeys(this);
}

frmContactForm::~frmContactForm()
{
    // The parts go before the controls: a control's last signal must not reach a handler that hands
    // over to a part already gone.
    DetachFromControls(this);
}

// True for an authorized user, and for everyone while contacts are not secured. The single user
// rights are a separate matter: Form_Load hides buttons by them.
bool frmContactForm::EditingOpen()
{
    return gAuthorized || !gSecureContacts;
}

// Finds a tab by the page number kept in its data, because positions shift once Form_Load has
// removed tabs. Gives -1 for a page whose tab is gone.
int frmContactForm::TabOfPage(int page) const
{
    for (int i = 0; i < tsTab->count(); ++i) {
        if (tsTab->tabData(i).toInt() == page)
            return i;
    }
    return -1;
}

// Goes to a page by its number and does nothing if its tab was removed. The strip raises
// currentChanged only when the index changes, so with the tab already current tsTab_Click is
// called directly.
void frmContactForm::ChooseTab(int page)
{
    const int tab = TabOfPage(page);
    if (tab < 0)
        return;
    if (tsTab->currentIndex() == tab)
        tsTab_Click();
    else
        tsTab->setCurrentIndex(tab);
}

// Other methods rely on this column order: ContactFromControls reads description and file name
// from columns 0 and 1 of grdDocument, and dirazudidRulesMet reads the types from column 1 of
// grdTypesS and column 0 of grdContactInfo.
void frmContactForm::FormatContactGrids()
{
    formatGrid(
        grdContactInfo,
        {{"Contact Type", 2055}, {"Contact Data", 2400}, {"", 195}, {"0", 0}, {"TypeOfType", 0}, {"PublicPrivate", 0}});
    formatGrid(grdDocument, {{"Link Description", 5070}, {"File Name", 0}, {"", 195}, {"0", 0}});
    formatGrid(grdKeywordsS, {{"Contact Keyword", 2400}, {"", 195}});
    formatGrid(grdTypesS, {{"Order", 0}, {"Contact Type", 2400}, {"", 195}, {"0", 0}, {"Type of Type", 0}});
}

namespace {

// Replaces the rows of both grids, so calling it again does not double them. The leading tab
// leaves column 0 of the types grid empty and puts the type in column 1, where dirazudidRulesMet
// looks for it.
void fillInterfaceGrids(MSFlexGrid* keywords, MSFlexGrid* types)
{
    const InterfaceLists lists = GetVValues();
    keywords->setRows(1);
    for (const QString& keyword : lists.keywords)
        keywords->AddItem(keyword);
    types->setRows(1);
    for (const QString& type : lists.contactTypes)
        types->AddItem(QLatin1Char('\t') + type);
}

} // namespace

void frmContactForm::Form_Load()
{
    // The grids need their columns before rows are added to them.
    FormatContactGrids();
    fillInterfaceGrids(grdKeywordsS, grdTypesS);
    CurrentPage = 1;
    lblCaption[28]->setText(gNetworkPath);
    setWindowTitle(QStringLiteral("The Quorvel Contact Manager - ") + gConciergeName + QStringLiteral(" - ") +
                   Vb::longDate(Clock::today()));
    if (m_mapAvailable)
        imgMap->setVisible(true);
    // Each page is looked up afresh, so taking one tab away does not upset the removal of the
    // next. With page 6 gone, ChooseTab(6) has no effect.
    if (gSecureContacts && !gAuthorized) {
        for (int page : {7, 6, 5})
            tsTab->removeTab(TabOfPage(page));
    }
    if (!GetBooleanValue(BoolOption::kOpenTable))
        txtOTRestaurantID->setReadOnly(true);
    if (GetValueFromKey(QStringLiteral("Dirazudid"), QStringLiteral("False")) == QLatin1String("True"))
        fillInterfaceGrids(grdKeywordsS, grdTypesS);

    // The lists.
    lstKeywords->clear();
    // Setting up these items can raise itemChanged, whose handler rewrites txtKeywordSet from the
    // ticks unless KeywordListLoading is set. The contact is therefore loaded or cleared only
    // after the lists are filled.
    if (const auto keywords = GetMntKeywords()) {
        for (const KeywordItem& keyword : *keywords) {
            auto* item = new QListWidgetItem(keyword.keyword, lstKeywords);
            item->setData(Qt::UserRole, keyword.keywordId);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    m_values->fillContactTypes();
    cboLogType->clear();
    if (const auto categories = GetLogbookTypes()) {
        for (const CategoryItem& category : *categories)
            cboLogType->addItem(category.name, category.logTypeId);
    }
    cboArea->clear();
    GetOtherData(cboArea, QStringLiteral("Area"), false, false, false);
    // Shows the language the program works in; cmdSave_Click later compares this choice with the
    // language of the contact.
    cboLanguage->setCurrentIndex(cboLanguage->findData(gLanguageID));

    // A new contact or the one chosen in the main window.
    const int current = m_contactList.CurrentRow();
    // A current row below 1 means that no contact is chosen, so the window opens on a new one.
    if (current < 1) {
        m_contactRanking = 3;
        m_contactRating = 0;
        ClearContactForm();
        ContactEditMode = QStringLiteral("Add");
        // From here on a tick in the keyword list may rewrite txtKeywordSet; loadContact ends in
        // the same state.
        KeywordListLoading = false;
    } else {
        loadContact(m_contactList.ContactIdOfRow(current));
        ContactEditMode = QStringLiteral("Change");
    }

    const auto hide = [](std::initializer_list<QWidget*> widgets) {
        for (QWidget* widget : widgets)
            widget->setVisible(false);
    };
    // A restricted user loses the commands that change anything, whatever the edit mode. The
    // options then hide more: kHideCA takes the whole tab strip and the notes, kHideCN, looked at
    // only without kHideCA, just the notes.
    if (gRestricted) {
        hide({cmdSave, cmdDelete, cmdClear, cmdOther, cmdTickler, cmdTypeMnt, cmdClearType, cmdSaveContact,
              cmdDeleteType, cmdLinks});
        cmdExit->setDefault(true);
        hide({fraFrame[1], imgReminder, imgMap, imgPrint[0], imgPrint[1]});
        if (GetBooleanValue(BoolOption::kHideCA))
            hide({tsTab, txtNotes, cmdSpellCheck[2]});
        else if (GetBooleanValue(BoolOption::kHideCN))
            hide({txtNotes, cmdSpellCheck[2]});
        if (GetBooleanValue(BoolOption::kHideCD))
            hide({txtDirections});
    } else if (ContactEditMode == QLatin1String("Add")) {
        for (QPushButton* b : {cmdSave, cmdDelete, cmdClear})
            b->setVisible(true);
        // Extra contact values need a saved contact to belong to. cmdSave_Click enables the grid
        // again after the first save.
        grdContactInfo->setEnabled(false);
    } else if (EditingOpen()) {
        for (QPushButton* b : {cmdSave, cmdDelete, cmdClear})
            b->setVisible(true);
    } else {
        hide({cmdSave, cmdDelete, cmdClear});
        cmdExit->setDefault(true);
    }
    if (gConciergeName == kGuestViewer) {
        hide({picContactPanel, cmdSpellCheck[0], cmdSpellCheck[1], cmdOther, cmdTickler, cmdTypeMnt, cmdClearType,
              cmdSaveContact, cmdDeleteType, cmdLinks});
    }
    // Must follow the branches above, which make these buttons visible: a missing right hides them
    // again. Right 1 governs saving and clearing, right 14 deleting.
    if (!gAuthorized && !gRestricted) {
        if (!GetUserRight(QStringLiteral("Contacts"), 1))
            hide({cmdSave, cmdClear});
        if (!GetUserRight(QStringLiteral("Contacts"), 14))
            hide({cmdDelete});
    }
    // Hides the arrow that would lead past either end of the list. With a RowCount of 5, row 4
    // hides imgNext[0] because 4 + 1 equals 5; row 1 hides imgNext[1].
    imgNext[0]->setVisible(current + 1 != m_contactList.RowCount());
    imgNext[1]->setVisible(current >= 2);
    // Filling the boxes raised the same signals as typing and set the flag. Without this reset,
    // closing an untouched contact would ask whether to save it.
    ContactChanged = false;
    cmdExit->setDefault(true);
}

// Keeps the number and its label in step. An id of 0 stands for a contact not saved yet, for which
// tsTab_Click refuses pages 2 and 3.
void frmContactForm::setContactId(qint32 id)
{
    m_contactId = id;
    lblContactID->setText(QString::number(id));
}

void frmContactForm::setLanguageId(int id)
{
    m_languageId = id;
    lblLanguageID->setText(QString::number(id));
}

// Shows a stored contact with its values and links. KeywordListLoading stays set throughout, so
// that ticks changing meanwhile do not rewrite the keyword set. Filling the boxes marks the
// contact as changed, so the caller has to reset ContactChanged afterwards, as Form_Load and
// SaveContact do.
void frmContactForm::loadContact(qint32 contactId)
{
    setContactId(contactId);
    KeywordListLoading = true;
    if (const auto contact = GetTheContact(contactId))
        showContact(*contact);
    m_values->fillContactValues();
    fillDocuments();
    cmdTickler->setEnabled(true);
    KeywordListLoading = false;
}

// Reads the links for m_contactId, which must therefore be set before the call.
void frmContactForm::fillDocuments()
{
    FlexGridDocuments documents(grdDocument);
    GetCDocuments(documents, {QStringLiteral("C"), m_contactId});
}

void frmContactForm::RefreshContactTypes()
{
    m_values->RefreshContactTypes();
}

// Copies a record into the controls; ContactFromControls goes the other way, so an editable field
// added to one belongs in the other too. Some fields hold something other than their name says:
// documentLink carries the area, affiliation the logbook type, commissionable the chkGuestList box
// and isReserved the chkColorCode box.
void frmContactForm::showContact(const ContactRecord& c)
{
    // Kept so that the next update can hand back the version that was read.
    m_rowVersion = c.rowVersion;
    setContactId(c.contactId);
    setLanguageId(c.languageId.toInt());
    txtName->setText(c.contactName);
    txtNickName->setText(c.nickName);
    txtAddress->setText(c.address);
    txtCrossStreets->setText(c.crossStreets);
    txtCity->setText(c.city);
    txtState->setText(c.state);
    txtCountry->setText(c.country);
    txtPostalCode->setText(c.postalCode);
    txtKeywordSet->setText(c.keywordSet);
    txtProximity->setText(c.proximity);
    txtGraphicFile->setText(c.graphicFile);
    txtDirections->setPlainText(c.directions);
    txtNotes->setPlainText(c.notes);
    txtGuestList->setPlainText(c.guestList);
    txtGuestInfo->setPlainText(c.guestInfo);
    txtOTRestaurantID->setText(c.otRestaurantId);
    txtOTCuisine->setText(c.otCuisine);
    txtOTNeighborhood->setText(c.otNeighborhood);
    txtOTPrice->setText(c.otPrice);
    txtOTHost->setText(c.otHost);
    // Checking a radio button from code does not raise clicked, so the member that is saved has to
    // be set beside it. The rating below works the same way.
    m_contactRanking = c.ranking;
    optRanking[c.ranking]->setChecked(true);
    m_contactRating = c.rating;
    optRating[c.rating]->setChecked(true);
    showLastUpdated(c.updateDate, c.luInitials);
    lblWhoEntered->setText(c.enteredBy);
    // A date or time that cannot be read is left blank, and the other part is still shown.
    const auto entered = Vb::CDate(c.entryDate);
    // The time is formatted as a full date and time, so it is placed on 30 December 1899, day zero
    // of VB dates; the pattern prints only hours and minutes.
    const auto enteredAt = QTime::fromString(c.entryTime, QStringLiteral("HH:mm"));
    lblWhenEntered->setText(
        (entered ? Vb::Format(*entered, QStringLiteral("dddd,  mmmm dd, yyyy")) : QString()) + QStringLiteral("   ") +
        (enteredAt.isValid() ? Vb::Format(QDateTime(QDate(1899, 12, 30), enteredAt), QStringLiteral("hh:mm am/pm"))
                             : QString()));
    chkContactPrivate->setChecked(c.publicPrivate);
    chkGuestList->setChecked(c.commissionable);
    chkColorCode->setChecked(c.isReserved);
    chkIsClosed->setChecked(c.isClosed);
    selectExactly(cboArea, c.documentLink);
    selectExactly(cboLogType, c.affiliation);
}

// Puts the window into the state of a new contact: id 0, the current language, ranking 3, rating 0
// and the default country. It asks nothing about unsaved changes; cmdClear_Click does that before
// calling it.
void frmContactForm::ClearContactForm()
{
    setContactId(0);
    setLanguageId(gLanguageID);
    txtOTRestaurantID->setText(QStringLiteral("0"));
    for (QLineEdit* box : {txtOTCuisine, txtOTNeighborhood, txtOTPrice})
        box->clear();
    txtOTHost->setText(kBookingHost);
    for (QLineEdit* box : {txtName, txtNickName, txtAddress, txtCrossStreets, txtCity, txtState})
        box->clear();
    txtCountry->setText(GetStringValue(QStringLiteral("DefaultCountry")));
    txtPostalCode->clear();
    txtKeywordSet->clear();
    // setChecked alone would leave m_contactRanking at the value of the previous contact, so the
    // click handler is called as well. The rating is handled likewise.
    optRanking[3]->setChecked(true);
    optRanking_Click(3);
    optRating[0]->setChecked(true);
    optRating_Click(0);
    txtProximity->clear();
    for (QTextEdit* box : {txtDirections, txtNotes, txtGuestList, txtGuestInfo})
        box->clear();
    txtContactNumber->clear();
    for (QComboBox* combo : {cboContactType, cboLogType, cboArea})
        combo->setCurrentIndex(-1);
    for (QCheckBox* box : {chkContactPrivate, chkGuestList, chkColorCode, chkIsClosed})
        box->setChecked(false);
    grdContactInfo->setRows(1);
    grdDocument->setRows(1);
    // Each tick taken away runs lstKeywords_Click, unless KeywordListLoading is set, so the
    // keyword set ends up empty along with the list.
    for (int i = 0; i < lstKeywords->count(); ++i)
        lstKeywords->item(i)->setCheckState(Qt::Unchecked);
    // Page 1 is open to a contact without an id, unlike pages 2 and 3.
    ChooseTab(1);
    cmdTickler->setEnabled(false);
    ContactEditMode = QStringLiteral("Add");
    // Comes last, since clearing the boxes and calling the option handlers has just set the flag.
    ContactChanged = false;
}

// Notes an edit and makes Save available again after cmdSave_Click has disabled it. While editing
// is not open the flag is still set, but Save is left alone and closing asks nothing.
void frmContactForm::markChanged()
{
    ContactChanged = true;
    if (EditingOpen()) {
        cmdSave->setEnabled(true);
        cmdSave->setDefault(true);
    }
}

void frmContactForm::optRating_Click(int index)
{
    m_contactRating = index;
    markChanged();
}

void frmContactForm::optRanking_Click(int index)
{
    m_contactRanking = index;
    markChanged();
}

// Ticks the first entry with exactly this text. A keyword that is not in the list is passed over.
void frmContactForm::SelectKeyword(const QString& keyword)
{
    for (int i = 0; i < lstKeywords->count(); ++i) {
        if (lstKeywords->item(i)->text() == keyword) {
            lstKeywords->item(i)->setCheckState(Qt::Checked);
            return;
        }
    }
}

// Shows the page of the chosen tab and hides the one before. It runs from the strip's signal and
// from ChooseTab. Pages 2 and 3 hold data that belongs to a saved contact, so with an id of 0 they
// are refused and the strip is set back.
void frmContactForm::tsTab_Click()
{
    // Setting the strip back raises currentChanged and would enter this method again in the middle
    // of its own work.
    if (m_tabBusy)
        return;
    const int chosen = tsTab->tabData(tsTab->currentIndex()).toInt();
    if (chosen == CurrentPage)
        return;
    const auto refuse = [this](const QString& text) {
        Prompt::msgBox(text);
        // The strip goes back to the page still shown.
        m_tabBusy = true;
        tsTab->setCurrentIndex(TabOfPage(CurrentPage));
        m_tabBusy = false;
    };
    if (chosen == 2 && m_contactId == 0)
        return refuse(
            QStringLiteral("Please save the Basic Contact Information before adding Extra Contacts, thank you."));
    if (chosen == 3 && m_contactId == 0)
        return refuse(
            QStringLiteral("Please save the Basic Contact Information before adding Linked Documents, thank you."));
    m_tabBusy = true;
    // The ticks are rebuilt from the text on every visit, so the list agrees with the keyword set
    // of the contact now shown.
    if (chosen == 6)
        tickKeywordsFromSet();
    picFrame[chosen]->setVisible(true);
    if (chosen != CurrentPage)
        picFrame[CurrentPage]->setVisible(false);
    // Changed only now, because the lines above still need the old page number to hide its frame.
    CurrentPage = chosen;
    m_tabBusy = false;
}

// Turns the keyword text back into ticks. For "Hotel, Spa" the comma is at 5, so "Hotel" is ticked
// and start becomes 7; no comma follows, and the rest from 7, "Spa", is ticked last.
void frmContactForm::tickKeywordsFromSet()
{
    // Otherwise the first change of a tick would run lstKeywords_Click and overwrite the text
    // being read.
    KeywordListLoading = true;
    for (int i = 0; i < lstKeywords->count(); ++i)
        lstKeywords->item(i)->setCheckState(Qt::Unchecked);
    // Items are written separated by a comma and one blank, which is skipped unread.
    const QString set = txtKeywordSet->text();
    if (!set.isEmpty()) {
        qsizetype start = 0;
        for (qsizetype comma = set.indexOf(QLatin1Char(','), start); comma >= 0;
             comma = set.indexOf(QLatin1Char(','), start)) {
            SelectKeyword(set.mid(start, comma - start));
            start = comma + 2;
        }
        // A set ending in a bare comma has no last item: "Spa," has size 4, but start has moved to
        // 5.
        if (start <= set.size())
            SelectKeyword(set.mid(start));
    }
    KeywordListLoading = false;
}

void frmContactForm::grdContactInfo_Click()
{
    m_values->grdContactInfo_Click();
}

// Watches the controls registered in the constructor and in connectEditingRules. Only a rejected
// key is swallowed; the other events run their handler and then go on to the control as usual.
bool frmContactForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdContactInfo->viewport() && event->type() == QEvent::MouseMove)
        grdContactInfo_MouseMove();
    // Keys without text, such as the arrows, skip the test. When the test returns false, the event
    // stops here and the character does not reach the box.
    if (watched == txtContactNumber && event->type() == QEvent::KeyPress &&
        !static_cast<QKeyEvent*>(event)->text().isEmpty() && !txtContactNumber_KeyPress())
        return true;
    if (event->type() == QEvent::FocusOut) {
        if (watched == txtContactNumber)
            txtContactNumber_LostFocus();
        else if (watched == txtNickName)
            txtNickName_LostFocus();
        else if (watched == txtName)
            txtName_LostFocus();
    }
    // A scrolling text box receives its mouse events on the viewport, so txtOverlay is compared by
    // that and not by the box itself.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == txtKeywordSet)
            txtKeywordSet_DblClick();
        else if (watched == txtOverlay->viewport())
            txtOverlay_DblClick();
    }
    return QDialog::eventFilter(watched, event);
}

void frmContactForm::grdContactInfo_MouseMove()
{
    m_values->grdContactInfo_MouseMove();
}

void frmContactForm::grdContactInfo_DblClick()
{
    m_values->grdContactInfo_DblClick();
}

// Empties the window for a new contact, first offering to save changes. A save that fails leaves
// everything as it is, while answering No drops the changes.
void frmContactForm::cmdClear_Click()
{
    if (EditingOpen()) {
        if (ContactChanged) {
            MsgAnswer = Prompt::msgBox(kAskSave, Prompt::Buttons::YesNo);
            if (MsgAnswer == Prompt::Answer::Yes) {
                const AccountWrites::Checked checked;
                SaveSucceeded = SaveContact();
                if (!SaveSucceeded)
                    return;
            }
        }
        ClearContactForm();
        txtName->setFocus();
        ContactEditMode = QStringLiteral("Add");
    }
    gLastActivity = Clock::now();
}

void frmContactForm::cmdClearType_Click()
{
    m_values->cmdClearType_Click();
}

// Leaves its outcome in MsgAnswer and SaveSucceeded, as cmdClear_Click does. The result of
// SaveContact is handed back to the shared question, so it learns when a save did not succeed.
bool frmContactForm::mayClose()
{
    return MayCloseWithChanges([this] {
        MsgAnswer = Prompt::Answer::Yes;
        SaveSucceeded = SaveContact();
        return SaveSucceeded;
    });
}

void frmContactForm::cmdExit_Click()
{
    // isVisibleTo tells whether cmdSave shows as part of this window, so a user from whom Save was
    // hidden is not asked about changes.
    if (cmdSave->isVisibleTo(this) && !gRestricted && EditingOpen() && ContactChanged && !mayClose())
        return;
    gLastActivity = Clock::now();
    // Any question has been settled above; the flag stops closeEvent from putting it a second
    // time.
    m_closingByButton = true;
    close();
    m_closingByButton = false;
}

// Returns true to keep the window open, the reverse of mayClose. Only unload mode 0, the one
// closeEvent passes, can lead to a question.
bool frmContactForm::Form_QueryUnload(int unloadMode)
{
    if (unloadMode != 0 || gRestricted || !EditingOpen() || !ContactChanged)
        return false;
    return !mayClose();
}

void frmContactForm::closeEvent(QCloseEvent* event)
{
    if (!m_closingByButton && Form_QueryUnload(0)) {
        event->ignore();
        return;
    }
    // The dialog's own close handling ends in reject(), which must not ask again.
    const QScopedValueRollback closing(m_closingByButton, true);
    QDialog::closeEvent(event);
}

// Escape arrives here and is sent through close(), so that closeEvent can ask about changes. Once
// the flag is set the dialog really closes; without that branch the call coming from closeEvent
// would go back into close().
void frmContactForm::reject()
{
    if (m_closingByButton)
        QDialog::reject();
    else
        close();
}

// Gathers the controls into a record as they stand, without checks or trimming, so SaveContact
// first brings the boxes into their stored form. A combo box without a selection gives an empty
// string. Fields that are only displayed, such as who entered the contact, are not filled.
ContactRecord frmContactForm::ContactFromControls() const
{
    ContactRecord c;
    c.contactId = m_contactId;
    c.rowVersion = m_rowVersion;
    c.contactName = txtName->text();
    c.nickName = txtNickName->text();
    c.address = txtAddress->text();
    c.crossStreets = txtCrossStreets->text();
    c.city = txtCity->text();
    c.state = txtState->text();
    c.country = txtCountry->text();
    c.postalCode = txtPostalCode->text();
    c.affiliation = cboLogType->currentIndex() >= 0 ? cboLogType->currentText() : QString();
    c.otRestaurantId = txtOTRestaurantID->text();
    c.rating = static_cast<qint16>(m_contactRating);
    c.ranking = static_cast<qint16>(m_contactRanking);
    c.proximity = txtProximity->text();
    c.keywordSet = txtKeywordSet->text();
    c.publicPrivate = isChecked(chkContactPrivate);
    c.commissionable = isChecked(chkGuestList);
    c.isReserved = isChecked(chkColorCode);
    c.isClosed = isChecked(chkIsClosed);
    c.graphicFile = txtGraphicFile->text();
    c.documentLink = cboArea->currentIndex() >= 0 ? cboArea->currentText() : QString();
    c.guestInfo = txtGuestInfo->toPlainText();
    c.otCuisine = txtOTCuisine->text();
    c.otNeighborhood = txtOTNeighborhood->text();
    c.otPrice = txtOTPrice->text();
    c.otHost = txtOTHost->text();
    c.notes = txtNotes->toPlainText();
    c.directions = txtDirections->toPlainText();
    c.guestList = txtGuestList->toPlainText();
    // Row 0 holds the headings, so a grid without links adds nothing.
    for (int row = 1; row < grdDocument->Rows(); ++row)
        c.documents.append({0, grdDocument->TextMatrix(row, 0), grdDocument->TextMatrix(row, 1)});
    return c;
}

namespace {

// The stored form of a box: trimmed, one blank for nothing, "|" as "!", "&" as "and" unless kept.
QString normalised(const QString& text, bool keepAmpersand)
{
    QString value = text;
    if (!keepAmpersand)
        return PrepareSQLText(value, false);
    // With the ampersand kept, " R|D & Co " becomes "R!D & Co", and a box holding only blanks
    // becomes one blank.
    value = TrimBlanks(value);
    if (value.isEmpty())
        return QStringLiteral(" ");
    return value.replace(QLatin1Char('|'), QLatin1Char('!'));
}

const QString kDirazudidOn = QStringLiteral("The Dirazudid Interface has been enabled.\n\n");

// Starts at row 1 to leave out the heading, so a grid without data gives an empty list.
QStringList gridColumn(const MSFlexGrid* grid, int col)
{
    QStringList values;
    for (int row = 1; row < grid->Rows(); ++row)
        values << grid->TextMatrix(row, col);
    return values;
}

QString listed(const QStringList& values)
{
    QString text;
    for (const QString& value : values)
        text += value + QLatin1Char('\n');
    return text;
}

} // namespace

// Checks the extra rules for a contact with chkColorCode ticked while the option is on; in other
// cases it passes at once. The keyword set must contain exactly one of the listed keywords, and a
// saved contact must also hold all the listed types. On refusal it explains the rule and returns
// false, so cmdSave_Click stops before writing.
bool frmContactForm::dirazudidRulesMet()
{
    if (GetValueFromKey(QStringLiteral("Dirazudid"), QStringLiteral("False"))
                .compare(QLatin1String("True"), Qt::CaseInsensitive) != 0 ||
        chkColorCode->checkState() != Qt::Checked)
        return true;
    const QStringList keywords = gridColumn(grdKeywordsS, 0);
    // Ends as 0, 1 or 2, where 2 stands for two or more: counting stops there, because further
    // matches would not alter the answer.
    int used = 0;
    for (const QString& keyword : keywords) {
        if (txtKeywordSet->text().contains(keyword, Qt::CaseSensitive) && ++used == 2)
            break;
    }
    if (used != 1) {
        txtKeywordSet->setFocus();
        Prompt::msgBox(kDirazudidOn +
                       (used == 0 ? QStringLiteral("You must use at ONE, and only one, of the Dirazudid Keywords to "
                                                   "describe this contact.  The Keywords are:")
                                  : QStringLiteral("You must use ONE, and only one, of the Dirazudid Keywords to "
                                                   "describe this contact.  The Keywords are:")) +
                       QStringLiteral("\n\n") + listed(keywords));
        return false;
    }
    // A new contact cannot have values yet, as page 2 opens only once it has an id. The types are
    // therefore left out of its first save.
    if (m_contactId > 0) {
        const QStringList types = gridColumn(grdTypesS, 1);
        const QStringList held = gridColumn(grdContactInfo, 0);
        for (const QString& type : types) {
            // The first missing type settles the refusal, and the message then lists the whole set
            // of types.
            if (held.contains(type, Qt::CaseSensitive))
                continue;
            ChooseTab(2);
            Prompt::msgBox(kDirazudidOn +
                           QStringLiteral("You must use ALL of the Dirazudid Contact Types to describe this contact.  "
                                          "The Types are:\n\n") +
                           listed(types));
            return false;
        }
    }
    return true;
}

// Saves on the button's click. The checks of right, language and keyword rules come before
// SaveContact, so a refusal by one of them leaves the record and the boxes unchanged.
void frmContactForm::cmdSave_Click()
{
    if (!ContactMaintenanceAtClick())
        return;
    // m_languageId is the language the contact was loaded or cleared with. Picking another in
    // cboLanguage changes gLanguageID but not this member, so the two differ and the save stops.
    if (m_languageId != cboLanguage->currentData().toInt()) {
        Prompt::msgBox(QStringLiteral("You cannot CHANGE the Language for this Contact.  Please select the CLONE "
                                      "button if you wish to create an entry for this contact in another language.  "
                                      "Thank you."));
        cboLanguage->setFocus();
        return;
    }
    if (!dirazudidRulesMet())
        return;
    if (SaveContact()) {
        // SaveContact leaves the edit mode to its caller. Without the switch to "Change", the next
        // click would insert the same contact again.
        if (ContactEditMode == QLatin1String("Add")) {
            grdContactInfo->setEnabled(true);
            ContactEditMode = QStringLiteral("Change");
        }
        cmdSave->setEnabled(false);
        cmdTickler->setEnabled(true);
        cmdExit->setDefault(true);
    }
    gLastActivity = Clock::now();
}

void frmContactForm::showLastUpdated(const QString& updateDate, const QString& luInitials)
{
    // A date without the initials of whoever wrote it is not shown.
    const auto updated = Vb::CDate(updateDate);
    lblLastUpdated->setText(luInitials.trimmed().isEmpty() ? QString()
                                                           : (updated ? Vb::shortDate(*updated) : QString()) +
                                                                 QStringLiteral("  By: ") + luInitials);
}

// Checks, normalises and writes the contact. It returns true only when the record was stored; on
// false the callers keep the window open and do not clear it.
bool frmContactForm::SaveContact()
{
    // Reached also by the questions of Close and the arrows, of whoever is logged on then.
    if (!ContactMaintenanceAtClick())
        return false;
    if (txtName->text().trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("Please enter the Person or Company Name.  Thank you."));
        txtName->setFocus();
        return false;
    }
    if (txtKeywordSet->text().trimmed().isEmpty()) {
        // The box takes no typing: the keywords are ticked in the list of the Keywords tab, which a
        // new site has still to fill.
        if (lstKeywords->count() == 0) {
            Prompt::msgBox(EmptyListMessage(QStringLiteral("Contact Keywords"),
                                            AdministrationPane(QStringLiteral("Contact List Keywords"))));
            return false;
        }
        Prompt::msgBox(QStringLiteral("Please enter the Keywords you will use to access this contact.  Thank you."));
        txtKeywordSet->setFocus();
        // Takes the user to the keyword page, as a double click on the box would, provided editing
        // is open.
        txtKeywordSet_DblClick();
        return false;
    }
    // The flag keeps "&" as typed. The keyword set needs this because SelectKeyword compares whole
    // texts: a keyword written with "and" would no longer match its entry in the list.
    const std::pair<QLineEdit*, bool> boxes[] = {
        {txtName, true},          {txtNickName, false}, {txtAddress, false},    {txtCity, false},
        {txtState, false},        {txtCountry, false},  {txtPostalCode, false}, {txtKeywordSet, true},
        {txtCrossStreets, false}, {txtProximity, false}};
    // The stored form is written back to the boxes, so that the window, the record and the row in
    // the contact list show the same text.
    for (const auto& [box, keepAmpersand] : boxes)
        box->setText(normalised(box->text(), keepAmpersand));
    for (QTextEdit* box : {txtDirections, txtNotes, txtGuestList, txtGuestInfo})
        box->setPlainText(normalised(box->toPlainText(), false));
    // "0" stands for no restaurant id; the "(OT)" mark further down depends on it.
    if (txtOTRestaurantID->text().trimmed().isEmpty())
        txtOTRestaurantID->setText(QStringLiteral("0"));
    if (gCardScreening)
        CheckFormCCFields(this, QStringLiteral("Contacts"), txtName->text(), {QStringLiteral("none")});

    // Read only now, after the boxes have taken their stored form and the card check has run on
    // the window.
    ContactRecord contact = ContactFromControls();
    if (ContactEditMode == QLatin1String("Add")) {
        // An empty result means that nothing was inserted, so the window stays in "Add" mode with
        // id 0.
        const auto id = InsertContact(contact);
        if (!id)
            return false;
        // The version the first update of this new contact will hand over.
        m_rowVersion = 0;
        setContactId(*id);
        setLanguageId(gLanguageID);
        showLastUpdated(ContactSaveStamp().updateDate, ContactSaveStamp().luInitials);
        ContactChanged = false;
        return true;
    }
    QSqlError failure;
    if (!UpdateContact(contact.contactId, contact, &failure)) {
        // When the record was changed elsewhere, the user may take over the stored state, which
        // replaces the edits in the window. The result is false even then, because those edits
        // were not saved.
        if (RecordChanged(failure) && OfferRecordAsStored(QStringLiteral("contact"))) {
            loadContact(contact.contactId);
            ContactChanged = false;
        }
        return false;
    }
    // The update leaves the version for the next save in contact; keeping the old one would make
    // that save look like a conflict with another user's change.
    m_rowVersion = contact.rowVersion;
    // The save stamped the contact: the window shows the stamp as a fresh read of it would.
    showLastUpdated(ContactSaveStamp().updateDate, ContactSaveStamp().luInitials);
    // The list row is rewritten in place and not read again, and columns 7 and 8 are left as they
    // were. Column 3 shows the cross streets or the city, depending on the option.
    if (const int row = m_contactList.CurrentRow(); row > 0) {
        // A comparison of text, not of numbers: "0" is not greater than "0", while "1234" is, and
        // adds "(OT)" to the name.
        const bool booked = txtOTRestaurantID->text() > QLatin1String("0");
        m_contactList.RewriteRow(
            row, {{0, contact.contactName + (booked ? QStringLiteral(" (OT)") : QString())},
                  {1, txtNickName->text()},
                  {2, txtAddress->text()},
                  {3, GetBooleanValue(BoolOption::kCrossStreets) ? txtCrossStreets->text() : txtCity->text()},
                  {4, txtKeywordSet->text()},
                  {5, txtProximity->text()},
                  {6, QString::number(m_contactRating)},
                  {9, contact.affiliation}});
    }
    // Writing the normalised texts into the boxes may have set the flag again, so it is reset once
    // the record is stored.
    ContactChanged = false;
    return true;
}

void frmContactForm::cmdSaveContact_Click()
{
    m_values->cmdSaveContact_Click();
}

bool frmContactForm::SaveContactData()
{
    return m_values->SaveContactData();
}

void frmContactForm::ClearContactDataEntry()
{
    m_values->ClearContactDataEntry();
}

void frmContactForm::ContactEdited()
{
    markChanged();
}

// Rebuilds the keyword set from the ticks, in the order of the list and not of ticking. The comma
// and single blank between items are what tickKeywordsFromSet counts on when it steps two places
// past each comma.
void frmContactForm::lstKeywords_Click()
{
    // Ticks set by code while a contact or the keyword page loads must not write the text they
    // were taken from.
    if (KeywordListLoading)
        return;
    QStringList chosen;
    for (int i = 0; i < lstKeywords->count(); ++i) {
        if (lstKeywords->item(i)->checkState() == Qt::Checked)
            chosen << lstKeywords->item(i)->text();
    }
    txtKeywordSet->setText(chosen.join(QStringLiteral(", ")));
}

void frmContactForm::cboContactType_Click()
{
    m_values->cboContactType_Click();
}

// Changes the language for the whole program; the contact keeps its own in m_languageId.
void frmContactForm::cboLanguage_Click()
{
    gLanguageID = cboLanguage->currentData().toInt();
}

void frmContactForm::txtContactNumber_Change()
{
    m_values->txtContactNumber_Change();
}

bool frmContactForm::txtContactNumber_KeyPress()
{
    return m_values->txtContactNumber_KeyPress();
}

void frmContactForm::txtContactNumber_LostFocus()
{
    m_values->txtContactNumber_LostFocus();
}

// Formats the box as a phone number when the focus leaves it. Only a differing text is written
// back, and that write counts as an edit through textChanged.
void frmContactForm::txtNickName_LostFocus()
{
    QString text = txtNickName->text();
    const QString formatted = FormatPhoneNumber(text);
    if (formatted != txtNickName->text())
        txtNickName->setText(formatted);
}

// Works like txtNickName_LostFocus, but only while the proper-case option is on.
void frmContactForm::txtName_LostFocus()
{
    if (!GetBooleanValue(BoolOption::kProperCaseName))
        return;
    QString text = txtName->text();
    const QString proper = ProperCaseText(text);
    if (proper != txtName->text())
        txtName->setText(proper);
}

// A choice made by code does not raise activated, the signal that marks these boxes as edited. The
// index is therefore compared before and after, and ContactEdited is called only if typing moved
// it.
void frmContactForm::comboTypeAhead(QComboBox* combo, int& keyAscii)
{
    const int before = combo->currentIndex();
    ComboAutoComplete(combo, keyAscii);
    if (combo->currentIndex() != before)
        ContactEdited();
}

void frmContactForm::cboArea_KeyPress(int& keyAscii)
{
    comboTypeAhead(cboArea, keyAscii);
}

void frmContactForm::cboLogType_KeyPress(int& keyAscii)
{
    comboTypeAhead(cboLogType, keyAscii);
}

void frmContactForm::txtOverlay_DblClick()
{
    m_values->txtOverlay_DblClick();
}

void frmContactForm::txtGuestInfo_Change()
{
    // The box takes at most 250 characters; what is pasted beyond is cut off.
    if (const QString text = txtGuestInfo->toPlainText(); text.size() > kGuestInfoMax) {
        // Sets off this handler again. After pasting 260 characters the inner run sees 250, shows
        // the count and marks the edit, so the outer run has nothing left to do.
        txtGuestInfo->setPlainText(text.left(kGuestInfoMax));
        // Setting the text puts the cursor at the start; it is moved so that typing goes on at the
        // end.
        txtGuestInfo->moveCursor(QTextCursor::End);
        return; // the change handler runs again for the cut text
    }
    // Blanks at either end are not counted: ten characters followed by three blanks leave 240.
    lblCounter->setText(QString::number(kGuestInfoMax - txtGuestInfo->toPlainText().trimmed().size()));
    ContactEdited();
}

void frmContactForm::txtKeywordSet_DblClick()
{
    if (EditingOpen())
        ChooseTab(6);
}

// Connects the controls to the change flag and their key and focus rules. textChanged is raised by
// the code's own writes too, which is why methods that fill the boxes have ContactChanged reset
// afterwards.
void frmContactForm::connectEditingRules()
{
    for (QLineEdit* box :
         {txtName, txtNickName, txtAddress, txtCrossStreets, txtCity, txtState, txtPostalCode, txtCountry, txtProximity,
          txtKeywordSet, txtGraphicFile, txtOTRestaurantID, txtOTCuisine, txtOTNeighborhood, txtOTPrice})
        connect(box, &QLineEdit::textChanged, this, &frmContactForm::ContactEdited);
    for (QTextEdit* box : {txtNotes, txtDirections, txtGuestList})
        connect(box, &QTextEdit::textChanged, this, &frmContactForm::ContactEdited);
    connect(txtGuestInfo, &QTextEdit::textChanged, this, &frmContactForm::txtGuestInfo_Change);
    // activated reports only a choice by the user, so selecting the stored entry in showContact
    // does not mark an edit. The same holds for clicked on the boxes below.
    for (QComboBox* combo : {cboArea, cboLogType})
        connect(combo, &QComboBox::activated, this, &frmContactForm::ContactEdited);
    for (QCheckBox* box : {chkColorCode, chkContactPrivate, chkIsClosed})
        connect(box, &QCheckBox::clicked, this, &frmContactForm::ContactEdited);
    // Raised by ticks set from code as well, hence the KeywordListLoading guard in the handler.
    connect(lstKeywords, &QListWidget::itemChanged, this, &frmContactForm::lstKeywords_Click);
    connect(cboContactType, &QComboBox::currentIndexChanged, this, &frmContactForm::cboContactType_Click);
    connect(cboLanguage, &QComboBox::activated, this, &frmContactForm::cboLanguage_Click);
    connect(txtContactNumber, &QLineEdit::textChanged, this, &frmContactForm::txtContactNumber_Change);
    connect(cmdSave, &QPushButton::clicked, this, &frmContactForm::cmdSave_Click);
    connect(cmdSaveContact, &QPushButton::clicked, this, &frmContactForm::cmdSaveContact_Click);
    // These are the controls eventFilter compares against; one missing here would never reach its
    // branch there.
    for (QWidget* box :
         std::initializer_list<QWidget*>{txtContactNumber, txtNickName, txtName, txtKeywordSet, txtOverlay->viewport()})
        box->installEventFilter(this);
    for (QWidget* box : std::initializer_list<QWidget*>{
             txtName, txtNickName, txtAddress, txtCrossStreets, txtCity, txtState, txtPostalCode, txtCountry,
             txtProximity, txtKeywordSet, txtNotes, txtDirections, txtGuestInfo, txtContactNumber, txtOTRestaurantID,
             txtOTCuisine, txtOTNeighborhood, txtOTPrice})
        SelectAllOnFocus(box);
    InstallKeyPress(cboArea, [this](int& keyAscii) { cboArea_KeyPress(keyAscii); });
    InstallKeyPress(cboLogType, [this](int& keyAscii) { cboLogType_KeyPress(keyAscii); });
    InstallKeyFilter(txtOTRestaurantID, AllowNumericKeys);
    // Refreshes the types when they are changed elsewhere while this window is open. With the
    // window as receiver, Qt drops the connection when it is destroyed.
    connect(&ContactTypeChanges::instance(), &ContactTypeChanges::changed, this, &frmContactForm::RefreshContactTypes);
}
