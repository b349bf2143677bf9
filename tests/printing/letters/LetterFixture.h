#pragma once

#include <printing/engine/PrintOptions.h>
#include <printing/frmPrintLH.h>
#include <printing/frmPrintObj.h>
#include <printing/letters/LetterReports.h>

#include <common/Clock.h>
#include <common/Files.h>
#include <common/TextChunkStore.h>
#include <logbook/EntrySnapshot.h>
#include <platform/db/Sql.h>
#include <startup/OptionReaders.h>

#include <printing/engine/PagePainter.h>
#include <printing/preview/PagePrinting.h>

#include "DbTest.h"
#include "WindowShot.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QProcess>

#include <memory>

// Runs the guest letters on the letterhead window against a database with the captions of the
// English letters, and reads what they laid out.
class RecordingPrinter : public PrinterSink
{
public:
    void print(const ReportDocument& document) override { documents.append(document); }
    QList<ReportDocument> documents;
};

inline QStringList g_openedFiles;
inline bool RecordOpenedFile(const QString& path)
{
    g_openedFiles << path;
    return true;
}

// Saves a picture of a laid-out page at 100 dots per inch as <shots folder>/<name>.png, for
// looking at a letter as the guest receives it.
inline QString SavePageShot(const Page& page, const QString& name)
{
    QString folder = qEnvironmentVariable("QUORVEL_SHOTS");
    if (folder.isEmpty() || !ShotsKept())
        folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../../shots");
    QDir().mkpath(folder);
    const double scale = 100.0 / 1440.0;
    QImage image(qRound(page.size.width() * scale), qRound(page.size.height() * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    PagePainter::paint(painter, page);
    painter.end();
    const QString file = QDir(folder).absoluteFilePath(name + QStringLiteral(".png"));
    if (ShotsKept())
        image.save(file);
    return file;
}

// Texts that leave the paper's printable width or sit on one another.
inline QStringList LayoutFaults(const ReportDocument& document)
{
    QStringList faults;
    for (const Page& page : document.pages) {
        QList<const PageItem*> texts;
        for (const PageItem& item : page.items) {
            if (item.kind != ItemKind::Text)
                continue;
            if (item.box.left() < 0 || item.box.right() > page.size.width() - 720 ||
                item.box.bottom() > page.size.height())
                faults << QStringLiteral("off the paper: ") + item.text;
            for (const PageItem* other : std::as_const(texts)) {
                if (other->box.intersected(item.box).height() > 1 && other->box.intersected(item.box).width() > 1)
                    faults << QStringLiteral("overlap: ") + other->text + QStringLiteral(" / ") + item.text;
            }
            texts << &item;
        }
    }
    return faults;
}

inline EntryPanelLine panelLine(const char* label, const QString& value, bool shown = true, const char* dnp = "")
{
    return EntryPanelLine{QLatin1String(label), value, QLatin1String(dnp), QString(), shown, shown};
}

// "row caption|value", as filledRows lists a row.
inline QString r(int row, const QString& caption, const QString& value)
{
    return QString::number(row) + QLatin1Char(' ') + caption + QLatin1Char('|') + value;
}

// The text unrtf reads of an RTF file; empty when it could not run.
inline QString UnrtfText(const QString& path)
{
    QProcess unrtf;
    unrtf.setWorkingDirectory(TestScratchFolder(QStringLiteral("unrtf")));
    unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("--text"), path});
    if (!unrtf.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(unrtf.readAllStandardOutput());
}

// The pictures placed in a document: the page's index and the picture's box.
inline QList<std::pair<int, QRectF>> PlacedPictures(const ReportDocument& document)
{
    QList<std::pair<int, QRectF>> found;
    for (int page = 0; page < document.pages.size(); ++page) {
        for (const PageItem& item : document.pages[page].items) {
            if (item.kind == ItemKind::Picture)
                found.append({page, item.box});
        }
    }
    return found;
}

class LetterTest : public DbTest
{
public:
    void SetUp() override
    {
        DbTest::SetUp();
        RegisterLetterReports();
        previousPrinter = setDefaultPrinterSink(&printer);
        // The preview's print dialog on a workstation with a printer.
        PagePrinting::setPrinterLookup([] { return true; });
        SetUrlOpener(&RecordOpenedFile);
        g_openedFiles.clear();
        Clock::setNow([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 30)); });
        folder = TestScratchFolder(QStringLiteral("letters"));
        QDir().mkpath(folder + QStringLiteral("work/"));
        QDir().mkpath(folder + QStringLiteral("Images/"));
        PrintOptionValues& options = request.options;
        options.conciergeName = QStringLiteral("Manager");
        options.lhPaperSize = 1;
        options.reportFontName = QStringLiteral("Arial");
        options.reportFontSize = QStringLiteral("10");
        options.networkPath = folder;
        options.workAreaPath = folder + QStringLiteral("work/");
        options.cfLeftMargin = options.cfRightMargin = options.cfBottomMargin = 1.0;
        options.cfTopMargin = 2.0;
        options.lhLeftMargin = options.lhRightMargin = options.lhBottomMargin = 1.0;
        options.lhTopMargin = 2.0;
        const std::pair<int, const char*> captions[] = {
            {2, "Confirmation for:"},
            {3, "Room Number:"},
            {4, "is Confirmed as:"},
            {5, "Arriving:"},
            {6, "Your Request:"},
            {7, "For This Date:"},
            {8, "Additional Information:"},
            {17, "The Concierge Team"},
            {18, "Concierge Services"},
            {29, "Spouse Name:"},
            {30, "at"},
        };
        if (ownCaptions) {
            for (const auto& [line, text] : captions)
                setCaption(line, QLatin1String(text));
            setString("Valediction", QStringLiteral("Kind regards"));
        }
        setString("ConfirmationText1", QStringLiteral("Harbor Hotel"));
    }
    void TearDown() override
    {
        setDefaultPrinterSink(previousPrinter);
        PagePrinting::setPrinterLookup(nullptr);
        SetUrlOpener(nullptr);
        Clock::setNow({});
        DbTest::TearDown();
    }

    void setCaption(int line, const QString& text)
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("DELETE FROM EvConText WHERE EvConKey = 0 AND EvConType = 'I' "
                                             "AND Sequence = ?"),
                              {line}));
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) "
                                             "VALUES (0, 'I', ?, ?)"),
                              {line, text}));
    }
    void setOption(const char* name, bool on)
    {
        const QString column = BooleanOptionColumn(QLatin1String(name));
        ASSERT_FALSE(column.isEmpty()) << name;
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET ") + column + QStringLiteral(" = ?"),
                              {on ? 1 : 0}));
    }
    void setString(const char* name, const QString& value)
    {
        UpdateGlobalString(value, StringOptionName(QLatin1String(name)));
    }
    void setSetting(const char* key, const QString& value) { SetValueFromKey(QLatin1String(key), value); }
    void addStaff(const QString& name, const QString& jobTitle)
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, Zedodidur, JobTitle) "
                                             "VALUES (?, ?, ?, ?)"),
                              {name.toUpper(), name.left(2).toUpper(), name, jobTitle}));
    }

    // Loads the letterhead window with the request, which runs the report.
    std::unique_ptr<frmPrintLH> print(const QString& reportName)
    {
        request.reportName = reportName;
        auto window = std::make_unique<frmPrintLH>(request);
        window->Form_Load();
        return window;
    }

    // Loads the standard window with the request, which runs the report.
    std::unique_ptr<frmPrintObj> printObj(const QString& reportName)
    {
        request.reportName = reportName;
        auto window = std::make_unique<frmPrintObj>(request);
        window->Form_Load();
        return window;
    }
    // The request reads this entry as the entry window's context.
    void useEntry(const EntrySnapshot& entry)
    {
        request.context.add(QStringLiteral("frmLogbook"), [snapshot = entry](const QString& control) {
            return EntrySnapshotValue(snapshot, control);
        });
    }

    // The first table: "row caption|value" for each filled row, and the row count last.
    static QStringList filledRows(const ReportDocument& document)
    {
        const auto all = tables(document);
        if (all.isEmpty())
            return {QStringLiteral("<no table>")};
        QStringList rows;
        const QList<QStringList>& table = all.first();
        for (qsizetype row = 0; row < table.size(); ++row) {
            if (!table[row].join(QString()).isEmpty())
                rows << QString::number(row + 1) + QLatin1Char(' ') + table[row].join(QLatin1Char('|'));
        }
        return rows << QStringLiteral("rows ") + QString::number(table.size());
    }

    // The flow's table of this number (counted from 0), or null.
    static const FlowBlock* table(const ReportDocument& document, int index = 0)
    {
        for (const FlowBlock& block : document.flow) {
            if (block.kind == FlowBlock::Kind::Table && index-- == 0)
                return &block;
        }
        return nullptr;
    }
    // A table's column widths in inches, to a tenth.
    static QList<double> inches(const FlowBlock* block)
    {
        QList<double> widths;
        for (double twips : block->widths)
            widths << qRound(twips / 144.0) / 10.0;
        return widths;
    }
    // The flow's tables in order, each as rows of cell texts.
    static QList<QList<QStringList>> tables(const ReportDocument& document)
    {
        QList<QList<QStringList>> result;
        for (const FlowBlock& block : document.flow) {
            if (block.kind != FlowBlock::Kind::Table)
                continue;
            QList<QStringList> rows;
            for (const QList<FlowCell>& cells : block.rows) {
                QStringList texts;
                for (const FlowCell& cell : cells)
                    texts << cell.text;
                rows << texts;
            }
            result << rows;
        }
        return result;
    }
    // The paragraphs after the first table (or of the whole flow when there is none), their runs
    // joined, page breaks as "<page>".
    static QStringList paragraphsAfterTable(const ReportDocument& document, int table = 0)
    {
        QStringList texts;
        int seen = 0;
        for (const FlowBlock& block : document.flow) {
            if (block.kind == FlowBlock::Kind::Table) {
                ++seen;
                if (seen > table + 1)
                    break;
                continue;
            }
            if (seen != table + 1)
                continue;
            if (block.kind == FlowBlock::Kind::PageBreak) {
                texts << QStringLiteral("<page>");
            } else if (block.kind == FlowBlock::Kind::Paragraph) {
                QString text;
                for (const FlowRun& run : block.runs)
                    text += run.text;
                texts << text;
            }
        }
        return texts;
    }

    // Off: the captions and the valediction stay as a new database has them.
    bool ownCaptions = true;
    RecordingPrinter printer;
    PrinterSink* previousPrinter = nullptr;
    PrintRequest request;
    QString folder;
};

