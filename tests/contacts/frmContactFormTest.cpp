/*
 * Drives the contact window as a desk user would, by filling its boxes, clicking its buttons and
 * calling its event handlers, then checks the widgets, the prompts shown and the rows in the
 * database. The fixture supplies the shared state: a list that stands for the main window's list,
 * a prompt object that replies from queued answers and records the texts, and a stored contact. A
 * typical test sets options, rights and list first, builds the form, calls Form_Load and only then
 * edits, since loading decides between a new and a stored contact. Answers have to be queued
 * before the action that asks. The overlay test at the end stands apart and checks plain size
 * arithmetic.
 */
#include <contacts/ContactList.h>
#include <contacts/ContactRetrieval.h>
#include <contacts/ContactStore.h>
#include <contacts/frmContactForm.h>

#include "CloseWays.h"
#include "ContactFormFixture.h"
#include "CutTexts.h"
#include "DbTest.h"
#include "DeskScreen.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/ClickLabel.h>
#include <common/MSFlexGrid.h>
#include <common/TabStrip.h>
#include <platform/ProgramState.h>
#include <platform/VbCompat.h>
#include <platform/db/Sql.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QToolButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <functional>

#include <gtest/gtest.h>

namespace {

using frmContactFormTest = ContactFormFixture;

// Gives the captions in strip order, so the last entry is the rightmost tab. The texts come back
// as stored, with a literal ampersand still doubled, which is why the caller compares with "&&".
QStringList pagesShown(const frmContactForm& form)
{
    QStringList tabs;
    for (int i = 0; i < form.tsTab->count(); ++i)
        tabs << form.tsTab->tabText(i);
    return tabs;
}

// Its seven tabs do not set the window's width: at a desk's larger font too it fits the screen
// and every tab shows its whole caption.
TEST_P(frmContactFormTest, TheWindowFitsTheDeskWithItsTabsWholeAtALargerFont)
{
    // Declared before the form, so the larger font is in force while the form is built and is
    // given up only after the form is destroyed.
    const LargerDeskFont font(1);
    frmContactForm form(list);
    form.Form_Load();
    form.show();
    // Showing a window leaves layout work in the event queue. It has to run before positions and
    // text widths are measured, or the checks would see sizes that are not final.
    QCoreApplication::processEvents();
    // The findings are joined into one string and compared with an empty one, so a failure prints
    // which widgets are at fault rather than just a count.
    EXPECT_EQ(OutsideDesk(&form).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(CutTexts(form.tsTab).join(QLatin1Char('\n')).toStdString(), "");
}

// With no ids in the list the form starts in Add mode with contact id 0 and its default choices,
// and filling in those defaults must not count as a change. Pages 2 and 3 hold data that hangs on
// a stored contact, so they are refused until the first save, while page 4 opens at once.
TEST_P(frmContactFormTest, AnEmptyListOpensANewContactWhoseStoredOnlyTabsRefuse)
{
    frmContactForm form(list);
    form.Form_Load();
    EXPECT_EQ(form.ContactEditMode, QStringLiteral("Add"));
    EXPECT_EQ(form.lblContactID->text(), QStringLiteral("0"));
    EXPECT_TRUE(form.optRanking[3]->isChecked());
    EXPECT_TRUE(form.optRating[0]->isChecked());
    EXPECT_EQ(form.m_contactRanking, 3);
    EXPECT_EQ(form.txtCountry->text(), QStringLiteral("USA"));
    EXPECT_FALSE(form.ContactChanged);
    EXPECT_FALSE(form.cmdTickler->isEnabled());
    EXPECT_FALSE(form.grdContactInfo->isEnabled());
    EXPECT_EQ(form.txtOTRestaurantID->text(), QStringLiteral("0"));

    const std::pair<int, const char*> refused[] = {
        {2, "Please save the Basic Contact Information before adding Extra Contacts, thank you."},
        {3, "Please save the Basic Contact Information before adding Linked Documents, thank you."}};
    for (const auto& [page, message] : refused) {
        // Earlier texts are dropped on each pass, because the check below expects exactly one
        // message, the one for this page.
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        // Clicked, the strip keeps the tab of the page still shown while the refusal is read.
        QList<bool> chosenWhileRefused;
        const int refusedPage = page;
        // The callback runs while the message is up and notes two flags per tab, checked and bold,
        // first for page 1 and then for the refused page. The expected true, true, false, false
        // therefore means that page 1 stays marked throughout. Page numbers go through TabOfPage,
        // as a page number is not a tab index.
        prompt.whileShown([&] {
            for (const int p : {1, refusedPage})
                chosenWhileRefused << form.tsTab->tabButton(form.TabOfPage(p))->isChecked()
                                   << form.tsTab->tabButton(form.TabOfPage(p))->font().bold();
        });
        form.tsTab->tabButton(form.TabOfPage(page))->click();
        // The callback holds references to locals of this loop pass, so it is replaced before they
        // go out of scope. A prompt shown later would otherwise write to a list that no longer
        // exists.
        prompt.whileShown({});
        EXPECT_EQ(chosenWhileRefused, (QList<bool>{true, true, false, false}));
        EXPECT_TRUE(form.tsTab->tabButton(form.TabOfPage(1))->isChecked());
        EXPECT_EQ(prompt.texts(), QStringList{QLatin1String(message)});
        EXPECT_EQ(form.CurrentPage, 1);
        EXPECT_FALSE(form.picFrame[page]->isVisibleTo(&form));
        EXPECT_TRUE(form.picFrame[1]->isVisibleTo(&form));
        EXPECT_EQ(form.tsTab->currentIndex(), form.TabOfPage(1));
    }
    form.ChooseTab(4);
    EXPECT_EQ(form.CurrentPage, 4);
    EXPECT_TRUE(form.picFrame[4]->isVisibleTo(&form));
    EXPECT_FALSE(form.picFrame[1]->isVisibleTo(&form));
    SaveWindowShot(&form, QStringLiteral("frmContactForm_new"));
}

// Follows one stored contact from loading, through the keyword page and the value editor, to
// Clear. None of the loading steps may set a change flag, or closing an untouched contact would
// ask to save it.
TEST_P(frmContactFormTest, AStoredContactOpensInChangeWithItsValuesLinksAndKeywordTicks)
{
    const qint32 id = storedContact();
    list.ids = {id};
    list.current = 1;
    frmContactForm form(list);
    form.Form_Load();
    EXPECT_EQ(form.ContactEditMode, QStringLiteral("Change"));
    EXPECT_EQ(form.lblContactID->text(), QString::number(id));
    EXPECT_EQ(form.txtName->text(), QStringLiteral("Harbor Grill"));
    EXPECT_EQ(form.txtNotes->toPlainText(), QStringLiteral("Ask for Marco"));
    EXPECT_TRUE(form.optRanking[1]->isChecked());
    EXPECT_TRUE(form.optRating[5]->isChecked());
    EXPECT_TRUE(form.cmdTickler->isEnabled());
    EXPECT_FALSE(form.ContactChanged);
    // Row 0 of the grid is its heading, so two rows mean one stored value. After Clear the count
    // is 1, the heading alone. The assertion stops the test before a missing row is read.
    ASSERT_EQ(form.grdContactInfo->Rows(), 2);
    EXPECT_EQ(form.grdContactInfo->TextMatrix(1, 1), QStringLiteral("305-555-0100"));
    EXPECT_EQ(form.grdContactInfo->TextMatrix(1, 5), QStringLiteral("False"));
    ASSERT_EQ(form.grdDocument->Rows(), 2);
    EXPECT_EQ(form.grdDocument->TextMatrix(1, 0), QStringLiteral("Menu"));

    form.ChooseTab(6);
    QStringList ticked;
    for (int i = 0; i < form.lstKeywords->count(); ++i) {
        if (form.lstKeywords->item(i)->checkState() == Qt::Checked)
            ticked << form.lstKeywords->item(i)->text();
    }
    EXPECT_EQ(ticked, (QStringList{QStringLiteral("Golf"), QStringLiteral("Wine Bar")})) << "Tennis is in no list";
    // Opening the page ticks the list from the stored keyword set. Those ticks come from the
    // program and must not be taken for the user's.
    EXPECT_FALSE(form.ContactChanged);

    form.ChooseTab(2);
    // The double-click handler is called directly, without a mouse event that would choose a row,
    // so the row has to be set first.
    form.grdContactInfo->setRow(1);
    form.grdContactInfo_DblClick();
    EXPECT_EQ(form.cboContactType->currentText(), QStringLiteral("Phone"));
    EXPECT_EQ(form.txtContactNumber->text(), QStringLiteral("305-555-0100"));
    EXPECT_FALSE(form.chkPubPriv->isChecked());
    EXPECT_FALSE(form.ContactDataChanged);
    SaveWindowShot(&form, QStringLiteral("frmContactForm_values"));

    // Clear goes back to a new contact, ranking and rating included.
    form.cmdClear_Click();
    EXPECT_EQ(form.ContactEditMode, QStringLiteral("Add"));
    EXPECT_TRUE(form.optRanking[3]->isChecked());
    EXPECT_TRUE(form.optRating[0]->isChecked());
    EXPECT_EQ(form.CurrentPage, 1);
    EXPECT_EQ(form.grdContactInfo->Rows(), 1);
}

// One user and list position with the outcome expected from Form_Load. Authorized and restricted
// go to the logon flags, secure to gSecureContacts, and guestViewer picks the concierge name.
struct VisibilityCase
{
    const char* name;
    bool authorized, restricted, secure, guestViewer;
    // The character at position n, counted from 1, grants right n when it is 1. "01111111111110"
    // thus lacks rights 1 and 14, and a string of thirteen characters lacks right 14 because it
    // ends before it.
    const char* rights;
    const char* options; // the Hide options switched on
    // Rows counts the heading too, so 4 rows mean three contacts and 1 row means an empty list. A
    // current of 0 means that no contact is chosen and a new one is opened.
    int current, rows;   // the main window's list
    // The whole set of names from the checked list that must be hidden, in any order, since both
    // sides are sorted before they are compared. A control that is hidden without being named here
    // fails the case as well.
    QStringList hidden;
    int tabs;
};

TEST_P(frmContactFormTest, LoadHidesExactlyWhatTheUserMayNotUse)
{
    // Only these object names are looked at. A control missing from this list can be hidden or
    // shown wrongly without any case noticing, so a newly guarded control has to be added here as
    // well as to the cases it concerns.
    const QStringList checked = {
        QStringLiteral("cmdSave"),         QStringLiteral("cmdDelete"),        QStringLiteral("cmdClear"),
        QStringLiteral("cmdOther"),        QStringLiteral("cmdTickler"),       QStringLiteral("cmdTypeMnt"),
        QStringLiteral("cmdClearType"),    QStringLiteral("cmdSaveContact"),   QStringLiteral("cmdDeleteType"),
        QStringLiteral("cmdLinks"),        QStringLiteral("fraFrame(1)"),      QStringLiteral("imgReminder"),
        QStringLiteral("imgPrint(0)"),     QStringLiteral("imgPrint(1)"),      QStringLiteral("tsTab"),
        QStringLiteral("txtNotes"),        QStringLiteral("cmdSpellCheck(2)"), QStringLiteral("txtDirections"),
        QStringLiteral("picContactPanel"), QStringLiteral("cmdSpellCheck(0)"), QStringLiteral("cmdSpellCheck(1)"),
        QStringLiteral("imgNext(0)"),      QStringLiteral("imgNext(1)")};
    const QStringList restrictedButtons = {
        QStringLiteral("cmdSave"),      QStringLiteral("cmdDelete"),      QStringLiteral("cmdClear"),
        QStringLiteral("cmdOther"),     QStringLiteral("cmdTickler"),     QStringLiteral("cmdTypeMnt"),
        QStringLiteral("cmdClearType"), QStringLiteral("cmdSaveContact"), QStringLiteral("cmdDeleteType"),
        QStringLiteral("cmdLinks"),     QStringLiteral("fraFrame(1)"),    QStringLiteral("imgReminder"),
        QStringLiteral("imgPrint(0)"),  QStringLiteral("imgPrint(1)")};
    // The arrows are hidden where there is nowhere to go. On the last of three contacts imgNext(0)
    // is gone, on the first imgNext(1), and with a single contact or a new one both are.
    const QStringList both = {QStringLiteral("imgNext(0)"), QStringLiteral("imgNext(1)")};
    const QStringList next = {QStringLiteral("imgNext(0)")};
    const QStringList previous = {QStringLiteral("imgNext(1)")};

    // The cases separate the rules from one another. Lacking right 14 alone hides Delete, while
    // lacking right 1 too also hides Save and Clear. Secured contacts take Save, Delete and Clear
    // from an ordinary user who holds all fourteen rights, and cut the strip from seven tabs to
    // four. Hiding the strip itself, as under HideCA, leaves its tab count at 7.
    const VisibilityCase cases[] = {
        {"administrator, new contact", true, false, true, false, "", "", 0, 1, both, 7},
        {"administrator, first of three", true, false, true, false, "", "", 1, 4, previous, 7},
        {"administrator, last of three", true, false, true, false, "", "", 3, 4, next, 7},
        {"administrator, middle", true, false, false, false, "", "", 2, 4, {}, 7},
        {"restricted, hide all", false, true, false, false, "", "HideCA", 1, 2,
         restrictedButtons +
             QStringList{QStringLiteral("tsTab"), QStringLiteral("txtNotes"), QStringLiteral("cmdSpellCheck(2)")} +
             both,
         7},
        {"restricted, hide notes and directions", false, true, false, false, "", "HideCN HideCD", 1, 2,
         restrictedButtons +
             QStringList{QStringLiteral("txtNotes"), QStringLiteral("cmdSpellCheck(2)"),
                         QStringLiteral("txtDirections")} +
             both,
         7},
        {"secured, ordinary user with every right", false, false, true, false, "11111111111111", "", 1, 2,
         QStringList{QStringLiteral("cmdSave"), QStringLiteral("cmdDelete"), QStringLiteral("cmdClear")} + both, 4},
        {"open, ordinary user without rights 1 and 14", false, false, false, false, "01111111111110", "", 1, 2,
         QStringList{QStringLiteral("cmdSave"), QStringLiteral("cmdDelete"), QStringLiteral("cmdClear")} + both, 7},
        {"open, ordinary user without right 14", false, false, false, false, "1111111111111", "", 0, 1,
         QStringList{QStringLiteral("cmdDelete")} + both, 7},
        {"guest viewer", false, false, false, true, "11111111111111", "", 1, 2,
         QStringList{QStringLiteral("picContactPanel"), QStringLiteral("cmdSpellCheck(0)"),
                     QStringLiteral("cmdSpellCheck(1)"), QStringLiteral("cmdOther"), QStringLiteral("cmdTickler"),
                     QStringLiteral("cmdTypeMnt"), QStringLiteral("cmdClearType"), QStringLiteral("cmdSaveContact"),
                     QStringLiteral("cmdDeleteType"), QStringLiteral("cmdLinks")} +
             both,
         7},
    };
    const qint32 id = storedContact();
    for (const VisibilityCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The flags, globals, rights and options outlive a form, so each pass sets all of them
        // again before the next form is built. Without that a case would inherit settings from the
        // one before it.
        StoreLogonFlags(c.authorized, c.restricted);
        gSecureContacts = c.secure;
        gConciergeName = c.guestViewer ? QStringLiteral("Guest Viewer") : QStringLiteral("Ann Desk");
        Sql::exec(db(), QStringLiteral("DELETE FROM VazuzedavUdar"));
        setRights(c.rights);
        // All three options are written on each pass, on or off, so that one switched on by an
        // earlier case is switched off again.
        for (const char* option : {"HideCA", "HideCN", "HideCD"})
            setOption(option, QString::fromLatin1(c.options).split(QLatin1Char(' ')).contains(QLatin1String(option)));
        // The same stored id fills every place in the list. Four rows give three equal ids, which
        // is enough because the arrows depend on the position and not on which contact is there.
        list.ids = QList<qint32>(c.rows - 1, id);
        list.current = c.current;

        frmContactForm form(list);
        form.Form_Load();
        QStringList hidden;
        for (const QString& name : checked) {
            const auto* widget = form.findChild<QWidget*>(name);
            // A name that is not found is reported without ending the test, so the remaining names
            // are still checked. The condition below therefore has to guard against the null
            // pointer.
            EXPECT_TRUE(widget) << name.toStdString();
            // The form is never shown here, so isVisible would be false for all of its controls.
            // isHidden is true just for those that were hidden explicitly, which is what this test
            // is about.
            if (widget && widget->isHidden())
                hidden << name;
        }
        QStringList expected = c.hidden;
        expected.sort();
        hidden.sort();
        EXPECT_EQ(hidden.join(QLatin1Char(' ')).toStdString(), expected.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(form.tsTab->count(), c.tabs);
        if (c.tabs == 4) {
            EXPECT_EQ(pagesShown(form).last(), QStringLiteral("Log Notes && Directions"));
        }
    }
}

// Carries one pending change through the ways of closing. The steps build on each other: the
// ranking set to 2 has to stay unsaved through the Cancel and failed-save steps, so that the last
// Yes is what writes it.
TEST_P(frmContactFormTest, ClosingAsksToSaveOnlyAfterAChangeWhileEditingIsOpen)
{
    const qint32 id = storedContact();
    list.ids = {id};
    list.current = 1;
    frmContactForm form(list);
    form.Form_Load();
    form.show();
    // The argument tells how the close came about: with 0 a pending change leads to the question,
    // with 1 it does not. A result of false lets the window close.
    EXPECT_FALSE(form.Form_QueryUnload(0)) << "nothing changed: no question";

    form.optRanking_Click(2);
    EXPECT_TRUE(form.ContactChanged);
    EXPECT_TRUE(form.cmdSave->isDefault());
    EXPECT_FALSE(form.Form_QueryUnload(1)) << "closed by the program: no question";
    prompt.answer(Prompt::Answer::No);
    EXPECT_FALSE(form.Form_QueryUnload(0));
    // The recorded texts have not been cleared since the start, so a single entry also proves that
    // the two earlier calls asked nothing.
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Do you wish to save your changes?")});

    // Cancel, however the window is closed, keeps it open with the change unsaved.
    for (const CloseWay way : {CloseWay::CloseButton, CloseWay::Escape, CloseWay::TitleBar}) {
        SCOPED_TRACE(closeWayName(way));
        prompt.clear();
        prompt.answer(Prompt::Answer::Cancel);
        closeBy(&form, way, [&] { form.cmdExit_Click(); });
        ExpectOneCloseQuestion(prompt);
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.ContactChanged);
        // Read from the database and not from the window, where ranking 2 is already chosen. The
        // row must still hold its old value after Cancel.
        EXPECT_NE(Sql::scalar(db(), QStringLiteral("SELECT Ranking FROM Contact WHERE ContactId = ?"), {id})->toInt(),
                  2);
    }

    // A save that fails keeps the window open.
    form.txtOTRestaurantID->setText(QStringLiteral("abc"));
    prompt.clear();
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    form.cmdExit_Click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(prompt.messages().size(), 2);

    form.txtOTRestaurantID->setText(QStringLiteral("0"));
    prompt.answer(Prompt::Answer::Yes);
    form.cmdExit_Click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT Ranking FROM Contact WHERE ContactId = ?"), {id})->toInt(), 2);

    // Secured contacts and an ordinary user: nothing is asked.
    StoreLogonFlags(false, gRestricted);
    gSecureContacts = true;
    frmContactForm secured(list);
    secured.optRanking_Click(4);
    EXPECT_FALSE(secured.Form_QueryUnload(0));
}

// Gives -1 when the query yields no value, so a failed query cannot pass for a table with no rows.
qint32 count(const QSqlDatabase& db, const QString& sql)
{
    return Sql::scalar(db, sql).value_or(QVariant(-1)).toInt();
}

// Shows what the save does to the texts, both in the window and in the stored row. Outer blanks go
// and a bar becomes an exclamation mark, so "  Fish & Chips|Bar " ends as "Fish & Chips!Bar". An
// ampersand stays in the name and the keywords but becomes "and" in the nickname. An address left
// empty becomes one blank, and an emptied booking id becomes 0.
TEST_P(frmContactFormTest, SavingANewContactNormalisesItsBoxesAndSwitchesToChange)
{
    // Set before the save, because the stamp checked below has to carry initials that are not
    // blank.
    gConciergeInitials = QStringLiteral("AB");
    frmContactForm form(list);
    form.Form_Load();
    form.txtName->setText(QStringLiteral("  Fish & Chips|Bar "));
    form.txtNickName->setText(QStringLiteral("Fish & Chips"));
    form.txtKeywordSet->setText(QStringLiteral("Seafood & Beer"));
    form.txtNotes->setPlainText(QStringLiteral("Booth | window"));
    form.txtOTRestaurantID->clear();
    form.cmdSave_Click();

    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_EQ(form.ContactEditMode, QStringLiteral("Change"));
    EXPECT_NE(form.lblContactID->text(), QStringLiteral("0"));
    EXPECT_TRUE(form.grdContactInfo->isEnabled());
    EXPECT_TRUE(form.cmdTickler->isEnabled());
    EXPECT_FALSE(form.cmdSave->isEnabled());
    EXPECT_FALSE(form.ContactChanged);
    EXPECT_EQ(form.txtName->text(), QStringLiteral("Fish & Chips!Bar"));
    EXPECT_EQ(form.txtNickName->text(), QStringLiteral("Fish and Chips"));
    EXPECT_EQ(form.txtAddress->text(), QStringLiteral(" "));
    EXPECT_EQ(form.txtKeywordSet->text(), QStringLiteral("Seafood & Beer"));
    const auto stored = GetTheContact(form.lblContactID->text().toInt());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->contactName, QStringLiteral("Fish & Chips!Bar"));
    EXPECT_EQ(stored->nickName, QStringLiteral("Fish and Chips"));
    EXPECT_EQ(stored->notes, QStringLiteral("Booth ! window"));
    EXPECT_EQ(stored->otRestaurantId, QStringLiteral("0"));
    // The window shows the stamp the save gave, as the contact opened afresh would.
    const QString stamp = Vb::shortDate(*Vb::CDate(stored->updateDate)) + QStringLiteral("  By: ") + stored->luInitials;
    // Without this check, blank initials in both the row and the window would compare as equal and
    // the stamp test would prove little.
    ASSERT_FALSE(stored->luInitials.trimmed().isEmpty());
    EXPECT_EQ(form.lblLastUpdated->text(), stamp);

    // A second save of the stored contact rewrites it; nothing new is added.
    form.lblLastUpdated->clear();
    form.txtProximity->setText(QStringLiteral("Near the pier"));
    form.cmdSave_Click();
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Contact")), 1);
    EXPECT_EQ(GetTheContact(form.lblContactID->text().toInt())->proximity, QStringLiteral("Near the pier"));
    EXPECT_EQ(form.lblLastUpdated->text(), stamp);
}

// Each case starts from an entry with a name and a keyword, spoils one thing and expects exactly
// one message, no stored row and a form still in Add mode. The last part passes the checks for a
// new contact and then meets the stricter one for a stored contact.
TEST_P(frmContactFormTest, ASaveRefusedByItsChecksStoresNothing)
{
    // Spa is inserted before Dining, yet the messages name Dining first, so the list they show
    // does not follow the order of insertion.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('VLKeyword', 'Spa'), "
                                               "('VLKeyword', 'Dining'), ('VLContact', 'Reservations')")));
    const QString none = QStringLiteral(
        "The Dirazudid Interface has been enabled.\n\nYou must use at ONE, and only one, of the Dirazudid Keywords to "
        "describe this contact.  The Keywords are:\n\nDining\nSpa\n");
    // Differs from the text above only in "use ONE" against "use at ONE". The comparison is exact,
    // so the wording tells which of the two checks refused the save.
    const QString two = QStringLiteral(
        "The Dirazudid Interface has been enabled.\n\nYou must use ONE, and only one, of the Dirazudid Keywords to "
        "describe this contact.  The Keywords are:\n\nDining\nSpa\n");
    struct Case
    {
        const char* name;
        std::function<void(frmContactForm&)> edit;
        QString message;
    };
    const Case cases[] = {
        {"blank name", [](frmContactForm& f) { f.txtName->setText(QStringLiteral("   ")); },
         QStringLiteral("Please enter the Person or Company Name.  Thank you.")},
        {"no keywords",
         [](frmContactForm& f) {
             // Gives the list something to choose from. With an empty list the same cleared box
             // leads to the other message, the one of the next case.
             f.lstKeywords->addItem(QStringLiteral("Golf"));
             f.txtKeywordSet->clear();
         },
         QStringLiteral("Please enter the Keywords you will use to access this contact.  Thank you.")},
        // A new site has no keyword to choose: the box takes no typing, so the message says where
        // they are added.
        {"no keywords set up", [](frmContactForm& f) { f.txtKeywordSet->clear(); },
         QStringLiteral("There are no Contact Keywords to choose from yet.  They are added on the Administration tab "
                        "of the main window, under \"Contact List Keywords\".  Thank you.")},
        {"another language", [](frmContactForm& f) { f.cboLanguage->setCurrentIndex(1); },
         QStringLiteral("You cannot CHANGE the Language for this Contact.  Please select the CLONE button if you wish "
                        "to create an entry for this contact in another language.  Thank you.")},
        {"no interface keyword", [](frmContactForm& f) { f.chkColorCode->setChecked(true); }, none},
        {"two interface keywords",
         [](frmContactForm& f) {
             f.chkColorCode->setChecked(true);
             // Spanish is no interface keyword, but it contains Spa. The message expected here
             // counts it, so the set holds two hits: keywords are searched for as text within the
             // set and not compared as whole entries.
             f.txtKeywordSet->setText(QStringLiteral("Dining, Spanish"));
         },
         two},
    };
    // Stays on for all the cases and for the form after them. The case without an interface
    // keyword differs from the starting entry just by the ticked chkColorCode box, which is what
    // brings the interface checks into play.
    SetValueFromKey(QStringLiteral("Dirazudid"), QStringLiteral("True"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmContactForm form(list);
        form.Form_Load();
        form.txtName->setText(QStringLiteral("Harbor Grill"));
        form.txtKeywordSet->setText(QStringLiteral("Golf"));
        // Runs after the good values are filled in, so the edit can overwrite them and is the one
        // thing wrong with the entry.
        c.edit(form);
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        form.cmdSave_Click();
        EXPECT_EQ(prompt.texts(), QStringList{c.message});
        EXPECT_EQ(form.ContactEditMode, QStringLiteral("Add"));
        EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Contact")), 0);
    }

    // One interface keyword and a new contact: saved; stored, it must hold every interface type.
    frmContactForm form(list);
    form.Form_Load();
    form.txtName->setText(QStringLiteral("Harbor Spa"));
    form.txtKeywordSet->setText(QStringLiteral("Spa"));
    form.chkColorCode->setChecked(true);
    prompt.clear();
    form.cmdSave_Click();
    EXPECT_EQ(form.ContactEditMode, QStringLiteral("Change"));
    prompt.answer(Prompt::Answer::Ok);
    // The same entry is now a stored contact without a Reservations value, so this save is refused
    // and the form moves to page 2, where such values are entered. One recorded text also shows
    // that the first save asked nothing.
    form.cmdSave_Click();
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("You must use ALL of the Dirazudid Contact Types")));
    EXPECT_EQ(form.CurrentPage, 2);
}

