/*
 * Checks what a preview does with its finished document besides printing it: saving it as PDF,
 * mailing that PDF and exporting RTF. The fixture swaps the program-wide mail system, printer,
 * link opener, clock and option source for recording or fixed ones, then restores or clears them.
 * A test fills the shared request, builds a window from it and calls the click handlers directly,
 * registering a small report first where the pages matter. The outcome is read from the recorded
 * mails, opened paths, prompt texts and scratch files.
 */
#include <printing/engine/ReportDispatch.h>
#include <printing/engine/ReportFrame.h>
#include <printing/frmPrintLH.h>
#include <printing/frmPrintObj.h>
#include <printing/frmPrintPanel.h>

#include <common/Clock.h>
#include <common/Files.h>
#include <common/MailHandOff.h>

#include "DbTest.h"
#include "ScriptedPrompt.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Takes what it is given and reports it as sent, so a test can inspect a mail without a mail
// program. Messages stay in sending order until a test clears them.
class FakeMail : public MailSystem
{
public:
    bool startSender(const QString&, const QString&) override { return false; }
    MailOutcome compose(const MailMessage& message, QString*) override
    {
        messages << message;
        return MailOutcome::Sent;
    }
    QList<MailMessage> messages;
};

// Kept outside the fixture because the opener is a plain function with no fixture to write to.
// SetUp empties it, so one test's paths don't reach the next.
QStringList g_opened;
bool recordOpen(const QString& path)
{
    g_opened << path;
    return true;
}

class RecordingPrinter : public PrinterSink
{
public:
    void print(const ReportDocument&) override { ++printed; }
    int printed = 0;
};

// Registers a report for the length of a test.
class TestReport
{
public:
    // The name doubles as registry key and frame procedure. Hold the object in a named variable
    // that spans the window's load: a temporary would unregister the report at once.
    TestReport(PrintWindow window, const QString& name, bool rtf, ReportBody body) : m_window(window), m_name(name)
    {
        FrameOptions options;
        options.procedure = name;
        options.rtf = rtf;
        RegisterReport(window, name, {name, rtf, Framed(options, std::move(body))});
    }
    ~TestReport() { UnregisterReport(m_window, m_name); }

private:
    PrintWindow m_window;
    QString m_name;
};

class PreviewOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The setters hand back what was installed before. The fakes are members of the fixture,
        // so TearDown must take them out before the fixture is destroyed, or dead objects would
        // stay installed.
        previousMail = SetMailSystem(&mail);
        previousPrinter = setDefaultPrinterSink(&printer);
        SetUrlOpener(&recordOpen);
        g_opened.clear();
        Clock::setNow([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 30)); });
        OptionSource source;
        source.stringValue = [](const QString& name) {
            return name == u"ConfirmationText1" ? QStringLiteral("The Grand Hotel") : QString();
        };
        // The address is built from the profile id, so a recipient shows which profile was looked
        // up.
        source.emailAddress = [](const QString& id) { return QStringLiteral("guest%1@example.com").arg(id); };
        SetReportOptionSource(source);
        request.options.workAreaPath = TestScratchFolder(QStringLiteral("preview-output"));
        request.options.conciergeName = QStringLiteral("Manager");
    }
    void TearDown() override
    {
        SetMailSystem(previousMail);
        setDefaultPrinterSink(previousPrinter);
        SetUrlOpener(nullptr);
        SetReportOptionSource({});
        Clock::setNow({});
    }
    // Builds the window from the request as it stands, so title and folder must be set before this
    // call. Form_Load runs the report, which must be registered by then.
    template <typename Window> std::unique_ptr<Window> load(const QString& name)
    {
        request.reportName = name;
        auto window = std::make_unique<Window>(request);
        window->Form_Load();
        return window;
    }

    ScriptedPrompt prompt;
    FakeMail mail;
    MailSystem* previousMail = nullptr;
    RecordingPrinter printer;
    PrinterSink* previousPrinter = nullptr;
    PrintRequest request;
};

void writeLine(ReportJob& job)
{
    job.vp.WriteParagraph(QStringLiteral("Dinner at eight"));
}

TEST_F(PreviewOutputTest, PdfFileNamesStayInTheWorkFolder)
{
    const QString work = QStringLiteral("/work/area/");
    const struct
    {
        QString title;
        QString file;
    } cases[] = {
        {QStringLiteral("Guest Itinerary"), QStringLiteral("Guest Itinerary.pdf")},
        {QString(), QStringLiteral("Report.pdf")},
        {QStringLiteral("   "), QStringLiteral("Report.pdf")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("____etc_passwd.pdf")},
        {QStringLiteral("Smith\\Jones\ttoday"), QStringLiteral("Smith_Jones_today.pdf")},
        {QStringLiteral("Room 12, O'Hara"), QStringLiteral("Room 12, O'Hara.pdf")},
    };
    // In the path-like title, two ".." and the slashes after them become four underscores.
    // Backslash and tab become underscores too, while comma, apostrophe and inner blanks survive.
    // An empty or blank title falls back to Report.
    for (const auto& c : cases)
        EXPECT_EQ(PrintWindowBase::PdfPath(work, c.title), work + c.file) << c.title.toStdString();
}

