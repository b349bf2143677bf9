/*
 * Drives the two reminder windows, one for a logbook entry and one for a record such as an event
 * or contact, by calling their handlers directly. A record's data reaches its window through a
 * ReminderSource, from which ReminderText composes the message; saving checks recipients, text,
 * date, time and rights and then stores rows, which the tests read back. An entry's reminder
 * stores just the link to the entry and no text. The logon, the messaging right and the global
 * options are shared state, so tests that change them between cases set them back.
 */
#include <messages/ReminderText.h>
#include <messages/frmEvtMessager.h>
#include <messages/frmSetMessager.h>
#include <startup/Suspicious.h>
#include <startup/frmCCQuery.h>

#include "CloseWays.h"
#include "MessageFixture.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTextEdit>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A record window as the reminder window sees it.
class FakeSource final : public ReminderSource
{
public:
    // The accessors answer from the plain members below. An index or field that was not filled in
    // gives an empty string, so a test can leave out what it does not care about.
    ReminderSourceKind sourceKind() const override { return kind; }
    QString labelCaption(int index) const override { return captions.value(index); }
    QString fieldValue(const QString& field) const override { return fields.value(field); }
    QString notes() const override { return notesText; }
    QList<QPair<QString, QString>> contactInformation() const override { return information; }

    // Event is the default; the other kinds have to be set.
    ReminderSourceKind kind = ReminderSourceKind::Event;
    // Captions are keyed by label index, and fields by control name, with the index in brackets
    // for control arrays, as in "txtSelect(0)".
    QMap<int, QString> captions;
    QMap<QString, QString> fields;
    QString notesText;
    QList<QPair<QString, QString>> information;
};

FakeSource contactSource()
{
    FakeSource source;
    source.kind = ReminderSourceKind::Contact;
    // The entries stand in the order in which the text prints them, not by index. Cross Streets
    // and State have captions but no field value, so their lines are expected with nothing after
    // the caption.
    source.captions = {{0, QStringLiteral("Primary Name:")}, {8, QStringLiteral("Contact Data:")},
                       {1, QStringLiteral("Address:")},      {15, QStringLiteral("Cross Streets:")},
                       {2, QStringLiteral("City:")},         {5, QStringLiteral("State:")},
                       {3, QStringLiteral("Postal Code:")},  {9, QStringLiteral("Additional Information or Notes:")}};
    source.fields = {{QStringLiteral("txtName"), QStringLiteral("Chez Lu")},
                     {QStringLiteral("txtNickName"), QStringLiteral("Bistro")},
                     {QStringLiteral("txtAddress"), QStringLiteral("1 Main St")},
                     {QStringLiteral("txtCity"), QStringLiteral("Nice")},
                     {QStringLiteral("txtPostalCode"), QStringLiteral("06000")}};
    source.notesText = QStringLiteral("Ask for Lu");
    return source;
}

FakeSource eventSource()
{
    FakeSource source;
    // Nine captions but three values: the other six lines must still appear in the text.
    source.captions = {{0, QStringLiteral("Event Name:")},    {4, QStringLiteral("Location:")},
                       {10, QStringLiteral("Telephone:")},    {1, QStringLiteral("Starting Date:")},
                       {2, QStringLiteral("Through Date:")},  {6, QStringLiteral("Time:")},
                       {5, QStringLiteral("Type of Event:")}, {8, QStringLiteral("Low Price:")},
                       {9, QStringLiteral("High Price:")}};
    source.fields = {{QStringLiteral("txtName"), QStringLiteral("Jazz Night")},
                     {QStringLiteral("txtSelect(0)"), QStringLiteral("3/8/2024")},
                     {QStringLiteral("cboEventType"), QStringLiteral("Music")}};
    return source;
}

