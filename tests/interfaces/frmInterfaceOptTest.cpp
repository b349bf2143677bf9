/*
 * Drives the interface options window through its event handlers and checks what reaches the
 * database. A typical test fills boxes, calls a page's save handler and then opens a second
 * window, so the values it compares have gone through storage and not just stayed in widgets. The
 * pages share one window, and a single close question covers unsaved changes on them. Message
 * boxes go to a scripted prompt, which is cleared before a step whose texts are compared. Stored
 * options last from one loop pass to the next, so loops read the earlier value first or set their
 * own starting point.
 */
#include <interfaces/InterfaceKeywords.h>
#include <interfaces/InterfaceOptionsStore.h>
#include <interfaces/frmInterfaceOpt.h>

#include <common/MSFlexGrid.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>
#include <startup/OptionReaders.h>

#include "CloseWays.h"
#include "DbTest.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class frmInterfaceOptTest : public DbTest
{
protected:
    // The page saves are the administrator's, whose flags they read from the stored account.
    void SetUp() override
    {
        DbTest::SetUp();
        gConciergeName = QStringLiteral("Ada Admin");
        StoreLogonFlags(true, false);
    }
    // Form_Load is called by hand because constructing the window does not fill it from the stored
    // options. The window stays hidden unless a test shows it, and a second call gives an
    // independent window that reads the store afresh.
    std::unique_ptr<frmInterfaceOpt> open()
    {
        auto window = std::make_unique<frmInterfaceOpt>();
        window->Form_Load();
        return window;
    }

    // Starts below the heading rows, so list index 0 is grid row 1 when there is one heading row.
    // Callers that turn an index back into a grid row must add 1.
    static QStringList column(const MSFlexGrid* grid, int col)
    {
        QStringList texts;
        for (int row = grid->FixedRows(); row < grid->Rows(); ++row)
            texts << grid->TextMatrix(row, col);
        return texts;
    }

    // Sets the cell the grid takes as lying under the mouse, then calls the handler directly, with
    // no real mouse event. The row must be set first because the handler takes no arguments; row 0
    // stands for the heading.
    static void doubleClick(MSFlexGrid* grid, int row, void (frmInterfaceOpt::*handler)(), frmInterfaceOpt* window)
    {
        grid->setMouseCell(row, 0);
        (window->*handler)();
    }
};