TEST_F(PreviewOutputTest, TwoPdfsFromOnePreviewTakeTheTitleAndThenReport)
{
    TestReport report(PrintWindow::Obj, QStringLiteral("PrintEventList"), false, writeLine);
    request.reportTitle = QStringLiteral("Guest Itinerary");
    const auto window = load<frmPrintObj>(QStringLiteral("PrintEventList"));
    EXPECT_FALSE(window->lblPDF[0]->isVisibleTo(window.get()));

    // Index 0 writes the file without mailing it; index 1, used in later tests, mails it as well.
    // The first click uses up the title, which is why the next one writes Report.pdf.
    window->cmdPDF_Click(0);
    const QString first = request.options.workAreaPath + QStringLiteral("Guest Itinerary.pdf");
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_TRUE(window->lblPDF[0]->isVisibleTo(window.get()));
    EXPECT_EQ(window->lblPDF[1]->text(), first);

    window->cmdPDF_Click(0);
    const QString second = request.options.workAreaPath + QStringLiteral("Report.pdf");
    EXPECT_TRUE(QFile::exists(second));
    EXPECT_EQ(window->lblPDF[1]->text(), second);
    EXPECT_TRUE(mail.messages.isEmpty());

    // Opens the file written last, so the first PDF's path must not appear in the list.
    window->lblPDF_Click(0);
    EXPECT_EQ(g_opened, QStringList{second});
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_F(PreviewOutputTest, AnUnwritablePdfIsReportedAndNotMailed)
{
    TestReport report(PrintWindow::Obj, QStringLiteral("PrintEventList"), false, writeLine);
    request.options.workAreaPath = request.options.workAreaPath + QStringLiteral("missing/folder/");
    request.reportTitle = QStringLiteral("Events");
    const auto window = load<frmPrintObj>(QStringLiteral("PrintEventList"));
    // One answer is for the failed write, the other for the click on the label further down.
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    window->cmdPDF_Click(1);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().first().contains(QStringLiteral("missing/folder/Events.pdf")));
    EXPECT_TRUE(mail.messages.isEmpty());
    window->lblPDF_Click(1);
    EXPECT_EQ(prompt.texts().size(), 2); // nothing to open, said so
    EXPECT_TRUE(g_opened.isEmpty());
}

