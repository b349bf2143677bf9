// The reservation windows keep what they show as values: the booking, category, item, sheet,
// wait-list request and row chosen, the category the calendar was built from and which way Book
// works. Their hidden labels and captions are written from those values and only shown. One table
// over the windows: whatever a hidden label or caption is made to say, the window acts on its own
// value.
#include "ReservationFixture.h"
#include "StaffLogon.h"

#include <common/Clock.h>
#include <common/MSFlexGrid.h>
#include <platform/ProgramState.h>
#include <reservations/SignUpSheetStore.h>
#include <reservations/WaitListStore.h>
#include <reservations/frmReservation.h>
#include <reservations/frmWaitList.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Sunday 13 December 2026, shown as 12/13/2026.
const QDate kKeptDay(2026, 12, 13);
const QString kKeptDate = QStringLiteral("2026/12/13");

class ReservationKeptValuesTest : public ReservationFixture
{
protected:
    void SetUp() override
    {
        ReservationFixture::SetUp();
        Clock::setNow([] { return QDateTime(kKeptDay, QTime(10, 0)); });
        gConciergeID = 8;
        gConciergeName = QStringLiteral("Ann Member");
        StoreLogonFlags(true, gRestricted);
    }
    void TearDown() override
    {
        logOffAndRestoreClock();
        ReservationFixture::TearDown();
    }
    static std::unique_ptr<frmReservation> open(int tab = 1)
    {
        auto w = std::make_unique<frmReservation>(ReservationOpening{});
        w->Form_Load();
        w->show();
        w->tsTab->setCurrentIndex(tab - 1);
        return w;
    }
    static void chooseCategory(frmReservation& w, const QString& category)
    {
        w.cboAvailType->setCurrentIndex(w.cboAvailType->findText(category));
        w.cboAvailType_Click();
    }
    static void pick(QListWidget* list, qint32 id)
    {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(Qt::UserRole).toInt() == id)
                list->setCurrentRow(i);
        }
        ASSERT_NE(list->currentItem(), nullptr) << id;
    }
    // A golf course from 09:00 AM to 12:00 PM by 30 minutes with one tee, at 12.50.
    qint32 golfCourse(const QString& category = QStringLiteral("Golf"))
    {
        const qint32 golf = addType(category, kTimedList, QStringLiteral("SunMonTueWedThuFriSat"),
                                    QStringLiteral("09:00 AM"), QStringLiteral("12:00 PM"), 3, 12.5);
        addItem(golf, QStringLiteral("Tee 1"), 10);
        return golf;
    }
};

