/*
 * Drives the window that maintains one owner's document links, and the helper that splits a path
 * into folder and file pattern. The window tests create it on an owner, call Form_Load, fill its
 * public controls and call the click handlers directly, then compare grid, prompt boxes and
 * ContactDocs rows. A double click on a grid row loads that link; Save then changes it, while a
 * document id of 0 makes Save add a new one. The URL opener and the network path are program-wide,
 * so the fixture resets them after each test.
 */
#include <contacts/DocumentFolder.h>
#include <contacts/frmContactDoc.h>

#include "CloseWays.h"
#include "DbTest.h"
#include "MissingTable.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/Files.h>
#include <common/MSFlexGrid.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QTreeView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

QStringList g_opened;
// Stands in for the real opener. It returns true so that the caller sees the location as opened.
bool recordOpen(const QString& location)
{
    g_opened << location;
    return true;
}

struct OwnerCase
{
    const char* name;
    ContactDocOwner owner;
    // Another owner whose links must never show or change here.
    DocumentOwner other;
    const char* caption;
    const char* shownName;
};

class frmContactDocTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        gConciergeName = QStringLiteral("Ann Desk");
        // A stored account that may write: a save reached by the close question asks it.
        StoreLogonFlags(false);
        g_opened.clear();
        SetUrlOpener(&recordOpen);
    }
    // A leftover opener or folder would change what later tests open and list.
    void TearDown() override
    {
        SetUrlOpener(nullptr);
        gNetworkPath.clear();
        DbTest::TearDown();
    }
    // Counts by type and id together, because the same number can belong to owners of different
    // types, such as C 7 and G 7.
    int links(const DocumentOwner& owner)
    {
        return Sql::scalar(db(),
                           QStringLiteral("SELECT COUNT(*) FROM ContactDocs WHERE SourceType = ? AND ContactID = ?"),
                           {owner.sourceType, owner.id})
            ->toInt();
    }
    // Row 0 of the grid holds the headings, so links start at row 1 and an empty grid reports one
    // row.
    static QStringList column(const frmContactDoc& window, int col)
    {
        QStringList cells;
        for (int row = 1; row < window.grdDocument->Rows(); ++row)
            cells << window.grdDocument->TextMatrix(row, col);
        return cells;
    }
    // Goes through the window's own fields and Save. With a link loaded this would change that
    // link, so the tests call it only when the document id is 0.
    static void addLink(frmContactDoc& window, const QString& description, const QString& location)
    {
        window.txtDescription->setText(description);
        window.txtFileName->setText(location);
        window.cmdSave_Click();
    }
    // The list from column() leaves out the heading, hence the 1: a description at index 1 is in
    // grid row 2. One that is not found gives -1 + 1 = 0, the heading row.
    static int rowOf(const frmContactDoc& window, const QString& description)
    {
        return static_cast<int>(column(window, 0).indexOf(description)) + 1;
    }
};

// 144 characters: 15 for the folder, 120 for the long name and 9 for the slash and file. That is
// more than one of the two location columns takes.
const QString kLongPath =
    QStringLiteral("/srv/documents/") + QString(120, QLatin1Char('m')) + QStringLiteral("/menu.pdf");