class ReminderWindowsTest : public MessageTest
{
protected:
    // The staff rows must exist before Ann's id can be looked up, and the right is stored under
    // that id, so it is granted last.
    void SetUp() override
    {
        MessageTest::SetUp();
        addStaff({"Ann Baker", "AB"});
        addStaff({"Bo Diaz", "BD"});
        addStaff({"Cy O'Neil", "CO"});
        gConciergeID = Sql::scalar(db(), QStringLiteral("SELECT ConciergeID FROM Zedodidur WHERE Initials = 'AB'"))
                           .value_or(0)
                           .toInt();
        grantMessaging(true);
    }
    // The logon is cleared before the base tears down, so that the flags set by a test do not
    // reach the next one.
    void TearDown() override
    {
        gSession.clearLogon();
        MessageTest::TearDown();
    }
    // Deletes before inserting, so however often it is called there is one row, and it belongs to
    // the current user.
    void grantMessaging(bool granted)
    {
        Sql::exec(db(), QStringLiteral("DELETE FROM VazuzedavUdar"));
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO VazuzedavUdar (ConciergeID, Messages) VALUES (?, ?)"),
                              {gConciergeID, granted ? QStringLiteral("1") : QStringLiteral("0")}));
    }
    // A column name cannot be bound as a parameter, so it is joined into the statement; callers
    // pass fixed names from the tests. The value itself is bound.
    void setOption(const char* column, bool on)
    {
        ASSERT_TRUE(Sql::exec(
            db(), QStringLiteral("UPDATE GlobalValues SET ") + QString::fromLatin1(column) + QStringLiteral(" = ?"),
            {on ? 1 : 0}));
    }
    // Makes the entry current but does not move it; the caller follows with
    // lstConcierges_DblClick. A failed assertion leaves this helper alone, not the test that
    // called it.
    static void choose(QListWidget* available, const QString& entry)
    {
        const auto found = available->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << entry.toStdString();
        available->setCurrentItem(found.first());
    }
};

// ---- the texts ----------------------------------------------------------------------------

