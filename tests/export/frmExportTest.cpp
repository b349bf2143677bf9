// The export window's start-up, its saved definitions, its export file and its export run.
#include "ExportWindowFixture.h"
#include "MissingTable.h"
#include "StaffLogon.h"

#include <common/Files.h>
#include <export/ExportDefinitions.h>

#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using Prompt::Answer;

// Reports success without opening anything, so that an export run under test starts no other
// program.
bool recordOpen(const QString&)
{
    return true;
}

// The helpers work on the fixture's current window, so a test calls open() before it uses them.
class frmExportTest : public ExportWindowTest
{
protected:
    QStringList definitions() const
    {
        QStringList names;
        for (int i = 0; i < window->cboSavedExports->count(); ++i)
            names << window->cboSavedExports->itemText(i);
        return names;
    }
    // Reads the definition straight from the table, past the window, so a test can compare what is
    // stored with what is shown. A missing row gives an empty string.
    QString storedText(qint32 id) const
    {
        return Sql::scalar(db(), QStringLiteral("SELECT Definition FROM LogbookExportDefs WHERE ID = ?"), {id})
            .value_or(QVariant())
            .toString();
    }
    // findText() matches the whole text and respects letter case by default, which keeps "Spa" and
    // "spa" apart. An unknown name gives -1 and leaves no entry current.
    void pick(const char* name)
    {
        window->cboSavedExports->setCurrentIndex(window->cboSavedExports->findText(QLatin1String(name)));
    }
    // Restaurant's Time, Bob Ray, status closed, sorted by category then reference date descending.
    void chooseSample()
    {
        openCategory("Restaurant");
        check(window->lvwLogCatItems, "Time");
        check(window->lvElements, "Zedodidur");
        check(window->lvwConcierges, "Bob Ray");
        check(window->lvElements, "Status");
        window->rbStatus[1]->setChecked(true);
        window->cboSort[0]->setCurrentIndex(1);
        // Entry 4 is "Reference Date" and order 1 is "Descending"; the test of saved definitions
        // reads both texts back after loading.
        window->cboSort[1]->setCurrentIndex(4);
        window->cboSortOrder[1]->setCurrentIndex(1);
    }
    // The name is queued before the click because the box is answered while pbSave_Click() runs.
    // "New Definition" should be current: with a saved definition current, the click saves that
    // one and asks for no name.
    void saveAs(const char* name)
    {
        prompt.answerInput(QLatin1String(name));
        window->pbSave_Click();
    }
    static QByteArray fileText(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
};

TEST_P(frmExportTest, OpensWithItsListsAndTheFileInTheStaffMembersWorkFolder)
{
    frmExport& w = open();
    EXPECT_FALSE(w.refused());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quorvel Export"));
    EXPECT_EQ(texts(w.lvElements),
              TextList({"Logbook Categories", "Date Ranges", "Profile Types", "Zedodidur", "Group", "Status"}));
    EXPECT_EQ(texts(w.lvwLogbookCategories), TextList({"Limousine", "Restaurant", "Vault", "Wake Up"}));
    EXPECT_EQ(texts(w.lvwProfileTypes), TextList({"Corporate", "VIP"}));
    EXPECT_EQ(texts(w.lvwConcierges), TextList({"Ann Lee", "Bob Ray", "Zedodidur Manager"}))
        << "no support profile, no Tolvane logon";
    EXPECT_EQ(texts(w.lvwGroups), TextList({"Acme Meeting", "Smith Wedding"}));
    EXPECT_EQ(definitions(), TextList({"New Definition"}));
    EXPECT_FALSE(w.pbDel->isEnabled());
    // With the staff member's other extracts, not in the account's home.
    EXPECT_EQ(w.txtExportFile->text(), gWorkAreaPath + QStringLiteral("QrLogExport.csv"));
    EXPECT_EQ(w.datepickFrom->date(), QDate(2025, 3, 5));
    // The summary has one entry for each of the six elements even while nothing is chosen, which
    // is why choiceLines() is checked separately.
    EXPECT_EQ(summary().size(), 6);
    EXPECT_TRUE(choiceLines().isEmpty());
    // A sort level opens once the level before it names a field. Level 0 has one and level 1 says
    // "None", so level 1 can be used and level 2 cannot.
    EXPECT_TRUE(w.cboSort[1]->isEnabled());
    EXPECT_FALSE(w.cboSort[2]->isEnabled());
    EXPECT_EQ(w.cboSort[0]->currentText(), QStringLiteral("Zedodidur"));
    EXPECT_EQ(w.cboSort[1]->currentText(), QStringLiteral("None"));
}

TEST_P(frmExportTest, RefusesToOpenWithoutItsTable)
{
    // The table has to be gone before open(), because the window looks for it while it starts. The
    // window object still exists afterwards and reports the outcome through refused().
    MissingTable gone(db(), QStringLiteral("LogbookExportDefs"));
    frmExport& w = open();
    EXPECT_TRUE(w.refused());
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages().at(0).title, QStringLiteral("SQL Table not found"));
    EXPECT_TRUE(prompt.messages().at(0).text.startsWith(
        QStringLiteral("The necessary table to store the Logbook Export Definitions was not found.\r\r")));
}

