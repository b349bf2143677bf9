// What every printout of both programs does when its list holds nothing, and when the
// workstation has no printer: the desk is told in a plain sentence, and nothing reaches paper.
#include "LetterFixture.h"
#include "WindowShot.h"

#include <printing/contact_profile/ContactProfileReports.h>
#include <printing/engine/ReportFrame.h>
#include <printing/event_group_itinerary/EventGroupItineraryReports.h>
#include <printing/lists/ListReports.h>
#include <printing/lostfound_rental/LostFoundRentalReports.h>
#include <printing/preview/PreviewControl.h>

#include <QMessageBox>
#include <QPrinterInfo>

#include <functional>

namespace {

const QString kNoPrinter = QStringLiteral("No printer is set up on this workstation, so the document was not "
                                          "printed.  Please ask your System Administrator to set one up.");

GridSnapshot grid(const QList<QStringList>& rows)
{
    GridSnapshot snapshot;
    snapshot.fixedRows = 1;
    snapshot.cells = rows;
    snapshot.colWidths = QList<double>(rows.value(0).size(), 1200);
    return snapshot;
}

// A list's heading row and nothing under it.
GridSnapshot headingsOnly()
{
    return grid({TextList({"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten"})});
}

class PrintCommandsTest : public LetterTest
{
public:
    void SetUp() override
    {
        LetterTest::SetUp();
        prompt.allowUnexpected();
        RegisterListReports();
        RegisterEventGroupItineraryReports();
        RegisterContactProfileReports();
        RegisterLostFoundRentalReports();
        for (const char* window :
             {"frmRental1", "frmLostAndFound", "frmQuickViewer", "frmVenCom", "frmGroupLog", "frmSearch"})
            request.context.add(QLatin1String(window), [this, name = QLatin1String(window)](const QString& control) {
                return values.value(QString(name) + QLatin1Char('.') + control);
            });
    }
    // Runs the report on its window as the request stands.
    std::unique_ptr<PrintWindowBase> run(PrintWindow window, const QString& name)
    {
        if (window == PrintWindow::LH)
            return print(name);
        return printObj(name);
    }

