/*
 * Drives the language window without a user: staff and skills are written with SQL, the window's
 * handlers are called directly, and the grid is read back. Message boxes and modal windows go
 * through the fixture's prompt, so an answer or a callback must be queued before the handler that
 * needs it. A print preview is read inside such a callback and copied into a Printed value, which
 * the test compares once the handler has returned. Windows built here need Form_Load called by
 * hand, while the one opened by F5 has to arrive loaded.
 */
#include <staff/frmLanguage.h>

#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/frmOtherData.h>
#include <common/modDatabaseOther.h>
#include <printing/PrintRequest.h>
#include <printing/frmPrintObj.h>
#include <startup/Globals.h>

#include "DbTest.h"
#include "WindowShot.h"

#include <platform/db/Sql.h>

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class LanguageWindowTest : public DbTest
{
protected:
    // The base class goes first because the inserts need its database. The name and the flag are
    // set to the pair for which the button that edits the languages is shown. The three languages
    // are the count that later tests expect in the combo box.
    void SetUp() override
    {
        DbTest::SetUp();
        gConciergeName = QStringLiteral("Manager");
        gRestricted = false;
        for (const char* language : {"French", "German", "Welsh"})
            Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('Language', ?)"),
                      {QString::fromLatin1(language)});
        // Deleting first leaves exactly one ProfileColor row, whether or not the database came
        // with one.
        Sql::exec(db(), QStringLiteral("DELETE FROM GlobalString WHERE StringName = 'ProfileColor'"));
        // The value has padding and a letter after the number. The first test expects the plain
        // colour 255, so only the leading number may be used.
        Sql::exec(db(),
                  QStringLiteral(
                      "INSERT INTO GlobalString (StringName, StringValue) VALUES ('ProfileColor', '255       x')"));
    }
    void TearDown() override
    {
        // The name is a global and outlives the test, so it is cleared for whatever runs next.
        gConciergeName.clear();
        DbTest::TearDown();
    }
    // Writes one staff row and, for each language, one EvConText row of type 'L' under the
    // returned ConciergeID. The ASSERTs leave only this helper and not the calling test, but they
    // do keep an empty id from being dereferenced.
    void addStaff(const QString& name, const QString& job, const QString& mask, const QStringList& languages)
    {
        const auto id =
            Sql::insertId(db(),
                          QStringLiteral("INSERT INTO Zedodidur (UserProfile, Zedodidur, JobTitle, WorkSchedule, "
                                         "HoursShift, Telephone) VALUES (?, ?, ?, ?, '7-3', '555') "
                                         "RETURNING ConciergeID"),
                          {name.toUpper(), name, job, mask});
        ASSERT_TRUE(id.has_value());
        for (const QString& language : languages)
            ASSERT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) "
                                                 "VALUES (?, 'L', 1, ?)"),
                                  {*id, language}));
    }
    // Builds a work schedule of seven places, Sunday first. Qt counts Monday as 1 and Sunday as 7,
    // so the remainder by 7 puts Sunday at 0 and Saturday at 6: on a Wednesday the result is
    // 0001000. It follows the day the test runs on, as the window marks those who work today.
    static QString todayMask(bool works)
    {
        QString mask(7, QLatin1Char('0'));
        if (works)
            mask[QDate::currentDate().dayOfWeek() % 7] = QLatin1Char('1');
        return mask;
    }
    // Starts at row 1 because row 0 holds the headings. A grid with headings only gives an empty
    // list.
    static QStringList column(const MSFlexGrid* grid, int col)
    {
        QStringList texts;
        for (int row = 1; row < grid->Rows(); ++row)
            texts << grid->TextMatrix(row, col);
        return texts;
    }
    // What the preview window shows: the request it was loaded with and the table it laid out.
    struct Printed
    {
        QString title;
        QString description;
        bool landscape = false;
        QStringList texts;
        QStringList headings;
        QList<QStringList> rows;
    };
    static Printed read(QObject* preview)
    {
        Printed printed;
        auto* window = qobject_cast<frmPrintObj*>(preview);
        // ASSERT needs a function that returns nothing, so a wrong window is noted with EXPECT and
        // an empty result goes back.
        EXPECT_NE(window, nullptr);
        if (!window)
            return printed;
        printed.title = window->request().reportTitle;
        printed.description = window->request().description;
        const ReportDocument& document = window->vp->document();
        // The first page decides for the whole document, and a document without pages counts as
        // not landscape.
        printed.landscape = !document.pages.isEmpty() && document.pages.first().orientation == 1;
        printed.texts = document.texts();
        // Sorted maps put the cells in row and column order, however the items lie on the page.
        // Pieces of text in the same cell are joined, and text outside a table, such as a title,
        // is left out by the table number.
        QMap<int, QMap<int, QString>> cells;
        for (const Page& page : document.pages) {
            for (const PageItem& item : page.items) {
                if (item.kind == ItemKind::Text && item.table > 0)
                    cells[item.row][item.col] += item.text;
            }
        }
        // Row 1 is the heading and the others are data. Only the chosen side of the condition is
        // evaluated, so the heading adds no empty entry to rows: table rows 1, 2 and 3 give the
        // headings and two entries.
        for (auto row = cells.cbegin(); row != cells.cend(); ++row)
            (row.key() == 1 ? printed.headings : printed.rows.emplace_back()) = row.value().values();
        return printed;
    }
    // The handler takes no argument, so the choice must be in the combo box before it is called. A
    // language that is not listed gives index -1, which clears the choice.
    void choose(frmLanguage& window, const QString& language)
    {
        window.cboLanguage->setCurrentIndex(window.cboLanguage->findText(language));
        window.cboLanguage_Click();
    }
};

