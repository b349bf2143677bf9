/*
 * Checks the grid window in which the labels of a category's entry panel are designed, and what
 * saving does to the DEDesign rows and to the text of entries already stored. Grid rows count from
 * 1 while SequenceNo counts from 0, so row 3 is stored as 2. The fixture sets up a category with
 * gaps between its lines, a locked line and one entry, and type() does to a row what a user would.
 * Edits stay in the grid until cmdSave_Click, which refuses clashing labels before it writes.
 */
#include <logbook/frmDesignEdit.h>

#include "DbTest.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/MSFlexGrid.h>
#include <platform/db/Sql.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// "Harbour Tour" with lines in rows 1 and 3 and a locked line in row 5, and one entry of it.
class frmDesignEditTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The designs are saved by an administrator, read from the stored account at the click.
        StoreLogonFlags(true, false);
        tour = newCategory(QStringLiteral("Harbour Tour"));
        // Rows 1, 3 and 5 are stored as 0, 2 and 4. The gaps are deliberate input: a window that
        // closed them up would show Party in row 2.
        for (const auto& [row, label, locked] :
             {std::tuple{1, "Time:", false}, std::tuple{3, "Party:", false}, std::tuple{5, "Guide:", true}})
            EXPECT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText, MVCILocked, "
                                                 "Contact2DE) VALUES (?, ?, ?, ?, 2)"),
                                  {tour, row - 1, QLatin1String(label), locked}));
        // The entry is tied to its category by the name in EntryType, and its fixed id 7 is the
        // one entryText() reads.
        EXPECT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO Logbook (LogID, EntryType, NoteField, Restricted) VALUES (7, "
                                             "'Harbour Tour', ?, 0)"),
                              {kEntry}));
    }
    qint32 newCategory(const QString& name)
    {
        return qint32(
            Sql::insertId(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES (?) RETURNING LogTypeID"), {name})
                .value_or(0));
    }
    // Gives each line as number, space, label, such as "2 Party:", so one comparison covers the
    // labels, their order and the gaps.
    QStringList designOf(qint32 logTypeId)
    {
        QStringList lines;
        QSqlQuery query = Sql::run(db(),
                                   QStringLiteral("SELECT SequenceNo, LabelText FROM DEDesign WHERE LogTypeID = ? "
                                                  "ORDER BY SequenceNo"),
                                   {logTypeId});
        while (query.next())
            lines << query.value(0).toString() + QLatin1Char(' ') + query.value(1).toString();
        return lines;
    }
    QString entryText()
    {
        // A missing entry and an empty note both read as an empty string.
        return Sql::scalar(db(), QStringLiteral("SELECT NoteField FROM Logbook WHERE LogID = 7"))
            .value_or(QVariant())
            .toString();
    }
    static void type(frmDesignEdit& window, int row, const QString& label)
    {
        // The order matters: the click chooses the row and loads its label into the box, the new
        // text replaces it, and the change handler is called before Add, which writes to the
        // chosen row.
        window.grdLabel_Click(row);
        window.txtLabel->setText(label);
        window.txtLabel_Change();
        window.cmdAdd_Click();
    }

    // The labels are part of the stored text, so renaming one in the design means editing this
    // text as well. The initials and time in brackets at the end must come through unchanged.
    const QString kEntry = QStringLiteral("Time: 10:00\r\nParty: 4\r\n (AO 2026/05/01 10:00)");
    qint32 tour = 0;
};