TEST_P(frmContactDocTest, EachOwnerKeepsItsOwnLinksAddedChangedAndDeletedInTheWindow)
{
    // The other owner is picked to be close: for the contact it has the same type and another id
    // (C 8 against C 7), for the event the same id and another type (C 7 against E 7).
    const OwnerCase cases[] = {
        {"contact",
         ContactDocOwner::Contact(7, QStringLiteral("Smith & Sons")),
         {QStringLiteral("C"), 8},
         "Maintain Contact Document Links",
         "Smith & Sons"},
        {"event",
         ContactDocOwner::Event(7, QStringLiteral("Jazz Night")),
         {QStringLiteral("C"), 7},
         "Maintain Event Document Links",
         "Jazz Night"},
        {"logbook entry",
         ContactDocOwner::LogbookEntry(7, QStringLiteral("Ann"), QStringLiteral("Lee")),
         {QStringLiteral("G"), 7},
         "Maintain Logbook Document Links",
         "Ann Lee"},
        {"group",
         ContactDocOwner::Group(7, QStringLiteral("Rotary")),
         {QStringLiteral("G"), 8},
         "Maintain Group Document Links",
         "Rotary"},
        {"sign-up sheets",
         ContactDocOwner::SignUpSheets(),
         {QStringLiteral("G"), 0},
         "Maintain SignUp Sheet Links",
         ""},
        {"profile",
         ContactDocOwner::Profile(7, QStringLiteral("Bo"), QStringLiteral("Diaz")),
         {QStringLiteral("L"), 7},
         "Maintain Profile Document Links",
         "Bo Diaz"},
    };
    for (const OwnerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sql::exec(db(), QStringLiteral("DELETE FROM ContactDocs"));
        ASSERT_EQ(InsertCDocument(c.other, QStringLiteral("Another owner's"), QStringLiteral("/other.pdf")), 0);

        frmContactDoc window(c.owner);
        window.Form_Load();
        EXPECT_EQ(window.windowTitle(), QLatin1String(c.caption) + QStringLiteral(" - Ann Desk"));
        EXPECT_EQ(window.lblCaption[28]->text(), QLatin1String(c.caption));
        EXPECT_EQ(window.lblContactName->text(), QLatin1String(c.shownName));
        // Only the heading row: the link of the other owner is in the table but not in the grid.
        EXPECT_EQ(window.grdDocument->Rows(), 1);

        addLink(window, QStringLiteral("Menu"), QStringLiteral("https://harbor.example/menu"));
        addLink(window, QStringLiteral("Directions"), kLongPath);
        // The grid is ordered by description, so Directions comes before Menu although it was
        // added later.
        EXPECT_EQ(column(window, 0), (QStringList{QStringLiteral("Directions"), QStringLiteral("Menu")}));
        EXPECT_EQ(column(window, 1).value(0), kLongPath) << "split over two columns and read back whole";
        EXPECT_TRUE(window.txtDescription->text().isEmpty());
        // Saving unloads the link. Without the 0 the next save would overwrite the link just
        // stored.
        EXPECT_EQ(window.lblDocumentID->text(), QStringLiteral("0"));

        window.grdDocument->setRow(rowOf(window, QStringLiteral("Menu")));
        window.grdDocument_DblClick();
        EXPECT_TRUE(window.cmdDelete->isEnabled());
        window.txtDescription->setText(QStringLiteral("Wine List"));
        window.cmdSave_Click();
        EXPECT_EQ(column(window, 0), (QStringList{QStringLiteral("Directions"), QStringLiteral("Wine List")}));

        window.grdDocument->setRow(rowOf(window, QStringLiteral("Directions")));
        window.grdDocument_DblClick();
        prompt.answer(Prompt::Answer::Yes);
        window.cmdDelete_Click();
        EXPECT_EQ(column(window, 0), QStringList{QStringLiteral("Wine List")});
        EXPECT_FALSE(window.cmdDelete->isEnabled());
        EXPECT_EQ(links(c.owner.link), 1);
        EXPECT_EQ(links(c.other), 1) << "the other owner's link is untouched";
        if (QLatin1String(c.name) == QLatin1String("contact"))
            SaveWindowShot(&window, QStringLiteral("frmContactDoc"));
    }
}

