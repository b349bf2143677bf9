/*
 * Checks that the lost-and-found windows look up a right when a button is pressed and not when the
 * window was opened. Each test logs someone on, opens a window, usually switches the account, and
 * then calls the button's handler directly. A text snapshot of tables, settings and the match
 * counter is taken before and after the click, so a handler counts as acting when the two differ.
 * Scripted prompt answers replace the user, and the texts collected there show whether a handler
 * refused. Hooks, logon state and work area are global, so they are installed before each test and
 * put back after it.
 */
#include "LostFoundFixture.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/Files.h>
#include <common/MSFlexGrid.h>
#include <common/frmInputBox.h>
#include <common/modDatabaseOther.h>
#include <lostfound/LostFoundCategories.h>
#include <lostfound/LostFoundItemParts.h>
#include <lostfound/frmLostAndFound.h>
#include <lostfound/frmLostFound.h>
#include <lostfound/frmLostLost.h>
#include <startup/LogonState.h>
#include <startup/OptionReaders.h>
#include <startup/ProgramEnd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <functional>
#include <memory>

namespace {

// Reports success without opening anything, so a handler that opens a URL goes on as if it had
// worked.
bool openNothing(const QString&)
{
    return true;
}

// Both refusals are compared as whole strings with what the prompt recorded, so a change of
// wording in the windows has to be made here too.
const QString kAdministrationRefusal = QStringLiteral("You are not authorized to use this Administration feature.");
const QString kAddRefusal = QStringLiteral("You are not authorized to Add Lost and Found Items.");

// Staff with real rights rows, so every test of a right reads the account of whoever is logged
// on at that moment, as the desk does.
class LostFoundRightsTest : public LostFoundFixture
{
protected:
    // A Member made without arguments has id 0, no rights and no administrator flag; the tests use
    // it to say that nobody is logged on.
    struct Member
    {
        QString name;
        bool administrator = false;
        // Numbers of the "AddOns" rights written to the member's rights row. The table test looks
        // up a case's number here to foretell whether the click may act.
        QList<int> rights;
        qint32 id = 0; // 0: nobody is logged on
    };

