/*
 * Checks the window that keeps dated status messages by working its controls and handlers and
 * comparing the result with the TicklerNotes table. The fixture stores a logbook category and
 * forms an owner key from a letter and its ID; a test opens the window with that key, calls
 * Form_Load, enters or picks a message, then saves, deletes or closes. Rows are planted and read
 * back by direct SQL, so the expectations do not lean on the window's own reading. Prompts are
 * answered from a script, so an answer must be queued before the call that asks.
 */
#include <contacts/ContactStore.h>
#include <contacts/frmTickler.h>

#include "CloseWays.h"
#include "DbTest.h"
#include "MissingTable.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/MSFlexGrid.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>
#include <startup/OptionReaders.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Holds the logged-on administrator, the category and the key that the tests share. A test may
// replace the key before opening its window.
class frmTicklerTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The ID comes from the insert itself, so the tests never assume a fixed number; a failed
        // insert leaves 0.
        dining = static_cast<qint32>(
            Sql::insertId(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES ('Dining') RETURNING LogTypeID"))
                .value_or(0));
        // The letter tells the kind of owner and the digits its ID, so category 12 gives "L12".
        key = QStringLiteral("L") + QString::number(dining);
        // An administrator keeps the messages; the rights of other users are RightsAtClickTest's.
        LogOnStored(7, QStringLiteral("Ada Admin"), QStringLiteral("AA"), true);
    }
    void TearDown() override
    {
        key.clear();
        // The session is global and would otherwise carry the administrator into the next test.
        gSession.clearLogon();
        DbTest::TearDown();
    }
    void add(const char* kind, qint32 id, const char* from, const char* through, const char* days, const char* text)
    {
        // Values go in exactly as the table keeps them: dates as year/month/day text and the days
        // as joined three-letter names. A failure here ends add() but not the calling test.
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO TicklerNotes (FromType, FromID, StartingDate, ThroughDate, "
                                             "TDayOfWeek, TMessage) VALUES (?, ?, ?, ?, ?, ?)"),
                              {QLatin1String(kind), id, QLatin1String(from), QLatin1String(through),
                               QLatin1String(days), QLatin1String(text)}));
    }
    // "from through days message" of every stored message, oldest start first.
    QStringList stored()
    {
        QStringList rows;
        // Dates written year first sort correctly as text; messages with the same start follow in
        // the order of their IDs.
        QSqlQuery query = Sql::run(db(), QStringLiteral("SELECT StartingDate, ThroughDate, TDayOfWeek, TMessage FROM "
                                                        "TicklerNotes ORDER BY StartingDate, TicklerID"));
        while (query.next())
            rows << QStringList{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                                query.value(3).toString()}
                        .join(QLatin1Char(' '));
        return rows;
    }
    // A double-click on a grid row as the mouse gives it.
    static void doubleClickRow(frmTickler& window, int row)
    {
        // The window has to be shown so that the grid is laid out and visualRect gives a real
        // cell.
        window.show();
        MSFlexGrid* grid = window.grdTickler;
        // Grid rows count the heading as 0 but the model does not, so grid row 2 is model row 1.
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, 3));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(cell.center()),
                          grid->viewport()->mapToGlobal(QPointF(cell.center())), Qt::LeftButton, Qt::LeftButton, {});
        // The press makes the row current; the handler called next works on that row.
        QApplication::sendEvent(grid->viewport(), &press);
        window.grdTickler_DblClick();
    }
    static void type(frmTickler& window, const char* from, const char* through, const QString& message)
    {
        // The text is entered unchecked, so that tests can pass dates like "6/40/2010" and see
        // what saving makes of them.
        window.txtSelect[0]->setText(QLatin1String(from));
        window.txtSelect[1]->setText(QLatin1String(through));
        window.txtTMessage->setPlainText(message);
    }

    qint32 dining = 0;
    // The owner key the window opens for.
    QString key;
};