// Separates three things that are easily confused: the current grid row, the link loaded into the
// fields, and the file picked from the list. Delete works on the loaded link only, and picking a
// file ends the loading.
TEST_P(frmContactDocTest, APickedFileStartsANewLinkAndDeleteTakesOnlyTheLoadedOne)
{
    const QString folder = TestScratchFolder(QStringLiteral("docpick"));
    QFile(folder + QStringLiteral("price.pdf")).open(QIODevice::WriteOnly);
    const ContactDocOwner owner = ContactDocOwner::Contact(3, QStringLiteral("Harbor Grill"));
    InsertCDocument(owner.link, QStringLiteral("A Menu"), QStringLiteral("/a.pdf"));
    InsertCDocument(owner.link, QStringLiteral("B Map"), QStringLiteral("/b.pdf"));
    frmContactDoc window(owner);
    window.Form_Load();

    // Deleting with nothing loaded asks for a link and deletes nothing.
    window.grdDocument->setRow(1);
    prompt.answer(Prompt::Answer::Ok);
    window.cmdDelete_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Please select the Document Link you wish to delete.")});
    EXPECT_EQ(links(owner.link), 2);

    // A file picked after loading a link makes a second link; the loaded one stays.
    window.grdDocument->setRow(1);
    window.grdDocument_DblClick();
    window.setDirPath(folder);
    ASSERT_EQ(window.lstFiles->count(), 1);
    window.lstFiles->setCurrentRow(0);
    // Picking the file writes its full path into the location and sets the document id back to 0,
    // so the save below adds a link.
    window.lstFiles_Click();
    EXPECT_EQ(window.txtFileName->text(), folder + QStringLiteral("price.pdf"));
    EXPECT_EQ(window.lblDocumentID->text(), QStringLiteral("0"));
    EXPECT_FALSE(window.cmdDelete->isEnabled());
    window.cmdSave_Click();
    EXPECT_EQ(links(owner.link), 3);
    // The description of the link loaded before the pick stayed in its field, so the new link
    // carries it too.
    EXPECT_EQ(column(window, 0).count(QStringLiteral("A Menu")), 2);

    // Delete removes the loaded link even when another row has become current.
    window.grdDocument->setRow(rowOf(window, QStringLiteral("B Map")));
    window.grdDocument_DblClick();
    // B Map stays loaded while the current row moves to A Menu; the delete must follow the loaded
    // link.
    window.grdDocument->setRow(1);
    prompt.clear();
    prompt.answer(Prompt::Answer::No);
    window.cmdDelete_Click();
    EXPECT_EQ(links(owner.link), 3) << "No keeps it";
    EXPECT_EQ(prompt.messages().value(0).text, QStringLiteral("Do you wish to delete the document link?\r\r"
                                                              "Note:  This only deletes the LINK, not the document "
                                                              "file."));
    prompt.answer(Prompt::Answer::Yes);
    window.cmdDelete_Click();
    EXPECT_EQ(column(window, 0), (QStringList{QStringLiteral("A Menu"), QStringLiteral("A Menu")}));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("price.pdf"))) << "the file itself is never touched";
}

// Save checks the location first and the description second, and a field of blanks counts as
// missing. When the store fails, the fields keep their text so that the same save can be tried
// again.
TEST_P(frmContactDocTest, SaveAsksForWhatIsMissingAndKeepsTheTypedLinkWhenTheStoreFails)
{
    frmContactDoc window(ContactDocOwner::Event(4, QStringLiteral("Gala")));
    window.Form_Load();
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    window.txtFileName->setText(QStringLiteral("  "));
    window.cmdSave_Click();
    window.txtFileName->setText(QStringLiteral("/gala.pdf"));
    window.optDescribe[3]->setChecked(true);
    // setChecked emits no clicked signal, so the handler that copies the choice into the
    // description is called directly.
    window.optDescribe_Click(3);
    EXPECT_EQ(window.txtDescription->text(), QStringLiteral("Menu"));
    window.txtDescription->setText(QStringLiteral(" "));
    window.cmdSave_Click();
    EXPECT_EQ(prompt.texts(), (QStringList{QStringLiteral("Please select the source document for this link."),
                                           QStringLiteral("Please select the description for this linked document.")}));

    window.txtDescription->setText(QStringLiteral("Schedule"));
    {
        // The table is away for this block only, so the save after it succeeds with the fields as
        // they were left.
        MissingTable away(db(), QStringLiteral("ContactDocs"));
        prompt.answer(Prompt::Answer::Ok);
        window.cmdSave_Click();
    }
    EXPECT_TRUE(prompt.messages().last().text.contains(QStringLiteral("InsertCDocument")));
    EXPECT_EQ(window.txtDescription->text(), QStringLiteral("Schedule"));
    EXPECT_EQ(window.txtFileName->text(), QStringLiteral("/gala.pdf"));
    window.cmdSave_Click();
    EXPECT_EQ(links({QStringLiteral("E"), 4}), 1);
}