TEST_P(frmExportTest, OffersOnlyTheCategoriesTheUserMayUse)
{
    StoreLogonFlags(false, gRestricted);
    // With AllLogs off on the user's row, the EvConText rows below decide which categories are
    // offered.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET AllLogs = ? WHERE ConciergeID = ?"),
                          {false, gConciergeID}));
    // The grant says "restaurant" while the category is "Restaurant", so the match ignores letter
    // case. Vault gets a grant as well and must still be left out.
    for (const char* name : {"restaurant", "Vault"})
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) VALUES "
                                             "(?, 'U', 1, ?)"),
                              {gConciergeID, QLatin1String(name)}));
    EXPECT_EQ(texts(open().lvwLogbookCategories), TextList({"Restaurant"})) << "granted, and Vault is reserved";
}

TEST_P(frmExportTest, SavedDefinitionsComeBackAsTheyWereChosen)
{
    frmExport& w = open();
    chooseSample();
    // Kept from before the first save, as the measure for each later load.
    const QStringList chosen = choiceLines();
    w.txtExportFile->setText(gWorkAreaPath + QStringLiteral("May.csv"));
    // "New Definition" is taken; names differing in letter case are different names.
    prompt.answerInput(QStringLiteral("New Definition")).answer(Answer::Yes).answerInput(QStringLiteral("Spa"));
    w.pbSave_Click();
    EXPECT_EQ(prompt.texts().value(0),
              QStringLiteral("The name you have selected already exists.\r\rWould you like to enter another name?"));
    ASSERT_EQ(definitions(), TextList({"New Definition", "Spa"}));
    EXPECT_TRUE(w.pbDel->isEnabled());
    EXPECT_EQ(choiceLines(), chosen) << "adding the name keeps the criteria";
    // Back to "New Definition" first, because saving with "Spa" current would write to that
    // definition and add no name.
    w.cboSavedExports->setCurrentIndex(0);
    saveAs("spa");
    EXPECT_EQ(definitions(), TextList({"New Definition", "Spa", "spa"}));

    pick("New Definition");
    EXPECT_TRUE(choiceLines().isEmpty());
    EXPECT_EQ(w.txtExportFile->text(), gWorkAreaPath + QStringLiteral("QrLogExport.csv"));
    EXPECT_FALSE(w.pbDel->isEnabled());
    pick("Spa");
    EXPECT_EQ(choiceLines(), chosen);
    EXPECT_EQ(w.txtExportFile->text(), gWorkAreaPath + QStringLiteral("May.csv"));
    EXPECT_EQ(w.cboSort[1]->currentText(), QStringLiteral("Reference Date"));
    EXPECT_EQ(w.cboSortOrder[1]->currentText(), QStringLiteral("Descending"));
    EXPECT_TRUE(w.cboSort[2]->isEnabled()) << "a loaded level opens the next";
    // Loading makes the category with the chosen items current, although Limousine stands first in
    // the list.
    EXPECT_EQ(w.lvwLogbookCategories->currentItem()->text(), QStringLiteral("Restaurant"));

    // Delete asks, No being the default, and leaves "New Definition" current.
    prompt.answer(Answer::No);
    w.pbDel_Click();
    EXPECT_EQ(prompt.messages().last().defaultButton, Answer::No);
    EXPECT_EQ(definitions().size(), 3);
    prompt.answer(Answer::Yes);
    w.pbDel_Click();
    EXPECT_EQ(definitions(), TextList({"New Definition", "spa"}));
    EXPECT_EQ(w.cboSavedExports->currentIndex(), 0);
    EXPECT_FALSE(w.pbDel->isEnabled());
    EXPECT_TRUE(choiceLines().isEmpty());
}

