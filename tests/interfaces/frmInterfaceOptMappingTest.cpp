/*
 * Drives the interface options window against a seeded database and checks how element names are
 * paired with logbook labels, saved, loaded back and deleted. The tests call the window's handlers
 * directly, in the order a user would cause them: type, category, name and label pairs, then save
 * or delete. Results are read from the window's own controls, from the messages collected in
 * prompt, and from the stored mapping through GetIFCategory. One window often serves several steps
 * of a test, so a step may depend on what the one before left in the fields.
 */
#include <interfaces/InterfaceTranslations.h>
#include <interfaces/frmInterfaceOpt.h>

#include <common/MSFlexGrid.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>

#include "DbTest.h"
#include "MissingTable.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives each test a logon, a language, four interface types and two logbook categories of
// different size. Dinner has four labels for pairing, while Spa has one, so a switch between them
// shows in the label lists.
class frmInterfaceOptMappingTest : public DbTest
{
protected:
    // The base set-up comes first because the inserts below need its database. The globals have to
    // be set before a window is opened: language 2 is what makes the language list start on
    // German.
    void SetUp() override
    {
        DbTest::SetUp();
        gConciergeName = QStringLiteral("Ada Admin");
        StoreLogonFlags(true, gRestricted);
        gLanguageID = 2;
        // The type list is later expected to hold exactly these four entries, so another row here
        // also changes that count.
        for (const char* type : {"Web Interface", "MVCI Export", "HTNG Interface", "Kiosk"})
            Sql::exec(db(), QStringLiteral("INSERT INTO IFParameter (TypeOfInterface) VALUES (?)"),
                      {QLatin1String(type)});
        for (const auto& [category, labels] : {std::pair{"Dinner", TextList({"Guest", "Party", "Time", "Notes"})},
                                               std::pair{"Spa", TextList({"Treatment"})}}) {
            const qint32 id = static_cast<qint32>(
                *Sql::insertId(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES (?) RETURNING LogTypeID"),
                               {QLatin1String(category)}));
            // Incremented before use, so the labels are numbered from 1 in the order written
            // above.
            int sequence = 0;
            for (const QString& label : labels)
                Sql::exec(db(),
                          QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText) VALUES (?, ?, ?)"),
                          {id, ++sequence, label});
        }
    }
    // The globals outlive the fixture, so they are put back here; otherwise the name and language
    // would leak into the next test in the same process.
    void TearDown() override
    {
        gConciergeName.clear();
        gLanguageID = 0;
        DbTest::TearDown();
    }

    // Returns a loaded window already switched to the mapping tab. Form_Load has to run before the
    // tab click, since it fills the category lists the tab works with. The caller owns the window.
    std::unique_ptr<frmInterfaceOpt> open()
    {
        auto window = std::make_unique<frmInterfaceOpt>();
        window->Form_Load();
        window->tbsTab_Click(3);
        return window;
    }
    // A text that is not in the list gives index -1 from findText, which clears the choice instead
    // of failing. pair() uses this with an empty label to leave a named row unmatched.
    static void choose(QComboBox* combo, const char* text)
    {
        combo->setCurrentIndex(combo->findText(QLatin1String(text)));
    }
    // The index is set before the handler runs, so the handler finds the new type selected.
    static void chooseType(frmInterfaceOpt* window, const char* type)
    {
        choose(window->cboInterface, type);
        window->cboInterface_Click();
    }
    // The argument 1 goes with cboCategory1, the category list of the mapping tab; the key handler
    // takes the same index.
    static void chooseCategory(frmInterfaceOpt* window, const char* category)
    {
        choose(window->cboCategory1, category);
        window->cboCategory_Click(1);
    }
    // A mapping ready to save: type, category text, logbook category; the pairs are the caller's.
    static void fillHead(frmInterfaceOpt* window, const char* type, const char* request)
    {
        // The type comes first because choosing one starts a new mapping. The category comes last
        // and fills the label lists, so pair() can find its labels only after this method has run.
        chooseType(window, type);
        window->txtIFCategory->setText(QLatin1String(request));
        chooseCategory(window, "Dinner");
    }
    // Rows count from 0. The label must belong to the category chosen at the time, or the row ends
    // up without a choice.
    static void pair(frmInterfaceOpt* window, int row, const char* name, const char* label)
    {
        window->txtWebElement.at(row)->setText(QLatin1String(name));
        choose(window->cboWebElement.at(row), label);
    }
    // The mapping list as shown, in list order. Comparing the whole list also catches a row too
    // many, which a search for one text would miss.
    static QStringList listed(const frmInterfaceOpt* window)
    {
        QStringList texts;
        for (int k = 0; k < window->lstTypes->count(); ++k)
            texts << window->lstTypes->item(k)->text();
        return texts;
    }
};