TEST_P(ReminderWindowsTest, TextsDescribeEachSourceAsItsWindowStands)
{
    // Each line is the caption as it stands in the window, three blanks and the value. A missing
    // value leaves the three blanks at the end of the line.
    const QString contactHead = QStringLiteral("Please Note the following Contact information:\r\n\r\n"
                                               "Primary Name:   Chez Lu\r\nContact Data:   Bistro\r\n"
                                               "Address:   1 Main St\r\nCross Streets:   \r\nCity:   Nice\r\n"
                                               "State:   \r\nPostal Code:   06000\r\n");
    // Starts with its own line breaks because the notes line before it ends without one. With the
    // notes hidden it follows the last field line directly.
    const QString contactInformation = QStringLiteral("\r\n\r\nContact Information:\r\nPhone = 555-0100\r\n"
                                                      "Fax = 555-0101\r\nEmail = lu@example.org\r\n");
    FakeSource withInformation = contactSource();
    withInformation.information = {{QStringLiteral("Phone"), QStringLiteral("555-0100")},
                                   {QStringLiteral("Fax"), QStringLiteral("555-0101")},
                                   {QStringLiteral("Email"), QStringLiteral("lu@example.org")}};
    FakeSource profile;
    profile.kind = ReminderSourceKind::Profile;
    // The last name, index 1, comes before the first name, index 0: the order belongs to the kind
    // of record, not to the label numbers.
    profile.captions = {{1, QStringLiteral("Last Name:")},   {0, QStringLiteral("First Name:")},
                        {4, QStringLiteral("Address:")},     {32, QStringLiteral("Address 2:")},
                        {5, QStringLiteral("City:")},        {6, QStringLiteral("State:")},
                        {7, QStringLiteral("Postal Code:")}, {8, QStringLiteral("Home Email:")}};
    profile.fields = {{QStringLiteral("txtLastName"), QStringLiteral("Ray")},
                      {QStringLiteral("txtFirstName"), QStringLiteral("Lee")},
                      {QStringLiteral("txtAddress2(0)"), QStringLiteral("Apt 4")},
                      {QStringLiteral("txtEmailAddress"), QStringLiteral("lee@example.org")}};
    // Notes are filled in on purpose: the expected profile text has no notes line at all, even for
    // a user who may see notes.
    profile.notesText = QStringLiteral("never shown");
    FakeSource group;
    group.kind = ReminderSourceKind::Group;
    // The last caption has no colon, and the text is expected to take it over as it is rather than
    // add one.
    group.captions = {{2, QStringLiteral("Group Name:")},     {9, QStringLiteral("Attendees:")},
                      {4, QStringLiteral("Arrival Date:")},   {6, QStringLiteral("Departing:")},
                      {5, QStringLiteral("Group Contact:")},  {3, QStringLiteral("Meeting Planner:")},
                      {10, QStringLiteral("Group Manager:")}, {1, QStringLiteral("Sales Manager")}};
    group.fields = {{QStringLiteral("txtGroupName"), QStringLiteral("Acme")},
                    {QStringLiteral("txtSelect(1)"), QStringLiteral("3/6/2024")},
                    {QStringLiteral("txtSelect(2)"), QStringLiteral("3/9/2024")}};
    const QString eventText = QStringLiteral("Please Note the following Event information:\r\n\r\n"
                                             "Event Name:   Jazz Night\r\nLocation:   \r\nTelephone:   \r\n"
                                             "Starting Date:   3/8/2024\r\nThrough Date:   \r\nTime:   \r\n"
                                             "Type of Event:   Music\r\nLow Price:   \r\nHigh Price:   \r\n");
    struct Case
    {
        const char* name;
        FakeSource source;
        bool restricted;
        const char* hideOption;
        QString expected;
    };
    // Notes disappear when two things meet: the user is restricted and the option of that kind is
    // on, Boolean3 for contacts and Boolean5 for events. Each condition alone leaves them in, as
    // does the other kind's option. Hidden notes drop their caption too, whereas empty notes keep
    // it.
    const QList<Case> cases = {
        {"contact with notes and information", withInformation, false, nullptr,
         contactHead + QStringLiteral("Additional Information or Notes:   Ask for Lu") + contactInformation},
        {"contact of a restricted user, notes hidden", withInformation, true, "Boolean3",
         contactHead + contactInformation},
        {"restricted user, notes not hidden", contactSource(), true, nullptr,
         contactHead + QStringLiteral("Additional Information or Notes:   Ask for Lu")},
        {"hidden notes for others only", contactSource(), false, "Boolean3",
         contactHead + QStringLiteral("Additional Information or Notes:   Ask for Lu")},
        {"profile", profile, false, nullptr,
         QStringLiteral("Please Note the following Profile information:\r\n\r\nLast Name:   Ray\r\n"
                        "First Name:   Lee\r\nAddress:   \r\nAddress 2:   Apt 4\r\nCity:   \r\nState:   \r\n"
                        "Postal Code:   \r\nHome Email:   lee@example.org\r\n")},
        {"group without managers", group, false, nullptr,
         QStringLiteral("Please Note the following Group information:\r\n\r\nGroup Name:   Acme\r\n"
                        "Attendees:   \r\nArrival Date:   3/6/2024\r\nDeparting:   3/9/2024\r\n"
                        "Group Contact:   \r\nMeeting Planner:   \r\nGroup Manager:   \r\nSales Manager   \r\n")},
        {"event with empty notes", eventSource(), false, nullptr, eventText + QStringLiteral("Notes:   ")},
        {"event of a restricted user, notes hidden", eventSource(), true, "Boolean5", eventText},
        {"event notes not hidden by the contact option", eventSource(), true, "Boolean3",
         eventText + QStringLiteral("Notes:   ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both options are reset so that one case's setting cannot hide the notes of the next.
        setOption("Boolean3", false);
        setOption("Boolean5", false);
        if (c.hideOption)
            setOption(c.hideOption, true);
        StoreLogonFlags(gAuthorized, c.restricted);
        // ReminderNotesHidden is given the kind alone; the option and the restricted flag must
        // therefore be in place before this call.
        EXPECT_EQ(ReminderText(c.source, ReminderNotesHidden(c.source.sourceKind())), c.expected);
    }
    StoreLogonFlags(gAuthorized, false);
}

// ---- the logbook entry's reminder ---------------------------------------------------------

TEST_P(ReminderWindowsTest, EntryReminderOpensOnTheReferenceDateAndStoresLinkedRows)
{
    now = QDateTime(QDate(2024, 3, 5), QTime(9, 0));
    frmSetMessager window(QStringLiteral("3/12/2024"), 812);
    window.Form_Load();
    EXPECT_EQ(window.datepickMain->date(), QDate(2024, 3, 12));
    EXPECT_EQ(window.timepickMain->time(), QTime(9, 0));
    // The text box shows the entry's number. It comes back as the row's link, not as message text.
    EXPECT_EQ(window.txtMessageText->text(), QStringLiteral("812"));
    // The logged-on user is preselected, so without the choice below a double click would pick
    // Ann.
    EXPECT_EQ(window.lstConcierges->currentItem()->text(), QStringLiteral("Ann Baker"));
    SaveWindowShot(&window, QStringLiteral("frmSetMessager"));

    // A week ahead no quick time moves the date.
    window.cmdNow_Click(1);
    EXPECT_EQ(window.datepickMain->date(), QDate(2024, 3, 12));
    // Button 1 sets 05:00, which is already past at 09:00. Were the date today, it would have
    // moved to tomorrow.
    EXPECT_EQ(window.timepickMain->time(), QTime(5, 0));

    choose(window.lstConcierges, QStringLiteral("Bo Diaz"));
    window.lstConcierges_DblClick();
    choose(window.lstConcierges, QStringLiteral("*All QR Users"));
    window.lstConcierges_DblClick();
    // Row 1 is the second name chosen. A double click in this list takes it out again and puts it
    // back among the available ones.
    window.lstSelected->setCurrentRow(1);
    window.lstSelected_DblClick(); // back again
    EXPECT_EQ(window.lstSelected->count(), 1);
    EXPECT_EQ(window.lstConcierges->item(window.lstConcierges->count() - 1)->text(), QStringLiteral("*All QR Users"));
    window.cmdSave_Click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    const auto stored = rows();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].recipient, QStringLiteral("Bo Diaz"));
    // The link is stored in place of a text, which is why MsgText stays empty below.
    EXPECT_EQ(stored[0].logbookId, 812);
    EXPECT_EQ(stored[0].msgDateTime, QStringLiteral("2024/03/12 05:00"));
    EXPECT_EQ(stored[0].type, QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MsgText")), 0);
}

TEST_P(ReminderWindowsTest, QuickTimesMoveToTomorrowOnlyOncePastToday)
{
    struct Case
    {
        QTime now;
        int button;
        QDate expected;
    };
    const QDate today(2024, 3, 5);
    const QDate tomorrow = today.addDays(1);
    // At 09:00 button 1 is past and moves to tomorrow, while 2 and 3 stay on today. Button 2 turns
    // over between 10:59 and 11:00, so a time equal to now already counts as past, and button 3
    // has turned by 15:00:30. Button 0 stays on today even at 23:10.
    const Case cases[] = {
        {QTime(9, 0), 1, tomorrow},  {QTime(9, 0), 2, today},   {QTime(9, 0), 3, today},
        {QTime(11, 0), 2, tomorrow}, {QTime(10, 59), 2, today}, {QTime(15, 0, 30), 3, tomorrow},
        {QTime(23, 10), 0, today},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.toString().toStdString() + " button " + std::to_string(c.button));
        now = QDateTime(today, c.now);
        frmSetMessager window(QString(), 5);
        window.Form_Load();
        EXPECT_EQ(window.datepickMain->date(), today); // no reference date: today
        window.cmdNow_Click(c.button);
        EXPECT_EQ(window.datepickMain->date(), c.expected);
    }
    // An entry dated in the past counts as today.
    now = QDateTime(today, QTime(9, 0));
    frmSetMessager past(QStringLiteral("3/1/2024"), 5);
    past.Form_Load();
    past.cmdNow_Click(1);
    // The result is 2024/03/06, counted from today, and not 3/2, the day after the entry's date.
    EXPECT_EQ(past.datepickMain->date(), tomorrow);
}

