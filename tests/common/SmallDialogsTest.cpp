/*
 * Checks two small dialogs by calling their handlers directly: a yes or no question that answers
 * itself after a time, and a box that shows a record and copies it to the clipboard. Form_Load
 * comes first in each case, as it fills the question's label and starts its timer.
 */
#include <common/frmFakeMsgbox.h>
#include <common/frmShowRecord.h>

#include "TestCards.h"
#include "WindowShot.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(FakeMsgboxTest, ShowsTheCountAndAnswers)
{
    // Index 0 is the Yes button and 1 is No. Either one stops the timer, so it cannot answer a
    // second time later.
    for (int index : {0, 1}) {
        frmFakeMsgbox box(QStringLiteral("12"));
        box.Form_Load();
        EXPECT_EQ(box.lblLabel->text(), QStringLiteral("You have 12  messages.  Would you like to view them now?"));
        if (index == 0)
            SaveWindowShot(&box, QStringLiteral("frmFakeMsgbox"));
        box.cmdResponse_Click(index);
        EXPECT_EQ(box.answeredYes(), index == 0);
        EXPECT_EQ(box.result(), index == 0 ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_FALSE(box.tmrTimer->isActive());
    }
}

TEST(FakeMsgboxTest, LeftAloneItAnswersNo)
{
    frmFakeMsgbox box(QStringLiteral("3"));
    EXPECT_EQ(box.tmrTimer->interval(), 60000);
    EXPECT_FALSE(box.tmrTimer->isActive());
    // The constructor sets the minute and Form_Load starts the timer, so the interval is shortened
    // between the two.
    box.tmrTimer->setInterval(20); // the minute, shortened
    box.Form_Load();
    ASSERT_TRUE(box.tmrTimer->isActive());
    QElapsedTimer waited;
    waited.start();
    // The timer fires from the event loop, which is run by hand here; the limit of 5000 ms ends
    // the wait if it never does.
    while (box.tmrTimer->isActive() && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(box.tmrTimer->isActive());
    EXPECT_FALSE(box.answeredYes());
    EXPECT_EQ(box.result(), QDialog::Rejected);
}

TEST(ShowRecordTest, CopiesTheTextAsEdited)
{
    frmShowRecord window(QStringLiteral("Guest: Smith\r\nRoom: 412"));
    window.Form_Load();
    // The box gives back its lines with \n, whichever line ends it was given, and the copy has the
    // same.
    EXPECT_EQ(window.txtRecord->toPlainText(), QStringLiteral("Guest: Smith\nRoom: 412"));
    SaveWindowShot(&window, QStringLiteral("frmShowRecord"));
    window.txtRecord->appendPlainText(QStringLiteral("Note: late arrival"));
    window.cmdCopy_Click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Guest: Smith\nRoom: 412\nNote: late arrival"));
}

TEST(ShowRecordTest, ShowsAndCopiesCardNumbersMasked)
{
    // The card is written in Arabic-Indic digits. It is masked as in Latin ones, its spaces
    // dropped and its last four digits kept in their own script, while the date and the room
    // number stay.
    frmShowRecord window(QStringLiteral("DINNER - 12/12/2026 - Card ") +
                         InDigits(QStringLiteral("4111 1111 1111 1111"), U'\u0660') + QStringLiteral(" / Room 412"));
    window.Form_Load();
    const QString masked =
        QStringLiteral("DINNER - 12/12/2026 - Card xxxxxxxxxxxx") + InDigits(QStringLiteral("1111"), U'\u0660');
    EXPECT_EQ(window.txtRecord->toPlainText(), masked + QStringLiteral(" / Room 412"));
    SaveWindowShot(&window, QStringLiteral("frmShowRecord-masked"));
    // Typed into the box, too.
    window.txtRecord->appendPlainText(QStringLiteral("Paid 5555 5555 5555 4444"));
    window.cmdCopy_Click();
    EXPECT_EQ(QApplication::clipboard()->text(), masked + QStringLiteral(" / Room 412\nPaid xxxxxxxxxxxx4444"));
}

} // namespace