// A save of a listed contact also refreshes its row in the main window, at the position given by
// list.current. The name column gains "(OT)" with booking id 123, and column 6 holds 5, as does
// the rating the stored contact opens with.
TEST_P(frmContactFormTest, UpdatingRewritesTheChosenRowOfTheMainWindowsList)
{
    const qint32 id = storedContact();
    list.ids = {id};
    list.current = 1;
    frmContactForm form(list);
    form.Form_Load();
    form.txtOTRestaurantID->setText(QStringLiteral("123"));
    form.txtCity->setText(QStringLiteral("Miami"));
    form.cmdSave_Click();
    ASSERT_TRUE(list.rewritten.contains(1));
    EXPECT_EQ(list.rewritten[1].value(0), QStringLiteral("Harbor Grill (OT)"));
    EXPECT_EQ(list.rewritten[1].value(3), QStringLiteral("Miami"));
    EXPECT_EQ(list.rewritten[1].value(6), QStringLiteral("5"));
}

// Choosing a type decides the mode of the editor: Phone already has a value, so it is loaded for
// Change, while E-Mail has none and starts in Add. Loading does not set ContactDataChanged, typing
// does, and a successful save leaves no type chosen.
TEST_P(frmContactFormTest, TheValueEditorStoresOneValuePerTypeFormattingTelephoneNumbers)
{
    // The area code completes a number typed without one: "5551234" is stored as "312 555-1234".
    UpdateGlobalString(QStringLiteral("312"), StringOptionName(QStringLiteral("DefaultAreaCode")));
    const qint32 id = storedContact();
    // The type is added before the form is built, so that it is in the combo box when findText
    // looks for it.
    const auto mail = Sql::insertId(db(), QStringLiteral("INSERT INTO ContactType (ContactType, Sequence, TypeOfType) "
                                                         "VALUES ('E-Mail', 20, 'E') RETURNING TypeID"));
    ASSERT_TRUE(mail);
    list.ids = {id};
    list.current = 1;
    frmContactForm form(list);
    form.Form_Load();
    form.ChooseTab(2);

    form.cboContactType->setCurrentIndex(form.cboContactType->findText(QStringLiteral("Phone")));
    EXPECT_EQ(form.txtContactNumber->text(), QStringLiteral("305-555-0100"));
    EXPECT_EQ(form.ContactDataMode, QStringLiteral("Change"));
    EXPECT_FALSE(form.ContactDataChanged);
    form.txtContactNumber->setText(QStringLiteral("5551234"));
    EXPECT_TRUE(form.ContactDataChanged);
    EXPECT_TRUE(form.SaveContactData());
    EXPECT_EQ(form.grdContactInfo->TextMatrix(1, 1), QStringLiteral("312 555-1234"));
    EXPECT_EQ(form.cboContactType->currentIndex(), -1);

    form.cboContactType->setCurrentIndex(form.cboContactType->findText(QStringLiteral("E-Mail")));
    EXPECT_EQ(form.ContactDataMode, QStringLiteral("Add"));
    // A mail value is handed to the mail program: only a plain address is taken, and kept in the box.
    form.txtContactNumber->setText(QStringLiteral("5551234"));
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_FALSE(form.SaveContactData());
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("The email address \"5551234\" cannot be used: only a plain "
                                                         "address such as name@example.com is taken.")});
    EXPECT_EQ(form.txtContactNumber->text(), QStringLiteral("5551234"));
    prompt.clear();
    form.txtContactNumber->setText(QStringLiteral("5551234@spa.example"));
    form.chkPubPriv->setChecked(true);
    EXPECT_TRUE(form.SaveContactData());
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM ContactData WHERE ContactData = '5551234@spa.example'")),
              1)
        << "other kinds are stored as typed";
    // The telephone number was rewritten in its row and the mail address added one, which makes
    // two.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM ContactData")), 2);

    // Without a type nothing is typed or stored; without right 7 nothing is stored either.
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    // The save above left no type chosen, and both calls rely on that. A result of false from the
    // key handler means that the key is refused.
    EXPECT_FALSE(form.txtContactNumber_KeyPress());
    EXPECT_FALSE(form.SaveContactData());
    EXPECT_EQ(prompt.texts(), (QStringList{QStringLiteral("Please select the Contact Type before entering the Contact "
                                                          "Data.  Thank you."),
                                           QStringLiteral("Please select the Contact Type.  Thank you.")}));
    StoreLogonFlags(false, gRestricted);
    // The zero stands at position 7, the right needed for saving these values.
    setRights("111111011111111");
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    form.cmdSaveContact_Click();
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral("You are not authorized to work with Extra Contact Information.")});
}

