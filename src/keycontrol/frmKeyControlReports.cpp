// The report tabs of the key control window, their exports and the purge of old key history.
#include "frmKeyControl.h"

#include "KeyGrids.h"
#include "KeyLists.h"
#include "KeyReports.h"

#include <common/Clock.h>
#include <common/MSFlexGrid.h>
#include <export/CsvWriter.h>
#include <export/RecordFiles.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The same name serves SettleLeftFiles, CsvRecordFile and OpenCreatedFile in cmdDeleteTS_Click.
// The three have to agree, or a left record would not be found and the wrong file would be opened.
const QString kPurgeFile = QStringLiteral("DeletedKeyHistory.csv");
// A "yyyy/mm/dd hh:mm" time whole in the desk's font (the narrower classic width cut it).
constexpr int kTimeWidth = 1800;

// Spaces alone count as blank, while unreadable text does not. That lets cmdSearch_Click tell a
// date left out from a date mistyped.
bool blank(const QLineEdit* box)
{
    return box->text().trimmed().isEmpty();
}

// Returns void so that a click handler can show the message, move the focus and leave in one
// statement, "return refuse(...)".
void refuse(const char* text, QWidget* focus)
{
    Prompt::msgBox(QLatin1String(text));
    focus->setFocus();
}

// The cells follow the column order of FormatActivityReportGrid: byKey matches its index 1,
// otherwise its index 0. The empty cell falls under the unnamed 240-wide column and the key id
// under the zero-width KeyControlID, so a column added there needs a cell at the same place here.
QStringList loanCells(const KeyLoanRow& loan, bool byKey)
{
    if (byKey)
        return {loan.out, loan.due, loan.back, loan.minutes, loan.employeeName, loan.jobTitle, QString(),
                QString::number(loan.keyId)};
    return {loan.out, loan.due, loan.back, loan.group, loan.number, loan.description, QString(),
            QString::number(loan.keyId)};
}

} // namespace

// The index is that of the optKSelect button. Checked-in and all keys (1 and 2) share a layout
// because fillKeyReport gives both the same five cells, ending in a duration and its unit. Any
// other index leaves the grid as it was.
void frmKeyControl::FormatKeyReportGrid(int index)
{
    if (index == 0)
        layOutKeyGrid(grdReportK, {{"Key Group", 1800},
                                   {"Key Number", 1575},
                                   {"Description", 1875},
                                   {"Checked Out", kTimeWidth},
                                   {"Checked Out By", 1875},
                                   {"Job Title", 1875},
                                   {"", 240},
                                   {"KeyControlID", 0}});
    else if (index == 1 || index == 2)
        layOutKeyGrid(grdReportK, {{"Key Group", 2700},
                                   {"Key Number", 2100},
                                   {"Description", 3000},
                                   {"Out Duration", 1200},
                                   {"Hours or Days", 1500},
                                   {"", 240},
                                   {"KeyControlID", 0}});
}

// Index 0 is the search by employee, so the columns describe the key; index 1 is the search by
// key, so they show the borrower and the minutes late instead.
void frmKeyControl::FormatActivityReportGrid(int index)
{
    if (index == 0)
        layOutKeyGrid(grdReportA, {{"Date/Time Out", kTimeWidth},
                                   {"Date/Time Due", kTimeWidth},
                                   {"Date/Time Back", kTimeWidth},
                                   {"Key Group", 1860},
                                   {"Key Number", 1590},
                                   {"Description", 2535},
                                   {"", 240},
                                   {"KeyControlID", 0}});
    else if (index == 1)
        layOutKeyGrid(grdReportA, {{"Date/Time Out", kTimeWidth},
                                   {"Date/Time Due", kTimeWidth},
                                   {"Date/Time Back", kTimeWidth},
                                   {"Minutes Late", 1500},
                                   {"Employee", 2385},
                                   {"Job Title", 2100},
                                   {"", 240},
                                   {"KeyControlID", 0}});
}