// The first click has an empty location and reaches no opener; only the second is recorded.
TEST_P(frmContactDocTest, PreviewHandsTheLocationToTheSharedOpener)
{
    frmContactDoc window(ContactDocOwner::Contact(1, QStringLiteral("X")));
    window.Form_Load();
    window.cmdPreview_Click();
    window.txtFileName->setText(QStringLiteral("https://harbor.example/menu"));
    window.cmdPreview_Click();
    EXPECT_EQ(g_opened, QStringList{QStringLiteral("https://harbor.example/menu")});
}

// The list leaves out hidden files and folders, even a folder with a file-like name, and the path
// may end in a wildcard.
TEST_P(frmContactDocTest, TheFileListShowsTheChosenFoldersOrdinaryFiles)
{
    const QString folder = TestScratchFolder(QStringLiteral("doclist"));
    for (const char* name : {"menu.pdf", "map.png", ".hidden.pdf"})
        QFile(folder + QLatin1String(name)).open(QIODevice::WriteOnly);
    QDir(folder).mkdir(QStringLiteral("sub.pdf"));
    gNetworkPath = folder;
    frmContactDoc window(ContactDocOwner::Contact(1, QStringLiteral("X")));
    window.Form_Load();

    const auto listed = [&] {
        QStringList paths;
        for (int i = 0; i < window.lstFiles->count(); ++i)
            paths << window.lstFiles->item(i)->text();
        paths.sort();
        return paths;
    };
    const QString unslashed = folder.chopped(1);
    window.setDirPath(unslashed);
    EXPECT_EQ(listed(), (QStringList{folder + QStringLiteral("map.png"), folder + QStringLiteral("menu.pdf")}));
    window.setDirPath(folder);
    EXPECT_EQ(listed().size(), 2);
    // The last part me* is the pattern: it takes menu.pdf and leaves map.png.
    window.setDirPath(folder + QStringLiteral("me*"));
    EXPECT_EQ(listed(), QStringList{folder + QStringLiteral("menu.pdf")});

    prompt.answer(Prompt::Answer::Ok);
    window.setDirPath(folder + QStringLiteral("missing"));
    EXPECT_EQ(window.lstFiles->count(), 0);
    EXPECT_TRUE(prompt.texts().value(0).contains(QStringLiteral("dirSelector_Change of Form frmContactDoc")));

    // A drive that cannot be read keeps the folder shown before.
    window.setDirPath(folder);
    const int before = window.drvSelecter->currentIndex();
    // An added entry that names no real drive forces the read to fail; the handler must then put
    // back the drive index, the folder and the file list.
    window.drvSelecter->addItem(QStringLiteral("/no-such-drive/"), QStringLiteral("/no-such-drive/"));
    window.drvSelecter->setCurrentIndex(window.drvSelecter->count() - 1);
    prompt.answer(Prompt::Answer::Ok);
    window.drvSelecter_Change();
    EXPECT_EQ(window.drvSelecter->currentIndex(), before);
    EXPECT_EQ(window.dirPath(), folder);
    EXPECT_EQ(listed().size(), 2);
}

