// The entry window's limousine hand-off: the request file, its refusals, the booking program
// run over it and the confirmation number taken from the reply, from the icon and the Cancel box.
#include "LogbookWindowFixture.h"

#include <common/ClickLabel.h>
#include <logbook/DataEntryPanel.h>
#include <startup/OptionReaders.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// The panel lines of the limousine category, in slot order, with the service's field names.
const char* const kLines[][2] = {
    {"Confirmation", "odsconf"}, {"Card", "ccnumb"},      {"Billing", "bcode"},
    {"Vehicle", "vtype"},        {"Flight", "airflight"},
};

class LogbookOdsTest : public LogbookWindowTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the steps below need its database and the concierge
        // ann.
        LogbookWindowTest::SetUp();
        // File names are appended to both folders without a separator, so the scratch paths have
        // to end in one.
        gUserSettingsPath = TestScratchFolder(QStringLiteral("odsuser"));
        programFolder = TestScratchFolder(QStringLiteral("odsprogram"));
        // The booking program: keeps the request it was given and answers with reply.txt, if any.
        QFile script(programFolder + QStringLiteral("OdsLimo"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script copies its first argument to request.txt and records the argument count, both
        // beside itself. A reply.txt found there is copied to OdsRet.txt in the request's folder.
        // The closing exit 0 matters: without a reply the test before && fails, and its status
        // would otherwise become that of the program.
        script.write("#!/bin/sh\n"
                     "folder=$(dirname \"$0\")\n"
                     "cp \"$1\" \"$folder/request.txt\"\n"
                     "echo \"$#\" > \"$folder/arguments.txt\"\n"
                     "[ -f \"$folder/reply.txt\" ] && cp \"$folder/reply.txt\" \"$(dirname \"$1\")/OdsRet.txt\"\n"
                     "exit 0\n");
        // Closing flushes the text to disk. Linux also refuses to execute a file that is still
        // open for writing.
        script.close();
        // A newly created file has no execute permission, so the owner's is added to those it has.
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);

        limo = addCategory(QStringLiteral("Limo"));
        // The hooks read the members when they are called, so a later change to limo or
        // programFolder takes effect without setting them again.
        frmLogbook::hooks().odsLogTypeId = [this] { return limo; };
        frmLogbook::hooks().odsProgramFolder = [this] { return programFolder; };
        for (int slot = 0; slot < 5; ++slot) {
            // The panel line has to exist before its mapping: the INSERT below takes DesignID from
            // the DEDesign row with this label. Without a match it would insert nothing and still
            // succeed.
            addLine(limo, slot, QLatin1String(kLines[slot][0]));
            // The values bind as element, short name, category, required flag and label. Slot 2
            // gives Billing, bcode, limo, true, Billing, and it is the one line marked as
            // required.
            ASSERT_TRUE(
                Sql::exec(db(),
                          QStringLiteral("INSERT INTO OdsLimoMapping (OdsElement, OdsElementShort, QrElementID, "
                                         "LogbookCategoryID, Required) SELECT ?, ?, DesignID, ?, ? FROM "
                                         "DEDesign WHERE LabelText = ?"),
                          {QLatin1String(kLines[slot][0]), QLatin1String(kLines[slot][1]), limo, slot == 2,
                           QLatin1String(kLines[slot][0])}));
        }
        // The panel holds the ID while the request carries the OdsCode: an entry with billing 2
        // sends bcode:5002.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO OdsLimoBillCodes (ID, OdsCode, Description) VALUES "
                                                   "(1, '5001', 'House'), (2, '5002', 'Guest')")));
        // These two columns supply the concemail and concphone lines of the request.
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("UPDATE Zedodidur SET EmailAddress = 'ann@desk', Telephone = '555-0100' "
                                             "WHERE ConciergeID = ?"),
                              {ann}));
        SetValueFromKey(QStringLiteral("PropertyID"), QStringLiteral("P77"));
        // The request splits this name at its last comma: "Ann Desk, Front" becomes concname and
        // "Lobby" becomes concdesk.
        gConciergeName = QStringLiteral("Ann Desk, Front, Lobby");
    }
    void TearDown() override
    {
        // The path is a global that outlives the fixture, so it is cleared for the tests that
        // follow.
        gUserSettingsPath.clear();
        LogbookWindowTest::TearDown();
    }

    // A limousine entry for José Smith in room 412 on 12/22/2024, its panel filled, saved unless told.
    frmLogbook* limoEntry(bool save = true)
    {
        frmLogbook* w = open();
        w->txtFirstName->setText(QStringLiteral("José"));
        w->txtLastName->setText(QStringLiteral("Smith"));
        w->txtRoomNumber->setText(QStringLiteral("412"));
        // The date has to count as today or later for the fixture. The refusal cases use
        // 12/19/2024 as a prior date, so the current day lies after that and no later than the
        // 22nd.
        w->txtSelect[0]->setText(QStringLiteral("12/22/2024"));
        chooseCategory(QStringLiteral("Limo"));
        w->show();
        // The form is opened after the category is chosen, so that the panel has the limousine
        // lines when the values go in.
        w->imgShowForm_Click();
        // Values in the slot order of kLines. The blank confirmation makes the request a new
        // booking, and "AA-123" is split into airline AA and flight 123.
        const char* values[] = {"", "4111111111111112", "2", "Sedan", "AA-123"};
        for (int slot = 0; slot < 5; ++slot)
            w->dePanel->setValue(slot, QLatin1String(values[slot]));
        if (save) {
            w->cmdSave_Click(0);
            // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function
            // that returns a value.
            EXPECT_GT(logId(), 0);
        }
        return w;
    }
    qint32 logId() const { return window->entry().logId; }
    void reply(const QByteArray& text)
    {
        // Opening for writing truncates the file, so a new reply replaces the last one. It then
        // answers later runs too, until it is replaced again.
        QFile file(programFolder + QStringLiteral("reply.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        // A missing file reads as empty, so a request that was not written fails the comparison
        // instead of stopping the test.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QByteArray request() const { return read(gUserSettingsPath + QStringLiteral("OdsIN.txt")); }
    // The request lines after the ten fixed ones.
    QStringList mappedLines() const
    {
        // The fixed lines run from fname to concphone. SkipEmptyParts drops the empty piece after
        // the last line break, while a line without a value, such as "ccnumb:", is kept because
        // its name remains.
        return QString::fromLatin1(request()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(10);
    }
    QString storedFlag(const char* column) const
    {
        // The cast is needed because the inherited column() is not const. The column name is
        // joined into the SQL since identifiers can't be bound as values. With no matching row,
        // value(0) gives a null string rather than failing.
        return const_cast<LogbookOdsTest*>(this)
            ->column(QStringLiteral("SELECT ") + QLatin1String(column) +
                         QStringLiteral(" FROM Logbook WHERE LogID = ?"),
                     {logId()})
            .value(0);
    }

    qint32 limo = 0;
    QString programFolder;
};

TEST_P(LogbookOdsTest, TheIconSavesTheEntryAndRunsTheProgramOverTheRequestInItsOrder)
{
    // Left unsaved on purpose, so that the double-click has to store the entry and obtain its log
    // ID.
    frmLogbook* w = limoEntry(false);
    EXPECT_FALSE(w->imgODS->isHidden());
    w->imgODS_DblClick();

    // Built after the double-click, when logId() has its stored value. The accented letter is the
    // single Latin-1 byte E9, not UTF-8. The sixteen-digit card keeps its last four digits behind
    // twelve x's, and the flight line yields both airline and airflight.
    const QByteArray expected =
        "fname:Jos\xe9\r\nlname:Smith\r\nroom:412\r\nrefdate:12/22/2024\r\nlogid:" + QByteArray::number(logId()) +
        "\r\npropid:P77\r\nconcname:Ann Desk, Front\r\nconcdesk:Lobby\r\n"
        "concemail:ann@desk\r\nconcphone:555-0100\r\nodsconf:\r\nccnumb:xxxxxxxxxxxx1112\r\n"
        "bcode:5002\r\nvtype:Sedan\r\nairline:AA\r\nairflight:123\r\nrestype:new\r\n";
    EXPECT_GT(logId(), 0); // saved before the request was built
    EXPECT_EQ(request(), expected);
    EXPECT_EQ(read(programFolder + QStringLiteral("request.txt")), expected);
    // The program gets one argument, the path of the request.
    EXPECT_EQ(read(programFolder + QStringLiteral("arguments.txt")), QByteArray("1\n"));
    EXPECT_FALSE(w->isHidden());
    EXPECT_TRUE(prompt.texts().isEmpty()); // no reply: nothing more happens

    struct Case
    {
        // Mode -1 asks for a cancellation. With 1 or 0 the request is a change when a confirmation
        // is present, and in mode 1 a blank confirmation makes it new.
        int mode;
        const char* confirmation;
        const char* card;
        const char* flight;
        const char* lines; // '|' between the lines after the fixed ones
    };
    // The flight is split at the hyphen: "UA - 9" gives airline "UA " with its space kept and
    // airflight 9, while "AA-12X" leaves airflight empty. Without a hyphen, "AA123" goes whole
    // into airline and no airflight line is written. An already masked card and one of ten digits
    // pass unchanged. A cancellation replaces the vehicle with *CXL*.
    const Case cases[] = {
        {1, "", "xxxx1234567890", "AA-12X",
         "odsconf:|ccnumb:xxxx1234567890|bcode:5002|vtype:Sedan|airline:AA|airflight:|restype:new"},
        {1, "777", "1234567890", "AA123",
         "odsconf:777|ccnumb:1234567890|bcode:5002|vtype:Sedan|airline:AA123|restype:change"},
        {0, "777", "", "", "odsconf:777|ccnumb:|bcode:5002|vtype:Sedan|airline:|restype:change"},
        {-1, "777", "", "UA - 9", "odsconf:777|ccnumb:|bcode:5002|vtype:*CXL*|airline:UA |airflight:9|restype:cancel"},
    };
    for (const Case& c : cases) {
        // Slots 2 and 3 keep the values from limoEntry, which is why bcode:5002 appears in each
        // expected list.
        w->dePanel->setValue(0, QLatin1String(c.confirmation));
        w->dePanel->setValue(1, QLatin1String(c.card));
        w->dePanel->setValue(4, QLatin1String(c.flight));
        EXPECT_TRUE(w->ValidateODS(gUserSettingsPath + QStringLiteral("OdsIN.txt"), c.mode));
        EXPECT_EQ(mappedLines(), QString::fromLatin1(c.lines).split(QLatin1Char('|')))
            << c.mode << " " << c.confirmation << " " << c.flight;
    }
}

TEST_P(LogbookOdsTest, RefusalsShowInTheIncompleteFormBoxAndWriteNoRequest)
{
    const QString path = gUserSettingsPath + QStringLiteral("OdsIN.txt");
    struct Case
    {
        // A std::function, because one of the changes captures the fixture to reach the database,
        // which a plain function pointer can't do.
        std::function<void(frmLogbook*)> change;
        int mode;
        const char* title;
        const char* message;
    };
    const QString incomplete = QStringLiteral("One or more required ODS fields are incomplete.\r\n\r\n");
    // Each change breaks one thing in an otherwise valid entry. A first name of blanks counts as
    // missing, and a missing date has its own wording when cancelling. The confirmation is
    // demanded in mode -1 although its mapping is not marked as required. Text that is no date or
    // no number ends in the type mismatch message instead of the incomplete form one.
    const Case cases[] = {
        {[](frmLogbook* w) { w->txtFirstName->setText(QStringLiteral("  ")); }, 1, "Incomplete Form",
         "First Name is required."},
        {[](frmLogbook* w) { w->txtRoomNumber->clear(); }, 1, "Incomplete Form", "Room Number is required."},
        {[](frmLogbook* w) { w->txtSelect[0]->setText(QStringLiteral("12/19/2024")); }, 1, "Incomplete Form",
         "Reference Date must be a valid date\r\nAND must not be a prior date."},
        {[](frmLogbook* w) { w->txtSelect[0]->clear(); }, -1, "Incomplete Form",
         "Reference Date must be a valid date AND\r\nmust not be a prior date as you can not\r\ncancel a reservation "
         "that has already taken place."},
        {[](frmLogbook*) { SetValueFromKey(QStringLiteral("PropertyID"), QString()); }, 1, "Incomplete Form",
         "You must have a Property ID setup prior\r\nto submitting an ODS reservation.\r\n\r\nPlease call Tolvane for "
         "your Property ID."},
        {[](frmLogbook* w) { w->dePanel->setValue(2, QStringLiteral("9")); }, 1, "Incomplete Form",
         "ODS Billing Code (9) was not found."},
        {[](frmLogbook* w) { w->dePanel->setValue(2, QString()); }, 1, "Incomplete Form", "Billing is required."},
        {[](frmLogbook*) {}, -1, "Incomplete Form", "Confirmation is required."},
        {[](frmLogbook* w) { w->txtSelect[0]->setText(QStringLiteral("soon")); }, 1, "",
         "Error 13 (Type mismatch) in procedure ValidateODS of Form frmLogbook"},
        {[](frmLogbook* w) { w->dePanel->setValue(2, QStringLiteral("two")); }, 1, "",
         "Error 13 (Type mismatch) in procedure ValidateODS of Form frmLogbook"},
        {[this](frmLogbook*) { Sql::exec(db(), QStringLiteral("DELETE FROM OdsLimoBillCodes")); }, 1,
         "No Billing Codes found",
         "There are no ODS Billing Codes set up.\r\n\r\nPlease go into the ODS Interface Options and setup\r\ncreate "
         "the billing codes."},
    };
    for (const Case& c : cases) {
        // The old window is dropped so that the previous case's change can't carry over into the
        // next entry.
        window.reset();
        frmLogbook* w = limoEntry();
        // The setting outlives the window, so the value blanked by the Property ID case has to be
        // put back.
        SetValueFromKey(QStringLiteral("PropertyID"), QStringLiteral("P77"));
        // Proves the entry valid before the change and leaves a request on disk. The check for a
        // missing file below therefore shows that a refusal also removes the earlier request.
        ASSERT_TRUE(w->ValidateODS(path, 1));
        c.change(w);
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        EXPECT_FALSE(w->ValidateODS(path, c.mode)) << c.message;
        EXPECT_FALSE(QFile::exists(path)) << c.message;
        // Fatal, because the lines below index the first message.
        ASSERT_EQ(prompt.messages().size(), 1) << c.message;
        const QString expected = QLatin1String(c.title) == QLatin1String("Incomplete Form")
                                     ? incomplete + QString::fromUtf8(c.message)
                                     : QString::fromUtf8(c.message);
        EXPECT_EQ(prompt.messages()[0].text, expected);
        // The type mismatch cases have an empty title here, which leaves their title unchecked.
        if (*c.title)
            EXPECT_EQ(prompt.messages()[0].title, QLatin1String(c.title));
        // Puts back a billing code after the case that deletes them. ID 2 is enough because
        // limoEntry uses it, and the insert does nothing while the table still has rows.
        Sql::exec(db(), QStringLiteral("INSERT INTO OdsLimoBillCodes (ID, OdsCode, Description) SELECT 2, '5002', "
                                       "'Guest' WHERE NOT EXISTS (SELECT 1 FROM OdsLimoBillCodes)"));
    }

    // An unsaved entry that passes the first four checks is told to save first.
    window.reset();
    frmLogbook* w = limoEntry(false);
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_FALSE(w->ValidateODS(path, 1));
    EXPECT_EQ(prompt.texts(), QStringList{incomplete + QStringLiteral("You must first SAVE the logbook entry prior\r\n"
                                                                      "to submitting an ODS reservation.")});
}

TEST_P(LogbookOdsTest, AReplyForThisEntryFillsTheConfirmationAndSavesOneForAnotherChangesNothing)
{
    frmLogbook* w = limoEntry();
    // The ID is one too high, so the reply names another entry and its confirmation has to be
    // ignored without a message.
    reply("LogID:" + QByteArray::number(logId() + 1) + "\r\nConf:98765\r\n");
    prompt.clear();
    w->imgODS_DblClick();
    EXPECT_TRUE(w->dePanel->value(0).isEmpty());
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_EQ(storedFlag("Complete"), QStringLiteral("0"));

    reply("LogID:" + QByteArray::number(logId()) + "\r\nConf:98765\r\n");
    // Queues the answer for the one message that a completed booking shows.
    prompt.answer(Prompt::Answer::Ok);
    w->imgODS_DblClick();
    EXPECT_EQ(w->dePanel->value(0), QStringLiteral("98765"));
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Reservation Complete"));
    EXPECT_EQ(prompt.messages()[0].text,
              QStringLiteral("The Reservation is complete.\r\n\r\nThis logbook entry will be automatically Save."));
    EXPECT_TRUE(w->chkComplete->isChecked());
    EXPECT_EQ(storedFlag("Complete"), QStringLiteral("1"));
    // The entry's text holds the label, a space and the value, so the confirmation was saved with
    // the entry and not just shown in the panel.
    EXPECT_TRUE(storedText(logId()).contains(QStringLiteral("Confirmation 98765")));
    EXPECT_FALSE(w->isHidden());
}

TEST_P(LogbookOdsTest, TheCancelBoxCancelsTheBookingFirstAndGoesBackWhenThatFails)
{
    frmLogbook* w = limoEntry();
    reply("LogID:" + QByteArray::number(logId()) + "\r\nConf:98765\r\n");
    prompt.answer(Prompt::Answer::Ok);
    // Booking first fills the confirmation, without which a cancellation request would be refused.
    w->imgODS_DblClick();
    ASSERT_EQ(storedFlag("Complete"), QStringLiteral("1"));

    // The service answers for another entry: the box goes back and nothing is stored.
    reply("LogID:0\r\nConf:11111\r\n");
    prompt.clear();
    w->chkCancelled->setChecked(true);
    // The handler is called by hand because setChecked does not emit clicked in Qt.
    w->chkCancelled_Click();
    EXPECT_FALSE(w->chkCancelled->isChecked());
    EXPECT_FALSE(w->mCancelled);
    EXPECT_EQ(storedFlag("Cancelled"), QStringLiteral("0"));
    // The request was written as a cancellation, so the box went back because of the reply and not
    // because of a refused form.
    EXPECT_TRUE(mappedLines().contains(QStringLiteral("restype:cancel")));

    reply("LogID:" + QByteArray::number(logId()) + "\r\nConf:98765\r\n");
    prompt.answer(Prompt::Answer::Ok);
    w->chkCancelled->setChecked(true);
    w->chkCancelled_Click();
    EXPECT_TRUE(w->chkCancelled->isChecked());
    EXPECT_TRUE(mappedLines().contains(QStringLiteral("vtype:*CXL*")));
    // The prompt was last cleared before the failed attempt, so a count of one also shows that the
    // failure raised no message.
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages()[0].text, QStringLiteral("The Reservation Cancellation is complete.\r\n\r\nThis "
                                                        "logbook entry will be automatically Save."));
    EXPECT_EQ(storedFlag("Cancelled"), QStringLiteral("1"));
}

// The cancellation's request is built from the panel laid out again from the entry's text: a
// line typed into the shown panel meanwhile goes into the text first, and so into the request.
TEST_P(LogbookOdsTest, TheCancelBoxKeepsWhatWasTypedIntoTheShownPanel)
{
    frmLogbook* w = limoEntry();
    reply("LogID:" + QByteArray::number(logId()) + "\r\nConf:98765\r\n");
    prompt.answer(Prompt::Answer::Ok);
    w->imgODS_DblClick();
    w->imgShowForm_Click();
    // The case depends on the panel being visible, so the test stops here if it is not.
    ASSERT_FALSE(w->picFrame[2]->isHidden());
    // Written straight into the text box, as typing would do, so the entry's text does not have
    // the new flight yet.
    w->dePanel->txtTextBox[4]->setPlainText(QStringLiteral("UA - 9"));

    prompt.clear();
    // Messages without a queued answer are tolerated, since this test looks at the request and the
    // stored text.
    prompt.allowUnexpected();
    w->chkCancelled->setChecked(true);
    w->chkCancelled_Click();
    // The reply from the booking is still in place and names this entry, so the cancellation goes
    // through. A panel rebuilt from the old text would have sent flight 123 instead of 9.
    EXPECT_TRUE(mappedLines().contains(QStringLiteral("airflight:9")));
    EXPECT_TRUE(storedText(logId()).contains(QStringLiteral("Flight UA - 9\r\n")));
}

QUORVEL_DB_TEST_SUITE(LogbookOdsTest);

} // namespace
