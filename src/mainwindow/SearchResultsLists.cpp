// Lists taken out of the main window's result grids: the contact and profile extracts, the
// outside import programs, the guest contact list, arrival confirmations and itineraries.
#include "SearchResultsPart.h"

#include "frmSearch.h"

#include "FeatureWindows.h"
#include "MainWindowGlobals.h"

#include <common/GridRowsComing.h>
#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/Files.h>
#include <common/MSFlexGrid.h>
#include <common/WindowHelpers.h>
#include <contacts/GuestList.h>
#include <events/EventLists.h>
#include <export/CsvWriter.h>
#include <logbook/LogbookGridRow.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <printing/PrintRequest.h>
#include <printing/frmPrintLH.h>
#include <printing/frmPrintObj.h>
#include <startup/Globals.h>
#include <startup/LogonState.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Turns the listed contacts, profiles, events and logbook entries into CSV files or printed lists,
// and starts the outside import programs. A typical command tests the user's rights, checks that
// there is something to work on, and then writes the grid through FlexGridCsv or calls
// showPrintWindow. That method passes the page's current criteria to the reports in a print
// context, so the inputs must still hold the values the user chose when it runs. Busy flags keep a
// command from starting again while its own window or message is open. connectListCommands does
// the wiring and needs the menu action that connectGridCommands creates.
const QString kPrintObj = QStringLiteral("frmPrintObj");
const QString kPrintLH = QStringLiteral("frmPrintLH");

// A grid's list written whole: the rows still coming are taken first.
struct FlexGridCsv : GridCsv<MSFlexGrid>
{
    explicit FlexGridCsv(MSFlexGrid* grid) : GridCsv<MSFlexGrid>(grid) { CompleteRows(grid); }
};

// Puts a control into the row of the layout that holds the anchor, after the anchor.
bool placeAfter(QLayout* layout, QWidget* anchor, QWidget* control)
{
    // The search goes down through nested layouts, depth first, and stops at the first place where
    // the control could be inserted.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == anchor) {
            // Only a box layout can take a widget at a position. An anchor at index 2 puts the
            // control at 3, directly behind it. An anchor held by another kind of layout does not
            // count as found.
            if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
                box->insertWidget(i + 1, control);
                return true;
            }
        }
        if (item->layout() && placeAfter(item->layout(), anchor, control))
            return true;
    }
    return false;
}

void placeAfter(QWidget* anchor, QWidget* control)
{
    // The layout that holds the anchor belongs to one of its parents, so the search climbs from
    // the nearest parent until a layout accepts the control. If none does, the control is left
    // unplaced.
    for (QWidget* parent = anchor->parentWidget(); parent; parent = parent->parentWidget()) {
        if (parent->layout() && placeAfter(parent->layout(), anchor, control))
            return;
    }
}

// Hands the written file to the desktop and says where it is. A file that could not be written has
// shown its box and is not offered.
void openWrittenFile(const QString& fileName)
{
    OpenCreatedFile(fileName);
}

// A dark check mark on white, as the printed list shows a complete entry; twice as wide as high,
// so that scaled to the list's narrow column it stands within a line or two of text.
QImage checkMarkPicture()
{
    QImage picture(48, 24, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it must be filled before the mark is drawn.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(20, 20, 20), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The three points are the mark's left end, its lowest point and its upper right end. They
    // span 16 to 31 of the 48 pixels across, which leaves white on both sides.
    painter.drawPolyline(QList<QPointF>{{16, 12}, {21, 18}, {31, 5}});
    return picture;
}

} // namespace