// Takes the choice from the radio buttons, not from an argument, so the button has to be checked
// and the matching layout set before the call. Otherwise six-cell rows could land under the
// headings of the five-cell layout.
void frmKeyControl::fillKeyReport()
{
    const KeyReportChoice choice = optKSelect[0]->isChecked()   ? KeyReportChoice::CheckedOut
                                   : optKSelect[1]->isChecked() ? KeyReportChoice::CheckedIn
                                                                : KeyReportChoice::All;
    KeyStoreStatus status;
    QList<QStringList> rows;
    for (const KeyReportRow& key : KeyKeyReport(choice, &status)) {
        if (choice == KeyReportChoice::CheckedOut)
            rows.append({key.group, key.number, key.description, key.dateTimeOut, key.employeeName, key.jobTitle});
        else
            rows.append({key.group, key.number, key.description, key.duration, key.unit});
    }
    fillKeyGrid(grdReportK, rows, choice == KeyReportChoice::CheckedOut ? 6 : 5);
    // The rows that came back are already in the grid when a failure is reported.
    ReportKeyStoreFailure(status);
}

void frmKeyControl::optKSelect_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    optKSelect[index]->setChecked(true);
    FormatKeyReportGrid(index);
    fillKeyReport();
}

// Changes only the caption, the choices and the headings. The loans are not read until
// cmdSearch_Click, which finds the kind of search from the button checked here.
void frmKeyControl::optASelect_Click(int index)
{
    if (index < 0 || index > 1)
        return;
    optASelect[index]->setChecked(true);
    if (index == 0) {
        lblCaption[13]->setText(QStringLiteral("Select Employee:"));
        fillChoices(false);
    } else {
        lblCaption[13]->setText(QStringLiteral("Select Key:"));
        fillChoices(true);
    }
    FormatActivityReportGrid(index);
}

// Leaves the dates in one of two states, no range at all or both ends set. A start of 5 March with
// a blank through date becomes the single day 5 March to 5 March; two blank boxes pass no range to
// the report.
void frmKeyControl::cmdSearch_Click()
{
    const std::optional<QDate> from = Vb::CDate(txtSelect[0]->text());
    if (!blank(txtSelect[0]) && !from)
        return refuse("Please enter a valid Starting Date for this Search.  Thank you.", txtSelect[0]);
    std::optional<QDate> through;
    if (blank(txtSelect[1])) {
        // The copied text shows the user which through date the search really used.
        if (from)
            txtSelect[1]->setText(txtSelect[0]->text());
        through = from;
    } else {
        through = Vb::CDate(txtSelect[1]->text());
        if (!through)
            return refuse("Please enter a valid Through Date for this Search.  Thank you.", txtSelect[1]);
        // Has to come before the comparison below, which dereferences the start date. A start that
        // is not blank has already proved readable above, so past this point the start is set.
        if (blank(txtSelect[0]))
            return refuse("If the Through Date is entered you must have a Starting Date.  Thank you.", txtSelect[0]);
        // Counts from start to through: 10 May to 9 May gives -1 and is refused, the same day
        // gives 0 and passes.
        if (from->daysTo(*through) < 0)
            return refuse("The Through Date must be Equal to or Later than the Starting Date.  Thank you.",
                          txtSelect[1]);
    }
    // With nothing selected the index is -1, and the id read below would silently become 0.
    if (cboSelect->currentIndex() < 0)
        return refuse("Please select the Key or Employee.  Thank you.", cboSelect);

    const qint32 id = cboSelect->currentData().toInt();
    // The through date is set whenever the start is, so testing the start alone is enough.
    const std::optional<KeyDayRange> range = from ? std::optional<KeyDayRange>(KeyDayRange{*from, *through})
                                                  : std::nullopt;
    const bool byKey = !optASelect[0]->isChecked();
    KeyStoreStatus status;
    const QList<KeyLoanRow> loans = byKey ? KeyActivityReport2(id, range, &status)
                                          : KeyActivityReport1(id, range, &status);
    QList<QStringList> rows;
    rows.reserve(loans.size());
    for (const KeyLoanRow& loan : loans)
        rows.append(loanCells(loan, byKey));
    fillKeyGrid(grdReportA, rows, 7);
    ReportKeyStoreFailure(status);
}