TEST_P(frmInterfaceOptMappingTest, TheLoadFillsEveryPageAndStartsOnTheFirst)
{
    auto window = std::make_unique<frmInterfaceOpt>();
    window->Form_Load();
    EXPECT_EQ(window->currentTab(), 1);
    // The three category lists hold the same entries with the same ids, none chosen.
    for (const QComboBox* list : {window->cboCategory1, window->cboOdsLogCat}) {
        // The count is asserted before the entries are compared, so the loop below never asks one
        // list for a row the other lacks.
        ASSERT_EQ(list->count(), window->cboCategory->count());
        EXPECT_EQ(list->currentIndex(), -1);
        for (int k = 0; k < list->count(); ++k) {
            EXPECT_EQ(list->itemText(k), window->cboCategory->itemText(k));
            EXPECT_EQ(list->itemData(k), window->cboCategory->itemData(k));
        }
    }
    EXPECT_GE(window->cboCategory->findText(QStringLiteral("Dinner")), 0);
    EXPECT_EQ(window->lvOdsBillingCodes->columnCount(), 3);
    EXPECT_EQ(window->lvOdsBillingCodes->headerItem()->text(1), QStringLiteral("ODS Code"));
    EXPECT_EQ(window->lblSelect->text(), QStringLiteral("Enter Primary Name:"));
    EXPECT_EQ(window->searchMode(), 0);
    EXPECT_EQ(window->grdIncoming->Cols(), 12);
    EXPECT_EQ(window->grdSearch->Cols(), 8);
    // The limousine page waits for its tab.
    EXPECT_EQ(window->odsTabLoads(), 0);
    EXPECT_TRUE(window->txtReqItem.at(0)->text().isEmpty());
}

// Starts with no type chosen and the prefill button hidden, then walks through the types in one
// window, so each row also checks that the buttons left by the type before it are switched over.
TEST_P(frmInterfaceOptMappingTest, TheTypeDecidesTheButtonsAndTheLanguageStartsAsPrinted)
{
    auto window = open();
    EXPECT_EQ(window->cboLanguage->currentText(), QStringLiteral("German"));
    EXPECT_EQ(window->cboInterface->count(), 4);
    EXPECT_EQ(window->cboInterface->currentIndex(), -1);
    EXPECT_TRUE(window->cmdPrefill->isHidden());
    // Web Interface is the one type here with prefill, and MVCI Export the one without save,
    // delete and clear. Kiosk stands beside HTNG Interface to show that a plain type keeps the
    // editing buttons too.
    const struct
    {
        const char* type;
        bool prefill;
        bool editing;
    } cases[] = {{"Web Interface", true, true},
                 {"MVCI Export", false, false},
                 {"HTNG Interface", false, true},
                 {"Kiosk", false, true}};
    for (const auto& c : cases) {
        // A nonzero id is put in first. Without it the label could already read 0, and the check
        // at the end of the loop would pass even if the type click reset nothing.
        window->shownTranslateId.show(7);
        chooseType(window.get(), c.type);
        EXPECT_EQ(!window->cmdPrefill->isHidden(), c.prefill) << c.type;
        for (const QPushButton* button : {window->cmdSave, window->cmdDelete, window->cmdClear})
            EXPECT_EQ(!button->isHidden(), c.editing) << c.type;
        EXPECT_EQ(window->lblIFTranslateID->text(), QStringLiteral("0")); // a type starts a new mapping
    }
}

