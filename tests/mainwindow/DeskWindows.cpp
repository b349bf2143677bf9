/*
 * Builds each window of the program for the tests and walks through its pages. A table pairs a
 * case name with a builder and, for some windows, steps that open panes; WindowOpeners::open sets
 * the signed-on user and runs the builder, and VisitEveryPage hands a name for each page to a
 * callback. ShowPage and ShowPageAgain take such a name apart and go back to the page, so the
 * naming and the parsing must change together. Many builders first store rows in the database, so
 * a test fixture has to be set up before them. Builders hand out references into Openers, which
 * should therefore outlive the windows.
 */
#include "DeskWindows.h"

#include <common/Clock.h>
#include <common/MSFlexGrid.h>
#include <common/frmCalendar.h>
#include <common/frmFakeMsgbox.h>
#include <common/frmInputBox.h>
#include <common/frmInternational.h>
#include <common/frmMsgBox.h>
#include <common/frmMTime.h>
#include <common/frmOtherData.h>
#include <common/frmQuarter.h>
#include <common/frmShowRecord.h>
#include <common/frmSpelling.h>
#include <common/TabStrip.h>
#include <contacts/ContactList.h>
#include <contacts/ContactStore.h>
#include <contacts/frmContactDoc.h>
#include <contacts/frmContactForm.h>
#include <contacts/frmContactType.h>
#include <contacts/frmGetContact.h>
#include <contacts/frmTickler.h>
#include <events/EventList.h>
#include <events/frmEvent.h>
#include <export/frmExport.h>
#include <groups/frmGroupLog.h>
#include <groups/frmGroups.h>
#include <groups/frmGroupsD.h>
#include <groups/GroupHandOffs.h>
#include <groups/GroupListHost.h>
#include <groups/GroupLogStore.h>
#include <groups/GroupStore.h>
#include <interfaces/frmInterfaceOpt.h>
#include <interfaces/frmOdsCodes.h>
#include <interfaces/frmOpenTable.h>
#include <interfaces/frmOTCancel.h>
#include <itineraries/frmItinerary.h>
#include <itineraries/frmItineraryGI.h>
#include <itineraries/frmItinText.h>
#include <keycontrol/frmKeyAssign.h>
#include <keycontrol/frmKeyControl.h>
#include <logbook/frmDEForm.h>
#include <logbook/frmDEFormD.h>
#include <logbook/frmDesignEdit.h>
#include <logbook/frmLogbook.h>
#include <logbook/frmLogbookMsgs.h>
#include <logbook/frmRecordView.h>
#include <logbook/frmShowList.h>
#include <logbook/DEDesignSave.h>
#include <logbook/DataEntryLines.h>
#include <logbook/LogbookGridRow.h>
#include <logbook/LogbookHandOff.h>
#include <logbook/LogbookStore.h>
#include <lostfound/frmLostAndFound.h>
#include <lostfound/frmLostDisposed.h>
#include <lostfound/frmLostFound.h>
#include <lostfound/frmLostLost.h>
#include <lostfound/frmLostMatched.h>
#include <lostfound/frmSelectPhoto.h>
#include <lostfound/LostFoundMatches.h>
#include <lostfound/LostFoundReturn.h>
#include <lostfound/LostFoundStore.h>
#include <maintenance/frmCopyDatabase.h>
#include <mainwindow/SkinSheets.h>
#include <mainwindow/frmSearch.h>
#include <messages/frmEditMsgCtr.h>
#include <messages/frmEvtMessager.h>
#include <messages/frmNewsNote.h>
#include <messages/frmPresentMsg.h>
#include <messages/frmSetMessager.h>
#include <messages/MessengerHost.h>
#include <messages/ReminderText.h>
#include <options/frmAbout.h>
#include <options/frmConfigOpt.h>
#include <options/frmPrintOpt.h>
#include <options/frmPropShow.h>
#include <options/frmQMaster.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/ProgramState.h>
#include <printing/frmPrintLH.h>
#include <printing/frmPrintObj.h>
#include <printing/frmPrintPanel.h>
#include <profiles/frmGetProfile.h>
#include <profiles/frmProfileCHR.h>
#include <profiles/frmProfileCor.h>
#include <profiles/frmProfileEdit.h>
#include <profiles/ProfileLetter.h>
#include <profiles/ProfileStore.h>
#include <quickviewer/DiaryPane.h>
#include <quickviewer/GraphPanes.h>
#include <quickviewer/TaskListPane.h>
#include <quickviewer/frmQuickViewer.h>
#include <rentals/frmRental1.h>
#include <reportwriter/frmRWDefaults.h>
#include <reportwriter/frmVenCom.h>
#include <reservations/frmReservation.h>
#include <reservations/frmWaitList.h>
#include <staff/StaffAccountStore.h>
#include <staff/frmLanguage.h>
#include <staffadmin/frmStaffPlus.h>
#include <startup/Globals.h>
#include <startup/cards/CardRevealCaller.h>
#include <startup/cards/frmChangePWCC.h>
#include <startup/cards/frmShowEncCC.h>
#include <startup/cards/frmShowEncCCP.h>
#include <startup/frmCCQuery.h>
#include <startup/frmChangePW.h>
#include <startup/frmLogon.h>
#include <startup/frmMainSplash.h>
#include <startup/frmStatus.h>
#include <startup/frmWarning.h>
#include <startup/UserRights.h>
#include <startup/LogonState.h>
#include <startup/MessageCenterPage.h>
#include <timedservices/frmTimedService.h>
#include <timedservices/frmTSCalendar.h>
#include <timedservices/frmTSPSchedule.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QCoreApplication>
#include <QLayout>
#include <QPixmap>
#include <QTabBar>
#include <QToolButton>

#include <functional>
#include <memory>

