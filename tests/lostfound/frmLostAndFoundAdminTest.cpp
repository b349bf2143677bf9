/*
 * Drives the administration side of the lost and found window: user defined categories, options,
 * disclaimers and the mass clean-ups. Each test calls the window's handlers directly or clicks its
 * controls, with the answers to message and name boxes queued beforehand, then checks the prompts,
 * the lists and the stored values. Files the window would open are only noted in a list. Hooks,
 * logon, work folder and opener are shared by the whole program, so SetUp installs them before the
 * window is made and TearDown undoes them after it is gone.
 */
#include "LostFoundFixture.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/Files.h>
#include <common/frmInputBox.h>
#include <lostfound/LostFoundCategories.h>
#include <lostfound/LostFoundPurge.h>
#include <lostfound/frmLostAndFound.h>
#include <platform/VbCompat.h>
#include <startup/OptionReaders.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <memory>

namespace {

// Kept at file level because the opener is a plain function and cannot reach the fixture; SetUp
// empties it for each test.
QStringList g_adminOpened;

// Returning true tells the window that the file was opened, so no program is started.
bool recordAdminOpen(const QString& path)
{
    g_adminOpened << path;
    return true;
}

class frmLostAndFoundAdminTest : public LostFoundFixture
{
protected:
    void SetUp() override
    {
        LostFoundFixture::SetUp();
        gConciergeName = QStringLiteral("Ann Bell");
        StoreLogonFlags(true, gRestricted);
        gWorkAreaPath = TestScratchFolder(QStringLiteral("lostfound_admin_work"));
        // The path has to end in exactly one slash, whether or not the scratch folder's name
        // brings its own.
        if (!gWorkAreaPath.endsWith(QLatin1Char('/')))
            gWorkAreaPath += QLatin1Char('/');
        for (const char* value : {"Held", "Donated"})
            ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES (?, ?)"),
                                  {QStringLiteral("Disposal"), QLatin1String(value)}));
        // This is a reference to the shared hooks, so the changes reach the window created below.
        // Each right is granted, and no item window opens.
        frmLostAndFound::Hooks& hooks = frmLostAndFound::hooks();
        hooks.programName = [] { return QStringLiteral("Kestal"); };
        hooks.userRight = [](const QString&, int) { return true; };
        hooks.showItemWindow = [](LostFoundItemWindow, QWidget*) { return false; };
        SetUrlOpener(&recordAdminOpen);
        g_adminOpened.clear();
        window = std::make_unique<frmLostAndFound>();
        // Loading comes last, once the database entries, the logon and the hooks are in place.
        window->Form_Load();
    }
    void TearDown() override
    {
        // The window goes first, while the hooks and the logon it was built with still exist.
        window.reset();
        frmLostAndFound::hooks() = frmLostAndFound::defaultHooks();
        SetUrlOpener(nullptr);
        gSession.clearLogon();
        gWorkAreaPath.clear();
        LostFoundFixture::TearDown();
    }
    // The next name box is answered with the text (OK).
    void answerName(const QString& text)
    {
        // The handler runs when the box opens, so it has to be queued before the click. The text
        // is captured by value because the handler outlives this call. Any other kind of window
        // fails the test without being touched.
        prompt.onModal([text](QObject* box) {
            auto* input = qobject_cast<frmInputBox*>(box);
            EXPECT_TRUE(input);
            if (input) {
                input->txtText->setText(text);
                input->cmdOK_Click();
            }
            return 1;
        });
    }
    QStringList entries(const QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

    std::unique_ptr<frmLostAndFound> window;
};

