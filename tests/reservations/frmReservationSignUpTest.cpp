// The "SignUp Sheets" tab, the sheet made from a type, and the purge, as the user meets them.
#include "ReservationFixture.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/Clock.h>
#include <common/Files.h>
#include <common/MSFlexGrid.h>
#include <common/TextChunkStore.h>
#include <platform/ProgramState.h>
#include <printing/PrintRequest.h>
#include <printing/engine/PrintOptions.h>
#include <printing/engine/ReportDispatch.h>
#include <printing/engine/ReportFrame.h>
#include <reservations/BookingStore.h>
#include <reservations/ReservationOpening.h>
#include <reservations/SignUpSheetStore.h>
#include <reservations/frmReservation.h>
#include <startup/Options.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// Sunday 13 December 2026.
const QDate kReservationSignUpToday(2026, 12, 13);
// Two paths must answer a taken name with this same text: Save on the sign-up tab and the button
// on the type tab that makes a sheet from a type.
const QString kNameTaken = QStringLiteral("A SignUp Sheet of this name already exists.  Thank you.");
// Stored in the clear on purpose (legacy data), so it carries the card scan's marker.
// The tracking label names no number on its line: the card is screened all the same.
const QString kCardText =
    QStringLiteral("Deposit on card 4111 1111 1111 1111 please. TESTCARD\nTracking Number: 1Z999");

// What the sign-up report read of its request.
struct SheetPrint
{
    // The title comes from the print request itself; the other members are looked up in the
    // request's context under "frmReservation".
    QString title;
    QString name;
    QString date;
    QString text;
    QString attendees;
    QStringList names;
};

// The opener below is a plain function with no fixture to write to, so the paths it gets are kept
// here. SetUp empties the list, or one case would see the paths of another.
QStringList g_opened;
// Takes the place of the real opener, so a document that would be opened leaves only its path
// behind and no viewer starts during a run.
bool recordSignUpOpen(const QString& path)
{
    g_opened << path;
    return true;
}