    void SetUp() override
    {
        LostFoundFixture::SetUp();
        gWorkAreaPath = TestScratchFolder(QStringLiteral("lostfound_rights_work")) + QLatin1Char('/');
        // The default dispositions case switches between the first two entries of a box, so two
        // disposal values are stored.
        for (const char* value : {"Held", "Donated"})
            ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES (?, ?)"),
                                  {QStringLiteral("Disposal"), QLatin1String(value)}));
        administrator = member(QStringLiteral("Ada Admin"), QStringLiteral("AA"), true, {});
        // Starting from the defaults means that just the hooks replaced below differ from the
        // program's own behaviour.
        frmLostAndFound::hooks() = frmLostAndFound::defaultHooks();
        frmLostAndFound::Hooks& hooks = frmLostAndFound::hooks();
        hooks.programName = [] { return QStringLiteral("QrLostFound"); };
        hooks.showLogon = [this] { logOnAs(logonAs); };
        hooks.updateLogoffDate = [] {};
        hooks.showItemWindow = [](LostFoundItemWindow, QWidget*) { return false; };
        lostFoundItemHooks() = defaultLostFoundItemHooks();
        // No match window opens, but the count is part of deskState(), so a match that gets this
        // far shows up as a change although no row was written.
        lostFoundItemHooks().openMatch = [this](const MatchRequest&, QWidget*) {
            ++matchWindows;
            return false;
        };
        SetProgramEndHandler([] {});
        SetUrlOpener(&openNothing);
    }
    void TearDown() override
    {
        // The windows go first, while the hooks and the database they may use are still in place.
        // The hooks also hold a pointer to this fixture and must not outlive it.
        hub.reset();
        found.reset();
        lost.reset();
        frmLostAndFound::hooks() = frmLostAndFound::defaultHooks();
        lostFoundItemHooks() = defaultLostFoundItemHooks();
        SetProgramEndHandler(nullptr);
        SetUrlOpener(nullptr);
        ClearLogonState();
        gWorkAreaPath.clear();
        LostFoundFixture::TearDown();
    }

    // The staff row comes first because its new id is the key of the rights row. The administrator
    // flag is not passed to either insert; it takes effect at logon, through logOnAs().
    Member member(const QString& name, const QString& initials, bool isAdministrator, const QList<int>& addOns)
    {
        Member m{name, isAdministrator, addOns, staff(name, initials)};
        EXPECT_TRUE(InsertRightsRow(db(), m.id, QStringLiteral("Future1"), addOns));
        return m;
    }
    // The initials are cut from the name: the first letter of the first word and of what follows
    // the first space, so "Carl Dunn" gives "CD". An empty name gives empty initials.
    static void logOnAs(const Member& m)
    {
        LogOnAs(m.id, m.name, m.name.left(1) + m.name.section(QLatin1Char(' '), 1).left(1), m.administrator);
        // Nobody logged on stays nobody: no account is made for them.
        if (m.id != 0)
            StoreLogonFlags(m.administrator);
    }
    // Log someone on before calling this: the tests expect page 1 to be visible for the account
    // that is logged on while the form loads.
    void openHub()
    {
        hub = std::make_unique<frmLostAndFound>();
        hub->Form_Load();
    }
    // Queues a reply for the input box that a later click will open, so it must be called before
    // that click. The text is captured by value because the reply runs after this function has
    // returned. A box of another type is left untouched and just gets the result 1.
    void answerName(const QString& text)
    {
        prompt.onModal([text](QObject* box) {
            auto* input = qobject_cast<frmInputBox*>(box);
            if (input) {
                input->txtText->setText(text);
                input->cmdOK_Click();
            }
            return 1;
        });
    }
    // Categories outlive a single case of the table test, so the first slot is reused when it
    // holds an id above 0, and "Colour" is created when it does not.
    qint32 someCategory()
    {
        const UdCategorySlots slots = GetLostAndFoundUserDefinedCats();
        return slots.ids[0] > 0 ? slots.ids[0] : CreateLostAndFoundUdCategory(QStringLiteral("Colour"));
    }
    // One counter serves all stems, so successive calls give for example "Item1" and then "Kind2".
    // A name that is new within the test makes an added or renamed entry visible in deskState().
    QString unique(const char* stem) { return QLatin1String(stem) + QString::number(++m_names); }
    // Everything a handler of the lost-and-found office may change.
    QString deskState()
    {
        // Every query is ordered, so unchanged tables yield the same text both times and a
        // difference means that a value changed.
        QStringList state{
            rows(QStringLiteral("SELECT ItemID, ItemStatus FROM LostAndFound ORDER BY ItemID")).join(u','),
            rows(QStringLiteral("SELECT category FROM UserDefinedEnumCategories ORDER BY catID")).join(u','),
            rows(QStringLiteral("SELECT caption FROM UserDefinedEnumItems ORDER BY enumID")).join(u','),
            QString::number(matchWindows)};
        // Ticking a lock or saving a disclaimer touches none of the three tables above, so the
        // stored settings are read as well. A missing key reads as an empty string.
        for (const char* key : {"LockLNFCategoryItems", "LockLNFEditing", "LF_UseItemIdAsTag"})
            state << GetValueFromKey(QLatin1String(key), QString());
        for (const char* name : {"MatchDefault", "MatchDisposition", "LF_Lost_Disclaimer", "LF_Found_Disclaimer",
                                 "LF_Disposed_Disclaimer"})
            state << GetStringValue(QLatin1String(name));
        return state.join(u'|');
    }

    Member administrator;
    // Whom the logon hook logs on when the safe is double-clicked. The hook reads it at that
    // moment, so set it first; left at its default, the double-click amounts to a log off.
    Member logonAs;
    int matchWindows = 0;
    // Null until a test opens the window. The table test relies on this to tell whether a case
    // used the hub.
    std::unique_ptr<frmLostAndFound> hub;
    std::unique_ptr<frmLostFound> found;
    std::unique_ptr<frmLostLost> lost;

private:
    int m_names = 0;
};