// Each case makes one edit on a freshly loaded contact and expects ContactChanged and the Save
// button to agree. The boxes for the guest list, the private value and the language are not edits
// of the contact and must leave both alone.
TEST_P(frmContactFormTest, OnlyTheEditingHandlersMarkTheContactChanged)
{
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('Area', 'Beach'), "
                                               "('Area', 'Downtown')")));
    const qint32 id = storedContact();
    list.ids = {id};
    list.current = 1;
    struct Case
    {
        const char* name;
        std::function<void(frmContactForm&)> edit;
        bool changes;
    };
    const Case cases[] = {
        {"name typed", [](frmContactForm& f) { f.txtName->setText(QStringLiteral("X")); }, true},
        {"guest information", [](frmContactForm& f) { f.txtGuestInfo->setPlainText(QStringLiteral(" Jacket ")); },
         true},
        {"colour code", [](frmContactForm& f) { f.chkColorCode->click(); }, true},
        {"area chosen", [](frmContactForm& f) { Q_EMIT f.cboArea->activated(0); }, true},
        {"area typed ahead",
         [](frmContactForm& f) {
             // Of the two areas inserted above, d leads to Downtown, so the key picks an entry and
             // counts as an edit. The next case types q, which finds none and changes nothing.
             int key = 'd';
             f.cboArea_KeyPress(key);
         },
         true},
        {"a letter no category continues",
         [](frmContactForm& f) {
             int key = 'q';
             f.cboLogType_KeyPress(key);
         },
         false},
        {"keyword ticked", [](frmContactForm& f) { f.lstKeywords->item(1)->setCheckState(Qt::Checked); }, true},
        {"rating", [](frmContactForm& f) { f.optRating[2]->click(); }, true},
        {"guest list box", [](frmContactForm& f) { f.chkGuestList->click(); }, false},
        {"private value box", [](frmContactForm& f) { f.chkPubPriv->click(); }, false},
        {"language",
         [](frmContactForm& f) {
             f.cboLanguage->setCurrentIndex(2);
             Q_EMIT f.cboLanguage->activated(2);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmContactForm form(list);
        form.Form_Load();
        // Switched off first, so that finding it enabled afterwards can be put down to the edit.
        form.cmdSave->setEnabled(false);
        c.edit(form);
        EXPECT_EQ(form.ContactChanged, c.changes);
        EXPECT_EQ(form.cmdSave->isEnabled(), c.changes);
    }
    // The language case can leave another language chosen in this global, which would carry over
    // to the form built next.
    gLanguageID = 0;

    // The tick rebuilds the keyword set in list order; the set ticks the list back.
    frmContactForm form(list);
    form.Form_Load();
    form.ChooseTab(6);
    form.lstKeywords->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(form.txtKeywordSet->text(), QStringLiteral("Golf, Seafood, Wine Bar")) << "Tennis is in no list";
    // No blank follows the comma here. One character is skipped there regardless, so the second
    // entry is read as "ine Bar" and matches nothing in the list.
    form.txtKeywordSet->setText(QStringLiteral("Seafood,Wine Bar"));
    // The ticks are taken from the set when page 6 is opened, so the page has to be left and
    // entered again for the new text to count.
    form.ChooseTab(1);
    form.ChooseTab(6);
    EXPECT_EQ(form.lstKeywords->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(form.lstKeywords->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(form.lstKeywords->item(2)->checkState(), Qt::Unchecked) << "the blank after the comma is skipped unread";
    EXPECT_EQ(form.lblCounter->text(), QStringLiteral("250"));
}

// Sends key presses one at a time, each carrying its character as text and 0 as key code. They
// pass through the box's own key handling, which setText would bypass, so a filter on typed
// characters is really exercised.
void typeInto(QWidget* box, const QString& keys)
{
    for (const QChar key : keys) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
        QApplication::sendEvent(box, &press);
    }
}

TEST_P(frmContactFormTest, BoxesShapeWhatIsTypedIntoThem)
{
    frmContactForm form(list);
    form.Form_Load();
    // The name is put into proper case on leaving it, only under the option.
    for (const bool on : {false, true}) {
        setOption("ProperCaseName", on);
        form.txtName->setText(QStringLiteral("harbor grill"));
        // Setting the text above has already marked the contact as changed. The flag is cleared so
        // that the check below sees only what leaving the box does.
        form.ContactChanged = false;
        form.txtName_LostFocus();
        EXPECT_EQ(form.txtName->text(), on ? QStringLiteral("Harbor Grill") : QStringLiteral("harbor grill"));
        EXPECT_EQ(form.ContactChanged, on) << "a changed name is an edit";
    }

    // The booking id takes digits and the number signs only.
    form.txtOTRestaurantID->setReadOnly(false); // as with the booking service on
    form.txtOTRestaurantID->clear();
    typeInto(form.txtOTRestaurantID, QStringLiteral("12a-3.x"));
    // The a and the x are dropped, while the minus sign and the point count as number signs and
    // stay.
    EXPECT_EQ(form.txtOTRestaurantID->text(), QStringLiteral("12-3."));

    // The guest information takes 250 characters; blanks around them are not counted.
    form.txtGuestInfo->setPlainText(QStringLiteral("  Jacket  "));
    // The text is ten characters long but six without its outer blanks, and 250 less 6 leaves 244.
    EXPECT_EQ(form.lblCounter->text(), QStringLiteral("244"));
    form.txtGuestInfo->setPlainText(QString(260, QLatin1Char('x')));
    // The ten characters beyond the limit are cut off the end of the 260, which leaves nothing on
    // the counter.
    EXPECT_EQ(form.txtGuestInfo->toPlainText().size(), 250);
    EXPECT_EQ(form.lblCounter->text(), QStringLiteral("0"));
}

// The width is the text plus 300, up to 6600. Beyond that, text plus 300 is divided by 6600 and
// rounded, halves going to the even number, and each resulting line adds 210 to a height of 285.
// For 22800 that is 23100 / 6600 = 3.5, so 4 lines and 285 + 840 = 1125. Text of 6300 fills the
// width exactly and still adds no line.
TEST(ContactOverlayTest, TheOverlayGrowsALineForEveryFullWidthOfText)
{
    struct Case
    {
        int text, width, height;
    };
    const Case cases[] = {
        {1000, 1300, 285},   {6300, 6600, 285}, {6301, 6600, 495}, // 6601 / 6600 rounds to 1
        {9600, 6600, 705},                                         // 9900 / 6600 = 1.5 rounds to 2
        {16200, 6600, 705},                                        // 2.5 rounds to the even 2
        {22800, 6600, 1125},                                       // 3.5 rounds to the even 4
    };
    for (const Case& c : cases) {
        const QSize size = ContactOverlaySize(c.text);
        EXPECT_EQ(size.width(), c.width) << c.text;
        EXPECT_EQ(size.height(), c.height) << c.text;
    }
}

} // namespace

// Tests written with TEST_P need their suite instantiated with parameters before they run. The
// overlay test is a plain TEST and does not depend on this line.
QUORVEL_DB_TEST_SUITE(frmContactFormTest);