// Puts recorders where the window would print, spool or open something, so a case checks what was
// asked for. The recorders and the logon values are global, so whatever SetUp installs has to be
// taken back in TearDown.
class frmReservationSignUpTest : public ReservationFixture
{
protected:
    void SetUp() override
    {
        ReservationFixture::SetUp();
        prompt.allowUnexpected();
        // The cases rely on this day: the activity date starts as 12/13/2026, and the purge
        // compares its date with it.
        Clock::setNow([] { return QDateTime(kReservationSignUpToday, QTime(10, 0)); });
        // The purge case stores its rights row for this same id, so the two must change together.
        gConciergeID = 8;
        gConciergeName = QStringLiteral("Ann Member");
        // The first flag makes the user an administrator; the second passes the present restricted
        // setting through unchanged.
        StoreLogonFlags(true, gRestricted);
        // Registers a report under the name the sign-up print asks for, which copies what it can
        // read of the request into "printed". It captures the fixture, so TearDown must unregister
        // it.
        RegisterReport(PrintWindow::LH, QStringLiteral("PrintSignUpSheet"),
                       {QStringLiteral("PrintSignUpSheet"), false, [this](ReportJob& job) {
                            // Looks a value up by control name as the report would. An indexed
                            // control is spelled with its index in brackets, such as
                            // "txtSelect(10)".
                            const auto read = [&](const char* control) {
                                return job.request.context.value(QStringLiteral("frmReservation"),
                                                                 QLatin1String(control));
                            };
                            printed << SheetPrint{job.request.reportTitle,
                                                  read("txtCorrespondenceName").toString(),
                                                  read("txtSelect(10)").toString(),
                                                  read("txtCorrespondence").toString(),
                                                  read("txtAttendees").toString(),
                                                  read("GetReservationForList").toStringList()};
                        }});
        gReportFontName = QStringLiteral("Arial");
        gReportFontSize = QStringLiteral("10");
        g_opened.clear();
        SetUrlOpener(&recordSignUpOpen);
        // Program and arguments are joined with blanks into one line, so printing a file with "lp"
        // is recorded as "lp " followed by its path.
        SetFilePrinter([this](const QString& program, const QStringList& arguments) {
            spooled << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
            return true;
        });
    }
    // The report and the file printer hold a pointer to this fixture, so they are removed before
    // it goes away. The base class is torn down last, the reverse of SetUp.
    void TearDown() override
    {
        UnregisterReport(PrintWindow::LH, QStringLiteral("PrintSignUpSheet"));
        SetUrlOpener(nullptr);
        SetFilePrinter(nullptr);
        gCardScreening = false;
        // The hook set by the documents case captures locals of that case by reference, so it must
        // not outlive it.
        frmReservation::hooks().showContactDoc = nullptr;
        gReportFontName.clear();
        gReportFontSize.clear();
        logOffAndRestoreClock();
        ReservationFixture::TearDown();
    }
    // Takes the tab number as counted from 1, while the tab bar counts from 0: 7 selects index 6.
    // The window is shown because isVisible() is false for the children of a hidden window, and
    // some cases test a button's visibility.
    std::unique_ptr<frmReservation> openOnTab(int tab)
    {
        auto w = std::make_unique<frmReservation>(ReservationOpening{});
        w->Form_Load();
        w->show();
        w->tsTab->setCurrentIndex(tab - 1);
        return w;
    }
    // Only marks the item; the caller runs the list's click handler. A failed ASSERT leaves just
    // this helper, so the case goes on with the earlier selection after the failure is recorded.
    static void choose(QListWidget* list, const QString& text)
    {
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list->setCurrentItem(found.first());
    }
    static void chooseSheet(frmReservation& w, const QString& name)
    {
        choose(w.lstCorrespondence, name);
        // Selecting an item in code sends no mouse click, so the handler that loads the sheet into
        // the editor is called by hand.
        w.lstCorrespondence_Click();
    }
    static QStringList listed(QListWidget* list)
    {
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }
    // Gives the stored names in the order of their ids, whereas listed() gives them as the screen
    // shows them. The two can differ for the same sheets.
    QStringList sheets()
    {
        return rows(QStringLiteral("SELECT OtherValue FROM Other WHERE OtherType = 'SignUp' ORDER BY OtherID"));
    }
    // Returns 0 when no sheet has the name. The name is bound as a parameter, so one with an
    // apostrophe, such as "Chef's Table", needs no quoting.
    qint32 sheetId(const QString& name)
    {
        return Sql::scalar(db(), QStringLiteral("SELECT OtherID FROM Other WHERE OtherType = 'SignUp' AND "
                                                "OtherValue = ?"),
                           {name})
            .value_or(0)
            .toInt();
    }
    // The cases use source type "S" with owner 0 for the documents of the tab itself. The values
    // are bound in column order, owner first, although the parameters begin with the source type.
    void addDocument(const QString& sourceType, qint32 owner, const QString& description, const QString& path)
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO ContactDocs (ContactID, SourceType, Description, FileName, "
                                             "FileName2) VALUES (?, ?, ?, ?, '')"),
                              {owner, sourceType, description, path}));
    }

    // One entry is added each time the report runs, so an empty list proves that nothing was
    // printed.
    QList<SheetPrint> printed;
    QStringList spooled;
};