TEST_P(frmExportTest, AFailedInsertTakesTheNameOffTheList)
{
    frmExport& w = open();
    chooseSample();
    {
        // The window is opened while the table is still there, since it would refuse to start
        // otherwise. Only the save runs without the table.
        MissingTable gone(db(), QStringLiteral("LogbookExportDefs"));
        saveAs("Spa");
    }
    EXPECT_EQ(definitions(), TextList({"New Definition"}));
    EXPECT_TRUE(
        prompt.texts().value(0).contains(QStringLiteral("Procedure: CreateExportDefinition of Form frmExport")));
    EXPECT_FALSE(choiceLines().isEmpty()) << "the criteria stay";
    EXPECT_FALSE(w.pbDel->isEnabled());
}

TEST_P(frmExportTest, ADefinitionDeletedAtAnotherDeskIsToldAndDropped)
{
    frmExport& w = open();
    chooseSample();
    saveAs("Spa");
    // The row is deleted behind the window's back. The list still offers "Spa" with its ID, so the
    // next save addresses a row that no longer exists.
    ASSERT_TRUE(DeleteExportDefinition(w.cboSavedExports->currentData().toInt()));
    w.pbSave_Click();
    EXPECT_EQ(prompt.messages().last().title, QStringLiteral("No definition data"));
    EXPECT_EQ(definitions(), TextList({"New Definition"}));
    EXPECT_FALSE(choiceLines().isEmpty()) << "the criteria stay, to be saved under a new name";
}

TEST_P(frmExportTest, BrowseAsksBeforeTakingAFileThatExists)
{
    frmExport& w = open();
    const QString taken = gWorkAreaPath + QStringLiteral("taken.csv");
    // Creates an empty file on disk, which is enough for the overwrite question.
    QFile(taken).open(QIODevice::WriteOnly);
    const QString fresh = gWorkAreaPath + QStringLiteral("fresh.csv");
    // A single click uses all four answers: No to overwriting brings the file dialog back, and Yes
    // to the same file accepts it. That makes two questions in all.
    prompt.answerFile(taken).answer(Answer::No).answerFile(taken).answer(Answer::Yes);
    w.pbBrowse_Click();
    EXPECT_EQ(w.txtExportFile->text(), QDir::toNativeSeparators(taken));
    EXPECT_EQ(prompt.messages().size(), 2);
    EXPECT_EQ(prompt.messages().at(0).title, QStringLiteral("Overwrite file?"));
    // An empty path is what a cancelled file dialog returns; the text in the box must stay.
    prompt.answerFile(QString()); // Cancel
    w.pbBrowse_Click();
    EXPECT_EQ(w.txtExportFile->text(), QDir::toNativeSeparators(taken));
    prompt.answerFile(fresh);
    w.pbBrowse_Click();
    EXPECT_EQ(w.txtExportFile->text(), QDir::toNativeSeparators(fresh));
}

TEST_P(frmExportTest, LeavingTheFileBoxAddsTheExtensionAndMakesMissingFolders)
{
    frmExport& w = open();
    w.txtExportFile->setText(gWorkAreaPath + QStringLiteral("May"));
    // The return value says whether the focus must stay in the box: true keeps it there, false
    // lets it leave.
    EXPECT_FALSE(w.txtExportFile_Validate());
    EXPECT_EQ(w.txtExportFile->text(), gWorkAreaPath + QStringLiteral("May.csv"));

    const QString deep = gWorkAreaPath + QStringLiteral("A/B/");
    w.txtExportFile->setText(gWorkAreaPath + QStringLiteral("old.csv"));
    // Getting the focus remembers the current text, here old.csv, which Cancel later puts back. It
    // must therefore come before the text is changed.
    w.txtExportFile_GotFocus();
    w.txtExportFile->setText(deep + QStringLiteral("Out.csv"));
    prompt.answer(Answer::No);
    EXPECT_TRUE(w.txtExportFile_Validate()) << "No keeps the focus in the box";
    EXPECT_EQ(prompt.messages().last().defaultButton, Answer::No);
    EXPECT_FALSE(DirExists(deep));
    prompt.answer(Answer::Cancel);
    EXPECT_FALSE(w.txtExportFile_Validate());
    EXPECT_EQ(w.txtExportFile->text(), gWorkAreaPath + QStringLiteral("old.csv")) << "Cancel restores the text";
    // Cancel has replaced the text, so the deep path is entered again before Yes is tried.
    w.txtExportFile->setText(deep + QStringLiteral("Out.csv"));
    prompt.answer(Answer::Yes);
    EXPECT_FALSE(w.txtExportFile_Validate());
    // Yes makes the whole missing path, both A and the B inside it.
    EXPECT_TRUE(DirExists(deep));
}