TEST_P(frmInterfaceOptMappingTest, TypingCompletesAndChoosesLikeAClick)
{
    auto window = open();
    // Fills the names first, so the empty name box checked below proves that completing the text
    // also ran the steps of a click on the type.
    window->cmdPrefill_Click();
    for (const char key : {'w', 'e', 'x'}) {
        // The handler takes the key by reference and sets it to 0 when it has dealt with it, so
        // the variable must be a fresh copy for each key.
        int typed = key;
        window->cboInterface_KeyPress(typed);
        EXPECT_EQ(typed, 0);
    }
    // "we" completed to the web interface and listed its page; "x" matched nothing and changed nothing.
    EXPECT_EQ(window->cboInterface->currentText(), QStringLiteral("Web Interface"));
    EXPECT_FALSE(window->cmdPrefill->isHidden());
    EXPECT_TRUE(window->txtWebElement.at(0)->text().isEmpty());
    // One letter is enough for Spa. The count of 1 on row 14, the last one, shows that the label
    // lists were refilled down to the end with Spa's single label.
    int typed = 's';
    window->cboCategory_KeyPress(1, typed);
    EXPECT_EQ(window->cboCategory1->currentText(), QStringLiteral("Spa"));
    EXPECT_EQ(window->cboWebElement.at(14)->count(), 1);
}