void frmKeyControl::cmdExport_Click(int index)
{
    struct Export
    {
        MSFlexGrid* grid;
        const char* file;
        int lastColumn;
        const char* empty;
    };
    // The order of the rows is the meaning of the button index: 0 overdue keys, 1 key report, 2
    // activity. The last column of the key report follows the option checked now, since the
    // checked-out layout has one column more than the other.
    const Export exports[] = {
        {grdKeyControl, "OverDueKeys.csv", 5, "There are no Overdue Keys to Export."},
        {grdReportK, "KeyReport.csv", optKSelect[0]->isChecked() ? 6 : 5, "There is no Key information to Export."},
        {grdReportA, "KeyActivityReport.csv", 5, "There is no Key Activity information to Export."},
    };
    if (index < 0 || index > 2)
        return;
    const Export& chosen = exports[index];
    // The heading row is counted too, so fewer than two rows means there is nothing to export.
    if (chosen.grid->Rows() < 2) {
        Prompt::msgBox(QLatin1String(chosen.empty));
        return;
    }
    GridCsv<MSFlexGrid> csv(chosen.grid);
    const QString file = QLatin1String(chosen.file);
    // A file that could not be written has shown its box; none is offered as created.
    if (CreateCSVFile(csv, qint16(chosen.lastColumn), file))
        OpenCreatedFile(file);
}

void frmKeyControl::grdReportK_Click()
{
    sortKeyGridByMouse(grdReportK);
}

void frmKeyControl::grdReportA_Click()
{
    sortKeyGridByMouse(grdReportA);
}

void frmKeyControl::cmdDeleteTS_Click()
{
    if (tabRefusedAtClick(8))
        return;
    const std::optional<QDate> day = Vb::CDate(txtSelect[2]->text());
    if (!day)
        return refuse("Please enter the Date to be used for this mass delete.  Thank you.", txtSelect[2]);
    // Today is still accepted; tomorrow is the first date refused.
    if (*day > Clock::today())
        return refuse("The date selected to be used for deleting the Key Control\r"
                      "Information cannot be a future date.  Thank you.",
                      txtSelect[2]);
    // Kept as typed so that the question and the closing message name the date in the user's own
    // form, while the deletion works with the parsed day.
    const QString typed = txtSelect[2]->text();
    if (Prompt::msgBox(QStringLiteral("Do you wish to delete ALL Key History entries prior to ") + typed,
                       Prompt::Buttons::YesNo, Prompt::Icon::None, QString(), Prompt::Answer::Yes) !=
        Prompt::Answer::Yes)
        return;
    // A record that a kill left after an earlier purge's commit takes its place first.
    SettleLeftFiles(gWorkAreaPath, kPurgeFile);

    KeyStoreStatus status;
    const QList<KeyLoanRow> loans = KeyActivityReportD(*day, &status);
    QList<QStringList> rows;
    QList<qint32> returned;
    for (const KeyLoanRow& loan : loans) {
        rows.append({loan.group, loan.number, loan.out, loan.due, loan.back, loan.minutes, loan.employeeName,
                     loan.jobTitle});
        // A loan without a return time goes into the listing, but its id is not handed to the
        // deletion. Three loans with one key still out give three rows and two ids.
        if (!loan.back.isEmpty())
            returned.append(loan.historyId);
    }
    fillKeyGrid(grdKeyDelete, rows, 0);
    if (!status.ok()) {
        // Without the whole listing there is no record of what would go: nothing is deleted.
        ReportKeyStoreFailure(status);
        return;
    }
    if (grdKeyDelete->Rows() < 2) {
        Prompt::msgBox(QStringLiteral("There is no Key History to Export."));
        return;
    }
    // The record of what goes is written whole before anything goes, its mark commits with the
    // deletion, and it takes the earlier record's place only after that.
    GridCsv<MSFlexGrid> csv(grdKeyDelete);
    CsvRecordFile record(kPurgeFile);
    // Column 7 is the last of the eight cells filled above, the job title. If the record cannot be
    // written, the purge ends here with the history untouched.
    if (!record.write(csv, 7))
        return;
    const KeyPurge purge = KeyDeleteHistory(returned, *day, &record);
    if (!purge.status.ok()) {
        ReportKeyStoreFailure(purge.status);
        return;
    }
    record.place();
    Prompt::msgBox(QStringLiteral("ALL Key History entries prior to ") + typed +
                   QStringLiteral(" have been deleted.  Thank you."));
    OpenCreatedFile(kPurgeFile);
}