TEST_P(frmExportTest, TheRunWritesTheChosenItemsAndSavesThePickedDefinition)
{
    SetUrlOpener(&recordOpen);
    // Both entries are complete, not cancelled and entered by Bob Ray, so they meet the criteria
    // of chooseSample(). Their notes hold "label: value" lines, from which the item columns are
    // filled, and "Blue Car, Inc" has a comma to force quoting.
    ASSERT_TRUE(
        Sql::exec(db(),
                  QStringLiteral("INSERT INTO Logbook (LogID, LastName, FirstName, EntryType, ReferDate, ReferTime, "
                                 "EnteredBy, RoomNumber, Complete, Cancelled, NoteField) VALUES "
                                 "(1, 'Ames', 'Al', 'Restaurant', '2025/03/01', '19:00', 'Bob Ray', '12', ?, ?, "
                                 "?), (2, 'Bell', 'Bo', 'Limousine', '2025/03/02', '08:00', 'Bob Ray', '14', ?, "
                                 "?, ?)"),
                  {true, false, QStringLiteral("Party Size: 4\r\nTime: 7 pm"), true, false,
                   QStringLiteral("Pickup Time: 08:00\r\nCompany: Blue Car, Inc")}));
    frmExport& w = open();
    const QString path = gWorkAreaPath + QStringLiteral("run.csv");
    w.txtExportFile->setText(path);
    w.pbExportCSV_Click();
    EXPECT_EQ(prompt.messages().last().title, QStringLiteral("No Logbook Category Selected"));
    // It says what to tick: a highlighted category is not chosen until one of its items is ticked.
    EXPECT_TRUE(prompt.messages().last().text.contains(QStringLiteral("by ticking one or more of its items under "
                                                                      "\"Available Category Data Entry Items\"")))
        << prompt.messages().last().text.toStdString();
    EXPECT_FALSE(FileExists(path));

    chooseSample();
    openCategory("Limousine");
    check(w.lvwLogCatItems, "Company");
    saveAs("Both");
    const qint32 id = w.cboSavedExports->currentData().toInt();
    check(w.lvwLogCatItems, "Pickup Time"); // chosen after the save: the run saves it
    // The answer is queued for the question that ends the run, whether to open the finished file.
    prompt.answer(Answer::No);              // do not open it
    w.pbExportCSV_Click();
    EXPECT_EQ(prompt.messages().last().title, QStringLiteral("Export Complete"));
    // Columns follow the order in which the categories were chosen, Restaurant before Limousine,
    // but rows follow the sort by category, so Bell's Limousine entry comes first. Pickup Time
    // precedes Company although it was checked later. An entry leaves the columns of the other
    // category empty.
    EXPECT_EQ(fileText(path),
              QByteArray("Last Name,First Name,Refer Date,Refer Time,Zedodidur,Logbook Type,Logbook "
                         "ID,Room Number,Restaurant.Time,\"Limousine.Pickup Time\",Limousine.Company\r\n"
                         "Bell,Bo,2025/03/02,08:00,Bob Ray,Limousine,2,14,,08:00,\"Blue Car, Inc\"\r\n"
                         "Ames,Al,2025/03/01,19:00,Bob Ray,Restaurant,1,12,\"7 pm\",,\r\n"));
    // Index 1 is Limousine, the second category chosen. Two items there mean that Pickup Time,
    // checked after the save, was stored by the run.
    EXPECT_EQ(DecodeExportDefinition(storedText(id)).categories.value(1).designIds.size(), 2)
        << "both Limousine items were saved";
    SetUrlOpener(nullptr);
}

TEST_P(frmExportTest, ADefinitionShownWithoutLostKeysIsNotSavedOverByTheRun)
{
    frmExport& w = open();
    chooseSample();
    saveAs("Spa");
    const qint32 id = w.cboSavedExports->currentData().toInt();
    const QString before = storedText(id);
    // The stored definition still refers to Bob Ray, whose row is now gone.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM Zedodidur WHERE Zedodidur = 'Bob Ray'")));
    // The staff list is read when the window opens, so a new window is needed to meet the lost
    // key.
    window.reset();
    frmExport& again = open();
    pick("Spa");
    EXPECT_EQ(prompt.messages().last().title, QStringLiteral("Export definition"));
    again.txtExportFile->setText(gWorkAreaPath + QStringLiteral("none.csv"));
    // The run finds no records, as this test adds no entries, and must leave the stored text
    // alone: saving now would drop the lost key without the user asking for it.
    again.pbExportCSV_Click();
    EXPECT_EQ(prompt.messages().last().title, QStringLiteral("No Records"));
    EXPECT_EQ(storedText(id), before);
    // An explicit save does write the definition as it is shown, without the lost key, so the text
    // changes.
    again.pbSave_Click();
    EXPECT_NE(storedText(id), before);
}

QUORVEL_DB_TEST_SUITE(frmExportTest);

} // namespace