void SearchResultsPart::connectListCommands()
{
    w.cmdPrintGLc->setToolTip(QStringLiteral("Will Print Guest List of Selected Contacts"));

    // The label is made without a parent; placeAfter gives it one when the layout takes it in.
    imgPrintConfirmations = new ClickLabel;
    imgPrintConfirmations->setObjectName(QStringLiteral("imgPrintConfirmations"));
    ShowStandardIcon(imgPrintConfirmations, QStyle::SP_FileDialogContentsView, 24);
    imgPrintConfirmations->setToolTip(
        QStringLiteral("DoubleClick to Print Confirmations for Selected Logbook Entries (Complete and Pending Only)"));
    placeAfter(w.pbNewLogEntry, imgPrintConfirmations);
    // This label is never meant to be seen on the page. It holds the picture that
    // printContextValues hands to the reports, and it is hidden before it is placed so that it
    // does not show.
    imgCheckMark = new QLabel;
    imgCheckMark->setObjectName(QStringLiteral("imgCheckMark"));
    imgCheckMark->setPixmap(QPixmap::fromImage(checkMarkPicture()));
    imgCheckMark->hide();
    // The anchor here is the label placed just above, so the two calls must keep this order.
    placeAfter(imgPrintConfirmations, imgCheckMark);
    w.cmdItinerary->setToolTip(QStringLiteral("Launch Itinerary Print Panel"));

    auto* extractFormat = new QGroupBox(QStringLiteral("Extract Format"));
    extractFormat->setObjectName(QStringLiteral("fraExtract"));
    auto* extractLayout = new QHBoxLayout(extractFormat);
    // Captions and tips are matched by position, so both lists must keep the same length and
    // order. The position is also the value cmdExtract_Click switches on: 0 phone list, 1 fax
    // list, 2 CSV file, and 3 does nothing.
    static const QStringList captions = {QStringLiteral("Phone List"), QStringLiteral("Fax List"),
                                         QStringLiteral("Export File"), QStringLiteral("Not Used")};
    static const QStringList tips = {QStringLiteral("Print the Telephone List"), QStringLiteral("Print the Fax List"),
                                     QStringLiteral("Export Search Results  to CSV"),
                                     QStringLiteral("Auto-Dial Export to CSV")};
    for (int i = 0; i < captions.size(); ++i) {
        auto* option = new QRadioButton(captions.at(i));
        option->setObjectName(QStringLiteral("optExtract_%1").arg(i));
        option->setToolTip(tips.at(i));
        // The index is captured by value because the loop variable is gone by the time the option
        // is clicked.
        QObject::connect(option, &QRadioButton::clicked, &w, [this, i] { w.optExtract_Click(i); });
        extractLayout->addWidget(option);
        optExtract[i] = option;
    }
    // Checking an option from code does not emit clicked, so optExtract_Click is not called here
    // and mExtractOption keeps the value it already has.
    optExtract[0]->setChecked(true);
    cmdExtract = new QPushButton(QStringLiteral("Extract"));
    cmdExtract->setObjectName(QStringLiteral("cmdExtract"));
    extractLayout->addWidget(cmdExtract);
    placeAfter(w.pbImport, extractFormat);

    QObject::connect(w.cmdContactCSV, &QPushButton::clicked, &w, &frmSearch::cmdContactCSV_Click);
    QObject::connect(cmdExtract, &QPushButton::clicked, &w, &frmSearch::cmdExtract_Click);
    QObject::connect(w.cmdImportC, &QPushButton::clicked, &w, &frmSearch::cmdImportC_Click);
    QObject::connect(w.pbImport, &QPushButton::clicked, &w, &frmSearch::pbImport_Click);
    QObject::connect(w.pbImportEvents, &QPushButton::clicked, &w, &frmSearch::pbImportEvents_Click);
    QObject::connect(w.cmdPrintGLc, &QPushButton::clicked, &w, &frmSearch::cmdPrintGLc_Click);
    QObject::connect(imgPrintConfirmations, &ClickLabel::doubleClicked, &w, &frmSearch::imgPrintConfirmations_DblClick);
    // The action is made in connectGridCommands, which must therefore have run before this.
    QObject::connect(mnuContextPrintConfirmation, &QAction::triggered, &w,
                     &frmSearch::mnuContextPrintConfirmation_Click);
    QObject::connect(w.cmdItinerary, &QPushButton::clicked, &w, &frmSearch::cmdItinerary_Click);
    // The key is copied into the handler, since the iterator moves on and ends with the loop.
    for (auto it = w.cmdPrintGL.cbegin(); it != w.cmdPrintGL.cend(); ++it)
        QObject::connect(it.value(), &QPushButton::clicked, &w,
                         [this, index = it.key()] { w.cmdPrintGL_Click(index); });
}