TEST_P(frmTicklerTest, ACategoryOpensWithItsOwnMessagesAndTheSamplesNamed)
{
    // Stored later date first, so the grid has to sort by start. The third message has the same
    // number under the letter "C" and must stay out, which leaves the heading and two rows.
    add("L", dining, "2026/12/24", "9999/12/31", "SunMonTueWedThuFriSat", "~~~ serves brunch.");
    add("L", dining, "2026/07/01", "2026/08/31", "Sat", "Patio open.");
    add("C", dining, "2026/01/01", "2026/01/02", "Sun", "A contact's message.");
    frmTickler window(key);
    window.Form_Load();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Maintain Dated Status Messages"));
    EXPECT_EQ(window.lblCaption[1]->text(), QStringLiteral("Logbook Category - Dining"));
    // The samples carry the owner's name, here the category "Dining", in front of their fixed
    // wording.
    EXPECT_EQ(window.txtSample[1]->toPlainText(), QStringLiteral("Dining is CLOSED for Renovations.\n"));
    EXPECT_EQ(window.txtSample[4]->toPlainText(), QStringLiteral("Dining \n"));
    EXPECT_FALSE(window.txtSample[5]->isVisibleTo(&window)) << "no template yet";
    EXPECT_TRUE(window.cmdClose->isDefault());
    ASSERT_EQ(window.grdTickler->Rows(), 3);
    EXPECT_EQ(window.grdTickler->TextMatrix(1, 0), QStringLiteral("2026/07/01"));
    EXPECT_EQ(window.grdTickler->TextMatrix(2, 1), QStringLiteral("9999/12/31"));
    EXPECT_EQ(window.grdTickler->TextMatrix(2, 3), QStringLiteral("~~~ serves brunch."));
    // Seven flags, Sunday first, with nothing chosen yet.
    EXPECT_EQ(window.lblWorkSchedule->text(), QStringLiteral("0000000"));
    EXPECT_FALSE(window.fraDoW->isVisibleTo(&window));

    window.txtTMessage->setPlainText(QStringLiteral("abc"));
    // The counter shows what is left of 250 characters: three typed leave 247.
    EXPECT_EQ(window.lblCounter->text(), QStringLiteral("247"));
    // Typing moves the default button from Close to Save, so Enter then saves.
    EXPECT_TRUE(window.cmdSave->isDefault());
    // 300 characters are cut to 250, which brings the counter to exactly 0 and not below.
    window.txtTMessage->setPlainText(QString(300, QLatin1Char('x')));
    EXPECT_EQ(window.txtTMessage->toPlainText().size(), 250);
    EXPECT_EQ(window.lblCounter->text(), QStringLiteral("0"));
    window.chkSelect->click();
    window.chkWorkSchedule[2]->click();
    SaveWindowShot(&window, QStringLiteral("frmTickler"));
}

