/*
 * Exercises the photo picker against a scratch folder of real files: listing and previewing
 * pictures, handing back a choice, importing a file under a name the user types, and deleting one.
 * The picker looks in FoundImages under gNetworkPath, so that path has to be set before the form
 * loads. Outcomes are read from the picker's choice and chosenPath, from the scripted prompt and
 * from the files on disk. Import and delete are tried with the logon flags stored just before the
 * command.
 */
#include <lostfound/PhotoFolder.h>
#include <lostfound/PhotoImport.h>
#include <lostfound/frmSelectPhoto.h>

#include "DbTest.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <platform/AppPaths.h>
#include <platform/ProgramState.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// The commands ask the rights of whoever is logged on from the stored account, so the picker runs
// over a database.
class frmSelectPhotoTest : public DbTest
{
protected:
    // Leaves two pictures and one text file, so a list of 2 proves that the text file was filtered
    // out. The upper-case suffix of Art.BMP checks that the filter ignores case. Paths are joined
    // by plain concatenation, so each folder must end in a slash.
    void SetUp() override
    {
        DbTest::SetUp();
        gNetworkPath = TestScratchFolder(QStringLiteral("photo_network"));
        folder = gNetworkPath + QStringLiteral("FoundImages/");
        QDir().mkpath(folder);
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::darkYellow);
        ASSERT_TRUE(image.save(folder + QStringLiteral("guest.jpg")));
        ASSERT_TRUE(image.save(folder + QStringLiteral("Art.BMP"), "BMP"));
        QFile notes(folder + QStringLiteral("notes.txt"));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    }
    QString folder;
};

TEST_P(frmSelectPhotoTest, ListsThePicturesAndHandsTheChoiceBack)
{
    frmSelectPhoto picker;
    picker.Tag = QStringLiteral("PROFILE");
    picker.Form_Load();
    ASSERT_EQ(picker.ctlFileListBox->count(), 2);
    EXPECT_EQ(picker.ctlFileListBox->item(0)->text(), QStringLiteral("Art.BMP"));

    prompt.answer(Prompt::Answer::Ok);
    // Accepting without a selection gives a message and leaves the choice at None, so the caller
    // cannot take it for a decision.
    picker.cmdAccept_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("No photograph selected.")});
    EXPECT_EQ(picker.choice, frmSelectPhoto::Choice::None);

    // Row 1 is guest.jpg, as Art.BMP is listed first. Selecting the row is enough to load the
    // preview; no click handler is called.
    picker.ctlFileListBox->setCurrentRow(1);
    EXPECT_FALSE(picker.imgArtWork->pixmap().isNull());
    SaveWindowShot(&picker, QStringLiteral("frmSelectPhoto"));
    picker.cmdAccept_Click();
    EXPECT_EQ(picker.choice, frmSelectPhoto::Choice::Photo);
    EXPECT_EQ(picker.chosenPath, folder + QStringLiteral("guest.jpg"));

    frmSelectPhoto none;
    none.Form_Load();
    none.cmdCancel_Click();
    // Cancelling is an answer of its own, NoPhoto, and differs from the None of a picker where
    // nothing has been decided.
    EXPECT_EQ(none.choice, frmSelectPhoto::Choice::NoPhoto);
    EXPECT_TRUE(none.chosenPath.isEmpty());
}

TEST_P(frmSelectPhotoTest, AMissingFolderIsReported)
{
    // The picker adds FoundImages/ to this path, and neither folder exists. Loading must report
    // that once and end with an empty list.
    gNetworkPath = folder + QStringLiteral("nowhere/");
    frmSelectPhoto picker;
    prompt.answer(Prompt::Answer::Ok);
    picker.Form_Load();
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].contains(QStringLiteral("Form_Load of Form frmSelectPhoto")));
    EXPECT_EQ(picker.ctlFileListBox->count(), 0);
}

// The proposal for a copy of lamp.<suffix> with a hint, against the names already in the folder.
TEST_P(frmSelectPhotoTest, ProposesTheItemNameThenTheSourceNameThenNothing)
{
    struct Case
    {
        const char* label;
        QString hint;
        QString source;
        QStringList existing;
        QString proposed;
    };
    for (const Case& c : {Case{"hint", QStringLiteral("1234"), QStringLiteral("lamp.jpg"), {}, QStringLiteral("Item_1234.jpg")},
                          Case{"no hint", QString(), QStringLiteral("lamp.jpg"), {}, QStringLiteral("lamp.jpg")},
                          Case{"item name taken", QStringLiteral("1234"), QStringLiteral("lamp.jpg"),
                               {QStringLiteral("Item_1234.jpg")}, QStringLiteral("lamp.jpg")},
                          Case{"both taken", QStringLiteral("1234"), QStringLiteral("lamp.jpg"),
                               {QStringLiteral("Item_1234.jpg"), QStringLiteral("lamp.jpg")}, QString()},
                          Case{"four-letter suffix kept whole", QStringLiteral("1234"), QStringLiteral("lamp.jpeg"), {},
                               QStringLiteral("Item_1234.jpeg")}}) {
        SCOPED_TRACE(c.label);
        const QString scratch = TestScratchFolder(QStringLiteral("photo_proposal"));
        // The proposal is checked against files really on disk, so the taken names are created as
        // empty files.
        for (const QString& name : c.existing)
            QFile(scratch + name).open(QIODevice::WriteOnly);
        // Only the source's file name counts; its folder is made up. With hint 1234 and lamp.jpg
        // the proposal is Item_1234.jpg, then lamp.jpg if that is taken, and an empty text if both
        // are, leaving the name to the user.
        EXPECT_EQ(ProposedPhotoName(scratch, c.hint, QStringLiteral("/elsewhere/") + c.source), c.proposed);
    }
    // The name alone decides, whatever the case of its suffix: scan.TIFF is not a file made here.
    EXPECT_TRUE(IsPictureFile(QStringLiteral("scan.TIFF")));
    EXPECT_FALSE(IsPictureFile(QStringLiteral("notes.txt")));
}