QHash<QString, QVariant> SearchResultsPart::printContextValues() const
{
    const GuestListCriteria guestList = guestListCriteria();
    // The keys are the names under which the reports ask for these values. The visible flag uses
    // isHidden because isVisible would also be false whenever a parent, such as a page not in
    // front, is not showing.
    return {
        {QStringLiteral("cmdWhich"), LogSwitchCaption(w.m_which)},
        {QStringLiteral("datepickEventsFrom.Visible"), !w.datepickEventsFrom->isHidden()},
        {QStringLiteral("datepickEventsFrom"), Vb::shortDate(w.datepickEventsFrom->date())},
        {QStringLiteral("datepickEventsTo"), Vb::shortDate(w.datepickEventsTo->date())},
        {QStringLiteral("chkElement"), w.chkElement->isChecked() ? 1 : 0},
        {QStringLiteral("cboCategory.ListIndex"), w.cboCategory->currentIndex()},
        {QStringLiteral("imgCheckMark"), imgCheckMark->pixmap().toImage()},
        // The guest contact list prints the contacts its button counted.
        {GuestListKeys::kKeyword, guestList.keyword},
        {GuestListKeys::kLanguage, guestList.languageId},
        {GuestListKeys::kCity, guestList.city},
        {GuestListKeys::kByArea, guestList.byArea},
    };
}

GuestListCriteria SearchResultsPart::guestListCriteria() const
{
    // cmdPrintGLc_Click counts with these criteria and printContextValues passes the same ones on,
    // so a change made here reaches both the count and the printed list.
    GuestListCriteria criteria;
    criteria.keyword = w.cboSelect[0]->currentText();
    criteria.languageId = gLanguageID;
    // With no city chosen the index is -1 and the city stays empty, whatever text the box shows.
    criteria.city = w.cboCityNames->currentIndex() >= 0 ? w.cboCityNames->currentText() : QString();
    criteria.byArea = w.chkArea->isChecked();
    return criteria;
}

void SearchResultsPart::showPrintWindow(const QString& window, const PrintAsk& ask)
{
    // The context must be a named variable: it lasts until the method returns, and so covers the
    // Show call. A temporary would end on this line, before the window could read the values.
    const ScopedPrintContext context(QStringLiteral("frmSearch"), printContextValues());
    // A hook, when set, takes the place of both windows. Otherwise kPrintLH opens frmPrintLH, and
    // any other name opens frmPrintObj.
    if (w.hooks().showPrintWindow)
        w.hooks().showPrintWindow(window, ask);
    else if (window == kPrintLH)
        frmPrintLH::Show(ask);
    else
        frmPrintObj::Show(ask);
}

void SearchResultsPart::runProgram(const QString& program)
{
    // A hook, when set, replaces the real start, and no error box is shown from here.
    if (w.hooks().runProgram) {
        w.hooks().runProgram(program);
        return;
    }
    // A program that cannot be run is reported to the user as error 53. Callers get no result and
    // go on with their next step either way.
    if (!RunProgramInEventLoop(program, QStringList()))
        Prompt::errorBoxOccurredAt(53, QStringLiteral("WaitForProcessToEnd"), QStringLiteral("Module modCommon"),
                                   QStringLiteral("File not found"));
}

void SearchResultsPart::cmdContactCSV_Click()
{
    if (!w.passesRightsTest(QStringLiteral("Contacts"), 3,
                            QStringLiteral("You are not authorized to Extract Contacts to CSV File.")))
        return;
    MSFlexGrid* grid = w.grdSearch[0];
    // The heading counts as a row, so fewer than 2 rows means no contacts are listed.
    if (grid->Rows() < 2) {
        Prompt::msgBox(QStringLiteral("Please select some contacts first.  Then create the extract file."));
        return;
    }
    // Building the writer also brings in the rows still coming, so it must be made before the file
    // is written.
    FlexGridCsv csv(grid);
    // The file is opened only when writing it succeeded.
    if (CreateCSVFile(csv, 13, QStringLiteral("QRContacts.csv")))
        openWrittenFile(QStringLiteral("QRContacts.csv"));
}

void SearchResultsPart::optExtract_Click(int index)
{
    // The choice is only remembered here; cmdExtract_Click acts on it when the button is pressed.
    mExtractOption = static_cast<qint16>(index);
}