// The lists and record windows a window is opened from, with nothing chosen in them.
struct Openers final : EventList,
                       ContactList,
                       GroupListHost,
                       ReminderSource,
                       ProfileLetterSource,
                       ProfileCardCaller,
                       MessengerHost,
                       TSScheduleProviderTab,
                       OpenTableBookingHost
{
    // With contactId 0 the list has one row and row 0 is current. With contactId 7 it has two
    // rows, row 1 is current and ContactIdOfRow(1) gives 7, so the one field decides whether a
    // stored contact is chosen.
    int CurrentRow() const override { return contactId > 0 ? 1 : 0; }
    int RowCount() const override { return contactId > 0 ? 2 : 1; }
    qint32 EventIdOfRow(int) const override { return 0; }
    void MoveToRow(int) override {}
    void RewriteCurrentRow(const QStringList&) override {}
    void RemoveCurrentRow() override {}
    void SetChosenEventId(qint32) override {}
    qint32 ContactIdOfRow(int row) const override { return row == 1 ? contactId : 0; }
    void SelectRow(int) override {}
    void RemoveRow(int) override {}
    void RewriteRow(int, const QMap<int, QString>&) override {}
    void SetChosenContactId(qint32) override {}
    QString groupIdToOpen() const override { return groupId; }
    QStringList currentGroupRow() const override { return groupRow; }
    void refillGroups() override {}
    ReminderSourceKind sourceKind() const override { return ReminderSourceKind::Contact; }
    QString labelCaption(int) const override { return QStringLiteral("Name:"); }
    // The same text for whatever field is asked for, so no field comes back empty.
    QString fieldValue(const QString&) const override { return QStringLiteral("Harbour Grill"); }
    QString notes() const override { return {}; }
    QList<QPair<QString, QString>> contactInformation() const override { return {}; }
    ProfileRecord CurrentProfile() const override { return {}; }
    QString CurrentGroupName() const override { return {}; }
    void RefreshContactHistory() override {}
    qint32 cardProfileId() const override { return 0; }
    QList<StoredCard> storedCards() const override { return {}; }
    void showCard(int, const QString&, const QString&) override {}
    QString viewReason() const override { return {}; }
    void setViewPassword(const QString&) override {}
    void setProfileCCID(const QString&) override {}
    bool isPresented(PresentedList, qint32) const override { return false; }
    void addPresented(PresentedList, const QStringList&) override {}
    void removePresented(PresentedList, qint32) override {}
    bool showLogbookEntry(qint32) override { return false; }
    void showAbout() override {}
    qint32 scheduleProviderId() const override { return 1; }
    QString scheduleProviderName() const override { return QStringLiteral("Harbour Spa Therapist"); }
    void showScheduleExceptions(const QList<ScheduleDates>&) override {}
    QString bookingDate() const override { return QStringLiteral("12/20/2024"); }
    QString guestFirstName() const override { return QStringLiteral("Ada"); }
    QString guestLastName() const override { return QStringLiteral("Byron"); }
    QString bookingLine(const QString&) const override { return {}; }
    void setBookingLine(const QString&, const QString&) override {}
    void setBooking(const QString&, const QString&, qint32) override {}
    void linkRestaurantContact(qint32) override {}
    // The entry window's own right.
    bool bookingRefusedAtClick() const override
    {
        // RightAtClick tells whether the right is there, while the host is asked whether the
        // booking is refused, hence the negation.
        return !RightAtClick(QStringLiteral("Logbook"), 1,
                             QStringLiteral("You are not authorized to Add Logbook Entries."));
    }

    // 0 stands for no contact. storedContactWindow sets it for the length of one Form_Load and
    // puts it back.
    qint32 contactId = 0;
    // The main window's Logbook list a stored entry is opened from.
    std::unique_ptr<MSFlexGrid> logbookList;
    // "0" stands for no group; storedGroupWindow fills this and groupRow for one Form_Load and
    // resets both.
    QString groupId = QStringLiteral("0");
    QStringList groupRow;
    // The booking tab an availability calendar hands its choice to.
    std::unique_ptr<frmTimedService> bookingTab;
};

namespace {

// For windows whose Form_Load takes no arguments. The arguments go to the constructor and are
// forwarded, so an Openers passed by reference reaches the window as that same object and not as a
// copy. Form_Load has to be called before the return, where the window's own type is given up for
// QWidget.
template <typename Window, typename... Args> std::unique_ptr<QWidget> loaded(Args&&... args)
{
    auto window = std::make_unique<Window>(std::forward<Args>(args)...);
    window->Form_Load();
    return window;
}

// Like loaded, but without calling Form_Load: the window is tested as its constructor leaves it.
template <typename Window, typename... Args> std::unique_ptr<QWidget> made(Args&&... args)
{
    return std::make_unique<Window>(std::forward<Args>(args)...);
}

// A lost-and-found item window on a new item.
template <typename Window> std::unique_ptr<QWidget> itemWindow()
{
    auto window = std::make_unique<Window>();
    // Form_Load takes the item's id as text here, which is why loaded does not serve for these
    // windows.
    window->Form_Load(QStringLiteral("0"));
    return window;
}

// The entry window on a new entry, as it shows once activated.
std::unique_ptr<frmLogbook> entryWindow()
{
    // Returns the window's own type, not QWidget, so that callers can still fill its fields.
    // Form_Activate is called by hand because the window has not been shown and so gets no
    // activation of its own.
    auto window = std::make_unique<frmLogbook>(LogbookOpening{});
    window->Form_Load();
    window->Form_Activate();
    return window;
}

// A label of the widest panel: the longest the designer takes, in the widest letter, without a
// blank to wrap at; no label may hold another, so each ends in a letter of its own.
QString widestLabel(int slot)
{
    // The length comes to exactly kDELabelLength: two less in W, then the slot's letter and the
    // colon. Slot 0 ends in "A:", slot 1 in "B:" and slot 14 in "O:".
    return QString(kDELabelLength - 2, QLatin1Char('W')) + QChar(u'A' + slot) + QLatin1Char(':');
}

// The widest panel a category can have: the longest name of words and fifteen lines of the
// widest labels, each with its Rolodex button.
QString widestCategory()
{
    // The group log step finds this category again by its first word of nine W, so a change to the
    // start of the name must be made in kGroupLogPanel too.
    const QString name = QStringLiteral("WWWWWWWWW WWWWWWWWW WWWWWWWWW WWWWWWWWW WWWWWWWWWW");
    // The new key is needed at once, as the design rows below refer to it. Each call adds another
    // category of the same name, so a builder calls this function once.
    const auto typeId = Sql::insertId(
        Db::main(), QStringLiteral("INSERT INTO LogType (LogType) VALUES (?) RETURNING LogTypeID"), {name});
    for (int slot = 0; slot < kDESlotCount; ++slot) {
        // One row for each slot, numbered from 0, with the label that widestPanelLines will use
        // for the same slot.
        Sql::exec(Db::main(),
                  QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText, Contact2DE) "
                                 "VALUES (?, ?, ?, 1)"),
                  {typeId.value_or(0), slot, widestLabel(slot)});
    }
    return name;
}