// Each refused row passes the checks before the one it fails, and exactly one message is expected,
// so the table fixes the order as well as the texts.
TEST_P(frmReservationSignUpTest, SaveChecksNameThenTextThenCardNumbersInThatOrder)
{
    gCardScreening = false; // a card is refused whatever the screening option
    struct Case
    {
        const char* name;
        QString text;
        const char* message; // nullptr: saved
        const char* focus;
    };
    // The first row lacks both name and text, yet only the name is complained of. The third has a
    // name and text, so it gets as far as the card check.
    const Case cases[] = {
        {"   ", QString(), "The SignUp Sheet must be given a name.  Thank you.", "txtCorrespondenceName"},
        {"Kayak", QStringLiteral("  \n "), "You must define some text for this SignUp Sheet.  Thank you.",
         "txtCorrespondence"},
        {"Kayak", kCardText, "A Credit Card Number may Not be saved in the SignUp Sheet Content.",
         "txtCorrespondence"},
        // Fourteen characters are not screened.
        {"Diners", QStringLiteral("38520000023237"), nullptr, nullptr},
        {"Chef's Table", QStringLiteral("Release text"), nullptr, nullptr},
    };
    const auto w = openOnTab(7);
    for (const Case& c : cases) {
        prompt.clear();
        // A refused case leaves its text in the boxes, so the editor is cleared before the next
        // one is typed.
        w->cmdClear_Click(2);
        w->txtCorrespondenceName->setText(QLatin1String(c.name));
        w->txtCorrespondence->setPlainText(c.text);
        w->cmdSaveSU_Click();
        if (c.message) {
            EXPECT_EQ(prompt.texts(), QStringList{QLatin1String(c.message)}) << c.name;
            EXPECT_EQ(w->focusWidget()->objectName(), QLatin1String(c.focus)) << c.name;
            // A refused Save must not cost the user what was typed.
            EXPECT_EQ(w->txtCorrespondence->toPlainText(), c.text) << c.name;
        } else {
            EXPECT_TRUE(prompt.texts().isEmpty()) << c.name;
            // Reads the text back from the store by the sheet's id, which proves the save and not
            // just the absence of a message.
            EXPECT_EQ(GetECT(sheetId(QLatin1String(c.name)), kSignUpKind), c.text) << c.name;
        }
    }
    // Only the two accepted rows reached the table; the three refused ones left nothing behind.
    EXPECT_EQ(sheets(), texts({"Diners", "Chef's Table"}));
    // The fourteen digits are a card number all the same: no test database keeps one in the clear.
    EXPECT_TRUE(DeleteSignUpSheet(sheetId(QStringLiteral("Diners"))).ok());
}

// Follows one sheet from its first save through a refused duplicate and a rename to its removal,
// so each block depends on the state the block before it left.
TEST_P(frmReservationSignUpTest, ASavedSheetIsListedChosenRenamedByItsIdAndADuplicateNameIsRefused)
{
    const auto w = openOnTab(7);
    w->txtCorrespondenceName->setText(QStringLiteral("Kayak"));
    w->txtCorrespondence->setPlainText(QStringLiteral("Wear a vest."));
    w->cmdSaveSU_Click();
    EXPECT_EQ(listed(w->lstCorrespondence), texts({"Kayak"}));
    EXPECT_TRUE(w->lstCorrespondence->selectedItems().isEmpty());
    // Id 0 marks the editor as holding a new sheet. If the saved id stayed here, the next Save
    // would rename the sheet just stored instead of adding another.
    EXPECT_EQ(w->lblCorrespondenceID->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->txtCorrespondenceName->text().isEmpty());

    // A second new sheet of the name, in another case, is refused and keeps what was typed.
    w->txtCorrespondenceName->setText(QStringLiteral("KAYAK"));
    w->txtCorrespondence->setPlainText(QStringLiteral("Second"));
    w->cmdSaveSU_Click();
    EXPECT_EQ(prompt.texts(), QStringList{kNameTaken});
    EXPECT_EQ(w->focusWidget(), w->txtCorrespondenceName);
    EXPECT_EQ(w->txtCorrespondence->toPlainText(), QStringLiteral("Second"));
    EXPECT_EQ(sheets(), texts({"Kayak"}));

    // Taken before the rename and compared after it: the same id shows that the row was updated,
    // not deleted and inserted again.
    const qint32 id = sheetId(QStringLiteral("Kayak"));
    chooseSheet(*w, QStringLiteral("Kayak"));
    EXPECT_EQ(w->lblCorrespondenceID->text(), QString::number(id));
    EXPECT_EQ(w->txtCorrespondence->toPlainText(), QStringLiteral("Wear a vest."));
    w->txtCorrespondenceName->setText(QStringLiteral("Sea Kayak"));
    w->txtCorrespondence->setPlainText(QStringLiteral("Vests for all."));
    w->cmdSaveSU_Click();
    EXPECT_EQ(sheetId(QStringLiteral("Sea Kayak")), id);
    EXPECT_EQ(GetECT(id, kSignUpKind), QStringLiteral("Vests for all."));
    EXPECT_EQ(listed(w->lstCorrespondence), texts({"Sea Kayak"}));

    // Delete asks first: No keeps the sheet, Yes removes it with its text.
    chooseSheet(*w, QStringLiteral("Sea Kayak"));
    prompt.clear();
    // The answer has to be queued before the click, because the question is asked and answered
    // inside the handler.
    prompt.answer(Prompt::Answer::No);
    w->cmdDelete_Click(2);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Press <Yes> to DELETE this SignUp Sheet Definition.\r"
                                                         "Press <No> if you DO NOT wish to delete.")});
    EXPECT_EQ(sheets(), texts({"Sea Kayak"}));
    // The sheet is not chosen again, so this also shows that answering No leaves it loaded in the
    // editor.
    prompt.answer(Prompt::Answer::Yes);
    w->cmdDelete_Click(2);
    EXPECT_TRUE(sheets().isEmpty());
    EXPECT_EQ(GetECT(id, kSignUpKind), QString());
    EXPECT_EQ(w->lstCorrespondence->count(), 0);
    EXPECT_EQ(w->lblCorrespondenceID->text(), QStringLiteral("0"));
}