TEST_P(frmInterfaceOptMappingTest, RequiredChoicesAndTheHtngChecksComeInOrder)
{
    auto window = open();
    prompt.allowUnexpected();
    struct Case
    {
        // Names the case in the trace, so a failure inside the shared loop can be told apart.
        const char* what;
        std::function<void(frmInterfaceOpt*)> setUp;
        const char* message; // the start of the one box
    };
    // Each of the first four cases meets one requirement more than the one before, which pins the
    // order type, interface category, logbook category, language. The two HTNG cases have a full
    // head, so that the pair checks are reached.
    const Case cases[] = {
        {"no type", [](frmInterfaceOpt*) {}, "Please select the Type of Interface.  Thank you."},
        {"blank category",
         [](frmInterfaceOpt* w) {
             chooseType(w, "Kiosk");
             w->txtIFCategory->setText(QStringLiteral("   "));
         },
         "Please enter the Interface Category.  Thank you."},
        {"no logbook category",
         [](frmInterfaceOpt* w) {
             chooseType(w, "Kiosk");
             w->txtIFCategory->setText(QStringLiteral("A"));
         },
         "Please select the Logbook Category.  Thank you."},
        {"no language",
         [](frmInterfaceOpt* w) {
             fillHead(w, "Kiosk", "A");
             w->cboLanguage->setCurrentIndex(-1);
         },
         "Please select the Language.  Thank you."},
        {"HTNG named row without a label, before any doubled label",
         [](frmInterfaceOpt* w) {
             // Rows 0 and 1 double Guest while row 4 has a blank as its name and no label. Both
             // checks could object, so the message proves that the missing label is looked for
             // first and that a single blank counts as a name. The trailing blank in "Rooms " is
             // why the message shows two spaces.
             fillHead(w, "HTNG Interface", "Rooms ");
             pair(w, 0, "a", "Guest");
             pair(w, 1, "b", "Guest");
             pair(w, 4, " ", "");
         },
         "Each Rooms  element MUST have a corresponding \r\nLogbook element.\r\n\r\nPlease match up all the entries"},
        {"HTNG doubled label",
         [](frmInterfaceOpt* w) {
             // Party stands in rows 3 and 5, but row 3 has no name, so one named row holds it.
             // Guest stands in the named rows 0 and 9 and is the only real double, hence the label
             // in the message.
             fillHead(w, "HTNG Interface", "Rooms ");
             pair(w, 0, "a", "Guest");
             pair(w, 3, "", "Party"); // no name: takes no part
             pair(w, 5, "c", "Party");
             pair(w, 9, "d", "Guest");
         },
         "Each Rooms  element MUST be mapped to a unique Logbook\r\nelement. You currently have the Logbook element "
         "'Guest'\r\nmapped to multiple Rooms  elements."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one window, so the choices and fields of the last one are undone here.
        // Language goes back to the first entry because one case removes it.
        window->cboLanguage->setCurrentIndex(0);
        window->cboInterface->setCurrentIndex(-1);
        window->cboCategory1->setCurrentIndex(-1);
        window->cmdClear_Click();
        c.setUp(window.get());
        prompt.clear();
        window->cmdSave_Click();
        ASSERT_EQ(prompt.texts().size(), 1);
        EXPECT_TRUE(prompt.texts().first().startsWith(QLatin1String(c.message)))
            << prompt.texts().first().toStdString();
        EXPECT_TRUE(GetIFCategorys(QStringLiteral("HTNG Interface"))->isEmpty());
    }
    EXPECT_EQ(prompt.messages().first().title, QStringLiteral("Incomplete Mapping"));
}

// Follows one mapping through insert, reload and update. The rows cover each mix of name and
// label: both, name alone, label alone, and a name with typed text.
TEST_P(frmInterfaceOptMappingTest, SavingDropsUnlabelledNamesAndLoadsBackIntoTheTab)
{
    auto window = open();
    // The leading and trailing blanks are deliberate: the list and the stored row are expected to
    // keep them, although a text of blanks alone is refused as empty.
    fillHead(window.get(), "Web Interface", "  Table for two ");
    window->cmdPrefill_Click();
    EXPECT_EQ(window->txtWebElement.at(14)->text(), QStringLiteral("WebData15"));
    pair(window.get(), 0, "WebData1", "Guest");
    pair(window.get(), 2, "WebData3", "Time");
    choose(window->cboWebElement.at(6), "Notes");
    window->txtWebElement.at(6)->clear();                              // a label without a name is kept
    window->cboWebElement.at(9)->setEditText(QStringLiteral("Typed")); // typed text is no label
    choose(window->cboLanguage, "User Defined!");
    // Another category keeps the names and chooses no label.
    chooseCategory(window.get(), "Spa");
    EXPECT_EQ(window->txtWebElement.at(2)->text(), QStringLiteral("WebData3"));
    EXPECT_EQ(window->cboWebElement.at(0)->currentIndex(), -1);
    // Spa emptied the choices, so the labels must be picked again once Dinner's lists are back.
    // The names survived the switch.
    chooseCategory(window.get(), "Dinner");
    pair(window.get(), 0, "WebData1", "Guest");
    pair(window.get(), 2, "WebData3", "Time");
    choose(window->cboWebElement.at(6), "Notes");
    window->cboWebElement.at(9)->setEditText(QStringLiteral("Typed"));
    SaveWindowShot(window.get(), QStringLiteral("frmInterfaceOpt-mapping"));
    window->cmdSave_Click();
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_EQ(listed(window.get()), QStringList{QStringLiteral("  Table for two ")});
    EXPECT_TRUE(window->txtIFCategory->text().isEmpty()); // cleared for the next mapping

    // The list item carries the mapping's id as user data; the text alone would not identify the
    // row.
    const qint32 id = window->lstTypes->item(0)->data(Qt::UserRole).toInt();
    const auto stored = GetIFCategory(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->typeOfRequest, QStringLiteral("  Table for two "));
    EXPECT_EQ(stored->languageCode, 4);
    EXPECT_EQ(stored->names[0], QStringLiteral("WebData1"));
    // Row 1 got its name from the prefill and never a label, so the name is dropped. Row 9 loses
    // its name as well, but the typed text itself is still stored as its label.
    EXPECT_EQ(stored->names[1], QString());
    EXPECT_EQ(stored->names[9], QString());
    EXPECT_EQ(stored->labels[9], QStringLiteral("Typed"));
    EXPECT_EQ(stored->labels[6], QStringLiteral("Notes"));

    // Chosen from the list, the mapping fills the tab and the save updates it.
    chooseCategory(window.get(), "Spa");
    // Spa was chosen just before, so finding Dinner afterwards shows that the click restored the
    // category from the mapping.
    window->lstTypes->setCurrentRow(0);
    window->lstTypes_Click();
    EXPECT_EQ(window->lblIFTranslateID->text(), QString::number(id));
    EXPECT_EQ(window->cboCategory1->currentText(), QStringLiteral("Dinner"));
    EXPECT_EQ(window->cboLanguage->currentText(), QStringLiteral("User Defined!"));
    EXPECT_EQ(window->cboWebElement.at(2)->currentText(), QStringLiteral("Time"));
    EXPECT_EQ(window->cboWebElement.at(9)->currentIndex(), -1); // "Typed" is no label of the category
    // The save works on the mapping the window keeps, whatever its hidden label says.
    window->lblIFTranslateID->setText(QStringLiteral("0"));
    window->txtIFCategory->setText(QStringLiteral("Table"));
    window->cmdSave_Click();
    // One entry with the new text means the row was updated; an insert would have left the old
    // text beside it.
    EXPECT_EQ(listed(window.get()), QStringList{QStringLiteral("Table")});
}

TEST_P(frmInterfaceOptMappingTest, AFailedSaveKeepsTheTabAndADeleteRefreshesIt)
{
    auto window = open();
    fillHead(window.get(), "Kiosk", "Lobby");
    pair(window.get(), 0, "k1", "Party");
    prompt.allowUnexpected();
    {
        // The table is gone for the length of this block and back when the object leaves scope, so
        // the same save can succeed right after it with the fields untouched.
        MissingTable missing(db(), QStringLiteral("IFTranslate"));
        window->cmdSave_Click();
    }
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().first().contains(QLatin1String("InsertInterfaceTranslation of Module modDatabase")));
    EXPECT_EQ(window->txtIFCategory->text(), QStringLiteral("Lobby"));
    EXPECT_EQ(window->txtWebElement.at(0)->text(), QStringLiteral("k1"));
    window->cmdSave_Click();
    ASSERT_EQ(listed(window.get()), QStringList{QStringLiteral("Lobby")});

    // With nothing loaded a delete removes nothing; No keeps the mapping.
    prompt.clear();
    prompt.answer(Prompt::Answer::Yes);
    // The mapping is in the list but was not loaded by a click. Yes is the answer given, so a
    // refusal cannot be the reason that it survives.
    window->cmdDelete_Click();
    EXPECT_EQ(listed(window.get()), QStringList{QStringLiteral("Lobby")});
    window->lstTypes->setCurrentRow(0);
    window->lstTypes_Click();
    prompt.answer(Prompt::Answer::No);
    window->cmdDelete_Click();
    EXPECT_EQ(window->txtIFCategory->text(), QStringLiteral("Lobby"));
    prompt.answer(Prompt::Answer::Yes);
    window->cmdDelete_Click();
    EXPECT_TRUE(listed(window.get()).isEmpty());
    EXPECT_EQ(window->lblIFTranslateID->text(), QStringLiteral("0"));
    EXPECT_TRUE(window->txtIFCategory->text().isEmpty());
    EXPECT_EQ(prompt.messages().first().text, QStringLiteral("Do you wish to Delete this Interface Field Mapping?"));
}

// TEST_P bodies run only once their suite is instantiated, so the name here must match the
// fixture.
QUORVEL_DB_TEST_SUITE(frmInterfaceOptMappingTest);

} // namespace