TEST_P(LanguageWindowTest, ListsTheSpeakersOfALanguageAndMarksTodaysWorkers)
{
    // Zoe is added before Adam but expected after him, so the list must be sorted and not merely
    // in the order of the inserts.
    addStaff(QStringLiteral("Zoe"), QStringLiteral("Concierge"), todayMask(true), {QStringLiteral("French")});
    addStaff(QStringLiteral("Adam"), QStringLiteral("Bell Captain"), todayMask(false),
             {QStringLiteral("French"), QStringLiteral("German")});
    frmLanguage window;
    window.Form_Load();
    EXPECT_EQ(window.grdUsers->Rows(), 1);
    EXPECT_EQ(window.cboLanguage->currentIndex(), -1);
    EXPECT_EQ(window.cboLanguage->count(), 3);
    EXPECT_EQ(window.grdUsers->TextMatrix(0, 0), QStringLiteral("Zedodidur Name"));
    // The language column has no width on screen but is still filled, as the checks below and the
    // printed lists rely on.
    EXPECT_EQ(window.grdUsers->ColWidth(5), 0);

    choose(window, QStringLiteral("French"));
    EXPECT_EQ(column(window.grdUsers, 0), QStringList({QStringLiteral("Adam"), QStringLiteral("Zoe")}));
    EXPECT_EQ(column(window.grdUsers, 5), QStringList({QStringLiteral("French"), QStringLiteral("French")}));
    // Adam is in row 1 and off today, so his cells keep -1, no colour of their own. Zoe works
    // today, and her row carries the stored 255 as far as the hidden column.
    EXPECT_EQ(window.grdUsers->cellForeColorAt(1, 0), -1);
    EXPECT_EQ(window.grdUsers->cellForeColorAt(2, 0), 255);
    EXPECT_EQ(window.grdUsers->cellForeColorAt(2, 5), 255);
    SaveWindowShot(&window, QStringLiteral("frmLanguage"));

    prompt.answer(Prompt::Answer::Ok);
    // Welsh is in the list but nobody speaks it. The grid must drop the French rows, and printing
    // must then show the message and open no preview.
    choose(window, QStringLiteral("Welsh"));
    EXPECT_EQ(window.grdUsers->Rows(), 1);
    window.cmdPrint_Click(0);
    EXPECT_EQ(prompt.texts(),
              QStringList({QStringLiteral("There is no information to print.  Please select your dataset.")}));
    EXPECT_TRUE(prompt.modalWindows().isEmpty());
}

