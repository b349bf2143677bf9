/*
 * Prints itineraries: one guest's on letterhead or plain paper, one for each guest of a group's
 * grid, and one from a group's log templates. Each report runs its body inside runItinerary, which
 * handles failures and the export file. An ItineraryReader loads options, captions and texts;
 * every row of a known category becomes an ItineraryEntryBlock, which a layout function turns into
 * a table. The document is opened late, by the first part that prints, and closeItinerary reports
 * when none did. Reading an entry is kept apart from drawing it.
 */
#include "GuestItinerary.h"

#include <printing/engine/ItineraryTitle.h>
#include <printing/engine/ReportFrame.h>
#include <printing/engine/Units.h>
#include <printing/letters/LetterParts.h>

#include <common/SqlText.h>
#include <groups/GroupLogStore.h>
#include <common/TextChunkStore.h>
#include <logbook/CategoryStore.h>
#include <logbook/DataEntryLines.h>
#include <logbook/ListedEntries.h>
#include <logbook/LogbookStore.h>
#include <logbook/PanelReadBack.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <profiles/ProfileLookups.h>
#include <startup/CardNumbers.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>

#include <QHash>
#include <QPainter>

namespace {

// Shared by the letterhead and the plain guest itinerary, for the frame as well as for the error
// box.
const QString kProcedure = QStringLiteral("PrintGuestItinerary");

// The hidden picture holder the contact's picture is shown through: a larger picture is cut at
// its right and bottom edges, a smaller one leaves the rest blank.
constexpr double kHolderWidth = 1230;
// Width and height are in twips. pictureInHolder divides them down to pixels, while
// drawContactPicture adds the height as it stands to the page position. At 15 twips to the pixel
// the holder would be 82 by 93 pixels.
constexpr double kHolderHeight = 1395;

// Caption lines of the language the itinerary prints.
namespace Caption {
// The values are the line numbers handed to the caption lookup, so a changed number prints another
// text. Their order in this list has no effect.
enum : int {
    ItineraryFor = 0,
    CompletedBy = 1,
    RoomNumber = 3,
    IsConfirmedAs = 4,
    Arriving = 5,
    ForThisDate = 7,
    YourRequest = 6,
    AdditionalInformation = 8,
    Signature = 9,
    Date = 10,
    CardAuthorisation = 11,
    SpouseName = 29,
};
}

// A setting that is absent counts as 0. A stored text that is empty or no whole number throws
// ReportError 13, which runItinerary catches, so callers have to run inside its body.
qint32 settingNumber(const QString& key)
{
    bool ok = false;
    const qint32 value = GetValueFromKey(key, QStringLiteral("0")).trimmed().toInt(&ok);
    if (!ok)
        throw ReportError{13, QStringLiteral("Type mismatch")};
    return value;
}

// What one run reads once: options, captions and, per category, its labels and text.
class ItineraryReader
{
public:
    // Takes the values and the language from the print form. The reader keeps a reference to these
    // values, so the request must outlive it.
    explicit ItineraryReader(const PrintRequest& request)
        : ItineraryReader(request.printForm.itinerary, request.printForm.itinerary.languageId,
                          request.options.networkPath)
    {
    }
    // Used directly by the group reports, which have no itinerary form and pass their own
    // language. The alignment setting is read here too, so constructing a reader can throw a
    // ReportError.
    ItineraryReader(const ItineraryFormValues& values, int languageId, const QString& network)
        : form(values), language(languageId), networkPath(network), printTeam(GetBooleanValue(BoolOption::kPrintTeam)),
          align(settingNumber(QStringLiteral("ItineraryItinAlign"))), m_lookups(languageId)
    {
    }
    // Reads the continuation texts of all the rows' entries at once.
    void readContinuations(const QList<QStringList>& rows, int logIdColumn)
    {
        QList<qint32> ids;
        for (const QStringList& cells : rows) {
            // A row that is too short gives an empty cell, which converts to 0 and is left out
            // like any other id that is not positive.
            const qint32 id = cells.value(logIdColumn).trimmed().toInt();
            if (id > 0)
                ids << id;
        }
        // A failed read leaves an empty table, and the flag below is set all the same. The entries
        // then print with the text their rows hold, and no second read is tried for each of them.
        m_continuations = ReadListedTexts(ids, LogSource::Current).value_or(QHash<qint32, QString>());
        m_continuationsRead = true;
    }
    QString continuation(qint32 logId)
    {
        // After the joint read an id without a continuation gives an empty text. Without the joint
        // read each call fetches its own entry.
        return m_continuationsRead ? m_continuations.value(logId) : GetTheLogText(logId, LogSource::Current);
    }
    QString caption(int line) { return m_lookups.caption(line); }
    const QList<DESlotValue>& labels(qint32 logTypeId) { return m_lookups.labels(logTypeId); }
    const QString& categoryText(qint32 logTypeId)
    {
        // Each category's text is fetched once per run, and an empty result is remembered too. The
        // returned reference points into the hash and may become invalid when another category is
        // inserted, so callers copy it at once.
        auto found = m_texts.constFind(logTypeId);
        if (found == m_texts.constEnd())
            found = m_texts.insert(logTypeId, MaskOutgoingText(GetECT(logTypeId, QStringLiteral("W")).trimmed()));
        return found.value();
    }

