/*
 * Runs the contact type window against a test database, calling its handlers directly and
 * comparing the stored rows, grid, editor and message boxes with what is expected. Tests seed rows
 * through the fixture, load a window with Form_Load, queue answers on the scripted prompt and then
 * act. Answers must be queued before the handler that raises the question, and are given in the
 * order the questions come. The later tests also cover closing with unsaved typing, an open
 * contact manager following type changes, and the window opened from the logo.
 */
#include <contacts/ContactList.h>
#include <contacts/frmContactForm.h>
#include <contacts/frmContactType.h>

#include "ContactTypeRows.h"
#include "DbTest.h"
#include "EmptyContactList.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/ClickLabel.h>
#include <common/MSFlexGrid.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Both questions are compared as whole strings, so a change of wording in the window has to be
// repeated here.
const QString kAskSave = QStringLiteral("Do You Wish to Save Your Changes?");
const QString kAskDelete = QStringLiteral("Do You Wish to Delete this Contact Type?");

// Gives each test a logged-on user and short helpers for seeding types, reading them back and
// driving the window.
class frmContactTypeTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        LogOnStored(7, QStringLiteral("Ann Desk"), QStringLiteral("AD"), true);
    }
    void TearDown() override
    {
        // The flag outlives the fixture object, so it is lowered here to keep one test's logon
        // from reaching the next.
        gAuthorized = false;
        DbTest::TearDown();
    }
    // Returns the TypeID of the new row, which tests compare with lblTypeID and use to attach
    // ContactData entries. The kind is the one-letter TypeOfType, "T" unless given.
    qint32 addType(const char* name, int sequence, const char* kind = "T")
    {
        return AddContactType(db(), name, sequence, kind);
    }
    // A query that yields no value gives -1, a number COUNT(*) cannot return, so a missing result
    // never passes for zero rows.
    qint32 count(const QString& sql) { return Sql::scalar(db(), sql).value_or(QVariant(-1)).toInt(); }
    // "name sequence kind" of each stored type in display order.
    QStringList stored()
    {
        QStringList rows;
        // TypeID breaks ties between equal sequences, which keeps the order of the list
        // predictable.
        QSqlQuery query = Sql::run(
            db(),
            QStringLiteral("SELECT ContactType, Sequence, TypeOfType FROM ContactType ORDER BY Sequence, TypeID"));
        while (query.next())
            rows << query.value(0).toString() + QLatin1Char(' ') + query.value(1).toString() + QLatin1Char(' ') +
                        query.value(2).toString();
        return rows;
    }
    // Picks the grid row as a click does.
    static void clickRow(frmContactType& window, int row)
    {
        // The row has to be set first, because the handler takes no argument and works from the
        // grid's current row.
        window.grdTypes->setRow(row);
        window.grdTypes_Click();
    }
    static int chosenOption(const frmContactType& window)
    {
        for (auto it = window.optTypeType.cbegin(); it != window.optTypeType.cend(); ++it)
            if (it.value()->isChecked())
                return it.key();
        return -1;
    }
};