// ---- the record's reminder ----------------------------------------------------------------

TEST_P(ReminderWindowsTest, RecordReminderShowsTheMinuteRoundedDownAndStoresTheExactOne)
{
    now = QDateTime(QDate(2024, 3, 5), QTime(17, 37));
    FakeSource source = eventSource();
    frmEvtMessager window(source);
    window.Form_Load();
    EXPECT_EQ(window.cboTime[0]->currentText(), QStringLiteral("05"));
    // The combo has no entry for 37 and shows 30 instead, while the label keeps the real minute.
    EXPECT_EQ(window.cboTime[1]->currentText(), QStringLiteral("30"));
    EXPECT_EQ(window.cboTime[2]->currentText(), QStringLiteral("PM"));
    EXPECT_EQ(window.lblTime->text(), QStringLiteral("05:37 PM"));
    EXPECT_EQ(window.txtSelect[0]->text(), QStringLiteral("3/5/2024"));
    EXPECT_TRUE(window.txtMessageText->toPlainText().startsWith(
        QStringLiteral("Please Note the following Event information:")));
    SaveWindowShot(&window, QStringLiteral("frmEvtMessager"));

    choose(window.lstConcierges, QStringLiteral("Cy O'Neil"));
    window.lstConcierges_DblClick();
    window.cmdSave_Click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    auto stored = rows();
    ASSERT_EQ(stored.size(), 1);
    // As no time entry was touched, the exact 17:37 is stored and not the 17:30 the combos show.
    EXPECT_EQ(stored[0].msgDateTime, QStringLiteral("2024/03/05 17:37"));
    EXPECT_EQ(stored[0].logbookId, 0);
    // Storing trims the text: this one ends in "Notes:" and three blanks, which are gone from the
    // row.
    EXPECT_EQ(stored[0].text, window.txtMessageText->toPlainText().trimmed());

    // Once an entry is picked the time follows the combos; a midnight hour is 00.
    Sql::exec(db(), QStringLiteral("DELETE FROM MsgText"));
    Sql::exec(db(), QStringLiteral("DELETE FROM MsgTimer"));
    frmEvtMessager second(source);
    second.Form_Load();
    // Picking any one combo entry gives up the exact minute: the label goes from 05:37 to 05:40,
    // made up from all three combos.
    second.cboTime[1]->setCurrentIndex(second.cboTime[1]->findText(QStringLiteral("40")));
    EXPECT_EQ(second.lblTime->text(), QStringLiteral("05:40 PM"));
    // 12:40 AM has to be stored as 00:40; adding nothing for AM would leave it at 12:40, half a
    // day late.
    second.cboTime[0]->setCurrentIndex(0); // "12"
    second.cboTime[2]->setCurrentIndex(0); // "AM"
    // The date is typed in the short month-first form and stored as year/month/day.
    second.txtSelect[0]->setText(QStringLiteral("3/9/2024"));
    choose(second.lstConcierges, QStringLiteral("Bo Diaz"));
    second.lstConcierges_DblClick();
    second.cmdSave_Click();
    stored = rows();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].msgDateTime, QStringLiteral("2024/03/09 00:40"));
}