TEST_P(frmSelectPhotoTest, ImportAsksAgainUntilTheNameIsFreeLongEnoughAndNoFolder)
{
    const QString source = TestScratchFolder(QStringLiteral("photo_source")) + QStringLiteral("lamp.gif");
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    // Qt may have no writer for GIF. PNG data is then stored under the .gif name, which serves as
    // well because the import keeps the source's suffix.
    ASSERT_TRUE(image.save(source, "GIF") || image.save(source, "PNG"));
    frmSelectPhoto picker;
    picker.setItemHint(QStringLiteral("1234"));
    picker.Form_Load();
    StoreLogonFlags(true, gRestricted);
    // The answers are used up in the order queued: one file, then four names, with an Ok after
    // each of the two refusals that show a message.
    prompt.answerFile(source)
        .answerInput(QStringLiteral("a"))           // a.gif: too short, asked again without a message
        .answerInput(QStringLiteral("guest.jpg"))   // taken: "File Present"
        .answer(Prompt::Answer::Ok)
        .answerInput(QStringLiteral("../lamp2"))    // a folder: refused
        .answer(Prompt::Answer::Ok)
        .answerInput(QStringLiteral("  lamp2 "));
    picker.cmdImport_Click();
    // The choice starts among the user's files, not in the folder the program runs in.
    ASSERT_EQ(prompt.fileRequests().size(), 1);
    EXPECT_EQ(prompt.fileRequests().first().directory, AppPaths::documentsFolder());
    EXPECT_EQ(prompt.texts(),
              (QStringList{QStringLiteral("The file name you chose is already present. Please modify the name."),
                           QStringLiteral("The file name may not name a folder.  Please modify the name.")}));
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("File Present"));
    // One request for each name typed. The first one explains the default name; the one following
    // the "File Present" message has a shorter wording.
    ASSERT_EQ(prompt.inputPrompts().size(), 4);
    EXPECT_TRUE(prompt.inputPrompts()[0].startsWith(QStringLiteral("Listed below is the default file name.")));
    EXPECT_EQ(prompt.inputPrompts()[2], QStringLiteral("Please enter a descriptive file name below."));
    // The spaces around "  lamp2 " are trimmed and the source's suffix is added, giving lamp2.gif.
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("lamp2.gif")));
    // This is where "../lamp2" would have landed, one level above the picture folder.
    EXPECT_FALSE(QFile::exists(gNetworkPath + QStringLiteral("lamp2.gif")));
    // After an import the list is filled again and the new picture selected, ready to be accepted.
    ASSERT_NE(picker.ctlFileListBox->currentItem(), nullptr);
    EXPECT_EQ(picker.ctlFileListBox->currentItem()->text(), QStringLiteral("lamp2.gif"));
    SaveWindowShot(&picker, QStringLiteral("frmSelectPhoto_import"));

    // A file that is no picture is refused before any name is asked.
    prompt.clear();
    prompt.answerFile(folder + QStringLiteral("notes.txt")).answer(Prompt::Answer::Ok);
    picker.cmdImport_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Please choose a picture file.")});
    EXPECT_TRUE(prompt.inputPrompts().isEmpty());
}

TEST_P(frmSelectPhotoTest, OnlyAnAdministratorDeletesAPhotoAfterConfirming)
{
    frmSelectPhoto picker;
    picker.Form_Load();
    picker.ctlFileListBox->setCurrentRow(1);
    StoreLogonFlags(false, gRestricted); // nobody logged on holds no right either
    prompt.answer(Prompt::Answer::Ok);
    // The key handler is called directly with guest.jpg selected. Without the right it must stop
    // before the confirmation, so one Ok is all that is queued.
    picker.ctlFileListBox_KeyDown(Qt::Key_Delete);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("You are not authorized to delete Photographs.")});
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("guest.jpg")));

    StoreLogonFlags(true, gRestricted);
    prompt.clear();
    // No must keep the file. The same key is then pressed again with Yes, without reselecting the
    // row.
    prompt.answer(Prompt::Answer::No);
    picker.ctlFileListBox_KeyDown(Qt::Key_Delete);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("guest.jpg")));
    prompt.answer(Prompt::Answer::Yes);
    picker.ctlFileListBox_KeyDown(Qt::Key_Delete);
    StoreLogonFlags(false, gRestricted);
    // The prompt was not cleared between the two questions, so the latest message is the one to
    // look at.
    EXPECT_EQ(prompt.messages().last().title, QStringLiteral("Confirm Delete"));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("guest.jpg")));
    // The list follows the deletion, leaving Art.BMP alone.
    EXPECT_EQ(picker.ctlFileListBox->count(), 1);
}

QUORVEL_DB_TEST_SUITE(frmSelectPhotoTest);

} // namespace
