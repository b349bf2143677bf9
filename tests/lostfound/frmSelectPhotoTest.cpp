#include <lostfound/PhotoFolder.h>
#include <lostfound/frmSelectPhoto.h>

#include "DbTest.h"
#include "WindowShot.h"

#include <platform/ProgramState.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

class frmSelectPhotoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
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
    ScriptedPrompt prompt;
};

TEST_F(frmSelectPhotoTest, ListsThePicturesAndHandsTheChoiceBack)
{
    frmSelectPhoto picker;
    picker.Tag = QStringLiteral("PROFILE");
    picker.Form_Load();
    ASSERT_EQ(picker.ctlFileListBox->count(), 2);
    EXPECT_EQ(picker.ctlFileListBox->item(0)->text(), QStringLiteral("Art.BMP"));

    prompt.answer(Prompt::Answer::Ok);
    picker.cmdAccept_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("No photograph selected.")});
    EXPECT_EQ(picker.choice, frmSelectPhoto::Choice::None);

    picker.ctlFileListBox->setCurrentRow(1);
    EXPECT_FALSE(picker.imgArtWork->pixmap().isNull());
    SaveWindowShot(&picker, QStringLiteral("frmSelectPhoto"));
    picker.cmdAccept_Click();
    EXPECT_EQ(picker.choice, frmSelectPhoto::Choice::Photo);
    EXPECT_EQ(picker.chosenPath, folder + QStringLiteral("guest.jpg"));

    frmSelectPhoto none;
    none.Form_Load();
    none.cmdCancel_Click();
    EXPECT_EQ(none.choice, frmSelectPhoto::Choice::NoPhoto);
    EXPECT_TRUE(none.chosenPath.isEmpty());
}

TEST_F(frmSelectPhotoTest, AMissingFolderIsReported)
{
    gNetworkPath = folder + QStringLiteral("nowhere/");
    frmSelectPhoto picker;
    prompt.answer(Prompt::Answer::Ok);
    picker.Form_Load();
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].contains(QStringLiteral("Form_Load of Form frmSelectPhoto")));
    EXPECT_EQ(picker.ctlFileListBox->count(), 0);
}

} // namespace