// The lines of a stored text of the widest panel, each value a long word of wide letters.
QString widestPanelLines()
{
    // The labels come from widestLabel, as those of the design do, so each stored line carries the
    // label of its slot. Each value is one word of 40 letters, which leaves no blank to wrap at.
    QString text;
    for (int slot = 0; slot < kDESlotCount; ++slot)
        text += DEElementLine(widestLabel(slot), QString(40, QLatin1Char('W')));
    return text;
}

// The entry window on a new entry for Smith of the widest category, its panel not shown yet.
std::unique_ptr<QWidget> newEntryForPanel(Openers&)
{
    // The category is stored before the window is made. Otherwise the list of types could not
    // contain it, findText would give -1 and the panel would have no design to show.
    const QString name = widestCategory();
    auto window = entryWindow();
    window->txtLastName->setText(QStringLiteral("Smith"));
    window->cboTypes->setCurrentIndex(window->cboTypes->findText(name));
    // Choosing an index from code does not send the signal of a user's choice, so the handler of
    // the click is called directly.
    window->cboTypes_Click();
    return window;
}

// Smith's stored entry of the widest category, its panel's lines filled; linked to the guest's
// profile or to nothing.
qint32 storedWidestEntry(bool linkedToProfile)
{
    LogbookEntry entry;
    entry.firstName = QStringLiteral("Johanna Margarethe");
    entry.lastName = QStringLiteral("Smith-Worthington");
    // The profile is stored before the entry because the entry carries its id. Without a link the
    // profileId keeps the value a new LogbookEntry has.
    if (linkedToProfile) {
        ProfileRecord guest;
        guest.firstName = entry.firstName;
        guest.lastName = entry.lastName;
        entry.profileId = InsertProfile(guest);
    }
    entry.entryType = widestCategory();
    entry.referDate = QStringLiteral("2024/12/21");
    entry.referTime = QStringLiteral("19:30");
    entry.roomNumber = QStringLiteral("1204");
    // The panel's lines come first and the free text after them. The stamp at the end is 15
    // minutes before the time the fixture sets, 10:30 on the same day.
    entry.text = widestPanelLines() + QStringLiteral("Window table, flowers on arrival (AD 2024/12/20 10:15)");
    entry.msgNotes = QStringLiteral("Call back after 5");
    // The name and initials are the globals that WindowOpeners::open sets just before it runs the
    // builder, so this has to be called from a builder or after those are set.
    return InsertLogBook(entry, CardInput::unchanged(), {gConciergeName, gConciergeInitials, Clock::now()});
}

// The entry window on Smith's stored entry of the widest category, its panel not shown yet. The
// entry is linked to the guest's profile, whose pane the panel opens beside it.
std::unique_ptr<QWidget> storedEntryForPanel(Openers&)
{
    // The entry is named by its id in the opening itself; storedUnlinkedEntryForPanel gives it
    // through a list row instead.
    LogbookOpening opening;
    opening.from = LogbookOpening::From::MessageButton;
    opening.logId = storedWidestEntry(true);
    auto window = std::make_unique<frmLogbook>(opening);
    window->Form_Load();
    window->Form_Activate();
    return window;
}

// A contact of long names and lines, for the contact pane beside the entry's panel.
qint32 widestContact()
{
    // Returns 0 if the contact could not be stored; showContactPane would then answer the picker
    // with 0.
    ContactRecord contact;
    contact.contactName = QStringLiteral("The Harbourside Grill and Oyster Bar at Wetherby Pier");
    contact.address = QStringLiteral("1200 Harbourside Promenade, Pier Buildings East Wing");
    contact.crossStreets = QStringLiteral("between Wetherby Avenue and the Old Customs House Lane");
    contact.city = QStringLiteral("Wetherby");
    contact.guestInfo = QStringLiteral("Ask for the window tables over the water; jackets required after 7 pm");
    contact.directions = QStringLiteral("Take the harbour road past the ferry terminal and turn left at the lighthouse");
    contact.otRestaurantId = QStringLiteral("0");
    return InsertContact(contact).value_or(0);
}

// The same entry linked to nothing, opened as the desk opens it from the main window's Logbook
// list: the entry page stays beside the panel.
std::unique_ptr<QWidget> storedUnlinkedEntryForPanel(Openers& openers)
{
    const qint32 logId = storedWidestEntry(false);
    // The grid belongs to openers because the window gets only a plain pointer to it; a local grid
    // would be gone on return. Opening the case again with the same openers replaces it.
    openers.logbookList = std::make_unique<MSFlexGrid>();
    openers.logbookList->setCols(LogbookGrid::kColumnCount);
    openers.logbookList->setRows(2);
    // Row 1 is the second of the two rows, and it is also made the current one below. The window
    // is told by listLogIdColumn where to find the entry's id in it.
    openers.logbookList->setTextMatrix(1, LogbookGrid::LogId, QString::number(logId));
    openers.logbookList->setRow(1);
    LogbookOpening opening;
    opening.currentTab = 2;
    opening.list = openers.logbookList.get();
    opening.listLogIdColumn = LogbookGrid::LogId;
    auto window = std::make_unique<frmLogbook>(opening);
    // The pane steps receive nothing but the QWidget, so the contact's id travels with the window
    // as a property that showContactPane reads later.
    window->setProperty("paneContactId", widestContact());
    window->Form_Load();
    window->Form_Activate();
    return window;
}

// The cast is not checked at run time, so steps that use it may be attached only to cases whose
// builder makes a frmLogbook.
frmLogbook* entry(QWidget* window)
{
    return static_cast<frmLogbook*>(window);
}

// The entry window's panel opened by its icon and by a click into the empty description of a
// new entry, each closed again: the window goes back to its own size.
const QList<PaneStep> kNewEntryPanel = {
    {QStringLiteral("panel"), [](QWidget* w) { entry(w)->imgShowForm_Click(); }},
    {QStringLiteral("panelclosed"), [](QWidget* w) { entry(w)->cmdExitDE_Click(); }},
    {QStringLiteral("paneldescription"), [](QWidget* w) { entry(w)->txtDescription_GotFocus(); }},
    {QStringLiteral("paneldescriptionclosed"), [](QWidget* w) { entry(w)->cmdExitDE_Click(); }},
};
// The steps build on one another: "panelagain" opens the panel that "panelclosed" has just closed.
// Reordering or removing one changes what the later names show, and ShowPage replays them from the
// first for the same reason.
const QList<PaneStep> kStoredEntryPanel = {
    {QStringLiteral("panel"), [](QWidget* w) { entry(w)->imgShowForm_Click(); }},
    {QStringLiteral("panelclosed"), [](QWidget* w) { entry(w)->cmdExitDE_Click(); }},
    {QStringLiteral("panelagain"), [](QWidget* w) { entry(w)->imgShowForm_Click(); }},
    {QStringLiteral("panelagainclosed"), [](QWidget* w) { entry(w)->cmdExitDE_Click(); }},
};