// Kayak costs nothing and gets the text "Complimentary"; Golf costs 12 and gets "12.00". Spa is
// the type whose name is already taken, by a sheet spelled "SPA".
TEST_P(frmReservationSignUpTest, CreateASignUpSheetTakesTheTypesNameAndPriceOrComplimentary)
{
    addType(QStringLiteral("Kayak"), kItemList, QStringLiteral("Fri"), QStringLiteral("08:00 AM"),
            QStringLiteral("10:00 PM"), 3, 0);
    addType(QStringLiteral("Golf"), kTimedList, QStringLiteral("SunMonTueWedThuFriSat"), QStringLiteral("08:00 AM"),
            QStringLiteral("10:00 PM"), 3, 12);
    addType(QStringLiteral("Spa"));
    ASSERT_EQ(InsertSignUpSheet(QStringLiteral("SPA"), QStringLiteral("Spa text")).outcome, SignUpOutcome::Saved);
    const auto w = openOnTab(5);
    // No type chosen: nothing.
    w->cmdSUS_Click();
    EXPECT_EQ(sheets(), texts({"SPA"}));
    for (const char* type : {"Kayak", "Golf"}) {
        choose(w->lstResType, QLatin1String(type));
        w->lstResType_Click();
        EXPECT_TRUE(w->cmdSUS->isVisible()) << type;
        w->cmdSUS_Click();
        // The button is offered only while the chosen type has no sheet of its name, so making the
        // sheet hides it at once.
        EXPECT_FALSE(w->cmdSUS->isVisible()) << type;
    }
    EXPECT_EQ(GetECT(sheetId(QStringLiteral("Kayak")), kSignUpKind), QStringLiteral("Complimentary"));
    EXPECT_EQ(GetECT(sheetId(QStringLiteral("Golf")), kSignUpKind), QStringLiteral("12.00"));

    choose(w->lstResType, QStringLiteral("Spa"));
    w->lstResType_Click();
    EXPECT_FALSE(w->cmdSUS->isVisible());
    prompt.clear();
    // The handler is called although its button is hidden, which shows that it refuses a taken
    // name itself and does not rely on the button being out of reach.
    w->cmdSUS_Click();
    EXPECT_EQ(prompt.texts(), QStringList{kNameTaken});
    EXPECT_EQ(sheets(), texts({"SPA", "Kayak", "Golf"}));

    // The new sheets are listed when the sign-up tab opens.
    w->tsTab->setCurrentIndex(6);
    // The screen sorts by name, while the table above gave the same three sheets in the order of
    // their ids.
    EXPECT_EQ(listed(w->lstCorrespondence), texts({"Golf", "Kayak", "SPA"}));
}

