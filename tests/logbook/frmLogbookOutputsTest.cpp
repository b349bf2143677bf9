// The entry window's prints, e-mails and export: which report is requested in which window,
// the save-first rule and rights, the one-job switches, the message handed over and the line.
#include "LogbookWindowFixture.h"
#include "ProfileSamples.h"

#include <common/MailHandOff.h>
#include <common/frmShowRecord.h>
#include <logbook/DataEntryPanel.h>
#include <printing/PrintRequest.h>
#include <printing/engine/PrintOptions.h>
#include <printing/engine/ReportDispatch.h>
#include <startup/Options.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

// A mail system that sends nothing: compose keeps each message in sent and reports it as Sent, so
// the window carries on as after a delivered e-mail and the test can read recipients, subject and
// body afterwards. The error string is left unwritten.
class RecordingMail final : public MailSystem
{
public:
    bool startSender(const QString&, const QString&) override { return false; }
    MailOutcome compose(const MailMessage& message, QString*) override
    {
        sent << message;
        return MailOutcome::Sent;
    }
    QList<MailMessage> sent;
};

// What a report procedure saw of its request.
struct Requested
{
    QString window;
    QString name;
    QString title;
    bool noPreview = false;
    bool logo = false;
    // This and the next field are read through the print context and not from the window, so they
    // show what a report would find there while it runs.
    QString firstName;
    QString notified;
};

// Print window and report name, in pairs. SetUp and TearDown walk the same table, so a report
// added here is both registered and unregistered.
const char* const kReports[][2] = {{"Obj", "PrintLogbookEntry"},         {"LH", "PrintGuestConfirmation"},
                                   {"Obj", "PrintConfirmationReport"},   {"Obj", "PrintGuestServiceRequest"},
                                   {"Obj", "PrintVendorServiceRequest"}, {"LH", "PrintLogbookCorrespondence"}};

// Lets the real window build its print requests but ends them in recording procedures. A click on
// a print icon goes through the window's own checks to the report registered under that print
// window and name, whose procedure appends to requested; an e-mailed request ends in mail instead.
// Tests then compare these two lists and the prompt texts.
class LogbookOutputsTest : public LogbookWindowTest
{
protected:
    void SetUp() override
    {
        LogbookWindowTest::SetUp();
        // The mail system in place before is kept so that TearDown can put it back.
        previousMail = SetMailSystem(&mail);
        for (const auto& [printWindow, name] : kReports) {
            // Captured by value below, because the job handed to the procedure is not asked which
            // print window it was registered for; each closure has to remember its own.
            const QString windowName = QLatin1String(printWindow);
            RegisterReport(windowName == QLatin1String("LH") ? PrintWindow::LH : PrintWindow::Obj,
                           QLatin1String(name), {QLatin1String(name), false, [this, windowName](ReportJob& job) {
                                                     // Everything is copied while the report runs. The
                                                     // entry's snapshot leaves the context when the print
                                                     // is over, so reading it later would give empty
                                                     // strings.
                                                     requested.append({windowName, job.request.reportName,
                                                                       job.request.reportTitle, job.request.noPreviewOnce,
                                                                       job.request.options.useLHLogo,
                                                                       job.request.context.text(
                                                                           QStringLiteral("frmLogbook"),
                                                                           QStringLiteral("txtFirstName")),
                                                                       job.request.context.text(
                                                                           QStringLiteral("frmLogbook"),
                                                                           QStringLiteral("cboNotified"))});
                                                 }});
        }
        // The print windows open modally; each test checks the boxes it expects.
        prompt.allowUnexpected();
        gReportFontName = QStringLiteral("Arial");
        gReportFontSize = QStringLiteral("10");
    }
    void TearDown() override
    {
        // The registered procedures capture this fixture, so they must be gone before it is
        // destroyed.
        for (const auto& [printWindow, name] : kReports)
            UnregisterReport(QLatin1String(printWindow) == QLatin1String("LH") ? PrintWindow::LH : PrintWindow::Obj,
                             QLatin1String(name));
        // Put back while the fixture still lives, since the installed pointer refers to its mail
        // member.
        SetMailSystem(previousMail);
        // These are globals that outlast the fixture; a style left at 1 would send the next test's
        // confirmation to another report.
        gConfirmationStyle = 0;
        gReportFontName.clear();
        gReportFontSize.clear();
        LogbookWindowTest::TearDown();
    }
    // Print window of the latest request, or an empty string when no report has run, so a
    // comparison fails cleanly instead of reading an empty list.
    QString lastWindow() const { return requested.isEmpty() ? QString() : requested.constLast().window; }

    RecordingMail mail;
    MailSystem* previousMail = nullptr;
    QList<Requested> requested;
};

