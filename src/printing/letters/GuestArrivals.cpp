#include "GuestArrivals.h"

#include <common/SqlText.h>
#include <common/TextChunkStore.h>
#include <common/TextFormat.h>
#include <logbook/CategoryStore.h>
#include <logbook/DataEntryLines.h>
#include <logbook/EntryHistory.h>
#include <logbook/ListedEntries.h>
#include <logbook/LogbookGridRow.h>
#include <logbook/LogbookStore.h>
#include <logbook/PanelReadBack.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/CardNumbers.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>

#include <QHash>

namespace {

const QString kArrivalsProcedure = QStringLiteral("PrintGuestArrivals");


// Where the rows of each style stand (room 0: no room row), and how many rows beyond the
// panel values the table starts with.
struct ArrivalRows
{
    int nameRow;
    int arrivalRow;
    int roomRow;
    int requestRow;
    int dateRow;
    int firstPanelRow;
    int extraRows;
};
constexpr ArrivalRows kArrivalEnvelopeRows{1, 2, 3, 5, 6, 9, 13};
constexpr ArrivalRows kArrivalLetterheadRows{1, 2, 3, 6, 7, 10, 13};
constexpr ArrivalRows kArrivalReportRows{3, 4, 0, 6, 7, 9, 9};

const ArrivalRows& arrivalRowsOf(int style)
{
    if (style == LetterStyle::Envelope)
        return kArrivalEnvelopeRows;
    return style == LetterStyle::Letterhead ? kArrivalLetterheadRows : kArrivalReportRows;
}

// What one run reads once: options, captions and, per category, its printable labels and text.
class ArrivalReader
{
public:
    explicit ArrivalReader(const PrintRequest& request)
        : language(request.options.languageId), printRoom(GetBooleanValue(BoolOption::kPrintRoom)),
          printRmNO(GetBooleanValue(BoolOption::kPrintRmNO)), timeSegments(GetBooleanValue(BoolOption::kTimeSegments)),
          noReferTime(LetterSettingSwitch(QStringLiteral("NoReferTime"))),
          signatureText(MaskOutgoingText(GetECT(0, QStringLiteral("S") + QString::number(request.options.languageId)))),
          m_lookups(request.options.languageId)
    {
    }
    QString caption(int line) { return m_lookups.caption(line); }
    const QList<DESlotValue>& labels(qint32 logTypeId) { return m_lookups.labels(logTypeId); }
    const QString& guestText(qint32 logTypeId)
    {
        auto found = m_texts.constFind(logTypeId);
        if (found == m_texts.constEnd())
            found = m_texts.insert(logTypeId, MaskOutgoingText(GetECT(logTypeId, QStringLiteral("W"))));
        return found.value();
    }