// The contact pane the panel's contact icon shows, the contact picked in the picker.
void showContactPane(QWidget* w)
{
    // A window without the property gives 0 here.
    const qint32 contactId = w->property("paneContactId").toInt();
    const auto picker = frmLogbook::hooks().pickContact;
    // Answers with the stored contact at once, so no picker window opens and waits for a choice.
    frmLogbook::hooks().pickContact = [contactId](const LogbookWindowRequest&, QWidget*) { return contactId; };
    entry(w)->imgContact_DblClick();
    // The hooks are shared by all entry windows, so the former picker has to come back or later
    // windows would get this contact as well. The replacement holds only while imgContact_DblClick
    // runs.
    frmLogbook::hooks().pickContact = picker;
}

// The stored entry's panel beside its entry page, with the contact pane, closed and opened again.
const QList<PaneStep> kStoredUnlinkedEntryPanel = {
    {QStringLiteral("panel"), [](QWidget* w) { entry(w)->imgShowForm_Click(); }},
    {QStringLiteral("panelcontact"), showContactPane},
    {QStringLiteral("panelclosed"), [](QWidget* w) { entry(w)->cmdExitDE_Click(); }},
    {QStringLiteral("panelagain"), [](QWidget* w) { entry(w)->imgShowForm_Click(); }},
    {QStringLiteral("panelagainclosed"), [](QWidget* w) { entry(w)->cmdExitDE_Click(); }},
};

// Group 1 is the group whose template storedGroupLogForPanel stores; the two ids must stay equal
// for the template to show in the set.
std::unique_ptr<frmGroupLog> groupLogWindow()
{
    GroupLogOpening opening;
    opening.groupId = 1;
    opening.groupName = QStringLiteral("Chess Club");
    auto window = std::make_unique<frmGroupLog>(opening);
    window->Form_Load();
    return window;
}

frmGroupLog* groupLog(QWidget* window)
{
    return static_cast<frmGroupLog*>(window);
}

// The group's logbook entry set window, its panel shown by the choice of the widest category.
std::unique_ptr<QWidget> groupLogForPanel(Openers&)
{
    // The name returned is not needed, as the step of kGroupLogPanel looks for the category by the
    // start of its name. It has to be stored before the window is made so that the list can offer
    // it.
    widestCategory();
    return groupLogWindow();
}

const QList<PaneStep> kGroupLogPanel = {
    {QStringLiteral("panel"),
     [](QWidget* w) {
         // As the desk chooses it: the box reports a choice, also of the item it shows.
         QComboBox* types = groupLog(w)->cboTypes;
         // Gives -1 if no category begins so, and then nothing is chosen.
         const int widest = types->findText(QStringLiteral("WWWWWWWWW"), Qt::MatchStartsWith);
         types->setCurrentIndex(widest);
         // Setting the index from code does not emit activated, and emits no change at all if the
         // item is already current. Sending the signal by hand covers both cases.
         Q_EMIT types->activated(widest);
     }},
};

// The same window on a stored template of the widest category, shown from the set's list.
std::unique_ptr<QWidget> storedGroupLogForPanel(Openers&)
{
    // Stored before the window is made, so that the set's list already has it when
    // kStoredGroupLogPanel chooses row 0. A template stored later would not be seen by a window
    // already loaded.
    GroupLogTemplate stored;
    stored.groupId = 1;
    stored.logName = QStringLiteral("Welcome dinner for the chess club's committee");
    stored.entryType = widestCategory();
    stored.referDate = QDate(2024, 12, 21);
    stored.referTime = QStringLiteral("19:30");
    stored.text = widestPanelLines();
    InsertGroupLog(stored);
    return groupLogWindow();
}

// Choosing the row is enough to show the template; unlike the step for the new entry, no category
// is picked.
const QList<PaneStep> kStoredGroupLogPanel = {
    {QStringLiteral("panel"), [](QWidget* w) { groupLog(w)->lstTypes->setCurrentRow(0); }},
};

// The group window on a stored group: its schedule, documents and guests show.
std::unique_ptr<QWidget> storedGroupWindow(Openers& openers)
{
    GroupRecord group;
    group.groupName = QStringLiteral("International Association of Hospitality Managers");
    group.attendees = 120;
    // Together with the departure on the 22nd this puts the fixture's day, the 20th, inside the
    // stay.
    group.arrivalDate = {2024, 12, 18};
    group.departureDate = {2024, 12, 22};
    openers.groupId = QString::number(InsertGroup(group).value_or(0));
    // If the query fails or finds no group, this ends in an empty row instead of an access past
    // the end.
    openers.groupRow = GetTheGroups(true, QString()).value_or(QList<QStringList>{}).value(0);
    auto window = loaded<frmGroupsD>(static_cast<GroupListHost&>(openers));
    // Back to no group, so that the plain frmGroupsD case opened later with the same openers does
    // not find this one. The window must have taken what it needs during Form_Load.
    openers.groupId = QStringLiteral("0");
    openers.groupRow.clear();
    return window;
}

// The contact manager on a stored contact: every tab opens.
std::unique_ptr<QWidget> storedContactWindow(Openers& openers)
{
    ContactRecord contact;
    contact.contactName = QStringLiteral("Harbour Grill");
    contact.otRestaurantId = QStringLiteral("0");
    // With an id above 0 the openers report a second row and make it current, which is how the
    // window comes to the stored contact.
    openers.contactId = InsertContact(contact).value_or(0);
    auto window = loaded<frmContactForm>(static_cast<ContactList&>(openers));
    // Taken back after loading, or the plain frmContactForm case would open on this contact too.
    openers.contactId = 0;
    return window;
}

// The profile window on a stored guest: its lower tabs show.
std::unique_ptr<QWidget> storedProfileWindow(Openers&)
{
    ProfileRecord profile;
    profile.firstName = QStringLiteral("Ada");
    profile.lastName = QStringLiteral("Byron");
    // The profile's id is all that sets this apart from the frmProfileEdit case, which passes an
    // empty ProfileOpening.
    auto window = loaded<frmProfileEdit>(ProfileOpening{InsertProfile(profile), nullptr, std::nullopt});
    return window;
}