TEST_P(LogbookOutputsTest, EachPrintIconRequestsItsReportInItsWindowWithTheEntrySnapshot)
{
    // All four rights are granted so that no refusal cuts a print short; the last check of the
    // test confirms that no box came up.
    rights << QStringLiteral("Logbook:13") << QStringLiteral("Logbook:14") << QStringLiteral("Logbook:15")
           << QStringLiteral("Logbook:16");
    frmLogbook* w = newEntry();
    // The text is added as an item first, because a combo box that is not editable ignores
    // setCurrentText for a text it does not hold.
    w->cboNotified->addItem(QStringLiteral("Left Message"));
    w->cboNotified->setCurrentText(QStringLiteral("Left Message"));
    struct Case
    {
        int index;
        qint16 style;
        QString window;
        QString name;
        QString title;
    };
    // Icon 1 is the one whose report depends on the confirmation style: 0 and 2 give
    // PrintGuestConfirmation in LH, 1 gives PrintConfirmationReport in Obj, all under the same
    // title.
    const Case cases[] = {
        {0, 0, QStringLiteral("Obj"), QStringLiteral("PrintLogbookEntry"), QStringLiteral("Logbook Details")},
        {1, 0, QStringLiteral("LH"), QStringLiteral("PrintGuestConfirmation"), QStringLiteral("Guest Confirmation")},
        {1, 2, QStringLiteral("LH"), QStringLiteral("PrintGuestConfirmation"), QStringLiteral("Guest Confirmation")},
        {1, 1, QStringLiteral("Obj"), QStringLiteral("PrintConfirmationReport"), QStringLiteral("Guest Confirmation")},
        {2, 0, QStringLiteral("Obj"), QStringLiteral("PrintGuestServiceRequest"),
         QStringLiteral("Guest Service Request")},
        {3, 0, QStringLiteral("Obj"), QStringLiteral("PrintVendorServiceRequest"),
         QStringLiteral("Guest Vendor Request")},
    };
    for (const Case& c : cases) {
        gConfirmationStyle = c.style;
        // Emptied for each case, so a size of 1 means that this click made exactly one request.
        requested.clear();
        w->imgPrint_DblClick(c.index);
        ASSERT_EQ(requested.size(), 1) << c.index;
        EXPECT_EQ(requested[0].window, c.window);
        EXPECT_EQ(requested[0].name, c.name);
        EXPECT_EQ(requested[0].title, c.title);
        EXPECT_EQ(requested[0].firstName, QStringLiteral("Ann"));
        EXPECT_EQ(requested[0].notified, QStringLiteral("Left Message"));
    }
    // The entry's snapshot is gone from the context once the print is over.
    EXPECT_TRUE(registeredPrintContext().text(QStringLiteral("frmLogbook"), QStringLiteral("txtFirstName")).isEmpty());
    EXPECT_TRUE(mail.sent.isEmpty());
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(LogbookOutputsTest, NoPreviewAndUseLogoHoldForOneJob)
{
    gAuthorized = true;
    frmLogbook* w = newEntry();
    w->chkNoPreview->setChecked(true);
    w->chkUseLHLogo->setChecked(true);
    // Style 1 prints in Obj, which takes no logo: the first request has logo false and the box
    // stays ticked. Style 0 then prints in LH, uses the logo and unticks the box. The preview box
    // applies to both prints and stays ticked.
    gConfirmationStyle = 1;
    w->imgPrint_DblClick(1);
    EXPECT_TRUE(w->chkUseLHLogo->isChecked());
    gConfirmationStyle = 0;
    w->imgPrint_DblClick(1);
    ASSERT_EQ(requested.size(), 2);
    EXPECT_TRUE(requested[0].noPreview);
    EXPECT_FALSE(requested[0].logo);
    EXPECT_TRUE(requested[1].noPreview);
    EXPECT_TRUE(requested[1].logo);
    EXPECT_FALSE(w->chkUseLHLogo->isChecked());
    EXPECT_TRUE(w->chkNoPreview->isChecked());
    EXPECT_FALSE(gUseLHLogo);
    // The details ignore the switches.
    w->chkUseLHLogo->setChecked(true);
    w->imgPrint_DblClick(0);
    EXPECT_FALSE(requested.constLast().noPreview);
    EXPECT_FALSE(requested.constLast().logo);
}

TEST_P(LogbookOutputsTest, TheSaveFirstRuleComesBeforeTheRightsAndSparesTheVendorPrint)
{
    setOption("PrintLogID", true);
    frmLogbook* w = newEntry();
    // No right has been granted yet, so getting the save message instead of a refusal shows which
    // check comes first.
    for (int index : {0, 1, 2}) {
        prompt.answer(Prompt::Answer::Ok);
        w->imgPrint_DblClick(index);
    }
    EXPECT_EQ(prompt.texts(),
              QStringList(3, QStringLiteral("You must <Save> this Logbook Entry before\rthe Logbook ID can be printed.")));
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    w->imgPrint_DblClick(3); // no right 14
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral(
                                  "You are not authorized to Print/Email the Vendor Service Request.")});
    // With the right in place the vendor request prints although the entry is still unsaved and
    // PrintLogID is on.
    rights << QStringLiteral("Logbook:14");
    w->imgPrint_DblClick(3);
    EXPECT_EQ(lastWindow(), QStringLiteral("Obj"));

    // The vendor request is not mailed unsaved.
    w->chkEmail->setChecked(true);
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    w->imgPrint_DblClick(3);
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral("You must <Save> this Logbook Entry before\rthe Logbook ID can be emailed.")});
    EXPECT_TRUE(mail.sent.isEmpty());
    // Both in-progress flags were cleared: the next print runs.
    w->chkEmail->setChecked(false);
    // Emptied so that the count below belongs to this last click and not to the earlier vendor
    // print.
    requested.clear();
    w->imgPrint_DblClick(3);
    EXPECT_EQ(requested.size(), 1);
}