TEST_F(PreviewOutputTest, PdfAndEmailAddressesTheGuestOfTheRequestingWindow)
{
    // In the LH window the report decides the source: the confirmation takes the logbook's
    // profile, the itinerary the print form's (7, not 42), and the letter neither. Without a
    // guest, profile "0" included, LH fills in a placeholder, spelled exactly as here, whereas the
    // last two cases leave the recipient empty.
    const struct
    {
        PrintWindow window;
        QString report;
        QString logbookProfile;
        QString itineraryProfile;
        QString recipient;
    } cases[] = {
        {PrintWindow::LH, QStringLiteral("PrintGuestConfirmation"), QStringLiteral("42"), QString(),
         QStringLiteral("guest42@example.com")},
        {PrintWindow::LH, QStringLiteral("PrintGuestConfirmation"), QStringLiteral("0"), QString(),
         QStringLiteral("Receipient")},
        {PrintWindow::LH, QStringLiteral("PrintGuestItinerary"), QStringLiteral("42"), QStringLiteral("7"),
         QStringLiteral("guest7@example.com")},
        {PrintWindow::LH, QStringLiteral("PrintLetter"), QStringLiteral("42"), QStringLiteral("7"),
         QStringLiteral("Receipient")},
        {PrintWindow::Obj, QStringLiteral("PrintConfirmationReport"), QStringLiteral("42"), QString(),
         QStringLiteral("guest42@example.com")},
        {PrintWindow::Obj, QStringLiteral("PrintGuestServiceRequest"), QStringLiteral("5"), QString(),
         QStringLiteral("guest5@example.com")},
        // Without an address the desktop's mail program gets a blank one to fill in.
        {PrintWindow::Obj, QStringLiteral("PrintGuestItinerary"), QStringLiteral("42"), QStringLiteral("7"), QString()},
        {PrintWindow::Panel, QStringLiteral("PrintScreenImage"), QStringLiteral("42"), QStringLiteral("7"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(printWindowName(c.window).toStdString() + " " + c.report.toStdString());
        // The fake is shared by the rounds, so it is emptied for the count of one below to mean
        // this case's mail.
        mail.messages.clear();
        request.reportName = c.report;
        request.reportTitle = QStringLiteral("Letter");
        request.context = PrintContext();
        // Captured by value, so the callback stored in the context does not refer to the loop's
        // case.
        const QString logbookProfile = c.logbookProfile;
        request.context.add(QStringLiteral("frmLogbook"), [logbookProfile](const QString& control) {
            return control == u"lblProfileID" ? QVariant(logbookProfile) : QVariant();
        });
        // An empty profile in the table stands for no print form at all, not for a form without a
        // guest.
        request.printForm.present = !c.itineraryProfile.isEmpty();
        request.printForm.profileId = c.itineraryProfile;
        // Form_Load is not called on these windows: the checks concern the mail, not the pages.
        std::unique_ptr<PrintWindowBase> window;
        if (c.window == PrintWindow::LH)
            window = std::make_unique<frmPrintLH>(request);
        else if (c.window == PrintWindow::Obj)
            window = std::make_unique<frmPrintObj>(request);
        else
            window = std::make_unique<frmPrintPanel>(request);
        window->cmdPDF_Click(1);
        ASSERT_EQ(mail.messages.size(), 1);
        const MailMessage& sent = mail.messages.first();
        EXPECT_EQ(sent.recipients, c.recipient);
        EXPECT_EQ(sent.subject, QStringLiteral("From:  The Grand Hotel"));
        EXPECT_EQ(sent.body, QStringLiteral(" \r\n"));
        EXPECT_EQ(sent.attachment, request.options.workAreaPath + QStringLiteral("Letter.pdf"));
    }
}

// A new site whose print options name no heading line yet (stored as one blank) sends the document's
// name as the subject, never a bare "From:  ".
TEST_F(PreviewOutputTest, PdfAndEmailOfASiteWithoutAHeadingLineIsSentUnderTheDocumentsName)
{
    // Replaces the whole source from SetUp, address lookup included, so the test looks at the
    // subject alone.
    OptionSource source;
    source.stringValue = [](const QString& name) {
        return name == u"ConfirmationText1" ? QStringLiteral(" ") : QString();
    };
    SetReportOptionSource(source);
    request.reportName = QStringLiteral("PrintGuestConfirmation");
    request.reportTitle = QStringLiteral("Guest Confirmation");
    frmPrintLH window(request);
    window.cmdPDF_Click(1);
    ASSERT_EQ(mail.messages.size(), 1);
    EXPECT_EQ(mail.messages.first().subject, QStringLiteral("Guest Confirmation"));
}

TEST_F(PreviewOutputTest, RtfRerunsOnlyRtfReportsAndLeavesTheClipboardAlone)
{
    // Counts the runs of both reports together: loading the labels makes 1, their RTF click adds
    // none, loading the letter makes 2 and its RTF click 3.
    int runs = 0;
    TestReport rtfReport(PrintWindow::LH, QStringLiteral("PrintLetter"), true, [&runs](ReportJob& job) {
        ++runs;
        // The text depends on the mode, so finding the greeting in the file proves that the report
        // ran again for RTF and that the preview's text was not simply saved.
        job.vp.WriteParagraph(job.state.mRTFMode ? QStringLiteral("Dear Mr O'Hara") : QStringLiteral("preview"));
    });
    TestReport plainReport(PrintWindow::LH, QStringLiteral("PrintLabels"), false, [&runs](ReportJob& job) {
        ++runs;
        writeLine(job);
    });
    // A marker that must survive both the export and the closing of the window.
    QGuiApplication::clipboard()->setText(QStringLiteral("someone else's text"));
    const QString rtf = request.options.workAreaPath + QStringLiteral("Export.rtf");
    QFile::remove(rtf);

    const auto plain = load<frmPrintLH>(QStringLiteral("PrintLabels"));
    EXPECT_FALSE(plain->cmdRTF->isVisibleTo(plain.get()));
    plain->cmdRTF_Click();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(QFile::exists(rtf));

    const auto letter = load<frmPrintLH>(QStringLiteral("PrintLetter"));
    EXPECT_TRUE(letter->cmdRTF->isVisibleTo(letter.get()));
    letter->cmdRTF_Click();
    EXPECT_EQ(runs, 3);
    // The mode must be switched off after the rerun, or a later run of this window would take the
    // RTF branch again.
    EXPECT_FALSE(letter->state().mRTFMode);
    ASSERT_EQ(g_opened, QStringList{rtf});
    QFile file(rtf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Dear Mr O'Hara"));
    // The mask keeps two permission bits; an empty result means neither the group nor others may
    // read the exported letter.
    EXPECT_EQ(QFile::permissions(rtf) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_TRUE(letter->vp->document().findText(QStringLiteral("Dear Mr O'Hara"))); // the preview shows the rerun

    letter->cmdExit_Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("someone else's text"));
}

} // namespace