// logonAs stays at nobody, so the double-click logs the administrator off while the hub remains
// open. The purge handler is then called directly, which a hidden page cannot prevent, so the
// refusal has to come from the handler itself.
TEST_P(LostFoundRightsTest, AfterALogOffInTheWindowNobodyMayDeleteTheLostItems)
{
    addLost(lostItem(QStringLiteral("Scarf")));
    logOnAs(administrator);
    openHub();
    ASSERT_TRUE(hub->tabMain->isTabVisible(1));
    // The page about to be hidden is made the current one, so the test also sees that the window
    // moves back to page 0.
    hub->tabMain->setCurrentIndex(1);

    hub->imgSafe_DblClick(1);
    EXPECT_FALSE(hub->tabMain->isTabVisible(1));
    EXPECT_EQ(hub->tabMain->currentIndex(), 0);
    hub->show();
    SaveWindowShot(hub.get(), QStringLiteral("frmLostAndFound_loggedOff"));

    // Taken after the log off, so that nothing but the purge can account for a difference.
    const QString before = deskState();
    // With a date typed in, a missing date cannot be the reason why nothing is deleted.
    hub->txtSelect[4]->setText(QStringLiteral("3/4/2031"));
    prompt.answer(Prompt::Answer::Ok);
    hub->cmdDeleteLF_Click(1);
    // The list must hold exactly this one text: no question about deleting may come before the
    // refusal.
    EXPECT_EQ(prompt.texts(), QStringList{kAdministrationRefusal});
    EXPECT_EQ(deskState(), before);
}

// Holding some rights is not enough: the member has 2 and 10, while disposal asks for 12. The hub
// opened by the administrator stays the same object through both later logons.
TEST_P(LostFoundRightsTest, AMemberWhoMayOnlyAddLoggingOnInTheWindowCannotDispose)
{
    addFound(foundItem(QStringLiteral("Umbrella")));
    logOnAs(administrator);
    openHub();
    ASSERT_TRUE(hub->tabMain->isTabVisible(1));

    logonAs = member(QStringLiteral("Carl Dunn"), QStringLiteral("CD"), false, {2, 10});
    hub->imgSafe_DblClick(0);
    // Makes sure that the logon took place; otherwise the refusal below could be that of another
    // account.
    ASSERT_EQ(gConciergeName, QStringLiteral("Carl Dunn"));
    EXPECT_FALSE(hub->tabMain->isTabVisible(1));

    const QString before = deskState();
    hub->txtSelect[2]->setText(QStringLiteral("3/4/2031"));
    prompt.answer(Prompt::Answer::Ok);
    hub->cmdDispose_Click();
    EXPECT_EQ(prompt.texts(), QStringList{kAdministrationRefusal});
    EXPECT_EQ(deskState(), before);

    // The next logon of an administrator brings the page back.
    logonAs = administrator;
    hub->imgSafe_DblClick(0);
    EXPECT_TRUE(hub->tabMain->isTabVisible(1));
}

