/*
 * Checks the window that designs the printed form of one logbook category, by calling its handlers
 * directly and comparing its fields, its prompts and the rows in DEFormS. The fixture creates the
 * category "Spa" with three lines and logs on an administrator. Most tests start from
 * validWindow(), a design that passes the checks, and then change what they are about. Answers to
 * prompts are queued before the handler that asks, since the question comes up inside that call.
 */
#include <logbook/frmDEFormD.h>

#include "CloseWays.h"
#include "DbTest.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/TextChunkStore.h>
#include <logbook/DEFormStore.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <functional>

#include <gtest/gtest.h>

namespace {

// "Spa" with three panel lines.
class frmDEFormDTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        spa = qint32(
            Sql::insertId(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES ('Spa') RETURNING LogTypeID"))
                .value_or(0));
        // The numbers run 0, 1, 2 in the order of the labels, so the window lists Treatment,
        // Therapist's Name and Time in its rows 0 to 2.
        int sequence = 0;
        for (const char* label : {"Treatment:", "Therapist's Name:", "Time:"})
            EXPECT_TRUE(Sql::exec(
                db(), QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText) VALUES (?, ?, ?)"),
                {spa, sequence++, QLatin1String(label)}));
        // An administrator designs, as the category pane's right asks.
        gConciergeName = QStringLiteral("Ada Admin");
        // The second flag is passed back as it stands, so only the administrator flag changes.
        StoreLogonFlags(true, gRestricted);
    }
    void TearDown() override
    {
        // The logon is shared by the whole program and would otherwise carry over into the next
        // test.
        gSession.clearLogon();
        DbTest::TearDown();
    }
    // A window whose entries pass every check.
    std::unique_ptr<frmDEFormD> validWindow()
    {
        auto window = std::make_unique<frmDEFormD>(spa, QStringLiteral("Spa"));
        window->cboFontNames->setCurrentIndex(0);
        // The third size is 12, which the reopened window shows in the first test.
        window->cboFontSize->setCurrentIndex(2);
        // A double click moves the chosen line to the form's list. Row 2 goes before row 0, so the
        // first move does not shift the second, and the form ends up with Time before Treatment.
        // That is the reverse of the category's own order, which lets a test see that the chosen
        // order is kept.
        window->lstDynamic->setCurrentRow(2);
        window->lstDynamic_DblClick();
        window->lstDynamic->setCurrentRow(0);
        window->lstDynamic_DblClick();
        return window;
    }
    static QStringList items(const QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    // A query that yields no value counts as -1, so it cannot pass for a table with no rows.
    qint64 count(const QString& sql) { return Sql::scalar(db(), sql).value_or(-1).toLongLong(); }

    qint32 spa = 0;
};

TEST_P(frmDEFormDTest, ANewDesignIsInsertedOnceThenUpdatedAndComesBackInItsOrder)
{
    auto window = validWindow();
    SaveWindowShot(window.get(), QStringLiteral("frmDEFormD"));
    // validWindow() sets only the font, its size and the lines, so these are the values the window
    // itself starts with.
    EXPECT_EQ(window->txtHeight->text(), QStringLiteral("11.0"));
    EXPECT_EQ(window->txtWidth->text(), QStringLiteral("8.5"));
    EXPECT_EQ(window->txtCFMargin.at(3)->text(), QStringLiteral("1.0"));
    EXPECT_TRUE(window->optValediction.at(2)->isChecked());
    EXPECT_EQ(window->lblDEFormID->text(), QStringLiteral("0"));

    // Saving tidies the text and shows the result in the box: outer spaces go, "&" becomes "and"
    // and "|" becomes "!", while the apostrophes survive the trip into the database.
    window->txtDisclaimer->setPlainText(QStringLiteral("  Tom's & Jerry's | spa  "));
    window->cmdSave_Click();
    const QString id = window->lblDEFormID->text();
    EXPECT_NE(id, QStringLiteral("0"));
    EXPECT_EQ(window->txtDisclaimer->toPlainText(), QStringLiteral("Tom's and Jerry's ! spa"));
    EXPECT_EQ(window->txtLogoTop->text(), QStringLiteral("0.5"));
    EXPECT_EQ(window->txtLogoAspect->text(), QStringLiteral("1.00"));
    window->txtDisclaimer->setPlainText(QString());
    window->cmdSave_Click();
    EXPECT_EQ(window->lblDEFormID->text(), id) << "the second save updates";
    // An emptied disclaimer comes back as a single space, and the count on EvConText shows that
    // none of the earlier text's rows stay behind.
    EXPECT_EQ(window->txtDisclaimer->toPlainText(), QStringLiteral(" "));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DEFormS")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EvConText WHERE EvConType = 'A'")), 0);

    // A second window on the same category has to read everything from the database, so it proves
    // what was stored and not what the first window still held.
    frmDEFormD again(spa, QStringLiteral("Spa"));
    EXPECT_EQ(items(again.lstFormDynamic), (QStringList{QStringLiteral("Time:"), QStringLiteral("Treatment:")}));
    EXPECT_EQ(items(again.lstDynamic), QStringList{QStringLiteral("Therapist's Name:")});
    EXPECT_EQ(again.txtLogoLeft->text(), QStringLiteral("3.5"));
    // The same value reads "0.5" in the window that saved it and ".5" in one that loaded it, so a
    // comparison of texts has to know which of the two it looks at.
    EXPECT_EQ(again.txtLogoTop->text(), QStringLiteral(".5"));
    EXPECT_EQ(again.cboFontSize->currentText(), QStringLiteral("12"));
    EXPECT_EQ(again.lblDEFormID->text(), id);

    // Delete keeps the entries; the next save stores a new design.
    prompt.answer(Prompt::Answer::Yes);
    again.cmdDelete_Click();
    EXPECT_EQ(again.lblDEFormID->text(), QStringLiteral("0"));
    EXPECT_FALSE(DEFormExists(spa));
    again.cmdSave_Click();
    EXPECT_NE(again.lblDEFormID->text(), id);
    EXPECT_TRUE(DEFormExists(spa));
}