TEST_P(frmTicklerTest, UntickedDaysComeFromTheDateRange)
{
    struct Case
    {
        const char* from;
        const char* through;
        const char* stored;
    };
    // 2010/06/21 is a Monday.
    const Case cases[] = {
        {"6/21/2010", "6/23/2010", "2010/06/21 2010/06/23 MonTueWed"},
        {"6/21/2010", "6/27/2010", "2010/06/21 2010/06/27 SunMonTueWedThuFriSat"},
        {"6/21/2010", "6/28/2010", "2010/06/21 2010/06/28 SunMonTueWedThuFriSat"},
        {"6/26/2010", "6/26/2010", "2010/06/26 2010/06/26 Sat"},
        {"6/26/2010", "6/27/2010", "2010/06/26 2010/06/27 SunSat"},
        {"6/21/2010", " ", "2010/06/21 9999/12/31 SunMonTueWedThuFriSat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from + std::string(" - ") + c.through);
        // Empties the table so that stored() shows just the message of this case.
        Sql::exec(db(), QStringLiteral("DELETE FROM TicklerNotes"));
        frmTickler window(key);
        window.Form_Load();
        // This ticks Wednesday. The Saturday case shows that it is dropped, since the stored days
        // are "Sat" alone.
        window.chkWorkSchedule[3]->setChecked(true); // ticked by hand, but the box above is not
        type(window, c.from, c.through, QStringLiteral("Closed."));
        window.cmdSave_Click();
        EXPECT_TRUE(prompt.messages().isEmpty());
        EXPECT_EQ(stored(), QStringList{QLatin1String(c.stored) + QStringLiteral(" Closed.")});
        // The editor is ready for the next message and the grid shows the new one.
        EXPECT_EQ(window.lblTicklerID->text(), QStringLiteral("0"));
        EXPECT_TRUE(window.txtTMessage->toPlainText().isEmpty());
        EXPECT_EQ(window.lblWorkSchedule->text(), QStringLiteral("0000000"));
        // The heading and the message just saved.
        EXPECT_EQ(window.grdTickler->Rows(), 2);
    }
}

TEST_P(frmTicklerTest, RefusalsComeInOrderAndKeepWhatTheyChanged)
{
    // A set of entries with the single refusal expected for it.
    struct Case
    {
        const char* name;
        const char* from;
        const char* through;
        const char* message;
        bool chooseDays;
        QString refusal;
    };
    // Most cases hold more than one mistake, which pins the order of the checks: starting date,
    // days, message, through date, then the range. The third, for example, also has an empty
    // message and the through date "x", but is refused for its days.
    const Case cases[] = {
        {"no starting date", "", "", "Closed.", false,
         QStringLiteral("Please enter a valid Starting Date for this Message.  Thank you.")},
        {"starting date not a date", "6/31/2010", "", "", false,
         QStringLiteral("Please enter a valid Starting Date for this Message.  Thank you.")},
        {"days chosen by hand, none ticked", "6/21/2010", "x", "", true,
         QStringLiteral("You must select at least one Day of the Week to display the Message.")},
        {"no message", "6/21/2010", "x", " \n ", false,
         QStringLiteral("Please enter the Message to be presented.  Thank you.")},
        {"through date not a date", "6/21/2010", "6/40/2010", "Closed\nfor the day.", false,
         QStringLiteral("Please enter a valid Through Date for this Message.  Thank you.")},
        {"through date before the start", "6/21/2010", "6/20/2010", "Closed.", false,
         QStringLiteral("The Through Date must be Equal to or Later than the Starting Date.  Thank you.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmTickler window(key);
        window.Form_Load();
        // Ticking this box means the days are picked by hand, so they are no longer worked out
        // from the dates.
        if (c.chooseDays)
            window.chkSelect->setChecked(true);
        type(window, c.from, c.through, QLatin1String(c.message));
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        window.cmdSave_Click();
        // Comparing the whole list also proves that one refusal ends the save; a second mistake
        // raises no further prompt.
        EXPECT_EQ(prompt.texts(), QStringList{c.refusal});
        EXPECT_TRUE(stored().isEmpty());
    }

    // What a refused save did before refusing stays: the days it chose and the joined lines.
    frmTickler window(key);
    window.Form_Load();
    type(window, "6/21/2010", "6/40/2010", QStringLiteral("Closed\nfor the day."));
    prompt.answer(Prompt::Answer::Ok);
    window.cmdSave_Click();
    // The through date could not be read, yet the days were already filled in, here the full week.
    EXPECT_EQ(window.lblWorkSchedule->text(), QStringLiteral("1111111"));
    // The line break is removed without a space in its place, which gives "Closedfor".
    EXPECT_EQ(window.txtTMessage->toPlainText(), QStringLiteral("Closedfor the day."));
}

TEST_P(frmTicklerTest, AChosenMessageIsEditedInPlaceAndDeletedOnlyWhenConfirmed)
{
    // Stored first but starting later, so it appears in grid row 2 below "Earlier."
    add("L", dining, "2026/12/24", "9999/12/31", "MonWedFri", "Brunch only.");
    add("L", dining, "2026/12/01", "2026/12/02", "Tue", "Earlier.");
    frmTickler window(key);
    window.Form_Load();
    doubleClickRow(window, 2);
    EXPECT_EQ(window.txtSelect[0]->text(), QStringLiteral("12/24/2026"));
    EXPECT_TRUE(window.txtSelect[1]->text().isEmpty()) << "no end shows an empty through date";
    EXPECT_EQ(window.txtTMessage->toPlainText(), QStringLiteral("Brunch only."));
    // Monday, Wednesday and Friday are positions 1, 3 and 5 when Sunday is 0, hence "0101010".
    EXPECT_EQ(window.lblWorkSchedule->text(), QStringLiteral("0101010"));
    EXPECT_TRUE(window.chkSelect->isChecked());
    EXPECT_TRUE(window.fraDoW->isVisibleTo(&window));
    const qint32 id = window.lblTicklerID->text().toInt();
    // 0 stands for a new message, so a chosen one must show another number for the save to update
    // it.
    ASSERT_NE(id, 0);

    // Box 0 is Sunday, which adds "Sun" in front of the stored days.
    window.chkWorkSchedule[0]->click();
    window.txtTMessage->setPlainText(QStringLiteral("Brunch on Sundays too."));
    window.cmdSave_Click();
    // Still two messages, so the save changed the chosen row and did not insert another.
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("2026/12/01 2026/12/02 Tue Earlier."),
                                     QStringLiteral("2026/12/24 9999/12/31 SunMonWedFri Brunch on Sundays too.")}));
    // Type and ID joined give the key again: editing leaves the owner as it was.
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT FromType || FromID FROM TicklerNotes WHERE TicklerID = ?"), {id})
                  ->toString(),
              key);

    // Delete without a chosen message only asks for one.
    prompt.answer(Prompt::Answer::Ok);
    // The save above reset the editor to number 0, so no message is chosen any more.
    window.cmdDelete_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Please select the Message you wish to delete.  Thank you.")});
    doubleClickRow(window, 1);
    prompt.clear();
    prompt.answer(Prompt::Answer::No);
    window.cmdDelete_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Press <Yes> to DELETE this Message.\rPress <No> if you DO "
                                                         "NOT wish to delete.")});
    EXPECT_EQ(stored().size(), 2);
    // After No the message is still chosen, so Delete can be called again without another
    // double-click.
    prompt.answer(Prompt::Answer::Yes);
    window.cmdDelete_Click();
    EXPECT_EQ(stored().size(), 1);
    EXPECT_EQ(window.grdTickler->Rows(), 2);
    EXPECT_EQ(window.lblTicklerID->text(), QStringLiteral("0"));
}