    const int language;
    const bool printRoom;
    const bool printRmNO;
    const bool timeSegments;
    const bool noReferTime;
    const QString signatureText;

private:
    LetterLookups m_lookups;
    QHash<qint32, QString> m_texts;
};

// The letter of one grid row whose entry qualifies.
GuestLetter arrivalLetter(ArrivalReader& reader, const QStringList& cells, const QString& entryText, qint32 logTypeId,
                          const PrintRequest& request, const PrintWindowState& state)
{
    using namespace LogbookGrid;
    const bool report = !IsLetterStyle(request.options.confirmationStyle);
    const ArrivalRows& at = arrivalRowsOf(request.options.confirmationStyle);
    const auto cell = [&cells](int column) { return cells.value(column); };
    const QList<DESlotValue>& slots = reader.labels(logTypeId);

    GuestLetter letter;
    letter.provisionalRows = int(CountPanelLabels(entryText, slots)) + at.extraRows;
    const QString name =
        cell(FirstName) + QLatin1Char(' ') + LogbookLastNameOfCell(cell(LastName), cell(ProfileMarker));
    letter.addRow(at.nameRow, reader.caption(LetterCaption::ConfirmationFor), MaskOutgoingText(name));
    if (report || !cell(ArrivalDate).trimmed().isEmpty())
        letter.addRow(at.arrivalRow, reader.caption(LetterCaption::Arriving),
                      Vb::Format(cell(ArrivalDate), QStringLiteral("Long Date")));
    const QString room = at.roomRow > 0 ? LetterRoomValue(cell(Room), reader.printRoom, reader.printRmNO) : QString();
    if (!room.isEmpty())
        letter.addRow(at.roomRow, reader.caption(LetterCaption::RoomNumber), MaskOutgoingText(room));
    letter.addRow(at.requestRow, reader.caption(LetterCaption::YourRequest), cell(Category));
    LetterDateLine date;
    date.date = cell(ReferDate);
    date.time = cell(Time);
    date.dateFormat = state.mReferenceDateFormat;
    date.noReferTime = reader.noReferTime;
    date.timeSegments = reader.timeSegments;
    date.at = reader.caption(LetterCaption::At);
    date.isConfirmed = reader.caption(LetterCaption::IsConfirmedAs);
    letter.addRow(at.dateRow, reader.caption(LetterCaption::ForThisDate), MaskOutgoingText(LetterDateText(date)));

    // The values as the entry's text holds them, found one after the other; a value without a
    // line end runs to the end of the text and ends the reading.
    const PanelReadBack read = ReadPanelValues(entryText, slots);
    int row = at.firstPanelRow;
    for (int n = 0; n < kDESlotCount; ++n) {
        const QString value = n == read.damagedSlot ? read.openValue : read.values[n];
        if (slots[n].shown && !value.isEmpty())
            letter.addRow(row++, slots[n].label, MaskOutgoingText(value, slots[n].label));
        if (n == read.damagedSlot)
            break;
    }
    // The standard report keeps the rows it counted, an earlier match's label left empty.
    letter.lastRow = report ? qMax(letter.lastRow, letter.provisionalRows) : qMax(letter.lastRow, at.firstPanelRow - 1);

    const QString& guestText = reader.guestText(logTypeId);
    if (!guestText.trimmed().isEmpty()) {
        letter.guestTextHeading = reader.caption(LetterCaption::AdditionalInformation);
        letter.guestText = guestText;
    }
    if (!report)
        letter.signatureText = reader.signatureText;
    letter.closing = ReadLetterClosing(reader.language, cell(EnteredBy));
    return letter;
}

FrameOptions::Margins arrivalMargins(const PrintOptionValues& options)
{
    if (options.confirmationStyle == LetterStyle::Envelope)
        return {1.0, 1.0, 2.3, 1.5};
    return {options.lhLeftMargin, options.lhRightMargin, options.lhTopMargin, options.lhBottomMargin};
}

void layOutArrivalLetter(ReportJob& job, const GuestLetter& letter, bool first)
{
    ReportBuilder& vp = job.vp;
    const PrintOptionValues& options = job.request.options;
    const FrameOptions::Margins margins = arrivalMargins(options);
    if (!first) {
        SetLetterMargins(vp, margins);
        vp.NewPage();
    }
    DrawLetterLogo(job);
    vp.ApplyStyle(QStringLiteral("Table"));
    SetLetterMargins(vp, margins);
    WriteLetterTable(vp, letter);
    vp.ApplyStyle(QStringLiteral("Normal"));
    SetLetterMargins(vp, {options.lhLeftMargin, options.lhRightMargin, options.lhTopMargin, options.lhBottomMargin});
    if (!letter.guestText.isEmpty()) {
        vp.WriteParagraph(QString());
        vp.WriteParagraph(QString());
        vp.setFontBold(true);
        vp.WriteText(QStringLiteral("  ") + letter.guestTextHeading);
        vp.setFontBold(false);
        vp.WriteParagraph(letter.guestText);
    }
    vp.WriteParagraph(QString());
    WriteLetterEnd(vp, letter);
}

// The printed entries are marked only once the document has left the desk (printed, or written
// as a PDF).
void markAfterOutput(ReportJob& job, const ArrivalRun& run)
{
    if (run.notifiedText.isEmpty())
        return;
    job.state.afterOutput = [ids = run.logIds, text = run.notifiedText, tell = job.request.entriesNotified] {
        if (UpdateBulkNotify(ids, text) && tell)
            tell(ids, text.left(kNotifiedLength));
    };
}

// Chosen entries none of which can be confirmed are named as such, instead of an empty preview.
bool toldNoneConfirmable(ReportJob& job, const ArrivalRun& run)
{
    if (!run.noneConfirmable)
        return false;
    Prompt::msgBox(QStringLiteral("None of the selected Logbook entries is Pending or Complete.\r"
                                  "Confirmations are printed for Pending and Complete entries only.  Thank you."));
    job.state.nothingToShow = true;
    return true;
}

// One confirmation of the standard report: its table, the category's text run on after its bold
// heading, and the closing in bold.
void layOutArrivalReport(ReportBuilder& vp, const GuestLetter& letter)
{
    vp.ApplyStyle(QStringLiteral("Table"));
    WriteLetterTable(vp, letter);
    vp.ApplyStyle(QStringLiteral("Normal"));
    if (!letter.guestText.isEmpty()) {
        vp.WriteParagraph(QString());
        vp.WriteParagraph(QString());
        vp.setFontBold(true);
        vp.WriteText(letter.guestTextHeading + QStringLiteral("  "));
        vp.setFontBold(false);
        vp.WriteText(letter.guestText);
    }
    vp.WriteParagraph(QString());
    vp.WriteParagraph(QString());
    vp.setFontBold(true);
    const LetterClosing& closing = letter.closing;
    vp.WriteParagraph(ValedictionOpening(closing.valediction) + QLatin1Char('\n') + closing.firstLine +
                      QLatin1Char('\n') + closing.secondLine);
    vp.setFontBold(false);
}

} // namespace