    // A reference and not a copy: whatever is passed to the constructor must live as long as the
    // reader.
    const ItineraryFormValues& form;
    const int language;
    const QString networkPath;
    const bool printTeam;
    const qint32 align;

private:
    LetterLookups m_lookups;
    QHash<qint32, QString> m_texts;
    QHash<qint32, QString> m_continuations;
    bool m_continuationsRead = false;
};

// The contact's picture as the holder shows it.
QImage pictureInHolder(const QImage& picture)
{
    // The null image is passed on, and drawContactPicture then draws nothing.
    if (picture.isNull())
        return {};
    QImage holder(int(kHolderWidth / Units::kTwipsPerPixel), int(kHolderHeight / Units::kTwipsPerPixel),
                  QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the area that a small picture does not cover must be
    // filled first.
    holder.fill(Qt::white);
    QPainter painter(&holder);
    painter.drawImage(0, 0, picture);
    return holder;
}

// How the paper's itinerary differs from the letterhead's.
struct ItineraryPaper
{
    // Plain paper prints the time even when the form says to omit it, keeps a damaged entry and
    // carries no picture.
    bool plain = false; // plain paper (frmPrintObj)
    QString dateFormat; // of the reference date
};

// The values read, in slot order; a value without a line end runs to the end of the text and
// ends the reading.
void appendValues(ItineraryEntryBlock& block, const PanelReadBack& read, const QList<DESlotValue>& slots)
{
    // With damagedSlot 2, slots 0 and 1 come from the values read, slot 2 takes the open value,
    // and the loop ends there. A negative damagedSlot matches no slot, so all slots are gone
    // through.
    for (int n = 0; n < kDESlotCount; ++n) {
        const QString value = n == read.damagedSlot ? read.openValue : read.values[n];
        // Hidden and empty slots add no line, but the check below still ends the loop at a damaged
        // slot that is hidden.
        if (slots[n].shown && !value.isEmpty())
            block.values.append({slots[n].label, MaskOutgoingText(value, slots[n].label)});
        if (n == read.damagedSlot)
            break;
    }
}

// Runs an itinerary report: failures are left out where they can be, the RTF run writes
// "Export.rtf", and any other failure ends in the procedure's error box.
void runItinerary(ReportJob& job, const QString& procedure, const QString& form, const std::function<void()>& body)
{
    ReportBuilder& vp = job.vp;
    // The mode is remembered before it is changed, because the builder belongs to the job and has
    // to go back as it came.
    const ReportBuilder::ErrorMode mode = vp.errorMode();
    vp.setErrorMode(ReportBuilder::ErrorMode::Skip);
    if (job.state.mRTFMode) {
        vp.setExportFormat(4);
        // The file name is added straight to the path, so the work area path must bring its own
        // trailing separator.
        vp.setExportFile(job.request.options.workAreaPath + QStringLiteral("Export.rtf"));
    }
    try {
        body();
    } catch (const ReportError& error) {
        // The step planned for after the output is dropped, as a failed run has no finished output
        // to follow up. The error box appears only if TellMissingPrinter has not already dealt
        // with the error.
        job.state.afterOutput = nullptr;
        if (!TellMissingPrinter(error))
            Prompt::errorBoxOccurredAt(error.number, procedure, form, error.description);
    }
    vp.setErrorMode(mode);
}

// Ends the itinerary's document; one that never began (no entry of a known category and no
// closing part) has nothing to print.
void closeItinerary(ReportJob& job, const FrameOptions& frame)
{
    // The reports open their document with the first part they print, so a document that is not
    // open here means that nothing was written.
    if (!job.vp.isOpen()) {
        TellNothingToPrint(job);
        return;
    }
    CloseDocument(job, frame);
}

// The language's heading text under the title, when there is one.
void writeLanguageHeading(ReportBuilder& vp, int language)
{
    // The key is the letter H and the language number, so language 2 reads "H2". The footings use
    // the letter F in the same way.
    const QString heading = GetECT(0, QStringLiteral("H") + QString::number(language));
    if (heading.trimmed().isEmpty())
        return;
    vp.ApplyStyle(QStringLiteral("Normal"));
    vp.WriteParagraph(QString());
    vp.WriteParagraph(MaskOutgoingText(heading));
    vp.WriteParagraph(QString());
    vp.WriteParagraph(QString());
}

// The arrival line in the style "SubTitle"; an empty line when there is no arrival date.
void writeArrival(ReportBuilder& vp, const QString& caption, const QString& gap, const QString& arrival,
                  const QString& format)
{
    // The style is set even without a date and stays in force afterwards, so the room line that
    // callers write next prints in it too.
    vp.ApplyStyle(QStringLiteral("SubTitle"));
    if (!arrival.trimmed().isEmpty())
        vp.WriteParagraph(caption + gap + Vb::Format(arrival, format));
    else
        vp.WriteParagraph(QString());
}

// Turns one grid row into a block ready to lay out. The full text is the row's start joined to its
// continuation with nothing in between, and the category's slots tell how to cut it into values.
// Nothing is drawn here, so the caller can still give up on a damaged entry before touching the
// page. Short rows are harmless: a column that is not there reads as an empty text.
ItineraryEntryBlock readEntry(ItineraryReader& reader, const QStringList& cells, const ItineraryPaper& paper)
{
    using namespace ItineraryColumn;
    const auto cell = [&cells](int column) { return cells.value(column); };
    const qint32 logTypeId = GetLogTypeID(cell(Category));
    const qint32 logId = cell(LogId).trimmed().toInt();
    const QString entryText = cell(TextStart) + reader.continuation(logId);
    const QList<DESlotValue>& slots = reader.labels(logTypeId);

    ItineraryEntryBlock block;
    block.category = cell(Category);
    block.printTeam = reader.printTeam;
    block.conciergeCaption = reader.caption(Caption::CompletedBy);
    block.concierge = GetConciergeOfEntry(logId);
    block.dateCaption = reader.caption(Caption::ForThisDate);
    QString date = Vb::Format(cell(ReferDate), paper.dateFormat);
    const QString time = cell(ReferTime);
    // Letterhead prints the time unless the form's noReferTime is set; plain paper prints it
    // whenever there is one. A time that can be read is put on the 12-hour clock, so "14:30" adds
    // " - 02:30 pm"; any other text is added as it stands.
    if (!time.trimmed().isEmpty() && (paper.plain || !reader.form.noReferTime)) {
        const auto clock = Vb::CDateTime(time);
        date += QStringLiteral(" - ") + (clock ? Vb::Format(*clock, QStringLiteral("hh:mm am/pm")) : time);
    }
    block.dateText = MaskOutgoingText(date + QLatin1Char(' ') + reader.caption(Caption::IsConfirmedAs));
    // Counts the labels found in the text, not the values that will print. The plain layout sizes
    // its table with it, so it has to be set before the values are filtered.
    block.reservedLines = int(CountPanelLabels(entryText, slots));
    const PanelReadBack read = ReadPanelValues(entryText, slots);
    // On letterhead a damaged entry comes back with its id and without values, and the caller must
    // test damagedLogId before using the block. On plain paper the reading goes on, and
    // appendValues prints the open value.
    if (read.damagedSlot >= 0 && !paper.plain) {
        block.damagedLogId = cell(LogId);
        return block;
    }
    appendValues(block, read, slots);
    block.infoCaption = reader.caption(Caption::AdditionalInformation);
    block.categoryText = reader.categoryText(logTypeId);
    // The plain layout draws no picture, so none is loaded for it.
    if (!paper.plain)
        block.picture = pictureInHolder(LetterContactPicture(reader.networkPath, cell(ContactId)));
    return block;
}

// Applies the letterhead margins from the print options. The layouts call this again after style
// changes, tables and pictures, so that the text which follows starts from known margins.
void setItineraryMargins(ReportJob& job)
{
    const PrintOptionValues& options = job.request.options;
    SetLetterMargins(job.vp,
                     {options.lhLeftMargin, options.lhRightMargin, options.lhTopMargin, options.lhBottomMargin});
}

// Does nothing without the large-font option. With it the call also writes an empty paragraph, so
// it adds height to the page and is not just a font change.
void largeFontLine(ReportBuilder& vp, bool fontPlus)
{
    if (!fontPlus)
        return;
    vp.setFontSize(12);
    vp.WriteParagraph(QString());
}

// The contact's picture in its holder below the table: low on the page it goes to the next one,
// and a new page follows when little room is left under it.
void drawContactPicture(ReportBuilder& vp, const QImage& picture)
{
    if (picture.isNull())
        return;
    if (vp.CurrentY() > 10000)
        vp.NewPage();
    vp.DrawPicture(picture, QStringLiteral("1.5in"), vp.CurrentY(), QStringLiteral("100%"), QStringLiteral("100%"));
    // The position is moved on by the full holder height and a gap of 50, so the text that follows
    // starts below the picture: 9000 becomes 9000 + 50 + 1395 = 10445.
    vp.setCurrentY(vp.CurrentY() + 50 + kHolderHeight);
    if (vp.CurrentY() > 12000)
        vp.NewPage();
}

// Draws one letterhead entry: a table with the category as heading, one row for each line, then
// the picture under it. The table must be closed before the picture is placed, since its position
// is taken from where the table ended. The style goes back to Normal and bold is switched off at
// the end, so the next entry does not inherit them.
void layOutEntry(ReportJob& job, const ItineraryEntryBlock& block, qint32 align, bool fontPlus)
{
    ReportBuilder& vp = job.vp;
    static const QStringList styles{QStringLiteral("Table"), QStringLiteral("TableCenter"),
                                    QStringLiteral("TableRight")};
    // The setting picks the style by position: 0 is Table, 1 TableCenter and 2 TableRight. Any
    // other number leaves the current style in force.
    if (align >= 0 && align < styles.size())
        vp.ApplyStyle(styles[align]);
    setItineraryMargins(job);
    vp.BeginTable();
    largeFontLine(vp, fontPlus);
    vp.TableCell(Tc::Cols, 2);
    vp.TableCell(Tc::Rows, block.tableRows());
    vp.TableCell(Tc::ColWidth, vpAll, 1, vpAll, 1, QStringLiteral("1.9in"));
    vp.TableCell(Tc::ColWidth, vpAll, 2, vpAll, 2, QStringLiteral("4.7in"));
    if (!fontPlus)
        vp.TableCell(Tc::FontBold, vpAll, 2, vpAll, 2, true);
    vp.TableCell(Tc::CellAlign, 0);
    vp.setTableBorder(0);

    // The category is joined across both columns of row 1 and stands out by its size, bold,
    // italics and underline. These are set for this cell alone, after the settings for whole
    // columns.
    vp.TableCell(Tc::ColSpan, 1, 1, 2);
    vp.TableCell(Tc::CellFontSize, 1, 1, 12);
    vp.TableCell(Tc::FontBold, 1, 1, true);
    vp.TableCell(Tc::FontItalic, 1, 1, true);
    vp.TableCell(Tc::FontUnderline, 1, 1, true);
    // The heading gets alignment 1 only together with the TableCenter style; with TableRight it
    // gets 0 as with Table.
    vp.TableCell(Tc::CellAlign, 1, 1, align == 1 ? 1 : 0);
    vp.TableCell(Tc::Text, 1, 1, block.category);
    // Row 1 is taken by the category. The counter moves on only when a line is written, so a
    // concierge line left out leaves no gap: the date then stands in row 2 instead of row 3.
    int row = 2;
    const auto line = [&vp, &row](const QString& caption, const QString& value) {
        vp.TableCell(Tc::Text, row, 1, caption);
        vp.TableCellUnderLabel(row, 2, caption, value);
        ++row;
    };
    if (!block.printTeam)
        line(block.conciergeCaption, block.concierge);
    line(block.dateCaption, block.dateText);
    for (const ItineraryEntryBlock::Line& value : block.values)
        line(SingleAmpersands(value.caption), value.value);
    // The additional information takes two rows, a bold caption and then the text across both
    // columns. Without a category text neither is written.
    if (!block.categoryText.isEmpty()) {
        vp.TableCell(Tc::FontBold, row, 1, true);
        vp.TableCell(Tc::Text, row, 1, block.infoCaption);
        ++row;
        vp.TableCell(Tc::ColSpan, row, 1, 2);
        vp.TableCell(Tc::Text, row, 1, block.categoryText);
    }
    vp.EndTable();
    vp.ApplyStyle(QStringLiteral("Normal"));

    drawContactPicture(vp, block.picture);

    largeFontLine(vp, fontPlus);
    // Set again because the style change and the picture, perhaps with a new page, lie in between.
    setItineraryMargins(job);
    vp.setFontBold(false);
    vp.WriteParagraph(QString());
}

// The profile the spouse line is read for: the window's caption when it is a number, else the
// entry rows' profile; 0 for none.
qint32 itineraryProfileId(const PrintFormValues& form)
{
    for (const QString& text : {form.profileId, form.itinerary.rows.value(0).value(ItineraryColumn::ProfileId)}) {
        bool ok = false;
        const qint32 id = text.trimmed().toInt(&ok);
        if (ok)
            return id;
    }
    return 0;
}

// Writes the top of the letterhead itinerary once, before the first entry. The setting
// UseCustomItineraryTitle chooses between the standard title with the guest's name and a title of
// three texts side by side. Arrival, room and heading follow in both cases, but the spouse line
// belongs to the standard title only.
void layOutTitle(ReportJob& job, ItineraryReader& reader)
{
    ReportBuilder& vp = job.vp;
    const PrintFormValues& form = job.request.printForm;
    if (settingNumber(QStringLiteral("UseCustomItineraryTitle")) == 0) {
        vp.ApplyStyle(QStringLiteral("Title"));
        vp.WriteParagraph(reader.caption(Caption::ItineraryFor) + QLatin1Char(' ') +
                          MaskOutgoingText(form.selectedGuest));
        if (LetterSettingSwitch(QStringLiteral("PrintSpouseName"))) {
            const qint32 profileId = itineraryProfileId(form);
            const QString spouse =
                profileId > 0 ? GetProfilePreference(profileId, QStringLiteral("Spouse Name")).trimmed() : QString();
            if (!spouse.isEmpty())
                vp.WriteParagraph(reader.caption(Caption::SpouseName) + QLatin1Char(' ') + MaskOutgoingText(spouse));
        }
    } else {
        // The three cells share the width between the margins evenly. A page 12240 wide with
        // margins of 1440 on both sides gives (12240 - 2880) / 3 = 3120 for each.
        const double third = (vp.PageWidth() - vp.MarginLeft() - vp.MarginRight()) / 3;
        vp.BeginTable();
        vp.setTableBorder(0);
        vp.TableCell(Tc::Cols, 3);
        vp.TableCell(Tc::Rows, 1);
        vp.TableCell(Tc::ColWidth, third);
        vp.TableCell(Tc::CellAlign, 0);
        for (int part = 0; part < 3; ++part) {
            // The part number serves as the alignment and as the choice of text, and the column is
            // one higher: part 0 goes to column 1, part 2 to column 3.
            vp.TableCell(Tc::CellAlign, 1, part + 1, part);
            vp.TableCell(Tc::Text, 1, part + 1, MaskOutgoingText(ItineraryTitleText(job.request, qint16(part))));
        }
        vp.EndTable();
    }

    // Arrival and room come from the very first row, even if that row's category is unknown and
    // its entry is skipped. Without rows both are empty.
    const QStringList first = reader.form.rows.value(0);
    writeArrival(vp, reader.caption(Caption::Arriving), QStringLiteral(" "), first.value(ItineraryColumn::ArrivalDate),
                 job.state.mArrivalDateFormat);
    // Both room options must be on for the room to show; the third is handed to LetterRoomValue as
    // it is. An empty result drops the line together with its caption.
    const QString room =
        LetterRoomValue(first.value(ItineraryColumn::Room),
                        GetBooleanValue(BoolOption::kPrintRoomItin) && GetBooleanValue(BoolOption::kPrintRoom),
                        GetBooleanValue(BoolOption::kPrintRmNO));
    if (!room.isEmpty())
        vp.WriteParagraph(reader.caption(Caption::RoomNumber) + QLatin1Char(' ') + MaskOutgoingText(room));

    if (reader.form.useHeadFoot) {
        writeLanguageHeading(vp, reader.language);
    } else {
        vp.WriteParagraph(QString());
    }
}

// Writes up to three closing parts in a fixed order: signature lines, closing text, language
// footing. Each prints only if it has something to say and first calls begin, so a closing part
// can open the document when no entry did. A document opened this way has no title, because the
// title is written with the first entry.
void layOutClosing(ReportJob& job, ItineraryReader& reader, int paperSize, const std::function<void()>& begin)
{
    ReportBuilder& vp = job.vp;
    const ItineraryFormValues& form = reader.form;
    // The document has to be open before the paper size and style are set, so begin comes first.
    const auto part = [&] {
        begin();
        vp.setPaperSize(paperSize);
        vp.ApplyStyle(QStringLiteral("Normal"));
    };
    if (form.signatureLine) {
        part();
        largeFontLine(vp, form.fontPlus);
        vp.setSpaceAbove(QStringLiteral("0.5in"));
        vp.WriteParagraph(reader.caption(Caption::CardAuthorisation));
        vp.WriteParagraph(reader.caption(Caption::Signature) + QStringLiteral("  ") + QString(27, u'_'));
        vp.WriteParagraph(reader.caption(Caption::Date) + QString(7, u' ') + QString(12, u'_'));
    }
    // Trimming after the carriage returns are gone makes a closing text of blanks and line ends
    // count as empty.
    const QString valediction = RemoveCarriageReturns(form.closingText).trimmed();
    if (!valediction.isEmpty()) {
        part();
        vp.setSpaceAbove(QStringLiteral("0.5in"));
        largeFontLine(vp, form.fontPlus);
        vp.WriteParagraph(MaskOutgoingText(valediction));
    }
    if (form.useHeadFoot) {
        const QString footing = GetECT(0, QStringLiteral("F") + QString::number(reader.language));
        if (!footing.trimmed().isEmpty()) {
            part();
            vp.WriteParagraph(QString());
            vp.WriteParagraph(QString());
            vp.WriteParagraph(MaskOutgoingText(footing));
        }
    }
}

FrameOptions itineraryFrame()
{
    FrameOptions frame;
    frame.procedure = kProcedure;
    frame.paper = FrameOptions::Paper::LetterHead;
    frame.letterheadMargins = true;
    frame.rtf = true;
    frame.exportBeforePaper = true;
    frame.pageFlag = FrameOptions::PageFlag::ClearAtEnd;
    return frame;
}

// The plain-paper heading: the guest, spouse, arrival and room, the language's heading.
void layOutPlainTitle(ReportJob& job, ItineraryReader& reader)
{
    ReportBuilder& vp = job.vp;
    const PrintFormValues& form = job.request.printForm;
    vp.ApplyStyle(QStringLiteral("Title"));
    vp.WriteParagraph(reader.caption(Caption::ItineraryFor) + QStringLiteral("  ") +
                      MaskOutgoingText(form.selectedGuest));
    if (LetterSettingSwitch(QStringLiteral("PrintSpouseName"))) {
        const qint32 profileId = itineraryProfileId(form);
        const QString spouse =
            profileId > 0 ? GetProfilePreference(profileId, QStringLiteral("Spouse Name")) : QString();
        if (!spouse.trimmed().isEmpty())
            vp.WriteParagraph(reader.caption(Caption::SpouseName) + QLatin1Char(' ') + MaskOutgoingText(spouse));
    }
    const QStringList first = reader.form.rows.value(0);
    writeArrival(vp, reader.caption(Caption::Arriving), QStringLiteral("  "), first.value(ItineraryColumn::ArrivalDate),
                 QStringLiteral("Long Date"));
    const QString room =
        LetterRoomValue(first.value(ItineraryColumn::Room),
                        GetBooleanValue(BoolOption::kPrintRoomItin) && GetBooleanValue(BoolOption::kPrintRoom),
                        GetBooleanValue(BoolOption::kPrintRmNO));
    if (!room.isEmpty())
        vp.WriteParagraph(reader.caption(Caption::RoomNumber) + QLatin1Char(' ') + MaskOutgoingText(room));
    if (reader.form.useHeadFoot) {
        writeLanguageHeading(vp, reader.language);
    }
    vp.ApplyStyle(QStringLiteral("Table"));
    vp.setTableBorder(0);
}

// The plain-paper block: request, concierge and date rows, the values, then the category text.
void layOutPlainEntry(ReportBuilder& vp, ItineraryReader& reader, const ItineraryEntryBlock& block, bool fontPlus)
{
    vp.ApplyStyle(QStringLiteral("Table"));
    vp.BeginTable();
    largeFontLine(vp, fontPlus);
    vp.TableCell(Tc::Cols, 2);
    // Three fixed rows and one for each label found in the text. With five labels there are eight
    // rows; if three of them have a value, rows 4 to 6 are filled and the last two stay empty.
    vp.TableCell(Tc::Rows, block.reservedLines + 3);
    vp.TableCell(Tc::ColWidth, vpAll, 1, vpAll, 1, QStringLiteral("1.9in"));
    vp.TableCell(Tc::ColWidth, vpAll, 2, vpAll, 2, QStringLiteral("4.7in"));
    if (!fontPlus)
        vp.TableCell(Tc::FontBold, vpAll, 2, vpAll, 2, true);
    vp.TableCell(Tc::CellAlign, 0);
    vp.setTableBorder(0);
    const auto row = [&vp](int number, const QString& caption, const QString& value) {
        vp.TableCell(Tc::Text, number, 1, caption);
        vp.TableCellUnderLabel(number, 2, caption, value);
    };
    row(1, reader.caption(Caption::YourRequest), block.category);
    if (!block.printTeam)
        row(2, block.conciergeCaption, block.concierge);
    row(3, block.dateCaption, block.dateText);
    int next = 4;
    for (const ItineraryEntryBlock::Line& value : block.values)
        row(next++, SingleAmpersands(value.caption), value.value);
    vp.EndTable();
    vp.ApplyStyle(QStringLiteral("Normal"));
    largeFontLine(vp, fontPlus);
    if (!block.categoryText.isEmpty()) {
        vp.setFontBold(true);
        vp.WriteParagraph(QString());
        vp.WriteText(block.infoCaption + QStringLiteral("  "));
        vp.setFontBold(false);
        vp.WriteParagraph(QString());
        vp.WriteParagraph(block.categoryText);
    }
    vp.setFontBold(false);
}

// One block of a group's printout: the request, the concierge (group itineraries only), the
// date and the values found; no time, and a value without a line end runs to the text's end.
ItineraryEntryBlock readGroupBlock(ItineraryReader& reader, const QString& category, qint32 logTypeId,
                                   const QString& entryText, const QString& date, bool withConcierge)
{
    const QList<DESlotValue>& slots = reader.labels(logTypeId);
    ItineraryEntryBlock block;
    block.category = category;
    block.printTeam = !withConcierge || reader.printTeam;
    block.conciergeCaption = reader.caption(Caption::CompletedBy);
    block.dateCaption = reader.caption(Caption::ForThisDate);
    block.dateText = MaskOutgoingText(Vb::Format(date, QStringLiteral("Long Date")) + QLatin1Char(' ') +
                                      reader.caption(Caption::IsConfirmedAs));
    block.reservedLines = int(CountPanelLabels(entryText, slots));
    appendValues(block, ReadPanelValues(entryText, slots), slots);
    block.infoCaption = reader.caption(Caption::AdditionalInformation);
    return block;
}

// A group's entry table, then the picture and the category text below it.
void layOutGroupEntry(ReportJob& job, ItineraryReader& reader, const ItineraryEntryBlock& block)
{
    ReportBuilder& vp = job.vp;
    vp.ApplyStyle(QStringLiteral("Table"));
    setItineraryMargins(job);
    vp.BeginTable();
    vp.TableCell(Tc::Cols, 2);
    vp.TableCell(Tc::Rows, block.reservedLines + 3);
    vp.TableCell(Tc::ColWidth, vpAll, 1, vpAll, 1, QStringLiteral("1.9in"));
    vp.TableCell(Tc::ColWidth, vpAll, 2, vpAll, 2, QStringLiteral("4.7in"));
    vp.TableCell(Tc::CellAlign, 0);
    vp.setTableBorder(0);
    int row = 1;
    const auto line = [&vp, &row](const QString& caption, const QString& value) {
        vp.TableCell(Tc::Text, row, 1, caption);
        vp.TableCellUnderLabel(row, 2, caption, value);
        ++row;
    };
    line(reader.caption(Caption::YourRequest), block.category);
    if (!block.printTeam)
        line(block.conciergeCaption, block.concierge);
    line(block.dateCaption, block.dateText);
    for (const ItineraryEntryBlock::Line& value : block.values)
        line(value.caption, value.value);
    vp.EndTable();
    vp.ApplyStyle(QStringLiteral("Normal"));
    drawContactPicture(vp, block.picture);
    // The margins are set again before the text, because the style change and the picture come
    // after the first setting.
    setItineraryMargins(job);
    if (!block.categoryText.isEmpty()) {
        vp.setFontBold(true);
        vp.WriteParagraph(QString());
        vp.WriteText(block.infoCaption + QStringLiteral("  "));
        vp.setFontBold(false);
        vp.WriteParagraph(QString());
        vp.WriteParagraph(block.categoryText);
    }
    vp.setFontBold(false);
    vp.WriteParagraph(QString());
}

// The rtf argument sets both the RTF flag and the export before paper, so the two always agree.
// PrintGroupItinerary asks for it and PrintGroupItineraries does not.
FrameOptions groupFrame(const QString& procedure, bool rtf)
{
    FrameOptions frame;
    frame.procedure = procedure;
    frame.paper = FrameOptions::Paper::LetterHead;
    frame.letterheadMargins = true;
    frame.rtf = rtf;
    frame.exportBeforePaper = rtf;
    frame.pageFlag = FrameOptions::PageFlag::ClearAtEnd;
    return frame;
}

// The object is static because the reader keeps only a reference to it; a temporary would be gone
// as soon as the reader was built.
const ItineraryFormValues& noItineraryForm()
{
    static const ItineraryFormValues none;
    return none;
}

// The group itineraries' footing after a guest's last entry.
void layOutGroupFooting(ReportJob& job, const QString& footing)
{
    ReportBuilder& vp = job.vp;
    vp.setPaperSize(job.request.options.lhPaperSize);
    vp.ApplyStyle(QStringLiteral("Normal"));
    vp.WriteParagraph(QString());
    vp.WriteParagraph(QString());
    vp.WriteParagraph(footing);
}

} // namespace

// Only builds the text, with the id placed inside the sentence so that the user can find the
// entry. Showing it is left to the caller.
QString ItineraryDamagedMessage(const QString& logId)
{
    return QStringLiteral("There is a problem with the information in the Logbook Entry with the Logbook ID of ") +
           logId +
           QStringLiteral(".  this will result in an incomplete Itineray.  Please open this entry and correct the "
                          "data in the field that contains the text '** Damaged Data'.  You should be able to find "
                          "the original information in the yellow box on the first page of the Logbook Maintenance "
                          "panel. Thank you.");
}

// Prints the letterhead itinerary of one guest, row by row. An entry is read completely before the
// document is opened, so a damaged first entry ends the run with nothing begun. The title goes out
// with the first entry that prints, and the closing parts follow after the last row.
void PrintGuestItinerary(ReportJob& job)
{
    const FrameOptions frame = itineraryFrame();
    ReportBuilder& vp = job.vp;
    // The document begins with the first part that prints.
    const auto begin = [&] {
        if (!vp.isOpen())
            OpenDocument(job, frame);
    };
    runItinerary(job, kProcedure, QStringLiteral("Form frmPrintLH"), [&] {
        ItineraryReader reader(job.request);
        // All continuations are fetched before the loop, which saves one read for each entry.
        reader.readContinuations(reader.form.rows, ItineraryColumn::LogId);
        bool titled = false;
        for (const QStringList& cells : reader.form.rows) {
            // Rows of an unknown category are dropped before anything is read for them, so they
            // cannot trigger the damage message either.
            if (CheckForCategoryID(cells.value(ItineraryColumn::Category)) == 0)
                continue;
            const ItineraryEntryBlock block = readEntry(reader, cells, {false, job.state.mReferenceDateFormat});
            if (!block.damagedLogId.isEmpty()) {
                // The entry cannot be read to its end: the itinerary stops here, unfinished.
                job.state.afterOutput = nullptr;
                Prompt::msgBox(ItineraryDamagedMessage(block.damagedLogId));
                return;
            }
            begin();
            vp.setPaperSize(job.request.options.lhPaperSize);
            setItineraryMargins(job);
            if (!titled) {
                layOutTitle(job, reader);
                titled = true;
            }
            layOutEntry(job, block, reader.align, reader.form.fontPlus);
        }
        layOutClosing(job, reader, job.request.options.lhPaperSize, begin);
        closeItinerary(job, frame);
    });
}

// Follows the same path as the letterhead version but never stops at a damaged entry. There is no
// title flag: the title is written when an entry finds the document not yet open, and later
// entries are set apart by two empty paragraphs.
void PrintGuestItineraryPlain(ReportJob& job)
{
    FrameOptions frame;
    frame.procedure = kProcedure;
    frame.paper = FrameOptions::Paper::Report;
    frame.rtf = true;
    frame.exportBeforePaper = true;
    frame.printToPdf = true;
    ReportBuilder& vp = job.vp;
    const auto begin = [&] {
        if (vp.isOpen())
            return;
        OpenDocument(job, frame);
        // Moves the start of the text down on the first page, so this has to happen right after
        // opening and only once. At 1440 twips to the inch, 1800 is 1.25 inches.
        vp.setCurrentY(1800);
    };
    runItinerary(job, kProcedure, QStringLiteral("Form frmPrintObj"), [&] {
        ItineraryReader reader(job.request);
        reader.readContinuations(reader.form.rows, ItineraryColumn::LogId);
        const ItineraryPaper paper{true, QStringLiteral("Long Date")};
        for (const QStringList& cells : reader.form.rows) {
            if (CheckForCategoryID(cells.value(ItineraryColumn::Category)) == 0)
                continue;
            const ItineraryEntryBlock block = readEntry(reader, cells, paper);
            vp.setPaperSize(job.request.options.reportPaperSize);
            if (!vp.isOpen()) {
                begin();
                layOutPlainTitle(job, reader);
            } else {
                vp.WriteParagraph(QString());
                vp.WriteParagraph(QString());
            }
            layOutPlainEntry(vp, reader, block, reader.form.fontPlus);
        }
        layOutClosing(job, reader, job.request.options.reportPaperSize, begin);
        closeItinerary(job, frame);
    });
}

// Prints the itineraries of all guests in the grid, one after another, with a new page for each. A
// guest's heading is written when name or profile differs from the row before, so rows of one
// guest must stand together; otherwise the guest gets a second heading and page. For rows A, A, B
// the order is heading A, two entries, footing, new page, heading B, one entry, footing.
void PrintGroupItineraries(ReportJob& job)
{
    const QString procedure = QStringLiteral("PrintGroupItineraries");
    const FrameOptions frame = groupFrame(procedure, false);
    ReportBuilder& vp = job.vp;
    runItinerary(job, procedure, QStringLiteral("Form frmPrintLH"), [&] {
        const GridSnapshot& grid = job.request.grid;
        // At least one row is taken off as heading, even when the grid reports no fixed rows:
        // fixedRows 0 and 1 both drop one row, 2 drops two.
        const QList<QStringList> rows = grid.cells.mid(qMax(grid.fixedRows, 1));
        ItineraryReader reader(noItineraryForm(), job.request.options.languageId, job.request.options.networkPath);
        reader.readContinuations(rows, GroupItineraryColumn::LogId);
        // The footing and the room options are the same for every guest, so they are read once
        // before the loop.
        const QString footing = MaskOutgoingText(GetECT(0, QStringLiteral("F") + QString::number(reader.language)));
        const bool hasFooting = !footing.trimmed().isEmpty();
        const bool roomShown = GetBooleanValue(BoolOption::kPrintRoomItin) && GetBooleanValue(BoolOption::kPrintRoom);
        const bool numericRoomOnly = GetBooleanValue(BoolOption::kPrintRmNO);
        // A guest is a name and a profile: two guests of one name print apart.
        QString guest, profile;
        bool started = false;
        for (const QStringList& cells : rows) {
            using namespace GroupItineraryColumn;
            const QString category = cells.value(Category);
            const qint32 logTypeId = CheckForCategoryID(category);
            if (logTypeId == 0)
                continue;
            const qint32 logId = cells.value(LogId).trimmed().toInt();
            ItineraryEntryBlock block =
                readGroupBlock(reader, category, logTypeId, cells.value(TextStart) + reader.continuation(logId),
                               cells.value(ReferDate), true);
            // The name is looked up only when the line will print.
            if (!block.printTeam)
                block.concierge = GetConciergeOfEntry(logId);
            block.categoryText = reader.categoryText(logTypeId);
            block.picture = pictureInHolder(LetterContactPicture(reader.networkPath, cells.value(ContactId)));

            if (vp.isOpen())
                vp.setPaperSize(job.request.options.lhPaperSize);
            if (!started || cells.value(GuestName) != guest || cells.value(ProfileId) != profile) {
                if (!started) {
                    OpenDocument(job, frame);
                } else {
                    // This footing belongs to the guest before, so it must be written before the
                    // page changes.
                    if (hasFooting)
                        layOutGroupFooting(job, footing);
                    vp.NewPage();
                }
                setItineraryMargins(job);
                vp.ApplyStyle(QStringLiteral("Title"));
                vp.WriteParagraph(reader.caption(Caption::ItineraryFor) + QLatin1Char(' ') +
                                  MaskOutgoingText(cells.value(GuestName)));
                writeArrival(vp, reader.caption(Caption::Arriving), QStringLiteral(" "), cells.value(ArrivalDate),
                             QStringLiteral("Long Date"));
                const QString room = LetterRoomValue(cells.value(Room), roomShown, numericRoomOnly);
                if (!room.isEmpty())
                    vp.WriteParagraph(reader.caption(Caption::RoomNumber) + QLatin1Char(' ') + MaskOutgoingText(room));
                writeLanguageHeading(vp, reader.language);
                // Remembered only after the heading is out; the next row is compared with these
                // values.
                guest = cells.value(GuestName);
                profile = cells.value(ProfileId);
                started = true;
            }
            layOutGroupEntry(job, reader, block);
        }
        // The last guest's footing; with every row of an unknown category it stands alone.
        if (hasFooting && !rows.isEmpty()) {
            if (!vp.isOpen())
                OpenDocument(job, frame);
            layOutGroupFooting(job, footing);
        }
        closeItinerary(job, frame);
    });
}

// Prints a group's log templates as one itinerary under the group's name. The name, id and arrival
// date come from the group log window's controls, the entries from the store. A template's text is
// complete in its row, so no continuations are read. There is no concierge, picture or category
// text, because readGroupBlock leaves them empty and nothing adds them.
void PrintGroupItinerary(ReportJob& job)
{
    const QString procedure = QStringLiteral("PrintGroupItinerary");
    const FrameOptions frame = groupFrame(procedure, true);
    ReportBuilder& vp = job.vp;
    runItinerary(job, procedure, QStringLiteral("Form frmPrintLH"), [&] {
        const PrintContext& context = job.request.context;
        const QString window = QStringLiteral("frmGroupLog");
        // A label that holds no number gives group id 0.
        const qint32 groupId = context.text(window, QStringLiteral("lblGroupID")).trimmed().toInt();
        const QList<QStringList> templates = GetGroupLogsI(groupId);
        ItineraryReader reader(noItineraryForm(), job.request.options.languageId, job.request.options.networkPath);
        for (const QStringList& cells : templates) {
            using namespace GroupLogItineraryColumn;
            const QString category = cells.value(EntryType);
            const qint32 logTypeId = CheckForCategoryID(category);
            if (logTypeId == 0)
                continue;
            const ItineraryEntryBlock block =
                readGroupBlock(reader, category, logTypeId, cells.value(Text), cells.value(ReferDate), false);
            // The first entry of a known category opens the document and writes the title; later
            // ones only set the paper size again. If no template qualifies, the document stays
            // closed and closeItinerary says so.
            if (!vp.isOpen()) {
                OpenDocument(job, frame);
                setItineraryMargins(job);
                vp.ApplyStyle(QStringLiteral("Title"));
                vp.WriteParagraph(reader.caption(Caption::ItineraryFor) + QLatin1Char(' ') +
                                  MaskOutgoingText(context.text(window, QStringLiteral("lblGroupName"))));
                writeArrival(vp, reader.caption(Caption::Arriving), QStringLiteral(" "),
                             context.text(window, QStringLiteral("txtSelect(1)")), QStringLiteral("Long Date"));
            } else {
                vp.setPaperSize(job.request.options.lhPaperSize);
            }
            layOutGroupEntry(job, reader, block);
        }
        closeItinerary(job, frame);
    });
}