TEST_P(frmContactTypeTest, ANewWindowAddsATelephoneTypeAndClearsForTheNext)
{
    addType("Phone", 10, "T");
    frmContactType window;
    window.Form_Load();
    EXPECT_EQ(chosenOption(window), 0);
    EXPECT_EQ(window.cmdSave->text(), QStringLiteral("&Add"));
    // Row 0 holds the headings, so one stored type makes two rows and the first type is row 1.
    ASSERT_EQ(window.grdTypes->Rows(), 2);
    EXPECT_EQ(window.grdTypes->TextMatrix(0, 4), QStringLiteral("Type of Type"));
    SaveWindowShot(&window, QStringLiteral("frmContactType"));

    window.txtType->setText(QStringLiteral(" Fax & Pager"));
    window.txtSequence->setText(QStringLiteral("2.5"));
    EXPECT_TRUE(window.TypeChanged);
    EXPECT_TRUE(window.cmdSave->isDefault()) << "Enter saves";
    window.cmdSave_Click();
    EXPECT_TRUE(prompt.messages().isEmpty());
    // The leading space is gone and "&" has become "and". Sequence 2.5 is stored as 2, which sorts
    // ahead of Phone at 10 and so puts the new type in grid row 1.
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("Fax and Pager 2 T"), QStringLiteral("Phone 10 T")}));
    ASSERT_EQ(window.grdTypes->Rows(), 3);
    EXPECT_EQ(window.grdTypes->TextMatrix(1, 1), QStringLiteral("Fax and Pager"));
    // The editor is empty again, without a kind.
    EXPECT_TRUE(window.txtType->text().isEmpty());
    EXPECT_EQ(chosenOption(window), -1);
    EXPECT_EQ(window.SelectedType, QString());
    EXPECT_FALSE(window.TypeChanged);

    // Without a kind the save is refused until one is chosen.
    window.txtType->setText(QStringLiteral("Web Site"));
    window.txtSequence->setText(QStringLiteral("3.5"));
    prompt.answer(Prompt::Answer::Ok);
    window.cmdSave_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Please select the Type of Contact Type.")});
    window.optTypeType[2]->click();
    window.cmdSave_Click();
    // Halves go to the even neighbour: 2.5 gave 2, while 3.5 gives 4. Rounding up would have
    // stored 3 for the first, and cutting off the fraction would store 3 for the second.
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("Fax and Pager 2 T"), QStringLiteral("Web Site 4 I"),
                                     QStringLiteral("Phone 10 T")}));
}

TEST_P(frmContactTypeTest, TheChecksStopAtTheFirstMissingEntry)
{
    const QString sequenceMessage = QStringLiteral(
        "Please enter the sequence number to\rindicate where this Contact Type should\rappear in the list of available "
        "Contact Types.");
    struct Case
    {
        const char* type;
        const char* sequence;
        bool kind;
        QString message;
    };
    // The first case lacks all three entries and still expects only the description message, which
    // fixes the order of the checks: description, sequence, kind. Blanks alone count as missing.
    const Case cases[] = {
        {"", "", false, QStringLiteral("Please enter a description for this Type.")},
        {"   ", "10", true, QStringLiteral("Please enter a description for this Type.")},
        {"Fax", " ", true, sequenceMessage},
        {"Fax", "10", false, QStringLiteral("Please select the Type of Contact Type.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + std::string("/") + c.sequence);
        frmContactType window;
        window.Form_Load();
        // Form_Load leaves option 0 chosen, so a case without a kind has to clear the editor. This
        // comes before any typing, since clearing with unsaved changes asks whether to save.
        if (!c.kind)
            window.cmdClear_Click();
        window.txtType->setText(QLatin1String(c.type));
        window.txtSequence->setText(QLatin1String(c.sequence));
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        window.cmdSave_Click();
        EXPECT_EQ(prompt.texts(), QStringList{c.message});
        EXPECT_EQ(window.txtType->text(), QLatin1String(c.type)) << "the editor keeps what was typed";
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ContactType")), 0);

    // A number that does not convert is a failed store: the box, and the typing stays.
    frmContactType window;
    window.Form_Load();
    window.txtType->setText(QStringLiteral("Fax"));
    // A lone minus sign is not blank, so it passes the entry checks and fails only when the type
    // is stored.
    window.txtSequence->setText(QStringLiteral("-"));
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    // SaveType is called directly here because its result tells the caller whether the type was
    // stored.
    EXPECT_FALSE(window.SaveType());
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages().at(0).text.contains(QStringLiteral("InsertType of Module modDatabase")));
    EXPECT_EQ(window.txtSequence->text(), QStringLiteral("-"));
    EXPECT_TRUE(window.TypeChanged);
}

TEST_P(frmContactTypeTest, ARowClickedIsEditedInPlaceAndAnInterfaceTypeCannotBeDeleted)
{
    // Added first but with the higher sequence, so it appears in row 2; the grid follows Sequence
    // and not the order of insertion.
    const qint32 mail = addType("Business E-Mail Address", 20, "E");
    addType("Reservations", 10, "T");
    // This row names the type the interface relies on. Its OtherValue matches the Reservations
    // type, and that match is what disables Delete for it.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('VLContact', "
                                               "'Reservations')")));
    frmContactType window;
    window.Form_Load();
    clickRow(window, 2);
    EXPECT_EQ(window.lblTypeID->text(), QString::number(mail));
    EXPECT_EQ(window.txtType->text(), QStringLiteral("Business E-Mail Address"));
    EXPECT_EQ(window.txtSequence->text(), QStringLiteral("20"));
    EXPECT_EQ(chosenOption(window), 1);
    EXPECT_EQ(window.cmdSave->text(), QStringLiteral("&Save"));
    // Filling the editor from a row must not count as typing, or merely looking at a type would
    // raise the save question.
    EXPECT_FALSE(window.TypeChanged);
    EXPECT_TRUE(window.cmdDelete->isEnabled());

    clickRow(window, 1);
    EXPECT_FALSE(window.cmdDelete->isEnabled()) << "the interface's own type";
    // Shows that Delete is enabled again after the protected row, and loads the e-mail type for
    // the edit that follows.
    clickRow(window, 2);
    EXPECT_TRUE(window.cmdDelete->isEnabled());

    window.txtSequence->setText(QStringLiteral("5"));
    window.optTypeType[3]->click();
    window.cmdSave_Click();
    EXPECT_EQ(stored(),
              (QStringList{QStringLiteral("Business E-Mail Address 5 O"), QStringLiteral("Reservations 10 T")}));
    // Zero means no stored type is loaded, so the next save adds a row instead of changing this
    // one.
    EXPECT_EQ(window.lblTypeID->text(), QStringLiteral("0"));

    // Renumbers in steps of ten, keeping the display order: 5 and 10 become 10 and 20.
    window.cmdResequence_Click();
    EXPECT_EQ(stored(),
              (QStringList{QStringLiteral("Business E-Mail Address 10 O"), QStringLiteral("Reservations 20 T")}));
    EXPECT_EQ(window.grdTypes->TextMatrix(2, 0), QStringLiteral("20"));
}