// The staff window on a member who may have every page: its pages and the rights areas show.
std::unique_ptr<QWidget> staffWindowOnAMember(Openers&)
{
    // A member of her own each time the window is opened: names, initials and logon names are unique.
    static int opened = 0;
    // The first opening adds nothing and gives "CLEE"; the second finds the counter at 1, raises
    // it to 2 and gives "CLEE2". The counter lasts as long as the program runs, not as long as one
    // database.
    const QString again = opened++ > 0 ? QString::number(opened) : QString();
    StaffAccount account;
    account.name = QStringLiteral("Cara Lee") + again;
    account.initials = QStringLiteral("CL") + again;
    account.userProfile = QStringLiteral("CLEE") + again;
    account.jobTitle = QStringLiteral("Concierge");
    // The search below compares with account.conciergeId, which nothing else here sets, so it
    // depends on this call filling in the id of the new member.
    InsertConcierge(account);
    auto window = std::make_unique<frmStaffPlus>();
    window->Form_Load();
    // The member is looked up by the id kept with each item, since her place in the list depends
    // on who else is in it and on the order.
    for (int row = 0; row < window->lstStaff->count(); ++row) {
        if (window->lstStaff->item(row)->data(Qt::UserRole).toInt() == account.conciergeId)
            window->lstStaff->setCurrentRow(row);
    }
    return window;
}

// A found item returned to its owner, for the windows that show a match or a disposed item.
qint32 returnedItem()
{
    ItemRecord found;
    found.itemText = QStringLiteral("Gold ring");
    found.category = QStringLiteral("Jewelry");
    found.finderName = QStringLiteral("Max Finder");
    const qint32 foundId = LFInsertFoundItem(found);
    ItemReturn handed;
    // A MatchRequest names the lost item first and the found one second. The 0 means that no
    // report of a lost item belongs to this return.
    handed.request = MatchRequest{0, foundId};
    handed.returnMethod = QStringLiteral("Courier");
    handed.firstName = QStringLiteral("Paul");
    LFMatchItem(handed);
    // The id is that of the found item; the frmLostDisposed case passes it on as text.
    return foundId;
}

std::unique_ptr<QWidget> matchWindow(Openers&)
{
    ItemRecord found;
    found.itemText = QStringLiteral("Gold ring");
    found.category = QStringLiteral("Jewelry");
    // Copied from the found item so that both share the category, then given its own text and
    // owner.
    ItemRecord lost = found;
    lost.itemText = QStringLiteral("Ring");
    lost.firstName = QStringLiteral("Olga");
    lost.lastName = QStringLiteral("O'Neil");
    auto window = std::make_unique<frmLostMatched>();
    // The braces evaluate from left to right, so the lost item is stored first; the order of the
    // two ids is what tells them apart in the request.
    window->Form_Load(MatchRequest{LFInsertLostItem(lost), LFInsertFoundItem(found)});
    return window;
}

// The availability calendar of a timed-services window that stays open behind it.
std::unique_ptr<QWidget> availabilityCalendar(Openers& openers)
{
    // Kept in openers because the calendar refers to this window. Opening the case again destroys
    // the former booking window, so the former calendar should be closed by then.
    openers.bookingTab = std::make_unique<frmTimedService>();
    openers.bookingTab->Form_Load();
    return std::make_unique<frmTSCalendar>(*openers.bookingTab);
}

// The main window of a first start, its other areas left out. It goes last: its closing closes
// the database.
std::unique_ptr<QWidget> mainWindow(Openers&)
{
    // Empties the hooks shared by all main windows, and nothing here puts them back. This is one
    // more reason for the case to stay at the end of the list.
    frmSearch::hooks() = {};
    auto window = std::make_unique<frmSearch>();
    // The settings folders are pointed at a scratch folder before Form_Load, so that loading does
    // not read or write the settings of the person running the tests. The names are simply
    // appended, so the root has to end in a slash.
    const QString root = TestScratchFolder(QStringLiteral("mainwindow"));
    window->userSettingsFolder = root + QStringLiteral("user/");
    window->allUsersFolder = root + QStringLiteral("all/");
    window->Form_Load();
    // As the logon window's first picture does.
    window->buildHiddenPages();
    return window;
}

// Each pane the quick viewer opens from its links.
QList<PaneStep> quickViewerPanes()
{
    QList<PaneStep> panes;
    // The number of links is taken from the type of the array, so no window is needed to build the
    // steps, and a link added there gets a step by itself. The names run from "pane0" upwards.
    for (int link = 0; link < int(std::tuple_size_v<decltype(frmQuickViewer::lblFramed)>); ++link)
        panes << PaneStep{QStringLiteral("pane%1").arg(link),
                          [link](QWidget* w) { static_cast<frmQuickViewer*>(w)->lblFramed_Click(link); }};
    return panes;
}