// Halves round to the even neighbour: 12.5 is stored as 12 and 13.5 as 14. Empty boxes fall back
// to 0 for the hotel and the area but to 29 for the partner.
TEST_P(frmInterfaceOptTest, BookingIdsAreSavedAsWholeNumbersOrRefused)
{
    // The comma in "1,200" is a thousands separator in the United States locale, which makes the
    // area 1200. The default locale belongs to the whole process, so the test sets it back at its
    // end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case
    {
        const char* hotel;
        const char* partner;
        const char* area;
        const char* shown; // the three boxes at the next opening; empty when refused
    };
    const Case cases[] = {
        {"", "", "", "0|29|0"}, {"12.5", "13.5", "1,200", "12|14|1200"}, {"-", "30", "5", ""},
        {"7", "abc", "5", ""},  {"4711", "29", "12", "4711|29|12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hotel) + "/" + c.partner + "/" + c.area);
        // Read before the save, since the rows share one database: the "-" row starts from the 12,
        // 14 and 1200 that the row above it stored.
        const auto before = GetOpenTableA();
        auto window = open();
        window->txtOTHotelID->setText(QLatin1String(c.hotel));
        window->txtOTPartnerID->setText(QLatin1String(c.partner));
        window->txtOTAreaID->setText(QLatin1String(c.area));
        // The apostrophe checks that a quote character passes through the save and the next load
        // unchanged.
        window->txtOTMetroName->setText(QStringLiteral("Martha's Vineyard"));
        window->txtPhone->setText(QStringLiteral("555-0100"));
        prompt.clear();
        prompt.allowUnexpected();
        window->cmdSaveOptions_Click();
        auto again = open();
        const QString shown = again->txtOTHotelID->text() + QLatin1Char('|') + again->txtOTPartnerID->text() +
                              QLatin1Char('|') + again->txtOTAreaID->text();
        if (*c.shown) {
            EXPECT_TRUE(prompt.texts().isEmpty());
            EXPECT_EQ(shown, QLatin1String(c.shown));
            EXPECT_EQ(again->txtOTMetroName->text(), QStringLiteral("Martha's Vineyard"));
            EXPECT_EQ(again->txtPhone->text(), QStringLiteral("555-0100"));
        } else {
            // One bad box refuses the whole page. In the "abc" row the hotel id 7 is valid by
            // itself, yet the stored hotel id must stay as it was.
            EXPECT_EQ(prompt.texts(),
                      QStringList{QStringLiteral("Please enter a whole number for this id.  Thank you.")});
            // Nothing stored: the ids and the area name are as before.
            EXPECT_EQ(GetOpenTableA()->hotelId, before->hotelId);
            EXPECT_EQ(GetOpenTableA()->metroName, before->metroName);
        }
    }
    QLocale::setDefault(QLocale::c());
}

// Guest names, phones and notes go to the booking service's address: it is refused where it is
// set when it would carry them in the clear to another machine.
TEST_P(frmInterfaceOptTest, TheServiceAddressIsHttpsOrThisMachine)
{
    const struct
    {
        const char* typed;
        bool stored;
    } cases[] = {
        {"https://booking.example.com", true},
        {"booking.example.com:8443", true},
        {"http://127.0.0.1:8080", true},
        {"http://localhost:81", true},
        {"", true},
        {"http://booking.example.com", false},
        {"ftp://booking.example.com", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A refused address must leave the last accepted one in place. For the plain http row that
        // is the empty address saved by the row before it.
        const QString before = GetOpenTableA()->serviceUrl;
        auto window = open();
        window->txtOTServiceURL->setText(QLatin1String(c.typed));
        prompt.clear();
        prompt.allowUnexpected();
        window->cmdSaveOptions_Click();
        if (c.stored) {
            EXPECT_TRUE(prompt.texts().isEmpty());
            EXPECT_EQ(GetOpenTableA()->serviceUrl, QLatin1String(c.typed));
        } else {
            EXPECT_EQ(prompt.texts(),
                      QStringList{QStringLiteral(
                          "Please enter an Open Table Service Address that begins with https:// "
                          "(http:// only for this computer: localhost, 127.0.0.1 or ::1).  Thank you.")});
            EXPECT_EQ(GetOpenTableA()->serviceUrl, before);
            // The refused text stays in the box, so the user can correct it without typing it
            // again.
            EXPECT_EQ(window->txtOTServiceURL->text(), QLatin1String(c.typed));
        }
    }
}

// The two check boxes follow different divisors so that they vary independently. Indexes 0 to 3
// already give both on, both off, salutation alone and scheduled alone, which would expose a save
// that mixed the two up.
TEST_P(frmInterfaceOptTest, EachDateFormatRoundTripsThroughThePage)
{
    for (int index = 0; index < 8; ++index) {
        auto window = open();
        window->optDate_Click(index);
        window->chkSalutation->setChecked(index % 2 == 0);
        window->chkScheduled->setChecked(index % 3 == 0);
        window->cmdSavePMS_Click();
        EXPECT_TRUE(window->cmdExit->isDefault());

        auto again = open();
        EXPECT_TRUE(again->optDate.at(index)->isChecked()) << index;
        EXPECT_EQ(again->chkSalutation->isChecked(), index % 2 == 0);
        EXPECT_EQ(again->chkScheduled->isChecked(), index % 3 == 0);
    }
}

// The stored text is matched to the buttons by exact letter case. Lower case selects no button,
// while "MM/DD/YYYY" selects index 7. Saving with no button chosen must keep the text that was
// loaded and not replace it with an empty or default format.
TEST_P(frmInterfaceOptTest, AStoredFormatInOtherLettersSelectsNone)
{
    UpdateGlobalString(QStringLiteral("mm/dd/yyyy"), QStringLiteral("PMSDateType"));
    auto window = open();
    for (const QRadioButton* button : window->optDate)
        EXPECT_FALSE(button->isChecked()) << button->text().toStdString();
    // Saved untouched, the text read is stored again.
    window->cmdSavePMS_Click();
    EXPECT_EQ(LoadPmsOptions().dateFormat, QStringLiteral("mm/dd/yyyy"));

    UpdateGlobalString(QStringLiteral("MM/DD/YYYY"), QStringLiteral("PMSDateType"));
    EXPECT_TRUE(open()->optDate.at(7)->isChecked());
}

// Tab numbers start at 1 and the stacked pages at 0, so tab 4 shows page index 3. Clicking the tab
// that is already current leaves the page alone.
TEST_P(frmInterfaceOptTest, TheTabSwitchIgnoresTheSameTab)
{
    auto window = open();
    EXPECT_EQ(window->currentTab(), 1);
    window->tbsTab_Click(1);
    EXPECT_EQ(window->picTab->currentIndex(), 0);
    SaveWindowShot(window.get(), QStringLiteral("frmInterfaceOpt-booking"));
    window->tbsTab_Click(4);
    EXPECT_EQ(window->currentTab(), 4);
    EXPECT_EQ(window->picTab->currentIndex(), 3);
    SaveWindowShot(window.get(), QStringLiteral("frmInterfaceOpt-pms"));
}

TEST_P(frmInterfaceOptTest, ContactInterfaceListsAreChosenAndSaved)
{
    for (const char* keyword : {"Golf", "Spa"})
        Sql::exec(db(), QStringLiteral("INSERT INTO Keyword (Keyword) VALUES (?)"), {QLatin1String(keyword)});
    auto window = open();
    // The heading and the two inserted keywords make three rows at least; the table may hold more.
    ASSERT_GE(window->grdKeywords->Rows(), 3);
    // A missing keyword gives index -1, which the added 1 turns into row 0, the heading. The check
    // below stops the test before that row is used.
    const int spa = static_cast<int>(column(window->grdKeywords, 0).indexOf(QStringLiteral("Spa"))) + 1;
    ASSERT_GT(spa, 0);
    const int golf = static_cast<int>(column(window->grdKeywords, 0).indexOf(QStringLiteral("Golf"))) + 1;

    // The heading row adds nothing; an item chosen twice is listed twice.
    doubleClick(window->grdKeywords, 0, &frmInterfaceOpt::grdKeywords_DblClick, window.get());
    doubleClick(window->grdKeywords, spa, &frmInterfaceOpt::grdKeywords_DblClick, window.get());
    doubleClick(window->grdKeywords, spa, &frmInterfaceOpt::grdKeywords_DblClick, window.get());
    doubleClick(window->grdKeywords, golf, &frmInterfaceOpt::grdKeywords_DblClick, window.get());
    EXPECT_EQ(column(window->grdKeywordsS, 0), TextList({"Spa", "Spa", "Golf"}));
    // Grid row 1 is the first "Spa". One entry goes and its duplicate stays, so removal works by
    // row and not by text.
    doubleClick(window->grdKeywordsS, 1, &frmInterfaceOpt::grdKeywordsS_DblClick, window.get());
    EXPECT_EQ(column(window->grdKeywordsS, 0), TextList({"Spa", "Golf"}));
    // The database may have no contact types. The list then stays empty, and the comparison after
    // the save is made with an empty list.
    if (window->grdTypes->Rows() > 1)
        doubleClick(window->grdTypes, 1, &frmInterfaceOpt::grdTypes_DblClick, window.get());
    const QStringList types = column(window->grdTypesS, 1);

    window->chkEnableV->setChecked(true);
    window->tbsTab_Click(5);
    SaveWindowShot(window.get(), QStringLiteral("frmInterfaceOpt-contactinterface"));
    window->cmdSaveV_Click();
    // The keywords were chosen as Spa, Golf and are read back as Golf, Spa, so the order of
    // choosing is not kept.
    EXPECT_EQ(GetVValues().keywords, TextList({"Golf", "Spa"}));
    EXPECT_EQ(GetVValues().contactTypes, types);

    auto again = open();
    EXPECT_TRUE(again->chkEnableV->isChecked());
    EXPECT_EQ(column(again->grdKeywordsS, 0), TextList({"Golf", "Spa"}));
    // The last item goes from anywhere in the grid, the heading included.
    doubleClick(again->grdKeywordsS, 0, &frmInterfaceOpt::grdKeywordsS_DblClick, again.get());
    // With two items left, a double click on the heading removes nothing. Row 2 then goes, and the
    // heading click after it takes the single item that remains.
    EXPECT_EQ(column(again->grdKeywordsS, 0).size(), 2);
    doubleClick(again->grdKeywordsS, 2, &frmInterfaceOpt::grdKeywordsS_DblClick, again.get());
    doubleClick(again->grdKeywordsS, 0, &frmInterfaceOpt::grdKeywordsS_DblClick, again.get());
    EXPECT_TRUE(column(again->grdKeywordsS, 0).isEmpty());

    // Switched off, the save empties both lists.
    again->chkEnableV->setChecked(false);
    // The removals above were made in the window without a save, so it is this save that must
    // clear the stored lists.
    again->cmdSaveV_Click();
    auto last = open();
    EXPECT_FALSE(last->chkEnableV->isChecked());
    EXPECT_EQ(last->grdKeywordsS->Rows(), 1);
    EXPECT_EQ(last->grdTypesS->Rows(), 1);
}

TEST_P(frmInterfaceOptTest, OnlyAdministratorsAndHoldersOfTheRightOpenIt)
{
    // The logon flags are shared program state that this test overwrites, so they are kept here
    // and written back at the end.
    const bool authorized = gAuthorized;
    const bool restricted = gRestricted;
    gConciergeName = QStringLiteral("Rae Restricted");
    StoreLogonFlags(false, gRestricted);
    prompt.allowUnexpected();
    StoreLogonFlags(gAuthorized, true); // a restricted user passes the main window's button, not the window
    EXPECT_FALSE(frmInterfaceOpt::MayOpen());
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral("You are not authorized to use this Administration feature.")});
    StoreLogonFlags(true, gRestricted);
    EXPECT_TRUE(frmInterfaceOpt::MayOpen());
    // Still one message: the allowed opening added none to the earlier refusal.
    EXPECT_EQ(prompt.texts().size(), 1);
    StoreLogonFlags(authorized, restricted);
    gConciergeName.clear();
}