TEST_P(frmDEFormDTest, TheDesignKeptNotItsHiddenLabelsIsWhatSaveAndDeleteWorkOn)
{
    // Another category's stored design, which the hidden labels are made to name.
    const qint32 golf =
        qint32(Sql::insertId(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES ('Golf') RETURNING LogTypeID"))
                   .value_or(0));
    const QString decoy = QString::number(
        Sql::insertId(db(), QStringLiteral("INSERT INTO DEFormS (LogTypeID) VALUES (?) RETURNING DEFormSID"), {golf})
            .value_or(0));
    // 0 is what the label shows for a design not yet stored, so a failed insert here would make
    // the decoy look like a plain new design and the test would prove nothing.
    ASSERT_NE(decoy, QStringLiteral("0"));

    auto window = validWindow();
    // Both labels now point to Golf. A save that trusted them would update Golf's row and leave
    // Spa without a design.
    window->lblLogTypeID->setText(QString::number(golf));
    window->lblDEFormID->setText(decoy);
    window->cmdSave_Click();
    EXPECT_TRUE(DEFormExists(spa)) << "the first save inserts this category's design";
    EXPECT_NE(window->lblDEFormID->text(), decoy);
    // One row is Golf's decoy and the other is the design just inserted for Spa.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DEFormS")), 2);

    // The save wrote the real id into the label, so the decoy is put back before the delete is
    // tried.
    window->lblDEFormID->setText(decoy);
    prompt.answer(Prompt::Answer::Yes);
    window->cmdDelete_Click();
    EXPECT_FALSE(DEFormExists(spa));
    EXPECT_TRUE(DEFormExists(golf));
}

TEST_P(frmDEFormDTest, ChecksRefuseInTheirOrderWithTheirMessage)
{
    using Change = std::function<void(frmDEFormD&)>;
    const QString size = QStringLiteral("Please enter a number in the range of 4 to 14 for the Form Size ");
    const QString margin =
        QStringLiteral("Please enter a number in the range of .1 to 5.5 for this Margin value.  Thank you.");
    const struct
    {
        Change change;
        QString message;
        const char* focus;
    } cases[] = {
        {[](frmDEFormD& w) {
             // Height and width are both wrong here, yet only the height's message is expected:
             // this is how a case proves which check comes first.
             w.txtHeight->setText(QStringLiteral("3.9"));
             w.txtWidth->clear();
         },
         size + QStringLiteral("Height.  Thank you."), "txtHeight"},
        {[](frmDEFormD& w) { w.txtWidth->setText(QStringLiteral("14.1")); },
         size + QStringLiteral("Width.  Thank you."), "txtWidth"},
        {[](frmDEFormD& w) { w.txtWidth->clear(); }, size + QStringLiteral("Width.  Thank you."), "txtWidth"},
        {[](frmDEFormD& w) {
             // The margin is out of range and the font is missing as well, so the margin check has
             // to speak before the font check.
             w.txtCFMargin.at(2)->setText(QStringLiteral("0"));
             w.cboFontNames->setCurrentIndex(-1);
         },
         margin, "txtCFMargin2"},
        {[](frmDEFormD& w) { w.txtCFMargin.at(0)->setText(QStringLiteral("5.6")); }, margin, "txtCFMargin0"},
        {[](frmDEFormD& w) { w.cboFontNames->setCurrentIndex(-1); },
         QStringLiteral("Please select a Font.  Thank you."), "cboFontNames"},
        {[](frmDEFormD& w) { w.cboFontSize->setCurrentIndex(-1); },
         QStringLiteral("Please select a Font Size.  Thank you."), "cboFontSize"},
        {[](frmDEFormD& w) {
             // The form holds two lines. After the first has moved back the other becomes row 0,
             // so the same row is taken twice to empty the list.
             w.lstFormDynamic->setCurrentRow(0);
             w.lstFormDynamic_DblClick();
             w.lstFormDynamic->setCurrentRow(0);
             w.lstFormDynamic_DblClick();
         },
         QStringLiteral("Please select at least one Data Entry Design Element to print.  Thank you."), "lstDynamic"},
    };
    for (const auto& c : cases) {
        // Each case gets a new window, so one case's bad value cannot trip the check that the next
        // case is about.
        auto window = validWindow();
        window->show();
        c.change(*window);
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        window->cmdSave_Click();
        // The whole list is compared, so a second check that also spoke up would fail the case.
        EXPECT_EQ(prompt.texts(), QStringList{c.message});
        EXPECT_EQ(window->focusWidget() ? window->focusWidget()->objectName() : QString(), QLatin1String(c.focus))
            << c.message.toStdString();
        // The id is still 0, so the refused save stored nothing.
        EXPECT_EQ(window->lblDEFormID->text(), QStringLiteral("0"));
    }
    // The bounds pass, and a logo top of 0.0 stays.
    auto window = validWindow();
    // These are the limits themselves: 4 and 14 for the form size, .1 and 5.5 for the margins. The
    // cases above use 3.9, 14.1, 0 and 5.6, outside them.
    window->txtHeight->setText(QStringLiteral("4"));
    window->txtWidth->setText(QStringLiteral("14"));
    window->txtCFMargin.at(0)->setText(QStringLiteral(".1"));
    window->txtCFMargin.at(1)->setText(QStringLiteral("5.5"));
    window->txtLogoTop->setText(QStringLiteral("0.0"));
    window->txtLogoLeft->setText(QStringLiteral("0"));
    // 0 is the answer when no check objects.
    EXPECT_EQ(window->ValidateDEFormDesign(), 0);
    EXPECT_EQ(window->txtLogoTop->text(), QStringLiteral("0.0"));
    // The left position does not follow the top one: a 0 typed here is replaced by 3.5.
    EXPECT_EQ(window->txtLogoLeft->text(), QStringLiteral("3.5"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DEFormS")), 0);
}

TEST_P(frmDEFormDTest, NameFormatsExcludeEachOtherAndADoubleClickNeedsASelection)
{
    frmDEFormD window(spa, QStringLiteral("Spa"));
    // The box is set and its handler is then called with the same index, as a user's click would
    // do. Ticking format 1 has to clear format 0.
    window.chkFormFields.at(0)->setChecked(true);
    window.chkFormFields_Click(0);
    window.chkFormFields.at(1)->setChecked(true);
    window.chkFormFields_Click(1);
    EXPECT_FALSE(window.chkFormFields.at(0)->isChecked());
    // With nothing selected, a double click must move no line: all three stay on the left and the
    // form's list stays empty.
    window.lstDynamic->clearSelection();
    window.lstDynamic_DblClick();
    window.lstFormDynamic_DblClick();
    EXPECT_EQ(window.lstDynamic->count(), 3);
    EXPECT_EQ(window.lstFormDynamic->count(), 0);
}

TEST_P(frmDEFormDTest, ClosingWithAChangedDesignAsksAndEachAnswerDoesWhatItSays)
{
    forEachCloseAndAnswer([&](CloseWay way, Prompt::Answer answer) {
        // The rounds share one database, so a design stored by an earlier Yes would make
        // DEFormExists true for a later No or Cancel.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM DEFormS")));
        auto window = validWindow();
        window->show();
        closeAnswering(prompt, window.get(), way, answer, [&] { window->cmdClose_Click(); });
        EXPECT_EQ(DEFormExists(spa), answer == Prompt::Answer::Yes);
        // Cancel is the one answer that keeps the window open; Yes and No both close it, and only
        // Yes stores.
        EXPECT_EQ(window->isVisible(), answer == Prompt::Answer::Cancel);
    });

    // Opened and looked at: no question.
    frmDEFormD stored(spa, QStringLiteral("Spa"));
    stored.show();
    prompt.clear();
    // reject() is also what the Escape key calls in a Qt dialog.
    stored.reject();
    EXPECT_FALSE(stored.isVisible());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

QUORVEL_DB_TEST_SUITE(frmDEFormDTest);

} // namespace