const QList<WindowCase>& windows()
{
    // Built on the first call and kept, so references to its cases stay valid. It copies the step
    // lists above, so that first call must not come from another file's static initialisation. The
    // names are keys: the tables in DeskTyping.cpp use them. A new case goes before frmSearch,
    // whose closing ends the use of the database.
    static const QList<WindowCase> list = {
        {"frmAbout", [](Openers&) { return made<frmAbout>(); }},
        {"frmCalendar", [](Openers&) { return made<frmCalendar>(); }},
        {"frmCCQuery", [](Openers&) { return loaded<frmCCQuery>(); }},
        {"frmChangePW", [](Openers&) { return made<frmChangePW>(QStringLiteral("ann"), QStringLiteral("old")); }},
        {"frmChangePW_firstUse",
         [](Openers&) {
             auto window = std::make_unique<frmChangePW>(QStringLiteral("ann"), QStringLiteral("old"));
             // The same window as in the case before, switched to its first-use form after
             // construction; both names have their own rows in the tables of DeskTyping.cpp.
             window->ShowFirstUse();
             return std::unique_ptr<QWidget>(std::move(window));
         }},
        {"frmChangePWCC", [](Openers&) { return made<frmChangePWCC>(); }},
        {"frmConfigOpt", [](Openers&) { return loaded<frmConfigOpt>(); }},
        {"frmContactDoc",
         [](Openers&) { return loaded<frmContactDoc>(ContactDocOwner::Contact(1, QStringLiteral("Harbour Grill"))); }},
        {"frmContactForm", [](Openers& o) { return loaded<frmContactForm>(static_cast<ContactList&>(o)); }},
        {"frmContactForm_stored", storedContactWindow},
        {"frmContactType", [](Openers&) { return loaded<frmContactType>(); }},
        {"frmCopyDatabase",
         [](Openers&) { return made<frmCopyDatabase>(gConnectString, QString(), QStringLiteral("/srv/quorvel/")); }},
        {"frmDEForm",
         [](Openers&) { return made<frmDEForm>(QStringLiteral("PrintDEForm"), 0, nullptr, nullptr, false); }},
        {"frmDEFormD", [](Openers&) { return loaded<frmDEFormD>(0, QStringLiteral("Spa")); }},
        {"frmDesignEdit", [](Openers&) { return loaded<frmDesignEdit>(0, QStringLiteral("Dining"), false); }},
        {"frmEditMsgCtr", [](Openers&) { return loaded<frmEditMsgCtr>(PersonalMessagePagePath(gConciergeInitials)); }},
        {"frmEvent", [](Openers& o) { return loaded<frmEvent>(static_cast<EventList&>(o)); }},
        {"frmEvtMessager", [](Openers& o) { return loaded<frmEvtMessager>(static_cast<ReminderSource&>(o)); }},
        {"frmExport", [](Openers&) { return loaded<frmExport>(); }},
        {"frmFakeMsgbox", [](Openers&) { return loaded<frmFakeMsgbox>(); }},
        {"frmGetContact", [](Openers&) { return loaded<frmGetContact>(); }},
        {"frmGetProfile", [](Openers&) { return loaded<frmGetProfile>(); }},
        {"frmGroupLog",
         [](Openers&) {
             GroupLogOpening opening;
             opening.groupId = 1;
             opening.groupName = QStringLiteral("Chess Club");
             return loaded<frmGroupLog>(opening);
         }},
        {"frmGroupLog_panel", groupLogForPanel, kGroupLogPanel},
        {"frmGroupLog_panel_stored", storedGroupLogForPanel, kStoredGroupLogPanel},
        {"frmGroups", [](Openers&) { return loaded<frmGroups>(); }},
        {"frmGroupsD", [](Openers& o) { return loaded<frmGroupsD>(static_cast<GroupListHost&>(o)); }},
        {"frmGroupsD_stored", storedGroupWindow},
        {"frmInputBox", [](Openers&) { return made<frmInputBox>(); }},
        {"frmInterfaceOpt", [](Openers&) { return loaded<frmInterfaceOpt>(); }},
        {"frmInternational", [](Openers&) { return loaded<frmInternational>(); }},
        {"frmItinerary",
         [](Openers&) {
             auto window = std::make_unique<frmItinerary>();
             // Form_Load takes an argument here, so loaded, which passes none, cannot be used;
             // frmItineraryGI is built the same way.
             window->Form_Load(QString());
             return std::unique_ptr<QWidget>(std::move(window));
         }},
        {"frmItineraryGI",
         [](Openers&) {
             auto window = std::make_unique<frmItineraryGI>();
             window->Form_Load(QString());
             return std::unique_ptr<QWidget>(std::move(window));
         }},
        {"frmItinText", [](Openers&) { return loaded<frmItinText>(); }},
        {"frmKeyAssign",
         [](Openers&) { return loaded<frmKeyAssign>(1, QStringLiteral("Ann"), QStringLiteral("Porter")); }},
        {"frmKeyControl", [](Openers&) { return loaded<frmKeyControl>(); }},
        {"frmLanguage", [](Openers&) { return loaded<frmLanguage>(); }},
        {"frmLogbook", [](Openers&) { return std::unique_ptr<QWidget>(entryWindow()); }},
        {"frmLogbook_panel", newEntryForPanel, kNewEntryPanel},
        {"frmLogbook_panel_stored", storedEntryForPanel, kStoredEntryPanel},
        {"frmLogbook_panel_stored_unlinked", storedUnlinkedEntryForPanel, kStoredUnlinkedEntryPanel},
        {"frmLogbook_guests",
         [](Openers&) {
             // The name is filled in before the profile icon is clicked, so that the click finds a
             // guest's name to work with.
             auto window = entryWindow();
             window->txtLastName->setText(QStringLiteral("Smith"));
             window->picShowProfile_Click();
             return std::unique_ptr<QWidget>(std::move(window));
         }},
        {"frmLogbookMsgs", [](Openers&) { return loaded<frmLogbookMsgs>(1); }},
        {"frmLogon", [](Openers&) { return loaded<frmLogon>(); }},
        {"frmLostAndFound", [](Openers&) { return loaded<frmLostAndFound>(); }},
        {"frmLostDisposed",
         [](Openers&) {
             auto window = std::make_unique<frmLostDisposed>();
             // The item has to be stored and returned before the window loads, as the window is
             // given nothing but its id.
             window->Form_Load(QString::number(returnedItem()));
             return std::unique_ptr<QWidget>(std::move(window));
         }},
        {"frmLostFound", [](Openers&) { return itemWindow<frmLostFound>(); }},
        {"frmLostLost", [](Openers&) { return itemWindow<frmLostLost>(); }},
        {"frmLostMatched", matchWindow},
        {"frmMainSplash", [](Openers&) { return loaded<frmMainSplash>(); }},
        {"frmMsgBox", [](Openers&) { return loaded<frmMsgBox>(); }},
        {"frmMTime", [](Openers&) { return made<frmMTime>(); }},
        {"frmNewsNote", [](Openers&) { return loaded<frmNewsNote>(); }},
        {"frmOdsCodes", [](Openers&) { return loaded<frmOdsCodes>(frmOdsCodes::Mode::Add); }},
        {"frmOpenTable", [](Openers& o) { return loaded<frmOpenTable>(static_cast<OpenTableBookingHost&>(o)); }},
        {"frmOTCancel", [](Openers&) { return made<frmOTCancel>(); }},
        {"frmOtherData", [](Openers&) { return loaded<frmOtherData>(); }},
        {"frmPresentMsg", [](Openers& o) { return loaded<frmPresentMsg>(static_cast<MessengerHost*>(&o)); }},
        {"frmPrintLH", [](Openers&) { return made<frmPrintLH>(PrintRequest{}); }},
        {"frmPrintObj", [](Openers&) { return made<frmPrintObj>(PrintRequest{}); }},
        {"frmPrintOpt", [](Openers&) { return loaded<frmPrintOpt>(); }},
        {"frmPrintPanel", [](Openers&) { return made<frmPrintPanel>(PrintRequest{}); }},
        {"frmProfileCHR",
         [](Openers&) { return loaded<frmProfileCHR>(1, QStringLiteral("Phone"), QStringLiteral("2024/12/20")); }},
        {"frmProfileCor", [](Openers& o) { return loaded<frmProfileCor>(static_cast<ProfileLetterSource&>(o)); }},
        {"frmProfileEdit", [](Openers&) { return loaded<frmProfileEdit>(ProfileOpening{}); }},
        {"frmProfileEdit_stored", storedProfileWindow},
        {"frmPropShow", [](Openers&) { return loaded<frmPropShow>(); }},
        {"frmQMaster", [](Openers&) { return loaded<frmQMaster>(); }},
        {"frmQuarter", [](Openers&) { return loaded<frmQuarter>(); }},
        {"frmQuickViewer",
         [](Openers&) {
             // The panes are installed before the window is made, since the steps from
             // quickViewerPanes click through the links that open them.
             InstallTaskPanes();
             InstallNotePanes();
             InstallGraphPanes();
             return loaded<frmQuickViewer>();
         },
         quickViewerPanes()},
        {"frmRecordView", [](Openers&) { return made<frmRecordView>(QStringLiteral("Table for two at eight")); }},
        {"frmRWDefaults", [](Openers&) { return loaded<frmRWDefaults>(); }},
        {"frmRental1", [](Openers&) { return loaded<frmRental1>(); }},
        {"frmReservation", [](Openers&) { return loaded<frmReservation>(ReservationOpening{}); }},
        {"frmSelectPhoto", [](Openers&) { return loaded<frmSelectPhoto>(); }},
        {"frmSetMessager", [](Openers&) { return loaded<frmSetMessager>(QStringLiteral("2024/12/20"), 1); }},
        {"frmShowEncCC",
         [](Openers&) {
             return made<frmShowEncCC>(CardHandOff{QStringLiteral("L"), 1, QStringLiteral("00AA")});
         }},
        {"frmShowEncCCP", [](Openers& o) { return made<frmShowEncCCP>(static_cast<ProfileCardCaller&>(o)); }},
        {"frmShowList", [](Openers&) { return loaded<frmShowList>(QStringList{QStringLiteral("Dining")}); }},
        {"frmShowRecord", [](Openers&) { return loaded<frmShowRecord>(); }},
        {"frmSpelling", [](Openers&) { return made<frmSpelling>(); }},
        {"frmStaffPlus", [](Openers&) { return loaded<frmStaffPlus>(); }},
        {"frmStaffPlus_member", staffWindowOnAMember},
        {"frmStatus", [](Openers&) { return made<frmStatus>(); }},
        {"frmTickler", [](Openers&) { return loaded<frmTickler>(); }},
        {"frmTimedService", [](Openers&) { return loaded<frmTimedService>(); }},
        {"frmTSCalendar", availabilityCalendar},
        {"frmTSPSchedule", [](Openers& o) { return loaded<frmTSPSchedule>(static_cast<TSScheduleProviderTab&>(o)); }},
        {"frmVenCom", [](Openers&) { return loaded<frmVenCom>(); }},
        {"frmWaitList",
         [](Openers&) {
             // The date comes from Clock and not from the system, so it is the fixture's fixed
             // day.
             return loaded<frmWaitList>(WaitListContext{0, QStringLiteral("Tables"), Clock::today()});
         }},
        {"frmWarning", [](Openers&) { return loaded<frmWarning>(); }},
        {"frmSearch", mainWindow},
    };
    return list;
}

} // namespace