// One long path on purpose of state: later steps build on the categories and items left by earlier
// ones, so their order matters.
TEST_P(frmLostAndFoundAdminTest, CategoriesStayFiveAtMostWithUniqueNames)
{
    frmLostAndFound& w = *window;
    w.tabMain->setCurrentIndex(1);
    EXPECT_TRUE(entries(w.lstCategory).isEmpty());
    EXPECT_FALSE(w.cmdNetCatItem->isEnabled());
    EXPECT_FALSE(w.cmdRenameCat->isEnabled());
    for (const char* name : {"Colour", "Size", "Brand", "Material", "Shape"}) {
        answerName(QLatin1String(name));
        w.cmdNewCat_Click();
    }
    EXPECT_EQ(entries(w.lstCategory), (QStringList{QStringLiteral("Colour"), QStringLiteral("Size"),
                                                   QStringLiteral("Brand"), QStringLiteral("Material"),
                                                   QStringLiteral("Shape")}));
    // A category without items lists one empty entry that cannot be renamed.
    EXPECT_EQ(entries(w.lstCategoryItem), QStringList{QString()});
    // Clearing drops the five name boxes recorded so far; the check for no modal windows then
    // speaks only of the sixth attempt, which must be refused before a name is asked for.
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    w.cmdNewCat_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("You may only have 5 user defined categories.")});
    EXPECT_TRUE(prompt.modalWindows().isEmpty());

    // Renames: its own name in another case and another category's name are duplicates.
    for (const char* name : {"colour", "SIZE"}) {
        SCOPED_TRACE(name);
        prompt.clear();
        // Row 0 is 'Colour', so 'colour' clashes with itself and 'SIZE' with the second category.
        // Two replies are queued in the order they are used: the name box, then the warning.
        w.lstCategory->setCurrentRow(0);
        answerName(QLatin1String(name));
        prompt.answer(Prompt::Answer::Ok);
        w.cmdRenameCat_Click();
        EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("You already have the category '") + QLatin1String(name) +
                                              QStringLiteral("' defined.\r\n\r\nAll category names must be unique.")});
    }
    answerName(QStringLiteral("Color"));
    w.cmdRenameCat_Click();
    EXPECT_EQ(GetLostAndFoundUserDefinedCats().names[0], QStringLiteral("Color"));

    // Items of the third category, while a found item uses one of them.
    w.lstCategory->setCurrentRow(2);
    // The handler is called directly so that the item list and buttons follow the newly selected
    // row.
    w.lstCategory_Click();
    for (const char* caption : {"Acme", "Zenith"}) {
        answerName(QLatin1String(caption));
        w.cmdNetCatItem_Click();
    }
    // Adding items must not move the selection, or the second item would go to another category.
    EXPECT_EQ(w.lstCategory->currentRow(), 2);
    EXPECT_EQ(entries(w.lstCategoryItem), (QStringList{QStringLiteral("Acme"), QStringLiteral("Zenith")}));
    // The list entry carries the item's database id as user data; the found item refers to that
    // id, not to the caption.
    const qint32 acme = w.lstCategoryItem->item(0)->data(Qt::UserRole).toInt();
    ItemRecord found = foundItem(QStringLiteral("Radio"));
    // Index 2 is the third category, stored in the column UdCategory3 that is queried at the end.
    found.udCategory[2] = acme;
    const qint32 foundId = addFound(found);

    w.lstCategoryItem->setCurrentRow(0);
    w.lstCategoryItem_Click();
    ASSERT_TRUE(w.cmdRenameCatItem->isEnabled());
    prompt.clear();
    // Item names clash regardless of case too: 'zenith' meets 'Zenith', giving one message and no
    // rename.
    answerName(QStringLiteral("zenith"));
    prompt.answer(Prompt::Answer::Ok);
    w.cmdRenameCatItem_Click();
    EXPECT_EQ(prompt.texts().size(), 1);
    answerName(QStringLiteral("Acme Corp"));
    w.cmdRenameCatItem_Click();
    EXPECT_EQ(entries(w.lstCategoryItem), (QStringList{QStringLiteral("Acme Corp"), QStringLiteral("Zenith")}));

    // The delete asks first; then the item leaves the list and the found item.
    w.lstCategoryItem->setCurrentRow(0);
    // Cancel has to leave both items in place.
    prompt.answer(Prompt::Answer::Cancel);
    w.cmdDeleteCatItem_Click();
    EXPECT_EQ(entries(w.lstCategoryItem).size(), 2);
    // The row is selected again so that the second attempt does not depend on what the cancelled
    // one left selected.
    w.lstCategoryItem->setCurrentRow(0);
    prompt.answer(Prompt::Answer::Ok);
    w.cmdDeleteCatItem_Click();
    EXPECT_EQ(entries(w.lstCategoryItem), QStringList{QStringLiteral("Zenith")});
    // The found item itself stays; only its reference to the deleted item becomes 0.
    EXPECT_EQ(rows(QStringLiteral("SELECT UdCategory3 FROM LostAndFound WHERE ItemID = ") + QString::number(foundId)),
              QStringList{QStringLiteral("0")});
    SaveWindowShot(&w, QStringLiteral("frmLostAndFound_Administration"));
}