TEST_P(frmDesignEditTest, OpensWithTheStoredLinesInTheirRowsAndTheLockedOnesMarked)
{
    frmDesignEdit window(tour, QStringLiteral("Harbour Tour"), false);
    SaveWindowShot(&window, QStringLiteral("frmDesignEdit"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Design Data Entry Form"));
    EXPECT_EQ(window.grdLabel->TextMatrix(0, 3), QStringLiteral("Message Text"));
    EXPECT_EQ(window.grdLabel->TextMatrix(1, 3), QStringLiteral("Time:"));
    // The gap between the stored lines stays visible as an empty row.
    EXPECT_EQ(window.grdLabel->TextMatrix(2, 3), QString());
    EXPECT_EQ(window.grdLabel->TextMatrix(3, 3), QStringLiteral("Party:"));
    EXPECT_EQ(window.grdLabel->TextMatrix(5, 7), QStringLiteral("Locked"));
    // The preview labels count from 0, so label 0 belongs to grid row 1 and label 1 to the empty
    // row 2.
    EXPECT_FALSE(window.lblLabel.at(0)->isHidden());
    EXPECT_TRUE(window.lblLabel.at(1)->isHidden());
    EXPECT_EQ(window.lblLocked->text(), QStringLiteral("The Labels in Red are LOCKED and may not be changed."));
    // The casts give the three different widget types one common type, which the braced list
    // needs.
    for (QWidget* hidden : {static_cast<QWidget*>(window.cmdClear), static_cast<QWidget*>(window.cmdClone),
                            static_cast<QWidget*>(window.cboDefinitions)})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();

    // A locked line can still be looked at, with its label and link code filled in, but Add and
    // Delete disappear. Choosing the unlocked row 3 must bring them back.
    window.grdLabel_Click(5);
    EXPECT_TRUE(window.cmdAdd->isHidden());
    EXPECT_TRUE(window.cmdDelete->isHidden());
    EXPECT_EQ(window.txtLabel->text(), QStringLiteral("Guide:"));
    EXPECT_EQ(window.linkCode(), QStringLiteral("2"));
    window.grdLabel_Click(3);
    EXPECT_FALSE(window.cmdAdd->isHidden());
    EXPECT_TRUE(window.cmdDelete->isEnabled());
    // Moving between rows loads texts into the box, and that alone must not count as a change.
    EXPECT_FALSE(window.unsavedChanges());

    // A locked category shows everything and changes nothing; Close asks nothing.
    frmDesignEdit locked(tour, QStringLiteral("Harbour Tour"), true);
    // Here the whole category is locked, so even row 1, whose own line is not locked, offers no
    // Add.
    EXPECT_EQ(locked.lblLocked->text(), QStringLiteral("This Logbook Category is LOCKED and may not be changed."));
    EXPECT_TRUE(locked.cmdSave->isHidden());
    locked.grdLabel_Click(1);
    EXPECT_TRUE(locked.cmdAdd->isHidden());
    EXPECT_FALSE(locked.chkEncrypt->isEnabled());
    locked.cmdExit_Click();
    EXPECT_EQ(locked.result(), QDialog::Rejected);
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(frmDesignEditTest, AddWritesTheLabelWithItsColonOrRefusesAColonAlone)
{
    const qint32 empty = newCategory(QStringLiteral("Laundry"));
    frmDesignEdit window(empty, QStringLiteral("Laundry"), false);
    // With no stored lines the window starts on the first row, ready to add.
    EXPECT_EQ(window.grdLabel->Row(), 1);
    EXPECT_TRUE(window.cmdAdd->isEnabled());
    // Exactly as long as a label may be and without a colon. It therefore loses its last character
    // to make room for one, and the stored label keeps the full permitted length.
    const QString fifty(kDELabelLength, QLatin1Char('L'));
    const struct
    {
        QString typed;
        QString stored;
    } cases[] = {
        {QStringLiteral("Name"), QStringLiteral("Name:")},
        {QStringLiteral("Name 2:"), QStringLiteral("Name 2:")},
        {QStringLiteral("::"), QStringLiteral("::")},
        {fifty, fifty.left(kDELabelLength - 1) + QLatin1Char(':')},
    };
    int row = 1;
    for (const auto& c : cases) {
        type(window, row, c.typed);
        EXPECT_EQ(window.grdLabel->TextMatrix(row, 3), c.stored) << c.typed.toStdString();
        EXPECT_EQ(window.lblLabel.at(row - 1)->text(), c.stored);
        // Add moves on to the next row, which is why the row number here rises with each case.
        EXPECT_EQ(window.grdLabel->Row(), row + 1) << "the next row is chosen";
        ++row;
    }
    EXPECT_TRUE(window.unsavedChanges());

    prompt.answer(Prompt::Answer::Ok);
    // A colon alone is refused where two are accepted. The row stays chosen, so the user can type
    // again in the same place.
    type(window, row, QStringLiteral(":"));
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().at(0).startsWith(QStringLiteral("Please enter the Label Text for this line.\r\rNote:")));
    EXPECT_EQ(window.grdLabel->TextMatrix(row, 3), QString()) << "nothing written";
    EXPECT_EQ(window.grdLabel->Row(), row);
}

TEST_P(frmDesignEditTest, ClashingLabelsAreRefusedWithTheirMessageAndNothingIsWritten)
{
    const struct
    {
        // The first case shows that upper and lower case do not tell labels apart. In the second,
        // one label is the end of the other. In the third, the text typed in row 2 begins with
        // "Time:", which is already stored in row 1, so the clash is with an existing line and
        // "Room:" plays no part.
        const char* row2;
        const char* row4;
        const char* message;
    } cases[] = {
        {"Address:", "address:", "We have found duplicate labels (Address:) defined.\r"},
        {"- Address:", "Address:", "We have found two labels ('Address:' And '- Address:')\r where the second"},
        {"Time: Pickup:", "Room:", "We have found two labels ('Time:' And 'Time: Pickup:')"},
    };
    for (const auto& c : cases) {
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        // Each case loads the stored design anew, so the labels refused in the case before are
        // gone.
        frmDesignEdit window(tour, QStringLiteral("Harbour Tour"), false);
        type(window, 2, QLatin1String(c.row2));
        type(window, 4, QLatin1String(c.row4));
        EXPECT_FALSE(window.cmdSave_Click());
        ASSERT_EQ(prompt.texts().size(), 1);
        // Only the start of the message is compared, as the cases hold just the part that tells
        // them apart.
        EXPECT_TRUE(prompt.texts().at(0).startsWith(QLatin1String(c.message))) << prompt.texts().at(0).toStdString();
        EXPECT_NE(window.result(), QDialog::Accepted) << "the window stays open";
        // These are the rows SetUp stored: a refused save must not have written even the label
        // that was fine by itself.
        EXPECT_EQ(designOf(tour),
                  (QStringList{QStringLiteral("0 Time:"), QStringLiteral("2 Party:"), QStringLiteral("4 Guide:")}));
    }
}

TEST_P(frmDesignEditTest, SavingRenamesChangedLabelsInEntriesButNeverGivesADeletedLinesValuesToANewOne)
{
    {
        frmDesignEdit window(tour, QStringLiteral("Harbour Tour"), false);
        // A changed label in the same row is a rename, so the entry's "Time: 10:00" becomes
        // "Pickup Time: 10:00".
        type(window, 1, QStringLiteral("Pickup Time:"));
        // Row 3 is deleted and then filled again. Its new label looks like a rename by position,
        // but it is a new line: "Party: 4" has to stay in the entry, or the old value would turn
        // up under Guests.
        window.grdLabel_Click(3);
        window.cmdDelete_Click();
        type(window, 3, QStringLiteral("Guests:"));
        // Row 9 is stored as 8, with the colon added, and the empty rows before it are not closed
        // up.
        type(window, 9, QStringLiteral("Notes"));
        ASSERT_TRUE(window.cmdSave_Click());
        EXPECT_EQ(window.result(), QDialog::Accepted);
        EXPECT_FALSE(window.picChange->isHidden()) << "the rename was shown";
    }
    EXPECT_EQ(entryText(), QStringLiteral("Pickup Time: 10:00\r\nParty: 4\r\n (AO 2026/05/01 10:00)"));
    EXPECT_EQ(designOf(tour), (QStringList{QStringLiteral("0 Pickup Time:"), QStringLiteral("2 Guests:"),
                                           QStringLiteral("4 Guide:"), QStringLiteral("8 Notes:")}));
    // The lines come back in their rows.
    frmDesignEdit again(tour, QStringLiteral("Harbour Tour"), false);
    EXPECT_EQ(again.grdLabel->TextMatrix(9, 3), QStringLiteral("Notes:"));
    EXPECT_EQ(again.grdLabel->TextMatrix(5, 7), QStringLiteral("Locked"));
}

TEST_P(frmDesignEditTest, CloseAsksAboutUnsavedChangesOnly)
{
    const qint32 other = newCategory(QStringLiteral("Dining"));
    ASSERT_TRUE(Sql::exec(
        db(), QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText) VALUES (?, 0, 'Seats:')"),
        {other}));
    {
        // Clone changes the grid but nothing the question asks about.
        frmDesignEdit window(other, QStringLiteral("Dining"), false);
        window.cboDefinitions->setCurrentIndex(window.cboDefinitions->findText(QStringLiteral("Dining")));
        window.cboDefinitions_Click();
        window.cmdClone_Click();
        EXPECT_EQ(window.grdLabel->TextMatrix(1, 3), QStringLiteral("Seats:"));
        window.cmdExit_Click();
        EXPECT_TRUE(prompt.texts().isEmpty());
    }
    // A new window, so the cloned grid above has no part in what follows.
    frmDesignEdit window(other, QStringLiteral("Dining"), false);
    type(window, 2, QStringLiteral("Course"));
    prompt.answer(Prompt::Answer::Cancel);
    window.cmdExit_Click();
    EXPECT_EQ(prompt.texts().value(0), QStringLiteral("Do you wish to save your changes?"));
    EXPECT_EQ(window.grdLabel->TextMatrix(2, 3), QStringLiteral("Course:"))
        << "Cancel keeps the window and its changes";
    prompt.answer(Prompt::Answer::Cancel);
    window.close();
    // The prompts are not cleared between the two attempts, so 2 means one question from Close and
    // one from the close box.
    EXPECT_EQ(prompt.texts().size(), 2) << "the close box asks too";
    // The answer is No this time: the window closes as rejected and "Course:" never reaches the
    // database.
    prompt.answer(Prompt::Answer::No);
    window.cmdExit_Click();
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_EQ(designOf(other), QStringList{QStringLiteral("0 Seats:")}) << "No keeps nothing";
}

QUORVEL_DB_TEST_SUITE(frmDesignEditTest);

} // namespace