TEST_P(frmContactTypeTest, DeletingAUsedTypeAsksTwiceNamingItsValues)
{
    const qint32 fax = addType("Fax", 10, "T");
    addType("Telex", 20, "O");
    // Three entries of the same type supply the number quoted in the second question.
    for (int contact : {1, 2, 3})
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO ContactData (ContactID, TypeID, ContactData, PublicPrivate) "
                                             "VALUES (?, ?, 'x', 0)"),
                              {contact, fax}));
    const QString second = QStringLiteral("There are 3 entries using this Contact Type.  To Delete this Contact Type "
                                          "and all Entries using this type select <Yes>.  To Retain this Type select "
                                          "<No>.");
    frmContactType window;
    window.Form_Load();

    // Nothing chosen: the heading row deletes nothing.
    window.grdTypes->setRow(0);
    prompt.answer(Prompt::Answer::Yes);
    window.cmdDelete_Click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ContactType")), 2);

    clickRow(window, 1);
    prompt.clear();
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::No);
    window.cmdDelete_Click();
    EXPECT_EQ(prompt.texts(), (QStringList{kAskDelete, second}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ContactData")), 3);

    // Either answer ends the deletion at the first question. The row is not clicked again before
    // the final delete, so a refused deletion must leave the type selected.
    for (Prompt::Answer first : {Prompt::Answer::No, Prompt::Answer::Cancel}) {
        prompt.answer(first);
        window.cmdDelete_Click();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ContactType")), 2);

    prompt.clear();
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Yes);
    window.cmdDelete_Click();
    EXPECT_EQ(prompt.texts(), (QStringList{kAskDelete, second}));
    EXPECT_EQ(stored(), QStringList{QStringLiteral("Telex 20 O")});
    // The second Yes removes the entries along with their type.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ContactData")), 0);

    // An unused type goes after the first question alone.
    clickRow(window, 1);
    prompt.clear();
    prompt.answer(Prompt::Answer::Yes);
    window.cmdDelete_Click();
    EXPECT_EQ(prompt.texts(), QStringList{kAskDelete});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ContactType")), 0);
    EXPECT_EQ(window.grdTypes->Rows(), 1);
}

TEST_P(frmContactTypeTest, UnsavedTypingIsKeptUnlessTheUserLetsItGo)
{
    frmContactType window;
    window.Form_Load();
    // The window has to be shown, since the test judges whether it closed by isVisible.
    window.show();
    window.txtType->setText(QStringLiteral("Pager"));

    // Cancel keeps the window and the typing, from the button and from the close box.
    prompt.answer(Prompt::Answer::Cancel).answer(Prompt::Answer::Cancel).answer(Prompt::Answer::Cancel);
    window.cmdExit_Click();
    window.close();
    window.cmdClear_Click();
    EXPECT_EQ(prompt.texts(), (QStringList{kAskSave, kAskSave, kAskSave}));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.txtType->text(), QStringLiteral("Pager"));

    // Yes with a save its checks refuse keeps the window open too.
    prompt.clear();
    // Yes answers the save question and Ok dismisses the message about the missing sequence
    // number.
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    window.cmdExit_Click();
    EXPECT_EQ(prompt.texts().last(),
              QStringLiteral("Please enter the sequence number to\rindicate where this Contact Type should\r"
                             "appear in the list of available Contact Types."));
    EXPECT_TRUE(window.isVisible());

    // Yes with a good save stores the type and closes.
    window.txtSequence->setText(QStringLiteral("30"));
    prompt.answer(Prompt::Answer::Yes);
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(stored(), QStringList{QStringLiteral("Pager 30 T")});

    // No drops the typing.
    frmContactType other;
    other.Form_Load();
    other.show();
    other.txtType->setText(QStringLiteral("Telex"));
    prompt.answer(Prompt::Answer::No);
    other.cmdExit_Click();
    EXPECT_FALSE(other.isVisible());
    // The one row is Pager from the first window; Telex was never stored.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ContactType")), 1);
}