TEST_P(frmLostAndFoundAdminTest, OptionsAndDisclaimersAreStoredInTheirForms)
{
    frmLostAndFound& w = *window;
    // The first click gives 'True', so the box starts unchecked, and the pair of clicks covers
    // both directions.
    w.chkLockCategoryItems->click();
    EXPECT_EQ(GetValueFromKey(QStringLiteral("LockLNFCategoryItems"), QString()), QStringLiteral("True"));
    w.chkLockCategoryItems->click();
    EXPECT_EQ(GetValueFromKey(QStringLiteral("LockLNFCategoryItems"), QString()), QStringLiteral("False"));
    w.chkLockEditiing->click();
    EXPECT_EQ(GetValueFromKey(QStringLiteral("LockLNFEditing"), QString()), QStringLiteral("True"));
    w.optSelect_Click(1);
    w.optSearch[5]->click();
    // This option is stored as 1 and 0, unlike the two locks above with True and False. It also
    // renames the sixth search choice at once, without a reload.
    w.chkUseItemIdAsTag->click();
    EXPECT_EQ(GetValueFromKey(QStringLiteral("LF_UseItemIdAsTag"), QString()), QStringLiteral("1"));
    EXPECT_EQ(w.optSearch[5]->text(), QStringLiteral("Item ID"));
    w.chkUseItemIdAsTag->click();
    EXPECT_EQ(GetValueFromKey(QStringLiteral("LF_UseItemIdAsTag"), QString()), QStringLiteral("0"));
    EXPECT_EQ(w.optSearch[5]->text(), QStringLiteral("Tag Number"));

    struct Step
    {
        int defaultIndex;
        int dispositionIndex;
        const char* message;
    };
    // With nothing chosen, the found default is asked for first; once that has entry 0, the
    // matched one is asked for. Each save stops at its first message.
    for (const Step& step : {Step{-1, -1, "Please select the Default Disposition for Found Items."},
                             Step{0, -1, "Please select the Default Disposition for Matched Items."}}) {
        w.cboDefault->setCurrentIndex(step.defaultIndex);
        w.cboDisposition->setCurrentIndex(step.dispositionIndex);
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        w.cmdSave_Click();
        EXPECT_EQ(prompt.texts(), QStringList{QLatin1String(step.message)});
    }
    // The other combo still has entry 0 from the last step, so this save is complete. The two
    // values must not be swapped: cboDisposition goes to MatchDisposition, cboDefault to
    // MatchDefault.
    w.cboDisposition->setCurrentIndex(1);
    w.cmdSave_Click();
    EXPECT_EQ(GetStringValue(QStringLiteral("MatchDisposition")), w.cboDisposition->itemText(1));
    EXPECT_EQ(GetStringValue(QStringLiteral("MatchDefault")), w.cboDefault->itemText(0));

    // Outer spaces and line ends are cut before storing, so '  Kept 90 days.\n' becomes 'Kept 90
    // days.'; a cleared box is stored as empty text.
    w.editLostDisclaimer->setPlainText(QStringLiteral("  Kept 90 days.\n"));
    w.editFoundDisclaimer->setPlainText(QStringLiteral("Found items: see desk "));
    w.editDisposedDisclaimer->clear();
    w.pbSave_Click();
    EXPECT_EQ(GetStringValue(QStringLiteral("LF_Lost_Disclaimer")), QStringLiteral("Kept 90 days."));
    EXPECT_EQ(GetStringValue(QStringLiteral("LF_Found_Disclaimer")), QStringLiteral("Found items: see desk"));
    EXPECT_EQ(GetStringValue(QStringLiteral("LF_Disposed_Disclaimer")), QString());
}