ArrivalRun PlanGuestArrivals(const PrintRequest& request, const PrintWindowState& state)
{
    ArrivalRun run;
    const GridSnapshot& grid = request.grid;
    const bool oneRow = request.gridRow > 0;
    QList<int> rows;
    if (oneRow) {
        if (request.gridRow < grid.rows())
            rows << request.gridRow;
    } else {
        for (int row = qMax(1, grid.fixedRows); row < grid.rows(); ++row)
            rows << row;
    }
    QList<qint32> ids;
    for (const int row : std::as_const(rows))
        ids << grid.text(row, LogbookGrid::LogId).toInt();
    const LogSource source =
        LogSourceOfSwitch(request.context.text(QStringLiteral("frmSearch"), QStringLiteral("cmdWhich")));
    const auto listed = ReadListedEntries(ids, source);
    if (!listed || rows.isEmpty())
        return run;

    ArrivalReader reader(request);
    const bool unNotifiedOnly =
        !oneRow && IsLetterStyle(request.options.confirmationStyle) && GetBooleanValue(BoolOption::kUnNotifiedOnly);
    bool anyStored = false;
    bool anyConfirmable = false;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const auto entry = listed->constFind(ids[i]);
        if (entry == listed->constEnd())
            continue; // no longer stored
        anyStored = true;
        const ShownStatus status = ShownStatusOf(entry->status);
        if (status != ShownStatus::Pending && status != ShownStatus::Complete)
            continue;
        anyConfirmable = true;
        if (unNotifiedOnly && !entry->notified.trimmed().isEmpty())
            continue;
        const QStringList& cells = grid.cells.at(rows[i]);
        const QString category = cells.value(LogbookGrid::Category);
        if (CheckForCategoryID(category) < 1)
            continue;
        const qint32 logTypeId = GetLogTypeID(category);
        const QString text = entry->noteField + GetTheLogText(ids[i], source);
        run.letters << arrivalLetter(reader, cells, text, logTypeId, request, state);
        run.logIds << ids[i];
    }
    run.noneConfirmable = anyStored && !anyConfirmable;
    // Only live entries are marked; an archived list marks nothing.
    const QString notified = GetStringValue(QStringLiteral("BulkPrintNotify"));
    if (source == LogSource::Current && GetBooleanValue(BoolOption::kBulkPrint) && !notified.trimmed().isEmpty())
        run.notifiedText = notified;
    return run;
}

void PrintGuestArrivals(ReportJob& job)
{
    if (!IsLetterStyle(job.request.options.confirmationStyle))
        return; // the standard report serves style 1
    ArrivalRun run;
    if (!PlanLetters(job, kArrivalsProcedure, [&] { run = PlanGuestArrivals(job.request, job.state); }))
        return;
    if (toldNoneConfirmable(job, run) || run.letters.isEmpty())
        return; // no document: nothing goes to the printer
    markAfterOutput(job, run);
    RunFramed(job, LetterFrame(kArrivalsProcedure, arrivalMargins(job.request.options)), [&run](ReportJob& framed) {
        for (qsizetype i = 0; i < run.letters.size(); ++i)
            layOutArrivalLetter(framed, run.letters.at(i), i == 0);
    });
}

void PrintGuestArrivalsReport(ReportJob& job)
{
    if (IsLetterStyle(job.request.options.confirmationStyle))
        return; // the letters serve the styles 0 and 2
    ArrivalRun run;
    if (!PlanLetters(job, kArrivalsProcedure, [&] { run = PlanGuestArrivals(job.request, job.state); }))
        return;
    if (toldNoneConfirmable(job, run) || run.letters.isEmpty())
        return;
    markAfterOutput(job, run);
    FrameOptions frame;
    frame.procedure = kArrivalsProcedure;
    frame.paper = FrameOptions::Paper::Report;
    RunFramed(job, frame, [&run](ReportJob& framed) {
        for (qsizetype i = 0; i < run.letters.size(); ++i) {
            if (i > 0)
                framed.vp.NewPage();
            layOutArrivalReport(framed.vp, run.letters.at(i));
        }
    });
}