TEST_P(LogbookOutputsTest, TheGuestViewerPrintsTheConfirmationOnlyWithTheSiteAbility)
{
    frmLogbook* w = newEntry();
    gConciergeName = kGuestViewerName;
    // The right alone does not help the guest viewer: the first click is refused, and the same
    // click works once GuestPrintAbility is set.
    rights << QStringLiteral("Logbook:16");
    prompt.answer(Prompt::Answer::Ok);
    w->imgPrint_DblClick(1);
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral("You are not authorized to Print/Email the Guest Confirmation.")});
    setOption("GuestPrintAbility", true);
    w->imgPrint_DblClick(1);
    EXPECT_EQ(lastWindow(), QStringLiteral("LH"));
}

TEST_P(LogbookOutputsTest, TheEmailBoxHandsTheMessageToTheGuestAndMasksTheCardLine)
{
    gAuthorized = true;
    gCardScreening = true;
    // Sequence number 0 makes this the panel's box 0, which is filled below.
    addLine(dinner, 0, QStringLiteral("Credit Card"));
    const qint32 guest = ProfileSamples::addProfile(db(), {QStringLiteral("Ann"), QStringLiteral("Smith")});
    frmLogbook* w = newEntry();
    w->entry().profileId = guest;
    w->imgShowForm_Click();
    w->dePanel->txtTextBox[0]->setPlainText(QStringLiteral("4111-1111-1111-1111"));
    w->chkEmail->setChecked(true);
    w->imgPrint_DblClick(2);
    ASSERT_EQ(mail.sent.size(), 1);
    EXPECT_EQ(mail.sent[0].recipients, QStringLiteral("g@example.com"));
    EXPECT_TRUE(mail.sent[0].subject.startsWith(QLatin1String("Your Request - ")));
    // The dashes are dropped and the first twelve of the sixteen digits become x, which leaves
    // 1111. In the mail three spaces separate label and value.
    EXPECT_TRUE(mail.sent[0].body.contains(QStringLiteral("Credit Card   xxxxxxxxxxxx1111\r\n")));
    // The panel's own box is masked as well, so the full number does not stay on the screen.
    EXPECT_EQ(w->dePanel->txtTextBox[0]->toPlainText(), QStringLiteral("xxxxxxxxxxxx1111"));
    // With the e-mail box ticked the message replaces the print; no report is requested.
    EXPECT_TRUE(requested.isEmpty());
}

TEST_P(LogbookOutputsTest, ExportShowsTheLineAndNeedsItsRight)
{
    addLine(dinner, 0, QStringLiteral("Restaurant"));
    frmLogbook* w = newEntry();
    w->imgShowForm_Click();
    w->txtSelect[1]->setText(QStringLiteral("12/22/2024"));
    w->dePanel->txtTextBox[0]->setPlainText(QStringLiteral("Bistro"));
    prompt.answer(Prompt::Answer::Ok);
    w->cmdExport_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("You are not authorized to Export Logbook Information.")});

    rights << QStringLiteral("Logbook:11");
    QString shown;
    // The viewer is modal, so its text has to be read from inside this callback, while
    // cmdExport_Click is still waiting. The returned 0 is the dialog's result.
    prompt.onModal([&shown](QObject* viewer) {
        shown = qobject_cast<frmShowRecord*>(viewer)->txtRecord->toPlainText();
        return 0;
    });
    w->cmdExport_Click();
    // The line is built from the category in capitals, the date of box 1, and the panel line as
    // label and value.
    EXPECT_EQ(shown, QStringLiteral("DINNER - 12/22/2024 - Restaurant Bistro"));
}

QUORVEL_DB_TEST_SUITE(LogbookOutputsTest);

} // namespace