TEST_P(ReminderWindowsTest, RecordReminderRefusesBadInputAndUnallowedSenders)
{
    FakeSource source = eventSource();
    struct Case
    {
        const char* name;
        // Spoils one thing in a freshly loaded window, so that each case meets the one check it is
        // named after.
        std::function<void(frmEvtMessager&)> arrange;
        const char* message;
    };
    // Needed in each case but the first, since a missing recipient would otherwise be reported
    // before the fault under test.
    const auto chooseBo = [](frmEvtMessager& w) {
        choose(w.lstConcierges, QStringLiteral("Bo Diaz"));
        w.lstConcierges_DblClick();
    };
    const QList<Case> cases = {
        {"no recipient", [](frmEvtMessager&) {}, "Please select the message recipient(s).  Thank you."},
        {"empty text",
         [&](frmEvtMessager& w) {
             chooseBo(w);
             w.txtMessageText->clear();
         },
         "Please enter the text of your message.\rThank you."},
        {"blank text",
         [&](frmEvtMessager& w) {
             chooseBo(w);
             // Blanks and a line break count as no text, just like an empty box.
             w.txtMessageText->setPlainText(QStringLiteral("   \n  "));
         },
         "Please enter the text of your message.\rThank you."},
        {"cleared date",
         [&](frmEvtMessager& w) {
             chooseBo(w);
             w.txtSelect[0]->setText(QStringLiteral("  "));
         },
         "Please enter a valid Date for message to be delivered.  Thank you."},
        {"impossible date",
         [&](frmEvtMessager& w) {
             chooseBo(w);
             w.txtSelect[0]->setText(QStringLiteral("31/31/2020"));
         },
         "Please enter a valid Date for message to be delivered.  Thank you."},
        {"no minutes",
         [&](frmEvtMessager& w) {
             chooseBo(w);
             // Index -1 leaves the combo without a selection, so no minute can be read from it.
             w.cboTime[1]->setCurrentIndex(-1);
         },
         "Please enter a valid Time for message to be delivered.  Thank you."},
        {"guest viewer",
         [&](frmEvtMessager& w) {
             chooseBo(w);
             // The name changes after the window was loaded, so the refusal has to come from the
             // check made on saving.
             gConciergeName = QStringLiteral("Guest Viewer");
         },
         "As a Guest or Restricted User you do not have the ability to use messaging.  Thank you."},
        {"restricted while messaging is off for them",
         [&](frmEvtMessager& w) {
             chooseBo(w);
             StoreLogonFlags(gAuthorized, true);
             // Being restricted is not enough to be refused; this option has to be on as well.
             setOption("FutureB3", true);
         },
         "As a Guest or Restricted User you do not have the ability to use messaging.  Thank you."},
        {"no right",
         [&](frmEvtMessager& w) {
             chooseBo(w);
             // Here the user is neither guest nor restricted, so the missing right itself decides
             // and has a message of its own.
             grantMessaging(false);
         },
         "You are not authorized to send Messages."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmEvtMessager window(source);
        window.Form_Load();
        c.arrange(window);
        // Old messages are cleared first and the answer queued after that, so the list compared
        // below holds just what this save raised.
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        window.cmdSave_Click();
        // Exactly one message: the first failed check ends the save.
        EXPECT_EQ(prompt.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(window.result(), QDialog::Rejected);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MsgTimer")), 0);
        // Puts back all that a case may have changed, whether or not this one did, so that the
        // next starts from an allowed sender.
        gConciergeName = QStringLiteral("Ann Baker");
        StoreLogonFlags(gAuthorized, false);
        setOption("FutureB3", false);
        grantMessaging(true);
    }

    // Restricted users may send while messaging is not switched off for them; Cancel stores nothing.
    StoreLogonFlags(gAuthorized, true);
    // The right is taken away as well, and the send still succeeds: for a restricted user the
    // option decides, not the right.
    grantMessaging(false);
    frmEvtMessager restricted(source);
    restricted.Form_Load();
    chooseBo(restricted);
    restricted.cmdExit_Click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MsgTimer")), 0);
    // The same window is saved after Cancel, which shows that Cancel left the choices as they were
    // and merely stored nothing.
    restricted.cmdSave_Click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MsgTimer")), 1);
    StoreLogonFlags(gAuthorized, false);

    // The entry's reminder refuses the guest viewer too.
    gConciergeName = QStringLiteral("Guest Viewer");
    frmSetMessager entry(QString(), 9);
    entry.Form_Load();
    choose(entry.lstConcierges, QStringLiteral("Bo Diaz"));
    entry.lstConcierges_DblClick();
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    entry.cmdSave_Click();
    EXPECT_EQ(prompt.texts().size(), 1);
    // The one row is still the restricted user's from above; the refused entry reminder added
    // none.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MsgTimer")), 1);
}

TEST_P(ReminderWindowsTest, CardQuestionNamesTheSourceWord)
{
    gCardScreening = true;
    FakeSource source = contactSource();
    // The contact's notes become part of the message text, which is how the card number reaches
    // the screening.
    source.notesText = QStringLiteral("Card 4111 1111 1111 1111 TESTCARD");
    frmEvtMessager window(source);
    window.Form_Load();
    choose(window.lstConcierges, QStringLiteral("Bo Diaz"));
    window.lstConcierges_DblClick();
    window.txtSelect[0]->clear(); // refused after the screen: the question comes each time
    QStringList placeWords;
    // Stands in for the user: it notes the word the question shows for the place, then presses
    // response 1. The cast gives null for a dialog of another type, which is then just answered.
    const auto answerNo = [&](QObject* dialog) {
        placeWords << dialog->findChild<QLabel*>(QStringLiteral("lblCaption_5"))->text();
        if (auto* query = qobject_cast<frmCCQuery*>(dialog))
            query->cmdResponse_Click(1);
        return 1;
    };
    // After the card question the cleared date is refused with a message that has no queued
    // answer, so unexpected prompts must be allowed here.
    prompt.allowUnexpected();
    prompt.onModal(answerNo);
    window.cmdSave_Click();
    // The handler is set again before the second save.
    prompt.onModal(answerNo);
    window.cmdSave_Click();
    ASSERT_EQ(placeWords.size(), 2);
    // The question shows the place in capitals, while the log row below holds it as "Contact Msg".
    EXPECT_EQ(placeWords.at(0), QStringLiteral("CONTACT MSG"));
    // One log row for each of the two saves, naming the recipient, although neither save stored a
    // message.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Suspicious WHERE QRModule = 'Contact Msg' AND "
                                   "FieldSA = 'Message' AND QRMName = 'Bo Diaz'")),
              2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MsgTimer")), 0);
}