void SearchResultsPart::cmdExtract_Click()
{
    if (!w.passesRightsTest(QStringLiteral("Profiles"), 3,
                            QStringLiteral("You are not authorized to Extract Profiles Lists.")))
        return;
    // The flag covers the time the print window or the file is being worked on, so a second press
    // in between does nothing but note the activity.
    if (!mExtractBusy) {
        if (w.grdProfiler->Rows() < 2) {
            Prompt::msgBox(QStringLiteral("Please select the information you wish to extract.  Thank you"));
        } else {
            mExtractBusy = true;
            // Options 0 and 1 share one branch and differ only in report name and title. Option 3
            // reaches the default and produces nothing.
            switch (mExtractOption) {
            case 0:
            case 1:
                // The sheets print the grid's rows with their hidden marks and numbers.
                showPrintWindow(kPrintObj,
                                {.reportName = mExtractOption == 0 ? QStringLiteral("PrintPhoneList")
                                                                   : QStringLiteral("PrintFaxList"),
                                 .reportTitle = mExtractOption == 0 ? QStringLiteral("Profile Telephone List")
                                                                    : QStringLiteral("Profile Facsimile List"),
                                 .grid = w.grdProfiler});
                break;
            case 2: {
                // This writes the profile grid with rows still coming taken in first, as for the
                // contacts, but through CreateCSVFileP.
                FlexGridCsv csv(w.grdProfiler);
                if (CreateCSVFileP(csv, 6, QStringLiteral("QRExtract.csv")))
                    openWrittenFile(QStringLiteral("QRExtract.csv"));
                break;
            }
            default:
                break;
            }
            mExtractBusy = false;
        }
    }
    gLastActivity = Clock::now();
}

void SearchResultsPart::cmdImportC_Click()
{
    if (!w.passesRightsTest(QStringLiteral("Contacts"), 2, QStringLiteral("You are not authorized to Import Contacts."),
                            RightUse::Writes))
        return;
    // Only the answer No stops the import.
    if (Prompt::msgBox(QStringLiteral("Do you wish to process the Contacts Import?"), Prompt::Buttons::YesNo) ==
        Prompt::Answer::No)
        return;
    // Qt keeps override cursors on a stack, so this call needs exactly one restore after the
    // program has been run.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    runProgram(gNetworkPath + QStringLiteral("ImportC"));
    QApplication::restoreOverrideCursor();
    // With the button hidden, the import cannot be started from it a second time.
    w.cmdImportC->hide();
}

void SearchResultsPart::pbImport_Click()
{
    if (!w.passesRightsTest(QStringLiteral("Profiles"), 2,
                            QStringLiteral("You are not authorized to Import Profile Information."), RightUse::Writes))
        return;
    // The three importers are tested one after another and do not exclude each other, so one press
    // can run several. ImportMI needs both masked mode and its option, and neither it nor
    // ImportMVCI asks the user first.
    if (gMaskedMode && GetBooleanValue(BoolOption::kImportP))
        runProgram(gNetworkPath + QStringLiteral("ImportMI"));
    if (GetBooleanValue(BoolOption::kMVCIProperty))
        runProgram(gNetworkPath + QStringLiteral("ImportMVCI"));
    const QString importer = gNetworkPath + QStringLiteral("Importer");
    // The file is looked for first, so the user is not asked about an importer that is not there.
    // Declining skips only this last program.
    if (FileExists(importer) && Prompt::msgBox(QStringLiteral("Do you wish to process the Profile Import?"),
                                               Prompt::Buttons::YesNo) != Prompt::Answer::No)
        runProgram(importer);
}

void SearchResultsPart::pbImportEvents_Click()
{
    w.passesRightsTest(QStringLiteral("Events"), 2, QStringLiteral("You are not authorized to Import Events."),
                       RightUse::Writes);
}