TEST_P(ReservationKeptValuesTest, TheValueKeptNotItsLabelOrCaptionIsWhatTheWindowWorksOn)
{
    struct Case
    {
        const char* window;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"the calendar unbooks the booking it loaded, whatever Book's caption says",
         [this] {
             const qint32 golf = golfCourse();
             const qint32 kept = bookSlot(golf, kKeptDate, QStringLiteral("Tee 1"), QStringLiteral("09:00 AM"));
             const qint32 decoy = bookSlot(golf, kKeptDate, QStringLiteral("Tee 1"), QStringLiteral("09:30 AM"));
             const auto w = open();
             chooseCategory(*w, QStringLiteral("Golf"));
             w->grdCalendar->setMouseCell(1, 1);
             w->grdCalendar_DblClick();
             ASSERT_EQ(w->lblReservationID->text(), QString::number(kept));
             w->lblReservationID->setText(QString::number(decoy));
             w->lblConciergeID->setText(QStringLiteral("999"));
             w->cmdBook->setText(QStringLiteral("Book"));
             prompt.answer(Prompt::Answer::Yes);
             w->cmdBook_Click();
             EXPECT_EQ(rows(QStringLiteral("SELECT ReservationID FROM Reservation")),
                       QStringList{QString::number(decoy)});
         }},
        {"the calendar is built and priced from the category it read",
         [this] {
             golfCourse();
             const auto w = open();
             chooseCategory(*w, QStringLiteral("Golf"));
             const int slots = w->grdCalendar->Rows();
             w->lblTypeOfList->setText(QStringLiteral("1"));
             w->lblMinuteInterval->setText(QStringLiteral("4"));
             w->lblStart->setText(QStringLiteral("01:00 AM"));
             w->lblCost->setText(QStringLiteral("99"));
             for (QLabel* option : w->lblOption)
                 option->setText(QStringLiteral("Y"));
             w->BuildCalendar();
             EXPECT_EQ(w->grdCalendar->Rows(), slots);
             EXPECT_EQ(w->grdCalendar->TextMatrix(1, 0), QStringLiteral("09:00 AM"));
             EXPECT_EQ(w->lblCaption[3]->text(), QStringLiteral("Price per Unit:"));
             w->optPM_Click(2);
             EXPECT_EQ(w->txtCost->text(), QStringLiteral("25.00"));
         }},
        {"the set-up tab deletes the category it shows",
         [this] {
             const qint32 kept = addType(QStringLiteral("Cabanas"));
             const qint32 decoy = addType(QStringLiteral("Tennis"));
             const auto w = open(5);
             pick(w->lstResType, kept);
             w->lstResType_Click();
             w->lblResTypeID->setText(QString::number(decoy));
             prompt.answer(Prompt::Answer::Yes);
             w->cmdDelete_Click(0);
             EXPECT_EQ(rows(QStringLiteral("SELECT Category FROM ResType")), texts({"Tennis"}));
         }},
        {"the sign-up tab deletes the sheet it shows",
         [this] {
             ASSERT_EQ(InsertSignUpSheet(QStringLiteral("Kayak"), QStringLiteral("Vests")).outcome,
                       SignUpOutcome::Saved);
             ASSERT_EQ(InsertSignUpSheet(QStringLiteral("Yoga"), QStringLiteral("Mats")).outcome, SignUpOutcome::Saved);
             const qint32 kept = count(QStringLiteral("SELECT OtherID FROM Other WHERE OtherValue = 'Kayak'"));
             const qint32 decoy = count(QStringLiteral("SELECT OtherID FROM Other WHERE OtherValue = 'Yoga'"));
             const auto w = open(7);
             pick(w->lstCorrespondence, kept);
             w->lstCorrespondence_Click();
             w->lblCorrespondenceID->setText(QString::number(decoy));
             prompt.answer(Prompt::Answer::Yes);
             w->cmdDelete_Click(2);
             EXPECT_EQ(rows(QStringLiteral("SELECT OtherValue FROM Other WHERE OtherType = 'SignUp'")),
                       texts({"Yoga"}));
         }},
        {"the row limits tab saves the limit of the row it chose, by the category it read",
         [this] {
             const qint32 golf = addType(QStringLiteral("Golf"), kTimedList, QStringLiteral("SatSun"),
                                         QStringLiteral("08:00 AM"), QStringLiteral("09:00 AM"), 3, 12, true);
             const auto w = open(6);
             w->cboRowType->setCurrentIndex(0);
             w->cboRowType_Click();
             w->lblRowFrom->setText(QStringLiteral("01:00 AM"));
             w->lblRowMinute->setText(QStringLiteral("4"));
             w->lblRowCount->setText(QStringLiteral("50"));
             w->lblRowDoW->setText(QStringLiteral("Mon"));
             w->txtSelect[8]->setText(QStringLiteral("12/19/2026"));
             ASSERT_EQ(w->grdRowLimits->Rows(), 4);
             EXPECT_EQ(w->grdRowLimits->TextMatrix(1, 1), QStringLiteral("12"));
             w->lblRowTime->setText(QStringLiteral("11:00 PM"));
             w->txtRowLimit->setText(QStringLiteral("5"));
             w->cmdSave_Click(2);
             EXPECT_EQ(
                 rows(QStringLiteral("SELECT RowText, RowTotal FROM ResRowLimits WHERE ResTypeID = %1").arg(golf)),
                 texts({"08:00 AM|5"}));
         }},
        {"the wait list removes the request it chose",
         [this] {
             const qint32 tables = addType(QStringLiteral("Tables"), kItemList);
             ResStoreStatus status;
             const auto kept =
                 InsertWaitList(tables, kKeptDay, QStringLiteral("Kept"), QStringLiteral("Room 1"), &status);
             const auto decoy =
                 InsertWaitList(tables, kKeptDay, QStringLiteral("Decoy"), QStringLiteral("Room 2"), &status);
             ASSERT_TRUE(kept && decoy);
             frmWaitList list({tables, QStringLiteral("Tables"), kKeptDay, true});
             list.Form_Load();
             ASSERT_EQ(list.grdWaitList->Rows(), 3);
             const int keptRow = list.grdWaitList->TextMatrix(1, 1) == QLatin1String("Kept") ? 1 : 2;
             list.grdWaitList->setMouseCell(keptRow, 1);
             list.grdWaitList_DblClick();
             list.lblWaitListID->setText(QString::number(*decoy));
             prompt.answer(Prompt::Answer::Yes);
             list.cmdRemove_Click();
             EXPECT_EQ(rows(QStringLiteral("SELECT RequestedBy FROM ResWaitList")), texts({"Decoy"}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        prompt.clear();
        c.run();
        EXPECT_EQ(prompt.pendingAnswers(), 0);
        for (const char* table : {"Reservation", "ResItem", "ResType", "ResRowLimits", "ResWaitList"})
            ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM ") + QLatin1String(table)));
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM Other WHERE OtherType = 'SignUp'")));
    }
}

} // namespace

QUORVEL_DB_TEST_SUITE(ReservationKeptValuesTest);