TEST_P(frmReservationSignUpTest, PrintWithoutASheetSaysWhatIsMissing)
{
    // A new site has no sheet to print.
    auto w = openOnTab(7);
    ASSERT_EQ(w->lstCorrespondence->count(), 0);
    prompt.clear();
    w->cmdPrint_Click();
    EXPECT_EQ(prompt.texts(), QStringList{NothingToPrintText()});
    // With sheets, one must be chosen.
    ASSERT_EQ(InsertSignUpSheet(QStringLiteral("Kayak"), QStringLiteral("Meet at the pier.")).outcome,
              SignUpOutcome::Saved);
    // The sheet went straight into the database, so a new window is opened to list it. Opening the
    // tab selects no sheet, which is why the second message is due.
    w = openOnTab(7);
    prompt.clear();
    w->cmdPrint_Click();
    EXPECT_EQ(prompt.texts(), TextList({"Please select the SignUp Sheet you wish to print.  Thank you."}));
    EXPECT_TRUE(printed.isEmpty());
}

// Of the four bookings, only two match both the sheet's type and the activity date. The Golf
// booking has the right day but the wrong type, and the one on the 15th has the right type but the
// wrong day.
TEST_P(frmReservationSignUpTest, ThePrintoutReadsTheSheetWithCardsMaskedAndTheNamesBookedForItsTypeThatDay)
{
    // Kayak is offered on Fridays; the activity date is a Monday and the booking date a Sunday.
    const qint32 kayak = addType(QStringLiteral("Kayak"), kItemList, QStringLiteral("Fri"));
    const qint32 golf = addType(QStringLiteral("Golf"));
    for (const auto& [type, day, name] : {std::tuple{kayak, 14, "Smith, Ann"}, std::tuple{golf, 14, "Golfer, Gil"},
                                          std::tuple{kayak, 15, "Later, Lou"}, std::tuple{kayak, 14, "O'Hara, Sean"}})
        bookGuest(type, QDate(2026, 12, day), QLatin1String(name));
    // Inserting directly goes past the card check that the tab's Save makes, which is how a stored
    // sheet comes to hold a card number here.
    ASSERT_EQ(InsertSignUpSheet(QStringLiteral("Kayak"), kCardText).outcome, SignUpOutcome::Saved);
    gCardScreening = true;
    const auto w = openOnTab(7);
    EXPECT_EQ(w->txtSelect[10]->text(), QStringLiteral("12/13/2026"));

    // Nothing chosen: nothing printed, but the box is masked all the same.
    w->txtCorrespondence->setPlainText(kCardText);
    w->cmdPrint_Click();
    EXPECT_TRUE(printed.isEmpty());

    chooseSheet(*w, QStringLiteral("Kayak"));
    w->txtSelect[10]->setText(QStringLiteral("12/14/2026"));
    w->txtAttendees->setText(QStringLiteral("12"));
    w->cmdPrint_Click();
    // An ASSERT, because first() on an empty list is not allowed.
    ASSERT_EQ(printed.size(), 1);
    const SheetPrint& sheet = printed.first();
    EXPECT_EQ(sheet.title, QStringLiteral("SignUpSheet"));
    EXPECT_EQ(sheet.name, QStringLiteral("Kayak"));
    EXPECT_EQ(sheet.date, QStringLiteral("12/14/2026"));
    EXPECT_EQ(sheet.attendees, QStringLiteral("12"));
    // The names come in the order they were booked, not alphabetically. They count although the
    // 14th is a Monday and the type is offered on Fridays.
    EXPECT_EQ(sheet.names, texts({"Smith, Ann", "O'Hara, Sean"}));
    EXPECT_FALSE(sheet.text.contains(QStringLiteral("4111 1111"))) << sheet.text.toStdString();
    EXPECT_TRUE(sheet.text.startsWith(QStringLiteral("Deposit on card "))) << sheet.text.toStdString();
    // The box and the printout must show the same masked text, while the words before the card
    // number stay readable.
    EXPECT_EQ(w->txtCorrespondence->toPlainText(), sheet.text);
    // The stored sheet keeps its text.
    EXPECT_EQ(GetECT(sheetId(QStringLiteral("Kayak")), kSignUpKind), kCardText);
}