TEST_P(frmTicklerTest, TheTemplateAlwaysBeginsWithThePlaceholder)
{
    // sampleShown tells whether the template's sample is visible when the window is opened anew,
    // not right after saving.
    struct Case
    {
        QString typed, stored, templateShown;
        bool sampleShown;
    };
    // A text without the placeholder gets "~~~ " in front, and its line break is dropped, giving
    // "brunchon". An empty text is stored as the bare placeholder; the next window then offers
    // "~~~ X" and hides the sample.
    const Case cases[] = {
        {QStringLiteral("serves brunch\non Sundays."), QStringLiteral("~~~ serves brunchon Sundays."),
         QStringLiteral("~~~ serves brunchon Sundays."), true},
        {QStringLiteral("~~~ is open late."), QStringLiteral("~~~ is open late."), QStringLiteral("~~~ is open late."),
         true},
        {QString(), QStringLiteral("~~~"), QStringLiteral("~~~ X"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        {
            // This window is gone before the next one opens, so what the second shows can come
            // from the stored option alone.
            frmTickler window(key);
            window.Form_Load();
            window.txtTemplate->setPlainText(c.typed);
            window.cmdSaveT_Click();
            // Right after saving, the sample is visible even for the empty template; it is hidden
            // at the next opening.
            EXPECT_TRUE(window.txtSample[5]->isVisibleTo(&window));
            EXPECT_FALSE(window.txtSample[5]->toPlainText().contains(QStringLiteral("~~~")));
        }
        EXPECT_EQ(GetStringValue(QStringLiteral("Tickler")), c.stored);
        frmTickler next(key);
        next.Form_Load();
        EXPECT_EQ(next.txtTemplate->toPlainText(), c.templateShown);
        EXPECT_EQ(next.txtSample[5]->isVisibleTo(&next), c.sampleShown);
        if (c.sampleShown) {
            // The expected sample is the stored text with the owner's name for the placeholder:
            // "~~~ is open late." reads "Dining is open late."
            EXPECT_EQ(next.txtSample[5]->toPlainText(),
                      QString(c.stored).replace(QStringLiteral("~~~"), QStringLiteral("Dining")));
        }
    }
}

TEST_P(frmTicklerTest, AnOwnerKeyWithoutANumberShowsNothingAndSavesNothing)
{
    // A message under number 0 would be listed if a key without digits were read as ID 0.
    add("L", 0, "2026/01/01", "9999/12/31", "Sun", "Nobody's.");
    key = QStringLiteral("L");
    frmTickler window(key);
    window.Form_Load();
    EXPECT_TRUE(window.lblCaption[1]->text().isEmpty());
    EXPECT_EQ(window.grdTickler->Rows(), 1);
    for (QPushButton* button : {window.cmdSave, window.cmdDelete, window.cmdSaveT})
        EXPECT_FALSE(button->isEnabled());
    type(window, "1/1/2026", "", QStringLiteral("Typed anyway."));
    // Calling the handler goes past the disabled button, so this shows that the save itself also
    // declines, and does so without a prompt.
    window.cmdSave_Click();
    EXPECT_EQ(stored().size(), 1);
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(frmTicklerTest, AContactsMessagesAreNamedAfterItAndAFailedSaveKeepsTheTyping)
{
    ContactRecord harbor;
    harbor.contactName = QStringLiteral("Harbor Grill");
    harbor.otRestaurantId = QStringLiteral("0");
    const auto id = InsertContact(harbor);
    ASSERT_TRUE(id);
    // Both letters lead to the same contact's name. The loop ends with the key on "X", and the
    // rest of the test uses it that way.
    for (const char* letter : {"C", "X"}) {
        key = QLatin1String(letter) + QString::number(*id);
        frmTickler window(key);
        window.Form_Load();
        EXPECT_EQ(window.lblCaption[1]->text(), QStringLiteral("Contact Named - Harbor Grill")) << letter;
    }

    frmTickler window(key);
    window.Form_Load();
    type(window, "1/1/2026", "", QStringLiteral("Closed for the season."));
    {
        // The table is away for as long as this object lives. The closing brace brings it back, so
        // the second save can succeed.
        MissingTable away(db(), QStringLiteral("TicklerNotes"));
        prompt.answer(Prompt::Answer::Ok);
        window.cmdSave_Click();
    }
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages().at(0).text.contains(QStringLiteral("InsertTickler of Module modDatabase")));
    EXPECT_EQ(window.txtTMessage->toPlainText(), QStringLiteral("Closed for the season."));
    // Nothing is typed again: the second save works from what the failed one left in the window.
    window.cmdSave_Click();
    EXPECT_EQ(stored(),
              QStringList{QStringLiteral("2026/01/01 9999/12/31 SunMonTueWedThuFriSat Closed for the season.")});
    // The window was opened with the letter "X", but the message is stored under "C".
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT FromType FROM TicklerNotes"))->toString(), QStringLiteral("C"));
}

TEST_P(frmTicklerTest, ClosingWithATypedMessageAsksAndEachAnswerDoesWhatItSays)
{
    // Runs once for each pairing of a way to close with an answer, with a new window every time.
    forEachCloseAndAnswer([&](CloseWay way, Prompt::Answer answer) {
        // An earlier Yes has stored a message, which would spoil the comparison for the next
        // pairing.
        Sql::exec(db(), QStringLiteral("DELETE FROM TicklerNotes"));
        frmTickler window(key);
        window.Form_Load();
        window.show();
        type(window, "6/26/2010", "6/26/2010", QStringLiteral("Closed."));
        closeAnswering(prompt, &window, way, answer, [&] { window.cmdClose_Click(); });
        // Yes saves before closing, No closes without saving, and Cancel saves nothing and keeps
        // the window open.
        EXPECT_EQ(stored(), answer == Prompt::Answer::Yes
                                ? QStringList{QStringLiteral("2010/06/26 2010/06/26 Sat Closed.")}
                                : QStringList());
        EXPECT_EQ(window.isVisible(), answer == Prompt::Answer::Cancel);
    });

    // A stored message chosen and looked at closes without a question.
    add("L", dining, "2026/07/01", "2026/08/31", "Sat", "Patio open.");
    frmTickler window(key);
    window.Form_Load();
    // Choosing a message fills the editor from the table, and that alone must not count as typing.
    doubleClickRow(window, 1);
    // Drops the messages gathered in the loop, so the last check sees just this closing.
    prompt.clear();
    window.reject();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

QUORVEL_DB_TEST_SUITE(frmTicklerTest);

} // namespace