// Each window is opened by an administrator; then someone else is logged on when the button is
// pressed. A handler acts (the desk changes) exactly when that person may, else it refuses.
TEST_P(LostFoundRightsTest, EachChangingHandlerAsksTheRightOfWhoeverIsLoggedOnNow)
{
    // One button: the right it needs, the text it refuses with, and the steps around the click.
    // The answer step runs for a person who may act; anyone else gets a single Ok for the refusal
    // message.
    struct Case
    {
        const char* handler;
        int right; // the "AddOns" right that lets it act; administrators always may
        QString refusal;
        std::function<void()> prepare; // as the administrator: the data and window the click needs
        std::function<void()> answer;  // the answers of a click that acts
        std::function<void()> click;
    };
    const auto yes = [this] { prompt.answer(Prompt::Answer::Yes); };
    const auto none = [] {};
    // The item is created before the lists are loaded, and a row is selected so that rename and
    // delete have something to work on.
    const auto hubWithCategoryItem = [this] {
        CreateLostAndFoundUdCategoryItem(someCategory(), unique("Item"));
        openHub();
        hub->LoadUserDefinedCategories();
        hub->lstCategoryItem->setCurrentRow(0);
    };
    // The editing lock case runs earlier in the table and may have switched this setting, so it is
    // set back before the window loads its item.
    const auto foundWindow = [this] {
        SetValueFromKey(QStringLiteral("LockLNFEditing"), QStringLiteral("False"));
        found = std::make_unique<frmLostFound>();
        found->Form_Load(QString::number(addFound(foundItem(QStringLiteral("Umbrella")))));
    };
    // Saving the value already stored would look like a refusal, so the other entry is chosen: if
    // entry 0 equals the stored text, entry 1 is taken, otherwise entry 0.
    const auto otherDisposal = [](QComboBox* box, const QString& stored) {
        box->setCurrentIndex(box->itemText(0) == stored ? 1 : 0);
    };
    // The tables are not emptied between cases, and a case that acts may remove what it prepared.
    // Each prepare step therefore sees to the items or categories its own click needs.
    const Case cases[] = {
        {"purge of lost items", 12, kAdministrationRefusal,
         [this] {
             addLost(lostItem(QStringLiteral("Scarf")));
             openHub();
             hub->txtSelect[4]->setText(QStringLiteral("3/4/2031"));
         },
         yes, [this] { hub->cmdDeleteLF_Click(1); }},
        {"purge of disposed items", 12, kAdministrationRefusal,
         [this] {
             const qint32 id = addFound(foundItem(QStringLiteral("Hat")));
             // The item must already be disposed, on a day before the 3/4/2031 typed below, or the
             // purge would have nothing to remove. A failing assert here leaves just this lambda,
             // not the whole test.
             ASSERT_TRUE(Sql::exec(db(),
                                   QStringLiteral("UPDATE LostAndFound SET ItemStatus = 'D', DisposedDate = "
                                                  "'2031/02/01' WHERE ItemID = ?"),
                                   {id}));
             openHub();
             hub->txtSelect[3]->setText(QStringLiteral("3/4/2031"));
         },
         yes, [this] { hub->cmdDeleteLF_Click(0); }},
        {"mass disposal", 12, kAdministrationRefusal,
         [this] {
             addFound(foundItem(QStringLiteral("Glove")));
             openHub();
             hub->txtSelect[2]->setText(QStringLiteral("3/4/2031"));
         },
         yes, [this] { hub->cmdDispose_Click(); }},
        {"new category", 12, kAdministrationRefusal,
         [this] {
             openHub();
             hub->LoadUserDefinedCategories();
         },
         [this] { answerName(unique("Kind")); }, [this] { hub->cmdNewCat_Click(); }},
        {"category rename", 12, kAdministrationRefusal,
         [this] {
             someCategory();
             openHub();
             hub->LoadUserDefinedCategories();
         },
         [this] { answerName(unique("Shade")); }, [this] { hub->cmdRenameCat_Click(); }},
        {"new category item", 12, kAdministrationRefusal,
         [this] {
             someCategory();
             openHub();
             hub->LoadUserDefinedCategories();
         },
         [this] { answerName(unique("Red")); }, [this] { hub->cmdNetCatItem_Click(); }},
        {"category item rename", 12, kAdministrationRefusal, hubWithCategoryItem,
         [this] { answerName(unique("Blue")); }, [this] { hub->cmdRenameCatItem_Click(); }},
        {"category item delete", 12, kAdministrationRefusal, hubWithCategoryItem,
         [this] { prompt.answer(Prompt::Answer::Ok); }, [this] { hub->cmdDeleteCatItem_Click(); }},
        {"category lock", 12, kAdministrationRefusal, [this] { openHub(); }, none,
         [this] { hub->chkLockCategoryItems->click(); }},
        {"editing lock", 12, kAdministrationRefusal, [this] { openHub(); }, none,
         [this] { hub->chkLockEditiing->click(); }},
        {"item id as tag", 12, kAdministrationRefusal, [this] { openHub(); }, none,
         [this] { hub->chkUseItemIdAsTag->click(); }},
        {"default dispositions", 12, kAdministrationRefusal,
         [this, otherDisposal] {
             openHub();
             otherDisposal(hub->cboDefault, GetStringValue(QStringLiteral("MatchDefault")));
             otherDisposal(hub->cboDisposition, GetStringValue(QStringLiteral("MatchDisposition")));
         },
         none, [this] { hub->cmdSave_Click(); }},
        {"disclaimers", 12, kAdministrationRefusal,
         [this] {
             openHub();
             // The text is new at each call, so a save that goes through always differs from the
             // stored disclaimer.
             hub->editLostDisclaimer->setPlainText(unique("Kept for days "));
         },
         none, [this] { hub->pbSave_Click(); }},
        {"found item delete", 10, kAddRefusal, foundWindow, yes, [this] { found->pbDelete_Click(); }},
        {"lost item delete", 10, kAddRefusal,
         [this] {
             lost = std::make_unique<frmLostLost>();
             lost->Form_Load(QString::number(addLost(lostItem(QStringLiteral("Scarf")))));
         },
         yes, [this] { lost->pbDelete_Click(); }},
        {"found item match", 11, QStringLiteral("You are not authorized to Match Found Items."),
         [this, foundWindow] {
             // The lost item has the same text as the found one, so the search has a row to offer.
             // The grid's click handler takes no argument, so the cell under the mouse is set
             // first, and then the click picks row 1.
             addLost(lostItem(QStringLiteral("Umbrella")));
             foundWindow();
             found->cmdSearchFor_Click();
             found->grdSearch->setMouseCell(1, 0);
             found->grdSearch_Click();
         },
         none, [this] { found->cmdMatch_Click(); }},
        {"lost item match", 11, QStringLiteral("You are not authorized to Match Lost Items."),
         [this] {
             addFound(foundItem(QStringLiteral("Scarf")));
             lost = std::make_unique<frmLostLost>();
             lost->Form_Load(QString::number(addLost(lostItem(QStringLiteral("Scarf")))));
             lost->cmdSearchFor_Click();
             lost->grdSearch->setMouseCell(1, 0);
             lost->grdSearch_Click();
         },
         none, [this] { lost->cmdMatch_Click(); }},
        {"return to the owner", 10, kAddRefusal, foundWindow, none, [this] { found->cmdReturn_Click(); }},
    };
    // Ted Ten may act in the three cases that need 10, Tess Twelve in those that need 12. Nobody
    // in this list holds 11, so matching is expected to work for the administrator alone.
    const Member people[] = {
        administrator,
        member(QStringLiteral("Tess Twelve"), QStringLiteral("TT"), false, {12}),
        member(QStringLiteral("Ted Ten"), QStringLiteral("TE"), false, {10}),
        Member{},
    };
    for (const Member& person : people) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.handler) + " by " + (person.id ? person.name.toStdString() : "nobody"));
            logOnAs(administrator);
            c.prepare();
            // Taken after the preparation, whose new rows would otherwise count as the work of the
            // click.
            const QString before = deskState();
            logOnAs(person);
            const bool acts = person.administrator || person.rights.contains(c.right);
            // Drops what the preparation left in the prompt, so the texts checked below belong to
            // the click.
            prompt.clear();
            if (acts)
                c.answer();
            else
                prompt.answer(Prompt::Answer::Ok);
            c.click();
            EXPECT_EQ(deskState() != before, acts);
            EXPECT_EQ(prompt.texts().contains(c.refusal), !acts) << prompt.texts().join(u'/').toStdString();
            // An answer left over would mean that the click asked fewer questions than expected,
            // for example that it refused silently.
            EXPECT_EQ(prompt.pendingAnswers(), 0);
            if (hub) {
                // A refused tick goes back to what is stored.
                EXPECT_EQ(hub->chkLockEditiing->isChecked(),
                          GetValueFromKey(QStringLiteral("LockLNFEditing"), QString()).toUpper() == u"TRUE");
                EXPECT_EQ(hub->chkUseItemIdAsTag->isChecked(),
                          GetValueFromKey(QStringLiteral("LF_UseItemIdAsTag"), QString()) == u"1");
            }
            // Closed before the next case, so that a window from this one is neither checked nor
            // clicked there.
            hub.reset();
            found.reset();
            lost.reset();
        }
    }
}

} // namespace

QUORVEL_DB_TEST_SUITE(LostFoundRightsTest);