const QList<WindowCase>& DeskWindows()
{
    return windows();
}

WindowOpeners::WindowOpeners() : m_openers(std::make_unique<Openers>()) {}

// Defined here and not in the class, because the unique_ptr can delete Openers only where that
// type is complete.
WindowOpeners::~WindowOpeners() = default;

std::unique_ptr<QWidget> WindowOpeners::open(const WindowCase& window)
{
    // Set again for each window, since an earlier one may have changed who is signed on. This must
    // come before the builder runs: some builders and windows read the name and initials while
    // they are being made.
    gConciergeID = 1;
    gConciergeName = QStringLiteral("Ann Desk");
    gConciergeInitials = QStringLiteral("AD");
    gUserProfile = QStringLiteral("AD");
    gAuthorized = true;
    return window.open(*m_openers);
}

void SettleWindow(QWidget* window)
{
    // One layout can ask for another, as when a child's new size makes its parent lay out again,
    // so a single pass may not be enough. The number of rounds is fixed, so a window whose timers
    // keep posting events cannot hold the test here forever.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    // Rendering lays out every child as a grab would; one pixel spares painting the whole window.
    QPixmap pixel(1, 1);
    window->render(&pixel, QPoint(), QRegion(0, 0, 1, 1));
}

// The base fixture goes first, as the windows need its database. The fixed time keeps what windows
// show the same on each run, and the dates of the stored rows above are chosen around it.
void DeskWindowTest::SetUp()
{
    DbTest::SetUp();
    Clock::setNow([] { return QDateTime(QDate(2024, 12, 20), QTime(10, 30)); });
    // Sends files that windows keep under the network path to a scratch folder of the tests.
    gNetworkPath = TestScratchFolder(QStringLiteral("captionsfit"));
    prompt.allowUnexpected();
}

void DeskWindowTest::TearDown()
{
    // The clock and the logon state are global and would carry over into the next test. They are
    // reset before the base fixture is taken down, the reverse of the order in SetUp.
    Clock::setNow({});
    ClearLogonState();
    DbTest::TearDown();
}

void LoadedDeskWindowTest::SetUp()
{
    DeskWindowTest::SetUp();
    // Set only after the base fixture is ready, and taken back in TearDown before the base is torn
    // down, so no other test finds the flag still on.
    gGlobalsLoaded = true;
}

void LoadedDeskWindowTest::TearDown()
{
    gGlobalsLoaded = false;
    DeskWindowTest::TearDown();
}