void SearchResultsPart::cmdPrintGL_Click(int index)
{
    // The busy test comes before the rights test, so a press during a running print shows no
    // message about rights.
    if (!mEventsListBusy) {
        if (!w.passesRightsTest(QStringLiteral("Events"), 3,
                                QStringLiteral("You are not authorized to print Guest Lists.")))
            return;
        mEventsListBusy = true;
        QList<QStringList> events;
        struct Report
        {
            QString title;
            QString name;
        } report;
        // The index of the button picks the events and the report that belongs to them. Only
        // button 1 uses the two dates on the page; button 0 has the event dates updated before it
        // reads the list.
        switch (index) {
        case 0:
            UpdateEventDates();
            events = GetContinuousEvents();
            report = {QStringLiteral("On-Going Events"), QStringLiteral("PrintEventContinuous")};
            break;
        case 1:
            events = GetCurrentEvents(w.datepickEventsFrom->date(), w.datepickEventsTo->date());
            report = {QStringLiteral("Headliner Events"), QStringLiteral("PrintEventHeadliner")};
            break;
        default:
            events = GetFutureEvents();
            report = {QStringLiteral("Future Events"), QStringLiteral("PrintEventFuture")};
            break;
        }
        // The reports read the events from the grid, by column.
        w.grdEvents->setRows(1);
        // The grid has just been cut to its heading, so no text of an earlier list remains. Three
        // events give 4 rows, with the events in rows 1 to 3.
        w.grdEvents->setRows(1 + static_cast<int>(events.size()));
        for (int row = 0; row < events.size(); ++row) {
            // Each event must bring at least kEventListColumns texts, since at() does not allow an
            // index past the end.
            for (int col = 0; col < kEventListColumns; ++col)
                w.grdEvents->setTextMatrix(row + 1, col, events.at(row).at(col));
        }
        // Only the heading is left when no event was found, and the user is told what an event
        // needs in order to be listed.
        if (w.grdEvents->Rows() < 2) {
            Prompt::msgBox(QStringLiteral("No Event Information Found Meeting the Selected Criteria.\r"
                                          "To qualify for printing on the Guest Lists the events\r"
                                          "must have the 'Print on Guest Events List' box checked.\rThank you."));
        } else {
            showPrintWindow(w.optPaper[0]->isChecked() ? kPrintObj : kPrintLH,
                            {.reportName = report.name, .reportTitle = report.title, .grid = w.grdEvents});
            // The grid only carries the events to the report and is emptied afterwards, so the
            // print window must have finished reading it when showPrintWindow returns.
            w.grdEvents->setRows(1);
        }
        mEventsListBusy = false;
    }
    gLastActivity = Clock::now();
}

void SearchResultsPart::cmdPrintGLc_Click()
{
    if (!w.passesRightsTest(QStringLiteral("Contacts"), 4,
                            QStringLiteral("You are not authorized to Print the Contact Guest List.")))
        return;
    // An index of -1 means no category is chosen, and without one there is nothing to count by.
    if (w.cboSelect[0]->currentIndex() < 0) {
        Prompt::msgBox(QStringLiteral("Please select the category you wish to print.  Thank you."));
    } else if (!mGuestListBusy) {
        // The count goes back to 0 first, so an earlier number does not stay on the page when no
        // contact is found.
        w.lblCountGL->setText(QStringLiteral("0"));
        mGuestListBusy = true;
        const GuestListCriteria criteria = guestListCriteria();
        // The contacts are counted before printing, so an empty list ends in a message and not in
        // an empty report.
        const qint32 contacts =
            CountGuestListContacts(criteria.keyword, criteria.languageId, criteria.city, criteria.byArea);
        if (contacts < 1) {
            Prompt::msgBox(QStringLiteral("No Contact Information Found Meeting the Selected Criteria.\r"
                                          "To qualify for printing on the Guest List the contacts\r"
                                          "must have the 'Print on Guest List' box checked.\rThank you."));
        } else {
            w.lblCountGL->setText(QString::number(contacts));
            // No grid is passed, unlike in the other lists: the report has the criteria in the
            // print context to go by. The paper choice is optPaper[3] here, where the event lists
            // use optPaper[0].
            showPrintWindow(
                w.optPaper[3]->isChecked() ? kPrintObj : kPrintLH,
                {.reportName = QStringLiteral("PrintContactGL"), .reportTitle = QStringLiteral("Guest Contact List")});
        }
        mGuestListBusy = false;
    }
    gLastActivity = Clock::now();
}

namespace {

// The confirmations print on the report paper for the standard style (1), else on letterhead.
QString confirmationWindow()
{
    return gConfirmationStyle == 1 ? kPrintObj : kPrintLH;
}

} // namespace