TEST_P(frmReservationSignUpTest, TheTabListsTheSheetDocumentsPrintsPrintableKindsAndNeverRunsAProgram)
{
    const QString folder = TestScratchFolder(QStringLiteral("signup-documents"));
    const auto file = [&](const char* name, bool executable = false) {
        QFile f(folder + QLatin1String(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        // The file gets the execute permission so that it really could be run; otherwise the case
        // would prove little about programs being left alone.
        if (executable)
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return f.fileName();
    };
    const QString pdf = file("release form.pdf");
    const QString doc = file("waiver.doc");
    const QString program = file("install.sh", true);
    addDocument(QStringLiteral("S"), 0, QStringLiteral("Release"), pdf);
    addDocument(QStringLiteral("S"), 0, QStringLiteral("Waiver"), doc);
    addDocument(QStringLiteral("S"), 0, QStringLiteral("Zz program"), program);
    addDocument(QStringLiteral("C"), 0, QStringLiteral("A contact's"), doc);
    addDocument(QStringLiteral("S"), 4, QStringLiteral("A sheet's own"), doc);
    const auto w = openOnTab(7);
    // Four rows are the heading and the three "S" documents of owner 0. The contact's document and
    // the one owned by sheet 4 are left out.
    ASSERT_EQ(w->grdDocument->Rows(), 4);
    EXPECT_EQ(w->grdDocument->TextMatrix(1, 0), QStringLiteral("Release"));

    // Row 0 is the heading and must do nothing. Row 1 is the PDF, which is spooled, row 2 the
    // .doc, which is opened, and row 3 the program, which does neither.
    for (int row : {0, 1, 2, 3}) {
        w->grdDocument->setRow(row);
        w->grdDocument_DblClick();
    }
    EXPECT_EQ(spooled, QStringList{QStringLiteral("lp ") + QFileInfo(pdf).absoluteFilePath()});
    EXPECT_EQ(g_opened, QStringList{doc});

    // Maintain Link: the link window for the tab's documents, then the grid read again.
    int linkWindows = 0;
    // Stands in for the link window and adds a document while it is "open". The grid can grow from
    // 4 rows to 5 only if it is read again after the hook returns, and "Map" then sorts first.
    frmReservation::hooks().showContactDoc = [&](QWidget*) {
        ++linkWindows;
        addDocument(QStringLiteral("S"), 0, QStringLiteral("Map"), doc);
    };
    w->cmdDocLink_Click();
    EXPECT_EQ(linkWindows, 1);
    EXPECT_EQ(w->grdDocument->Rows(), 5);
    EXPECT_EQ(w->grdDocument->TextMatrix(1, 0), QStringLiteral("Map"));

    ASSERT_EQ(InsertSignUpSheet(QStringLiteral("Kayak"), QStringLiteral("Wear a vest.")).outcome,
              SignUpOutcome::Saved);
    // The sheet was inserted behind the window's back, so the tab is left and entered again to
    // make its list read the table.
    w->tsTab->setCurrentIndex(0);
    w->tsTab->setCurrentIndex(6);
    chooseSheet(*w, QStringLiteral("Kayak"));
    w->txtAttendees->setText(QStringLiteral("20"));
    EXPECT_FALSE(SaveWindowShot(w.get(), QStringLiteral("frmReservation-signup")).isEmpty());
}

TEST_P(frmReservationSignUpTest, ThePurgeNeedsTheRightAPastDateAndAYesAndKeepsTheChosenDay)
{
    // The purge writes its activity-log lines in the network folder.
    gNetworkPath = TestScratchFolder(QStringLiteral("reservation-purge-log"));
    // A scope guard resets the path even when an ASSERT leaves the case early.
    const auto cleared = qScopeGuard([] { gNetworkPath.clear(); });
    const qint32 golf = addType(QStringLiteral("Golf"));
    // Books one slot on each of 13 November and 11, 12 and 13 December, so the number of bookings
    // equals the number of days kept.
    for (int days : {-30, -2, -1, 0})
        bookSlot(golf, ResDateText(kReservationSignUpToday.addDays(days)), QStringLiteral("Tee 1"),
                 QStringLiteral("09:00 AM"));
    // One position of the rights string is 0. The first row of the table is refused with it, while
    // administrators are let through with the same string.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO VazuzedavUdar (ConciergeID, Others) VALUES (8, ?)"),
                          {QStringLiteral("1111111111111111111101111")}));
    const auto bookedDays = [&] { return count(QStringLiteral("SELECT COUNT(*) FROM Reservation")); };
    struct Case
    {
        const char* name;
        bool administrator;
        const char* date;
        // Set only where a Yes/No question is expected; the other rows end in a plain message.
        std::optional<Prompt::Answer> answer;
        const char* message;
        int left;
    };
    // The rows share the same bookings, so the one that deletes must come last. A purge prior to
    // 12/12/2026 removes 13 November and 11 December and keeps the 12th itself, leaving 2 of 4.
    const Case cases[] = {
        {"no right", false, "12/12/2026", std::nullopt,
         "You are not authorized to Delete All Reservation Information.", 4},
        {"not a date", true, "12/40/2026", std::nullopt, "Please enter a valid date.", 4},
        {"today", true, "12/13/2026", std::nullopt, "This Date must be prior to Today.  Thank you.", 4},
        {"answered No", true, "12/12/2026", Prompt::Answer::No,
         "Do you wish to Delete All Reservation Information prior to 12/12/2026?", 4},
        {"answered Yes", true, "12/12/2026", Prompt::Answer::Yes,
         "Do you wish to Delete All Reservation Information prior to 12/12/2026?", 2},
    };
    const auto w = openOnTab(5);
    for (const Case& c : cases) {
        // The flags change while the window is open, so the handler has to read them at the click
        // and not when the window loads.
        StoreLogonFlags(c.administrator, gRestricted);
        prompt.clear();
        if (c.answer)
            prompt.answer(*c.answer);
        w->txtSelect[7]->setText(QLatin1String(c.date));
        w->cmdDeleteRes_Click();
        EXPECT_EQ(prompt.texts(), QStringList{QLatin1String(c.message)}) << c.name;
        EXPECT_EQ(bookedDays(), c.left) << c.name;
        if (QLatin1String(c.name) == QLatin1String("not a date")) {
            EXPECT_EQ(prompt.messages().first().icon, Prompt::Icon::Exclamation);
            EXPECT_EQ(w->focusWidget(), w->txtSelect[7]);
        }
    }
    // The prompt was last cleared at the start of the final row, so it still holds that row's
    // question.
    EXPECT_EQ(prompt.messages().first().buttons, Prompt::Buttons::YesNo);
    // Dates are stored as year/month/day text, so sorting the text sorts the days.
    EXPECT_EQ(rows(QStringLiteral("SELECT ReservationDate FROM Reservation ORDER BY ReservationDate")),
              texts({"2026/12/12", "2026/12/13"}));
}

QUORVEL_DB_TEST_SUITE(frmReservationSignUpTest);

} // namespace