TEST_P(frmInterfaceOptTest, ClosingWithChangedPagesAsksAndEachAnswerDoesWhatItSays)
{
    forEachCloseAndAnswer([&](CloseWay way, Prompt::Answer answer) {
        // Both stores are reset on each pass, because an earlier Yes has left "Boston" and a
        // ticked salutation behind, and a later No or Cancel would then be compared with the wrong
        // values.
        SetOptions4({QStringLiteral("MM/DD/YYYY"), false, false});
        auto stored = GetOpenTableA();
        ASSERT_TRUE(stored);
        stored->metroName = QStringLiteral("Nantucket");
        ASSERT_TRUE(SetOptions3(*stored));
        // Two pages are changed before closing, the booking page and tab 4, so a Yes has to save
        // both, including the one that is not in front.
        const auto window = open();
        window->show();
        window->txtOTMetroName->setText(QStringLiteral("Boston"));
        window->tbsTab_Click(4);
        window->chkSalutation->setChecked(true);
        closeAnswering(prompt, window.get(), way, answer, [&] { window->cmdExit_Click(); });
        const bool yes = answer == Prompt::Answer::Yes;
        // No and Cancel both leave the store alone; they differ in that No closes the window and
        // Cancel keeps it open.
        EXPECT_EQ(GetOpenTableA()->metroName, yes ? QStringLiteral("Boston") : QStringLiteral("Nantucket"));
        EXPECT_EQ(LoadPmsOptions().salutation, yes);
        EXPECT_EQ(window->isVisible(), answer == Prompt::Answer::Cancel);
        EXPECT_TRUE(window->chkSalutation->isChecked());
    });

    // A page that refuses its save keeps the window open on that page; the later pages wait.
    {
        SetOptions4({QStringLiteral("MM/DD/YYYY"), false, false});
        const auto window = open();
        window->show();
        window->tbsTab_Click(4);
        window->chkSalutation->setChecked(true);
        // The bad id is on tab 1 while tab 4 is in front. The window must therefore switch back to
        // tab 1, and the valid change on tab 4 must stay unsaved.
        window->txtOTPartnerID->setText(QStringLiteral("abc"));
        prompt.clear();
        prompt.answer(Prompt::Answer::Yes);
        prompt.allowUnexpected();
        window->cmdExit_Click();
        EXPECT_EQ(prompt.texts(), TextList({"Do you wish to save your changes?",
                                            "Please enter a whole number for this id.  Thank you."}));
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->currentTab(), 1);
        EXPECT_FALSE(LoadPmsOptions().salutation);
    }

    // Opened, every page looked at, one saved by its own Save: nothing is asked.
    for (const CloseWay way : {CloseWay::CloseButton, CloseWay::Escape, CloseWay::TitleBar}) {
        SCOPED_TRACE(closeWayName(way));
        const auto window = open();
        window->show();
        for (const int tab : {2, 3, 4, 5, 6})
            window->tbsTab_Click(tab);
        // Toggled and not set to a fixed value, because the previous pass has stored its own
        // state. Setting the same value again would be no change and would leave the save with
        // nothing to clear.
        window->chkScheduled->toggle();
        window->cmdSavePMS_Click();
        prompt.clear();
        closeBy(window.get(), way, [&] { window->cmdExit_Click(); });
        EXPECT_TRUE(prompt.messages().isEmpty());
        EXPECT_FALSE(window->isVisible());
    }
}

QUORVEL_DB_TEST_SUITE(frmInterfaceOptTest);

} // namespace