TEST_P(LanguageWindowTest, PrintsSelectedAndAllListsThroughThePreview)
{
    // Two people with three skills between them: German alone gives two rows, and the lists of all
    // languages give three, with Adam in two of them.
    addStaff(QStringLiteral("Zoe"), QStringLiteral("Concierge"), todayMask(true), {QStringLiteral("German")});
    addStaff(QStringLiteral("Adam"), QStringLiteral("Bell Captain"), todayMask(false),
             {QStringLiteral("French"), QStringLiteral("German")});
    frmLanguage window;
    window.Form_Load();

    prompt.answer(Prompt::Answer::Ok);
    window.cmdPrint_Click(0); // nothing chosen yet
    EXPECT_EQ(prompt.texts().size(), 1);

    Printed printed;
    // Stands in for the user at the preview. It overwrites the last result, so the checks on one
    // print must come before the next print, and it is queued again for each.
    const auto capture = [&printed](QObject* preview) {
        EXPECT_EQ(preview->objectName(), QStringLiteral("frmPrintObj"));
        printed = read(preview);
        return 1;
    };
    prompt.onModal(capture);
    choose(window, QStringLiteral("German"));
    window.cmdPrint_Click(0);
    EXPECT_EQ(printed.title, QStringLiteral("German Language Skills"));
    EXPECT_EQ(printed.description, QStringLiteral("List those with German Language Skills"));
    EXPECT_TRUE(printed.landscape);
    EXPECT_EQ(printed.rows.size(), 2);
    EXPECT_TRUE(printed.texts.contains(QStringLiteral("List those with German Language Skills")));

    prompt.onModal(capture);
    // A list of all languages clears the choice in the combo box, so the window doesn't show a
    // language that the grid is not limited to.
    window.cmdPrint_Click(2);
    EXPECT_EQ(window.cboLanguage->currentIndex(), -1);
    EXPECT_EQ(printed.title, QStringLiteral("Language Skills by Job Title"));
    EXPECT_EQ(printed.headings,
              QStringList({QStringLiteral("Zedodidur Name"), QStringLiteral("Telephone"), QStringLiteral("Job Title"),
                           QStringLiteral("Work Days"), QStringLiteral("Hours or Shift"),
                           QStringLiteral("Language")})); // hidden on screen, printed all the same
    // Must be an ASSERT, since the next line reads the first row. Bell Captain sorts before
    // Concierge, so one of Adam's rows leads although Zoe was added first.
    ASSERT_EQ(printed.rows.size(), 3);
    EXPECT_EQ(printed.rows[0][2], QStringLiteral("Bell Captain"));

    prompt.onModal(capture);
    window.cmdPrint_Click(3);
    EXPECT_EQ(column(window.grdUsers, 5),
              QStringList({QStringLiteral("French"), QStringLiteral("German"), QStringLiteral("German")}));
    EXPECT_EQ(printed.description, QStringLiteral("List Language Skills by Language"));

    // Choosing a language again lists only that language.
    choose(window, QStringLiteral("French"));
    EXPECT_EQ(column(window.grdUsers, 0), QStringList({QStringLiteral("Adam")}));
}

TEST_P(LanguageWindowTest, NoSkillsAtAllGiveNothingToPrint)
{
    // The languages from SetUp are there but no staff has one, so even a list that needs no choice
    // ends in one message and no preview.
    frmLanguage window;
    window.Form_Load();
    prompt.answer(Prompt::Answer::Ok);
    window.cmdPrint_Click(1);
    EXPECT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.modalWindows().isEmpty());
}

TEST_P(LanguageWindowTest, OnlyUnrestrictedUsersEditTheLanguageList)
{
    // The flag is set before the window is built because loading decides whether the button shows.
    // isHidden is asked, not isVisible, which would be false both times for a window that is never
    // shown.
    for (const bool restricted : {true, false}) {
        gRestricted = restricted;
        frmLanguage window;
        window.Form_Load();
        EXPECT_EQ(window.cmdOther->isHidden(), restricted);
    }
    gRestricted = false;
    // With the restriction off, the name alone still has to hide the button.
    gConciergeName = QStringLiteral("Guest Viewer");
    {
        frmLanguage window;
        window.Form_Load();
        EXPECT_TRUE(window.cmdOther->isHidden());
    }
    gConciergeName = QStringLiteral("Manager");
    frmLanguage window;
    window.Form_Load();
    // Plays the user in the editor: adds Spanish and closes it. The combo box must be filled again
    // afterwards, which makes the three languages from SetUp four.
    prompt.onModal([](QObject* editor) {
        auto* other = qobject_cast<frmOtherData*>(editor);
        EXPECT_EQ(other->windowTitle(), QStringLiteral("Maintain Language Skills"));
        other->txtOtherValue->setText(QStringLiteral("Spanish"));
        other->cmdAdd_Click();
        other->cmdClose_Click();
        return 1;
    });
    window.cmdOther_Click();
    EXPECT_EQ(window.cboLanguage->count(), 4);
    EXPECT_NE(window.cboLanguage->findText(QStringLiteral("Spanish")), -1);
}

TEST_P(LanguageWindowTest, F5OpensTheWindowLoadedOverTheCaller)
{
    // kKeyF2 + 3 is F5. The key's present action is kept, to be put back at the end, and replaced
    // by an empty one, so that what runs below can only come from the install call.
    const FunctionKeyAction saved = SetFunctionKeyAction(kKeyF2 + 3, {});
    InstallStaffLanguageKey();
    QWidget caller;
    // The other checks sit in the callback and would be passed over in silence if the key opened
    // nothing. This flag makes that a failure.
    bool shown = false;
    prompt.onModal([&](QObject* window) {
        auto* staff = qobject_cast<frmLanguage*>(window);
        EXPECT_TRUE(staff && staff->parentWidget() == &caller);
        EXPECT_TRUE(staff && staff->cboLanguage->count() == 3); // loaded before it shows
        shown = true;
        return 0;
    });
    int key = kKeyF2 + 3;
    HandleFunctionKeys(key, &caller);
    SetFunctionKeyAction(kKeyF2 + 3, saved);
    EXPECT_TRUE(shown);
}

QUORVEL_DB_TEST_SUITE(LanguageWindowTest);

} // namespace