TEST_P(frmContactTypeTest, AnOpenContactManagerFollowsEveryChangeOfTheTypes)
{
    const qint32 fax = addType("Fax", 10, "T");
    EmptyContactList list;
    frmContactForm manager(list);
    manager.Form_Load();
    // Typed only as a marker: it is gone after the save, which shows that the manager's entry
    // field was reset along with its list.
    manager.txtContactNumber->setText(QStringLiteral("555-0100"));
    // Reads the combo box afresh on each call, so the same lambda serves before and after a
    // change.
    const auto types = [&manager] {
        QStringList names;
        for (int i = 0; i < manager.cboContactType->count(); ++i)
            names << manager.cboContactType->itemText(i);
        return names;
    };

    frmContactType window;
    window.Form_Load();
    window.txtType->setText(QStringLiteral("Mobile Phone"));
    window.txtSequence->setText(QStringLiteral("5"));
    window.cmdSave_Click();
    EXPECT_EQ(types(), (QStringList{QStringLiteral("Mobile Phone"), QStringLiteral("Fax")}));
    EXPECT_TRUE(manager.txtContactNumber->text().isEmpty());
    // Mobile Phone at sequence 5 sorts ahead of Fax at 10, so Fax moves to index 1 and must still
    // carry its own TypeID.
    EXPECT_EQ(manager.cboContactType->itemData(1).toInt(), fax);

    window.cmdResequence_Click();
    // Fax is in row 2 with sequence 20 after the renumbering. No entry uses it, so a single Yes is
    // enough.
    clickRow(window, 2);
    prompt.answer(Prompt::Answer::Yes);
    window.cmdDelete_Click();
    EXPECT_EQ(types(), QStringList{QStringLiteral("Mobile Phone")});
}

TEST_P(frmContactTypeTest, TheLogoOpensTheAboutWindow)
{
    frmContactType window;
    window.Form_Load();
    QString shown;
    // Registered before the double click, because the callback stands in for the user while the
    // modal window is open. It records the object name in shown, which stays empty if no window
    // opens.
    prompt.onModal([&shown](QObject* about) {
        shown = about->objectName();
        SaveWindowShot(qobject_cast<QWidget*>(about), QStringLiteral("frmAbout"));
        return 1;
    });
    Q_EMIT window.imgLogo->doubleClicked();
    EXPECT_EQ(shown, QStringLiteral("frmAbout"));
}

// A TEST_P body runs only once its suite has been instantiated, and no other line here does that
// for this fixture.
QUORVEL_DB_TEST_SUITE(frmContactTypeTest);

} // namespace