TEST_P(frmLostAndFoundAdminTest, CleanUpsCheckTheCutOffAskAndOpenTheirFile)
{
    frmLostAndFound& w = *window;
    const qint32 lost = addLost(lostItem(QStringLiteral("Scarf")));
    struct Step
    {
        const char* label;
        QString cutOff;
        QStringList answers;
        QString firstMessage;
    };
    // The line break in this message is a lone carriage return, and the comparison is exact.
    const QString future = QStringLiteral("The date selected to be used for deleting the Lost Item\r"
                                          "Information cannot be a future date.  Thank you.");
    // None of these steps may delete anything. The fixture's day is 3/4/2031, so 3/5/2031 is
    // already in the future, while today itself gets as far as the question.
    for (const Step& step :
         {Step{"letters", QStringLiteral("soon"), {},
               QStringLiteral("Please enter the Date to be used for this mass delete.  Thank you.")},
          Step{"empty", QString(), {}, QStringLiteral("Please enter the Date to be used for this mass delete.  Thank you.")},
          Step{"tomorrow", QStringLiteral("3/5/2031"), {}, future},
          Step{"answer no", QStringLiteral("3/4/2031"), {QStringLiteral("No")},
               QStringLiteral("Do you wish to delete ALL Lost entries prior to 3/4/2031")},
          Step{"nothing before", QStringLiteral("1/1/2031"), {QStringLiteral("Yes")},
               QStringLiteral("Do you wish to delete ALL Lost entries prior to 1/1/2031")}}) {
        SCOPED_TRACE(step.label);
        prompt.clear();
        w.txtSelect[4]->setText(step.cutOff);
        prompt.answer(step.answers.isEmpty() ? Prompt::Answer::Ok
                      : step.answers[0] == u"Yes" ? Prompt::Answer::Yes
                                                  : Prompt::Answer::No);
        // Once the question is answered, a further message may follow, as it does in the last
        // step, so an OK is queued for it.
        if (!step.answers.isEmpty())
            prompt.answer(Prompt::Answer::Ok);
        w.cmdDeleteLF_Click(1);
        EXPECT_EQ(prompt.texts().value(0), step.firstMessage);
        EXPECT_EQ(rows(QStringLiteral("SELECT ItemID FROM LostAndFound")), QStringList{QString::number(lost)});
    }
    // The prompts still belong to the last step, since they are cleared only at the start of a
    // pass: the question at 0, this notice at 1.
    EXPECT_EQ(prompt.texts().value(1), QStringLiteral("No Lost Items were found prior to this date."));
    EXPECT_TRUE(g_adminOpened.isEmpty());

    // Today is taken: the item lost before it goes, and its file is opened.
    prompt.clear();
    // The button's argument picks the purge and its date box: 1 reads box 4 for lost items, 0
    // reads box 3 for disposed ones. The mass disposal reads box 2.
    w.txtSelect[4]->setText(QStringLiteral("3/4/2031"));
    prompt.answer(Prompt::Answer::Yes);
    w.cmdDeleteLF_Click(1);
    EXPECT_TRUE(rows(QStringLiteral("SELECT ItemID FROM LostAndFound")).isEmpty());
    EXPECT_EQ(g_adminOpened.size(), 1);
    EXPECT_TRUE(g_adminOpened.value(0).endsWith(QStringLiteral("DeletedLostItems.csv")));

    // The mass disposal and the disposed purge run from their own buttons.
    addFound(foundItem(QStringLiteral("Hat")));
    w.txtSelect[2]->setText(QStringLiteral("3/4/2031"));
    prompt.answer(Prompt::Answer::Yes);
    w.cmdDispose_Click();
    EXPECT_EQ(rows(QStringLiteral("SELECT ItemStatus FROM LostAndFound")), QStringList{QStringLiteral("D")});
    // Disposed today, it is not before today's cut-off until it has aged.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE LostAndFound SET DisposedDate = '2031/02/01'")));
    w.txtSelect[3]->setText(QStringLiteral("3/4/2031"));
    prompt.answer(Prompt::Answer::Yes);
    w.cmdDeleteLF_Click(0);
    EXPECT_TRUE(rows(QStringLiteral("SELECT ItemID FROM LostAndFound")).isEmpty());
    // The list has grown since the start of the test: one file each from the lost purge, the mass
    // disposal and the disposed purge.
    EXPECT_EQ(g_adminOpened.size(), 3);
}

} // namespace

QUORVEL_DB_TEST_SUITE(frmLostAndFoundAdminTest);