void SearchResultsPart::imgPrintConfirmations_DblClick()
{
    // A guest viewer is turned away with a message before the rights test is reached.
    if (gConciergeName == kGuestViewerName) {
        Prompt::msgBox(QStringLiteral("As a Guest Viewer you are not\rauthorized to use this\rfeature."));
        return;
    }
    if (!w.passesRightsTest(QStringLiteral("Logbook"), 3,
                            QStringLiteral("You are not authorized to print Guest Confirmations.")))
        return;
    // The grid is that of the tab in front; a tab without one gives null and ends in the same
    // message as an empty list.
    MSFlexGrid* grid = w.grdSearch.value(gCurrentTab);
    if (!grid || grid->Rows() < 2) {
        Prompt::msgBox(QStringLiteral("Please <Search> for the Logbook Entries\r"
                                      "before attempting to print this list.  Thank you."));
    } else {
        grid->setHighLight(false);
        if (!mConfirmationsBusy) {
            mConfirmationsBusy = true;
            // Row 0 is the heading, so it names no single entry, whereas the menu command passes
            // the row it was opened on.
            printConfirmations(grid, 0);
            mConfirmationsBusy = false;
        }
    }
    gLastActivity = Clock::now();
}

void SearchResultsPart::mnuContextPrintConfirmation_Click()
{
    // The menu prints guest data as the image does, so it makes the image's checks.
    if (gConciergeName == kGuestViewerName ||
        !w.passesRightsTest(QStringLiteral("Logbook"), 3,
                            QStringLiteral("You are not authorized to print Guest Confirmations.")))
        return;
    MSFlexGrid* grid = w.grdSearch.value(gCurrentTab);
    // The row is the one the right button selected in grdSearch_MouseUp. A value below 1 is the
    // heading or no row, and nothing is printed.
    if (mConfirmationBusy || !grid || grid->Row() < 1)
        return;
    mConfirmationBusy = true;
    // The last argument asks for this one print to go without a preview; the image's command
    // leaves it at its default.
    printConfirmations(grid, grid->Row(), true);
    mConfirmationBusy = false;
}

void SearchResultsPart::printConfirmations(MSFlexGrid* grid, int row, bool noPreviewOnce)
{
    // The letters read the list and mark the entries they printed; the list then shows the mark.
    CompleteRows(grid);
    showPrintWindow(confirmationWindow(), {.reportName = QStringLiteral("PrintGuestArrivals"),
                                           .reportTitle = QStringLiteral("Guest Arrivals"),
                                           .grid = grid,
                                           .gridRow = row,
                                           .noPreviewOnce = noPreviewOnce,
                                           .entriesNotified = [target = QPointer<MSFlexGrid>(grid)](
                                                                  const QList<qint32>& logIds, const QString& text) {
                                               // The callback holds the grid through a QPointer,
                                               // which turns null if the grid is deleted first, and
                                               // showEntriesNotified then does nothing. It does not
                                               // capture this, so it does not depend on the part
                                               // still being there.
                                               showEntriesNotified(target, logIds, text);
                                           }});
}

void SearchResultsPart::showEntriesNotified(MSFlexGrid* grid, const QList<qint32>& logIds, const QString& notified)
{
    // With guest ids the column shows the guest id, which the mark does not change.
    if (!grid || GetBooleanValue(BoolOption::kUseGuestID))
        return;
    // Row 0 is the heading and is skipped. With printed entries 12 and 15 and a list of 12, 14 and
    // 15, rows 1 and 3 get the mark and row 2 keeps its text. An entry listed twice is marked in
    // both rows.
    for (int row = 1; row < grid->Rows(); ++row) {
        if (logIds.contains(grid->TextMatrix(row, LogbookGrid::LogId).toInt()))
            grid->setTextMatrix(row, LogbookGrid::Notify, notified);
    }
}

void SearchResultsPart::cmdItinerary_Click()
{
    if (!w.passesRightsTest(QStringLiteral("Logbook"), 4,
                            QStringLiteral("You are not authorized to print Guest Itineraries.")))
        return;
    // By guest id when that is the Logbook page's criterion (its prompt says "Enter Guest ID:").
    const bool byGuestId = gCurrentTab == 2 && w.mLogbookCriterion == 19;
    // The hook receives the search text along with the guest id choice, while the feature window
    // is only told which of the two kinds to open. Criterion 19 counts only on tab 2; left set
    // there, it has no effect when the command is used from another tab.
    if (w.hooks().showItinerary)
        w.hooks().showItinerary(&w, byGuestId, w.txtLogSearch->text());
    else
        w.showFeatureWindow(byGuestId ? FeatureWindow::ItineraryByGuestId : FeatureWindow::Itinerary);
    gLastActivity = Clock::now();
}