TEST_P(ReminderWindowsTest, ClosingWithRecipientsChosenAsksAndCancelDropsTheReminder)
{
    const FakeSource source = eventSource();
    // Returns either window as a plain QDialog, loaded and with Bo Diaz chosen. The chosen
    // recipient is what makes closing ask a question.
    const auto openWindow = [&](bool entry) -> std::unique_ptr<QDialog> {
        if (entry) {
            auto window = std::make_unique<frmSetMessager>(QStringLiteral("3/12/2024"), 812);
            window->Form_Load();
            choose(window->lstConcierges, QStringLiteral("Bo Diaz"));
            window->lstConcierges_DblClick();
            return window;
        }
        auto window = std::make_unique<frmEvtMessager>(source);
        window->Form_Load();
        choose(window->lstConcierges, QStringLiteral("Bo Diaz"));
        window->lstConcierges_DblClick();
        return window;
    };
    // Send and Cancel are the windows' buttons: Escape and the title bar ask, Cancel drops.
    for (const bool entry : {true, false}) {
        forEachCloseAndAnswer(
            [&](CloseWay way, Prompt::Answer answer) {
                SCOPED_TRACE(entry ? "entry" : "record");
                // A "Yes" stores a row, so both tables are emptied before each combination of
                // close way and answer; otherwise the count below would include earlier rows.
                Sql::exec(db(), QStringLiteral("DELETE FROM MsgText"));
                Sql::exec(db(), QStringLiteral("DELETE FROM MsgTimer"));
                // Built anew each time, because an earlier combination may have closed its window.
                const auto window = openWindow(entry);
                window->show();
                closeAnswering(prompt, window.get(), way, answer, [] {});
                // Yes sends the reminder, and the other answers store nothing. Cancel alone keeps
                // the window open.
                EXPECT_EQ(rows().size(), answer == Prompt::Answer::Yes ? 1 : 0);
                EXPECT_EQ(window->isVisible(), answer == Prompt::Answer::Cancel);
            },
            {CloseWay::Escape, CloseWay::TitleBar});
        const auto window = openWindow(entry);
        window->show();
        prompt.clear();
        // The cast is valid because entry also decided which type openWindow built.
        if (entry)
            static_cast<frmSetMessager*>(window.get())->cmdExit_Click();
        else
            static_cast<frmEvtMessager*>(window.get())->cmdExit_Click();
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(prompt.messages().isEmpty());
    }

    // Nothing chosen or typed: Escape closes without a question.
    frmEvtMessager window(source);
    window.Form_Load();
    window.show();
    prompt.clear();
    // reject is what QDialog calls for Escape. The preselected current user does not count as a
    // choice, so no question comes.
    window.reject();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

QUORVEL_DB_TEST_SUITE(ReminderWindowsTest);

} // namespace