// A letter or form of one logbook entry: Ann Lee's dinner, room 1204, arriving the day before.
class EntryLetterTest : public LetterTest
{
public:
    void SetUp() override
    {
        LetterTest::SetUp();
        entry.firstName = QStringLiteral("Ann");
        entry.lastName = QStringLiteral("Lee");
        entry.roomNumber = QStringLiteral("1204");
        entry.referenceDate = QStringLiteral("3/9/2024");
        entry.arrivalDate = QStringLiteral("3/8/2024");
        entry.referTime = QStringLiteral("19:30");
        entry.category = QStringLiteral("Dinner");
        entry.logTypeId = QStringLiteral("31");
        entry.profileId = QStringLiteral("7");
        entry.author = QStringLiteral("Ann Desk");
        entry.lineCount = QStringLiteral("0");
    }
    void setSpouse(const QString& spouse)
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO ProfilePI (ProfileID, PreferenceType, PreferenceSelection) "
                                             "VALUES (7, 'Spouse Name', ?)"),
                              {spouse}));
    }
    // A new contact with this picture file name, linked to the entry.
    void setContact(const QString& graphic)
    {
        const auto id = Sql::insertId(db(),
                                      QStringLiteral("INSERT INTO Contact (ContactName, GraphicFile) VALUES ('Spa', ?) "
                                                     "RETURNING ContactID"),
                                      {graphic});
        entry.contactId = QString::number(id.value_or(0));
    }
    // Every row, text and block a confirmation can print, for looking at the whole page.
    void fillWholeConfirmation()
    {
        setSetting("PrintSpouseName", QStringLiteral("True"));
        setSpouse(QStringLiteral("Mary Lee"));
        setOption("PrintRoom", true);
        addStaff(QStringLiteral("Ann Desk"), QStringLiteral("Head Concierge"));
        ASSERT_TRUE(
            InsertECT(31, QStringLiteral("W"),
                      QStringLiteral("Please arrive ten minutes early; the table is held for fifteen minutes after the "
                                     "time of your booking. Jackets are kindly requested in the main dining room.")));
        ASSERT_TRUE(InsertECT(0, QStringLiteral("S0"), QStringLiteral("We look forward to welcoming you.")));
        entry.lineCount = QStringLiteral("4");
        entry.lines = {panelLine("Restaurant", QStringLiteral("Bistro du Port, terrace table by the harbour window")),
                       panelLine("Party Size", QStringLiteral("4")),
                       panelLine("Card", QStringLiteral("4111 1111 1111 1111")),
                       panelLine("Occasion", QStringLiteral("Anniversary dinner with a small cake at dessert"))};
    }
    // Runs the entry's form on the standard window.
    std::unique_ptr<frmPrintObj> printEntry(const QString& reportName)
    {
        useEntry(entry);
        return printObj(reportName);
    }

    EntrySnapshot entry;
};