namespace {

// A strip of page tabs of either kind, as the visit below drives it.
struct Strip
{
    // The count and the current tab are taken when strips() runs and do not follow later changes;
    // visitPages relies on that to return to the tab it started from. The functions hold plain
    // pointers, so a Strip is good only while its widget lives.
    QWidget* widget;
    int count;
    int current;
    std::function<bool(int)> usable;
    std::function<void(int)> choose;
};

// The place in this list is the strip's number in page names, so the order must stay: first the
// tab bars, then the TabStrips. Hidden strips are listed too, so that a number does not depend on
// which page is in front. With two tab bars, the first TabStrip is number 3.
QList<Strip> strips(QWidget* window)
{
    QList<Strip> found;
    for (QTabBar* bar : window->findChildren<QTabBar*>()) {
        found << Strip{bar, bar->count(), bar->currentIndex(),
                       [bar](int tab) { return bar->isTabVisible(tab) && bar->isTabEnabled(tab); },
                       [bar](int tab) {
                           // Some windows change pages on a click, others on the change of tab.
                           Q_EMIT bar->tabBarClicked(tab);
                           // Changes nothing if the tab is already current, whereas the click
                           // above is still sent.
                           bar->setCurrentIndex(tab);
                       }};
    }
    for (TabStrip* tabs : window->findChildren<TabStrip*>()) {
        found << Strip{tabs, tabs->count(), tabs->currentIndex(),
                       [tabs](int tab) { return tabs->tabButton(tab)->isEnabled(); },
                       [tabs](int tab) { tabs->setCurrentIndex(tab); }};
    }
    return found;
}

// Shows each page of each strip in sight once, and on each page the pages of the strips that
// page brought into sight (the rights areas of a rights page); strips already in sight are
// visited on their own, not once per page of another.
void visitPages(QWidget* window, const QString& prefix, const std::function<void(const QString&)>& look,
                QList<const QWidget*> seen)
{
    // Collected anew on each level, so strips that the chosen page has just created are found as
    // well.
    const QList<Strip> all = strips(window);
    // What the next level must leave alone: the strips already known plus those visible now. If A
    // and B are in sight and a page of A brings up C, the next level gets A and B as seen and
    // visits only C.
    QList<const QWidget*> inSight = seen;
    for (const Strip& strip : all) {
        if (strip.widget->isVisibleTo(window))
            inSight << strip.widget;
    }
    for (qsizetype number = 0; number < all.size(); ++number) {
        const Strip& strip = all[number];
        // Tested against seen and not inSight, which already holds every strip visible on this
        // level and would leave nothing to visit. Visibility is asked again because visiting an
        // earlier strip may have changed it.
        if (seen.contains(strip.widget) || !strip.widget->isVisibleTo(window))
            continue;
        for (int tab = 0; tab < strip.count; ++tab) {
            // The current tab was on show before this loop began, so the caller has already looked
            // at it under the shorter name.
            if (tab == strip.current || !strip.usable(tab))
                continue;
            strip.choose(tab);
            // The strip is counted from 1 and the tab from 0: tab 3 of the second strip is
            // "tabs2-3", and tab 1 of the fourth strip, brought up by that page, is
            // "tabs2-3_tabs4-1". tabSteps undoes exactly this form.
            const QString page = prefix + QStringLiteral("tabs%1-%2").arg(number + 1).arg(tab);
            look(page);
            visitPages(window, page + QLatin1Char('_'), look, inSight);
        }
        // Back to the first tab shown, so that the next strip is visited from the same starting
        // state. A page name lists only the steps that lead to it, and ShowPage could not reach
        // the same page if other strips had stayed switched.
        strip.choose(strip.current);
    }
}

} // namespace

void VisitEveryPage(QWidget* window, const WindowCase& c, const std::function<void(const QString&)>& look)
{
    // The empty name stands for the window as it was opened.
    look(QString());
    visitPages(window, QString(), look, {});
    // Panes come last because they are not undone: each step leaves the window changed for the
    // next one, and tab pages visited afterwards would not look as their names say.
    for (const PaneStep& pane : c.panes) {
        pane.show(window);
        look(pane.name);
    }
}

bool IsPanePage(const QString& page)
{
    // The beginning of the name is all that tells the two kinds apart, so a pane step must not be
    // given a name that begins with "tabs". The empty name is no pane either.
    return !page.isEmpty() && !page.startsWith(QLatin1String("tabs"));
}

namespace {

// The steps of a tab page's name: the strip and the tab of each.
QList<QPair<int, int>> tabSteps(const QString& page)
{
    // "tabs2-3_tabs4-1" gives (1, 3) and (3, 1): the strip goes back to counting from 0, the tab
    // already does. The empty name gives no steps.
    QList<QPair<int, int>> steps;
    for (const QString& step : page.split(QLatin1Char('_'), Qt::SkipEmptyParts)) {
        const QStringList numbers = step.mid(4).split(QLatin1Char('-'));
        // A part without exactly one dash is left out without a message. If the strip is not a
        // number it becomes -1, which chooseTab ignores.
        if (numbers.size() == 2)
            steps << qMakePair(numbers[0].toInt() - 1, numbers[1].toInt());
    }
    return steps;
}

void chooseTab(QWidget* window, const QPair<int, int>& step)
{
    // Collected again for each step, since the step before may have created strips. A strip number
    // out of range does nothing; the tab must be one that the strip has.
    const QList<Strip> all = strips(window);
    if (step.first >= 0 && step.first < all.size())
        all[step.first].choose(step.second);
}

} // namespace

void ShowPage(QWidget* window, const WindowCase& c, const QString& page)
{
    // Expects a window as it was just opened. The steps of a tab page are taken from the outside
    // in, because the inner strip comes into sight only with the page of the outer one.
    if (!IsPanePage(page)) {
        for (const auto& step : tabSteps(page))
            chooseTab(window, step);
        return;
    }
    // Runs the steps before the wanted one too, since they lead up to it: "panelclosed" of the
    // unlinked entry first opens the panel and shows the contact. A name that matches no step
    // leaves all of them run.
    for (const PaneStep& pane : c.panes) {
        pane.show(window);
        if (pane.name == page)
            return;
    }
}

// Repeats only the last move, so the window must still be on the page that ShowPage brought up.
// For "tabs2-3_tabs4-1" it chooses tab 1 of the fourth strip again and leaves the second alone.
void ShowPageAgain(QWidget* window, const WindowCase& c, const QString& page)
{
    if (!IsPanePage(page)) {
        // For the empty name there is no last step, and the window stays as it is.
        if (const auto steps = tabSteps(page); !steps.isEmpty())
            chooseTab(window, steps.last());
        return;
    }
    // Unlike in ShowPage, the steps before the named one are not run, as their effect is already
    // there.
    for (const PaneStep& pane : c.panes) {
        if (pane.name == page)
            pane.show(window);
    }
}
