/*
 * Checks the message box with its "do not show again" tick and the text input box.
 * clsMsgBoxCustom::Show opens frmMsgBox modally and returns the button pressed, but once the tick
 * is stored under the box's key it answers Yes without opening anything. The tests play the user
 * in a callback given to ScriptedPrompt before Show is called, or call the form's handlers
 * directly. The fixture points gUserSettingsPath at a scratch folder.
 */
#include <common/Files.h>
#include <common/clsMsgBoxCustom.h>
#include <common/frmInputBox.h>
#include <common/frmMsgBox.h>
#include <startup/Globals.h>

#include "DbTest.h"
#include "ScriptedPrompt.h"
#include "WindowShot.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("DNS_ProCcWarning");

class MsgBoxTest : public ::testing::Test
{
protected:
    void SetUp() override { gUserSettingsPath = TestScratchFolder(QStringLiteral("msgbox")) + QLatin1Char('/'); }
    // The fallback "missing" tells a setting that was never written from one stored as False.
    QString stored() const
    {
        return INIRead(QStringLiteral("Settings"), kKey, clsMsgBoxCustom::SettingsFile(), QStringLiteral("missing"));
    }

    ScriptedPrompt prompt;
};

// Gives the index of the first icon not hidden, or -1 if there is none. isHidden is used because
// isVisible is also false for a child whose window is not on screen.
int visibleIcon(const frmMsgBox* form)
{
    for (int index = 0; index < 3; ++index)
        if (!form->imgIcon[static_cast<size_t>(index)]->isHidden())
            return index;
    return -1;
}

TEST_F(MsgBoxTest, IconAndHeightFollowTypeAndKey)
{
    struct Case
    {
        qint32 type;
        QString key;
        int picture;
        int heightTwips;
    };
    // Types 1 and 7 share picture 0. The height depends on the key alone: 3275 twips without one
    // and 3680 with one, which at 15 twips to the pixel and rounded down are 218 and 245 pixels.
    const Case cases[] = {{0, QString(), 2, 3275}, {1, kKey, 0, 3680}, {2, QString(), 1, 3275}, {7, kKey, 0, 3680}};
    for (const Case& c : cases) {
        clsMsgBoxCustom box;
        box.Message = QStringLiteral("Store the card?");
        box.Caption = QStringLiteral("Credit Card Storage Information");
        box.MsgType = c.type;
        box.DoNotShowKey = c.key;
        // The callback has to be in place before Show, which does not return until the box is
        // answered.
        prompt.onModal([&](QObject* window) {
            auto* form = qobject_cast<frmMsgBox*>(window);
            EXPECT_EQ(visibleIcon(form), c.picture) << c.type;
            EXPECT_EQ(form->chkDoNotShowAgain->isHidden(), c.key.isEmpty());
            EXPECT_EQ(form->height(), c.heightTwips / 15);
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Credit Card Storage Information"));
            EXPECT_EQ(form->lblMessage->text(), QStringLiteral("Store the card?"));
            if (c.type == 7)
                SaveWindowShot(form, QStringLiteral("frmMsgBox"));
            form->cmdYes_Click();
            return 1;
        });
        EXPECT_EQ(box.Show(nullptr), MsgBoxAnswer::Yes);
    }
    EXPECT_EQ(stored(), QStringLiteral("missing")); // opening and answering writes nothing
}

TEST_F(MsgBoxTest, TickedBoxIsRememberedAndNotShownAgain)
{
    clsMsgBoxCustom box;
    box.DoNotShowKey = kKey;
    prompt.onModal([](QObject* window) {
        auto* form = qobject_cast<frmMsgBox*>(window);
        form->chkDoNotShowAgain->setChecked(true);
        form->cmdNo_Click();
        return 0;
    });
    // The tick is stored, but the answer No is not, which is why the next box with this key
    // answers Yes.
    EXPECT_EQ(box.Show(nullptr), MsgBoxAnswer::No);
    EXPECT_EQ(stored(), QStringLiteral("True"));

    clsMsgBoxCustom again;
    again.DoNotShowKey = kKey;
    EXPECT_EQ(again.Show(nullptr), MsgBoxAnswer::Yes); // an unexpected modal show would fail the test
    // The count is still the one window from the first Show.
    EXPECT_TRUE(prompt.modalWindows().size() == 1);
}

TEST_F(MsgBoxTest, StoredChoiceTicksTheBoxWithoutWritingAndUntickStoresFalse)
{
    // With True already stored, loading the form ticks the box from code. The file's bytes are
    // compared before and after to show that this tick is not taken for a user's and written back.
    INIWrite(QStringLiteral("Settings"), kKey, QStringLiteral("True"), clsMsgBoxCustom::SettingsFile());
    QFile file(clsMsgBoxCustom::SettingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    frmMsgBox form;
    form.setDoNotShowKey(kKey);
    form.chkDoNotShowAgain->setVisible(true);
    form.Form_Load();
    form.Form_Activate();
    EXPECT_TRUE(form.chkDoNotShowAgain->isChecked());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();

    // Unticking stores False at once, without waiting for a button.
    form.chkDoNotShowAgain->setChecked(false);
    EXPECT_EQ(stored(), QStringLiteral("False"));
}

TEST_F(MsgBoxTest, CannotBeLeftWithoutAnAnswer)
{
    frmMsgBox form;
    form.Form_Load();
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // close() returns false when the form refuses the close event, and Escape must not get round
    // that either.
    EXPECT_FALSE(form.close());
    form.reject(); // Escape
    EXPECT_EQ(form.result(), 0);
    // A null form gives -1. Enabling the close button on a real form gives 0, and the same close()
    // that was refused above then succeeds.
    EXPECT_EQ(frmMsgBox::EnableCloseButton(nullptr, false), -1);
    EXPECT_EQ(frmMsgBox::EnableCloseButton(&form, true), 0);
    EXPECT_TRUE(form.close());
}

TEST_F(MsgBoxTest, InputBoxAnswers)
{
    struct Case
    {
        const char* how;
        std::optional<QString> expected;
    };
    // Both ways of accepting trim the blanks around the text. Cancelling or closing gives no value
    // at all, which a caller can tell apart from an empty text.
    const Case cases[] = {{"ok", QStringLiteral("New Category")},
                          {"enter", QStringLiteral("New Category")},
                          {"cancel", std::nullopt},
                          {"closebox", std::nullopt}};
    for (const Case& c : cases) {
        frmInputBox box;
        box.txtText->setText(QStringLiteral("  New Category  "));
        const QString how = QString::fromLatin1(c.how);
        if (how == QLatin1String("ok"))
            box.cmdOK_Click();
        else if (how == QLatin1String("enter"))
            box.txtText_KeyDown(13);
        else if (how == QLatin1String("cancel"))
            box.cmdCancel_Click();
        else
            box.close();
        EXPECT_EQ(box.answer(), c.expected) << c.how;
    }
    // Typing goes into the text box from the start.
    frmInputBox typing;
    typing.show();
    // Qt reports a focus widget only for the active window, so the box is made active before the
    // check.
    QApplication::setActiveWindow(&typing);
    EXPECT_EQ(QApplication::focusWidget(), typing.txtText);

    frmInputBox shot;
    shot.setWindowTitle(QStringLiteral("Create New Category"));
    shot.lblMessage->setText(QStringLiteral("Please enter the name of the new Category below."));
    SaveWindowShot(&shot, QStringLiteral("frmInputBox"));
}

} // namespace