// Every owner's window opens its tree on the data folder among its neighbours, its files listed;
// without a readable data folder, on the home folder; never on the machine's root.
TEST_P(frmContactDocTest, TheFolderTreeOpensOnTheDataFolderElseTheHomeFolder)
{
    // The data folder is a child of the scratch folder, which lets the test tell the tree's root
    // (the parent) from its current folder.
    const QString data = TestScratchFolder(QStringLiteral("doctree")) + QStringLiteral("Quorvel/");
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_TRUE(QFile(data + QStringLiteral("menu.pdf")).open(QIODevice::WriteOnly));
    const ContactDocOwner owners[] = {
        ContactDocOwner::Contact(1, QStringLiteral("Smith")),
        ContactDocOwner::LogbookEntry(2, QStringLiteral("Ann"), QStringLiteral("Lee")),
        ContactDocOwner::Event(3, QStringLiteral("Jazz")),
        ContactDocOwner::Group(4, QStringLiteral("Choir")),
        ContactDocOwner::Profile(5, QStringLiteral("Bo"), QStringLiteral("Chan")),
        ContactDocOwner::SignUpSheets(),
    };
    // Pairs a network path with the folder the tree must open on. Two of the three fall back to
    // the home folder: the empty path and the path to a folder that was not created.
    const struct
    {
        const char* name;
        QString networkPath;
        QString start;
    } starts[] = {
        {"data folder", data, QDir::cleanPath(data)},
        {"no data folder", QString(), QDir::homePath()},
        {"data folder gone", data + QStringLiteral("gone/"), QDir::homePath()},
    };
    for (const auto& start : starts) {
        for (const ContactDocOwner& owner : owners) {
            SCOPED_TRACE(std::string(start.name) + ", " + owner.title().toStdString());
            gNetworkPath = start.networkPath;
            frmContactDoc window(owner);
            window.Form_Load();
            auto* folders = qobject_cast<QFileSystemModel*>(window.dirSelector->model());
            ASSERT_NE(folders, nullptr);
            EXPECT_EQ(folders->filePath(window.dirSelector->currentIndex()), start.start);
            // The root is one level above the start, so the neighbours of the folder are shown
            // beside it.
            EXPECT_EQ(folders->filePath(window.dirSelector->rootIndex()), QFileInfo(start.start).path());
            EXPECT_EQ(QDir::cleanPath(window.dirPath()), start.start);
            // The home folder's content is not under the test's control, so files are counted only
            // for the data folder.
            if (start.start != QDir::homePath())
                EXPECT_EQ(window.lstFiles->count(), 1);
        }
    }
}

// A closing slash is added to a plain folder, and a last part such as me* becomes the pattern. A
// last part that begins with the star, as in *.pdf, is kept as a folder name and the pattern stays
// *.
TEST(DocumentFolderTest, APathBecomesAFolderAndAPattern)
{
    const struct
    {
        const char* path;
        const char* folder;
        const char* pattern;
    } cases[] = {
        {"/", "/", "*"},
        {"/srv/docs/", "/srv/docs/", "*"},
        {"/srv/docs", "/srv/docs/", "*"},
        {"/srv/docs/me*", "/srv/docs/", "me*"},
        {"/srv/docs/*.pdf", "/srv/docs/*.pdf/", "*"},
    };
    for (const auto& c : cases) {
        const FolderPattern result = FolderFilePattern(QLatin1String(c.path));
        EXPECT_EQ(result.folder, QLatin1String(c.folder)) << c.path;
        EXPECT_EQ(result.pattern, QLatin1String(c.pattern)) << c.path;
    }
}

// Yes stores the link, closes the window and empties the field; No stores nothing and closes;
// Cancel stores nothing and leaves the window open with its text.
TEST_P(frmContactDocTest, ClosingWithATypedLinkAsksAndEachAnswerDoesWhatItSays)
{
    const ContactDocOwner owner = ContactDocOwner::Contact(7, QStringLiteral("Smith & Sons"));
    forEachCloseAndAnswer([&](CloseWay way, Prompt::Answer answer) {
        // A round answered with Yes leaves a link behind, which the next count must not see.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM ContactDocs")));
        frmContactDoc window(owner);
        window.Form_Load();
        window.show();
        window.txtDescription->setText(QStringLiteral("Menu"));
        window.txtFileName->setText(QStringLiteral("https://harbor.example/menu"));
        closeAnswering(prompt, &window, way, answer, [&] { window.cmdExit_Click(); });
        EXPECT_EQ(links(owner.link), answer == Prompt::Answer::Yes ? 1 : 0);
        EXPECT_EQ(window.isVisible(), answer == Prompt::Answer::Cancel);
        EXPECT_EQ(window.txtDescription->text(), answer == Prompt::Answer::Yes ? QString() : QStringLiteral("Menu"));
    });

    // A link saved, then loaded and looked at: no question.
    frmContactDoc window(owner);
    window.Form_Load();
    window.show();
    addLink(window, QStringLiteral("Menu"), QStringLiteral("https://harbor.example/menu"));
    window.grdDocument->setRow(1);
    window.grdDocument_DblClick();
    ASSERT_FALSE(window.txtDescription->text().isEmpty());
    prompt.clear();
    window.reject();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

QUORVEL_DB_TEST_SUITE(frmContactDocTest);

} // namespace