    QHash<QString, QVariant> values;
};

using PrintCommands = PrintCommandsTest;

struct EmptyList
{
    PrintWindow window;
    const char* report;
    // Makes the request's list empty the way its window hands it over.
    std::function<void(PrintCommandsTest&)> arrange;
};

void requestGrid(PrintCommandsTest& t)
{
    t.request.grid = headingsOnly();
}

std::function<void(PrintCommandsTest&)> contextGrid(const char* name, const GridSnapshot& snapshot = headingsOnly())
{
    return [name, snapshot](PrintCommandsTest& t) { t.values[QLatin1String(name)] = QVariant::fromValue(snapshot); };
}

// Every list printout meets an empty list: on a new database, after a search that found nothing,
// in a category with no item. None shows a blank page or bare headings, none prints one.
TEST_P(PrintCommands, EveryListPrintoutSaysThereIsNothingToPrintAndPrintsNothing)
{
    const QStringList items = TextList({"Category", "Item", "Number", "Period", "Charge"});
    const EmptyList cases[] = {
        {PrintWindow::Obj, "PrintDueBack", contextGrid("frmRental1.grdSchedule")},
        {PrintWindow::Obj, "PrintRentalResults", contextGrid("frmRental1.grdSearch")},
        {PrintWindow::Obj, "PrintShoppingList", contextGrid("frmRental1.grdParCheck")},
        {PrintWindow::Obj, "PrintInventoryList",
         [&items](PrintCommandsTest& t) {
             // Items there are, but none of the category chosen.
             t.values[QStringLiteral("frmRental1.lblIndex")] = QStringLiteral("5");
             t.values[QStringLiteral("frmRental1.grdItems(5)")] =
                 QVariant::fromValue(grid({items, TextList({"Bikes", "Tandem", "T1", "1", "20.00"})}));
             t.values[QStringLiteral("frmRental1.cboCategory(5)")] = QStringLiteral("Boats");
             t.values[QStringLiteral("frmRental1.cboCategory(5).ListIndex")] = 1;
         }},
        {PrintWindow::Obj, "PrintLostFoundList", contextGrid("frmLostAndFound.grdSearch")},
        {PrintWindow::Obj, "PrintReservations",
         [](PrintCommandsTest& t) {
             // A search that found nothing still shows its total.
             t.request.grid = grid({TextList({"Date", "For", "Item", "Here", "Price", ""}),
                                    TextList({"ZZZ", "ZZZ", "ZZZ", "TOTAL:", ".00", ""})});
         }},
        {PrintWindow::Obj, "PrintReservationsPB", requestGrid},
        {PrintWindow::Obj, "PrintReservationsByName", requestGrid},
        {PrintWindow::Obj, "PrintUnavailability", requestGrid},
        {PrintWindow::Obj, "PrintWaitList", requestGrid},
        {PrintWindow::Obj, "PrintContactList", requestGrid},
        {PrintWindow::Obj, "PrintProfileList", requestGrid},
        {PrintWindow::Obj, "PrintPhoneList", requestGrid},
        {PrintWindow::Obj, "PrintFaxList", requestGrid},
        {PrintWindow::Obj, "PrintLogbookList", requestGrid},
        {PrintWindow::Obj, "PrintLogbookMessages", requestGrid},
        {PrintWindow::Obj, "PrintMessageList", requestGrid},
        {PrintWindow::Obj, "PrintEventList", requestGrid},
        {PrintWindow::Obj, "PrintEventFuture", requestGrid},
        {PrintWindow::LH, "PrintEventHeadliner", requestGrid},
        {PrintWindow::Obj, "PrintEventContinuous", requestGrid},
        {PrintWindow::Obj, "PrintGroupList", requestGrid},
        {PrintWindow::Obj, "ReportLandscape", requestGrid},
        {PrintWindow::Obj, "PrintVCLogs", contextGrid("frmVenCom.grdSearch")},
        {PrintWindow::Obj, "PrintVCLogsDE1", contextGrid("frmVenCom.grdSearch")},
        {PrintWindow::Obj, "PrintQVList", contextGrid("frmQuickViewer.grdSearch")},
        {PrintWindow::Obj, "PrintDailyDuties", contextGrid("frmQuickViewer.grdTaskStatus")},
        {PrintWindow::Obj, "PrintDailyDiary", contextGrid("frmQuickViewer.grdDaily")},
        {PrintWindow::Obj, "PrintDocRead", contextGrid("frmQuickViewer.grdWhenRead")},
        {PrintWindow::Obj, "PrintDocsRead", contextGrid("frmQuickViewer.grdDocuments")},
        {PrintWindow::Obj, "PrintDocsByConcierge", contextGrid("frmQuickViewer.grdDocuments")},
        // A new database: no contact on the guest list, no provider, no location, no logbook entry of
        // the group.
        {PrintWindow::LH, "PrintContactGL", [](PrintCommandsTest&) {}},
        {PrintWindow::Obj, "PrintContactGL", [](PrintCommandsTest&) {}},
        {PrintWindow::LH, "PrintProviderSheets", [](PrintCommandsTest&) {}},
        {PrintWindow::LH, "PrintLocationSheets", [](PrintCommandsTest&) {}},
        {PrintWindow::LH, "PrintGroupItinerary",
         [](PrintCommandsTest& t) { t.values[QStringLiteral("frmGroupLog.lblGroupID")] = QStringLiteral("7"); }},
        {PrintWindow::LH, "PrintGroupItineraries", requestGrid},
        // A guest without entries, and nothing to close the itinerary with.
        {PrintWindow::LH, "PrintGuestItinerary", [](PrintCommandsTest& t) { t.request.printForm.present = true; }},
        {PrintWindow::Obj, "PrintGuestItinerary", [](PrintCommandsTest& t) { t.request.printForm.present = true; }},
    };
    for (const bool preview : {true, false}) {
        for (const EmptyList& c : cases) {
            SCOPED_TRACE(std::string(c.report) + (preview ? ", previewed" : ", printed at once"));
            request.grid = GridSnapshot{};
            request.printForm = PrintFormValues{};
            request.noPreviewOnce = !preview;
            values.clear();
            c.arrange(*this);
            prompt.clear();
            printer.documents.clear();
            const auto window = run(c.window, QLatin1String(c.report));
            EXPECT_EQ(prompt.texts(), QStringList{NothingToPrintText()});
            EXPECT_TRUE(window->closedByItself());
            EXPECT_TRUE(window->vp->document().pages.isEmpty());
            EXPECT_TRUE(printer.documents.isEmpty());
        }
    }
    // The box as the desk sees it.
    QMessageBox box(QMessageBox::Information, QStringLiteral("The Quorvel"), NothingToPrintText(), QMessageBox::Ok);
    SaveWindowShot(&box, QStringLiteral("print_nothing_to_print"));
}

// Printed at once on a workstation without a printer: a framed report, an itinerary and a letter
// say so in a plain sentence, not in a procedure's error box.
TEST_P(PrintCommands, WithoutAPrinterEveryPrintoutSaysSoInAPlainSentence)
{
    DefaultPrinterSink noPrinter([] { return QPrinterInfo(); });
    const struct
    {
        PrintWindow window;
        const char* report;
        std::function<void(PrintCommandsTest&)> arrange;
    } cases[] = {
        {PrintWindow::Obj, "PrintDueBack",
         contextGrid("frmRental1.grdSchedule", grid({TextList({"Due", "Item", "Number", "Who", "Room"}),
                                                     TextList({"3/6/2024 ", "Kayak", "K1", "Ann Lee", "1204"})}))},
        {PrintWindow::LH, "PrintGuestItinerary",
         [](PrintCommandsTest& t) {
             t.request.printForm.present = true;
             t.request.printForm.itinerary.closingText = QStringLiteral("Enjoy your stay.");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        c.arrange(*this);
        request.noPreviewOnce = true;
        setDefaultPrinterSink(&noPrinter);
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        const auto window = run(c.window, QLatin1String(c.report));
        setDefaultPrinterSink(&printer);
        EXPECT_EQ(prompt.texts(), QStringList{kNoPrinter});
        EXPECT_EQ(prompt.messages().value(0).icon, Prompt::Icon::Exclamation);
        EXPECT_TRUE(window->closedByItself());
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("The Quorvel"), kNoPrinter, QMessageBox::Ok);
    SaveWindowShot(&box, QStringLiteral("print_no_printer"));
}

QUORVEL_DB_TEST_SUITE(PrintCommands);

} // namespace
