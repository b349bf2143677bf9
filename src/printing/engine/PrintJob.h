#pragma once

#include "ReportBuilder.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <functional>

// What one print request carries from the window that asked for a report to the print window
// and its report procedure: the ask as a value, a snapshot of the printed grid,
// the print options in force, and the requester's side behind named context providers.

// The three print windows.
enum class PrintWindow { LH, Obj, Panel };
QString printWindowName(PrintWindow window); // "frmPrintLH", "frmPrintObj", "frmPrintPanel"

// A grid as it stood when the request was made: every cell, the heading rows counted in.
struct GridSnapshot
{
    int fixedRows = 0;
    QList<QStringList> cells; // [row][col], row 0 first
    QList<double> colWidths;  // twips; 0 for a hidden column
    QList<int> colAlignments; // the grid's alignment codes (0 left ... 7 right)

    int rows() const { return static_cast<int>(cells.size()); }
    int cols() const { return colWidths.isEmpty() ? 0 : static_cast<int>(colWidths.size()); }
    QString text(int row, int col) const { return cells.value(row).value(col); }
    // Any row below the heading rows (a grid always has its heading row).
    bool hasDataRows() const { return rows() > std::max(fixedRows, 1); }
};

// Values of other windows' controls, read by window and control name at the moment they are
// needed ("frmReservation", "txtSelect(10)"). An area registers a provider for each of its windows
// that page set-up or its reports read; without one every value is empty. A window whose boxes a
// report may fill in (the contact window's directions) also registers a writer: the one way a
// report hands a value back to the window that asked for it.
class PrintContext
{
public:
    using Provider = std::function<QVariant(const QString& control)>;
    using Writer = std::function<void(const QString& control, const QVariant& value)>;
    void add(const QString& window, Provider provider, Writer writer = {});
    QVariant value(const QString& window, const QString& control) const;
    QString text(const QString& window, const QString& control) const { return value(window, control).toString(); }
    bool has(const QString& window) const { return m_providers.contains(window); }
    // Hands a value to the window's writer; false when the window takes none.
    bool write(const QString& window, const QString& control, const QVariant& value) const;

private:
    QHash<QString, Provider> m_providers;
    QHash<QString, Writer> m_writers;
};

// The process-wide providers; each print request starts with a copy of them.
void RegisterPrintContext(const QString& window, PrintContext::Provider provider, PrintContext::Writer writer = {});
const PrintContext& registeredPrintContext();

// The option copies a print job reads (a snapshot of the print option globals at the request).
struct PrintOptionValues
{
    bool noPrintPreview = false;
    bool useLHLogo = false;
    bool useLogo1 = false;
    qint32 lhPaperSize = 1;
    qint32 reportPaperSize = 1;
    double lhLeftMargin = 1, lhRightMargin = 1, lhTopMargin = 1, lhBottomMargin = 1;
    qint16 confirmationStyle = 0; // 0 window envelope, 1 standard report, 2 letterhead
    double cfLeftMargin = 1, cfRightMargin = 1, cfTopMargin = 1, cfBottomMargin = 1; // confirmation forms
    double logoLeftMargin = 3.5, logoRightMargin = 0.5, logoAspect = 1;
    QString reportFontName = QStringLiteral("Arial");
    QString reportFontSize = QStringLiteral("10");
    bool mapPointInstalled = false;
    int languageId = 0;
    QString conciergeName;
    QString networkPath; // ends with "/"
    QString workAreaPath;

    static PrintOptionValues fromGlobals();
};

// What an itinerary window holds for its printout besides the guest: the entry rows (cells by
// grid column, as the itinerary lists write them), the closing text, the four print options
// and the language of the captions.
struct ItineraryFormValues
{
    QList<QStringList> rows;
    QString closingText;
    bool signatureLine = false; // "Print a Signature and Date Line"
    bool useHeadFoot = false;   // "Use Default Heading and Footer"
    bool fontPlus = false;      // "Facsimile Style (Increase Font Size)"
    bool noReferTime = false;   // "Do Not Print Refer Time"
    int languageId = 0;
};

// The asking window (PrintAsk::form) as the request found it: what the itinerary reports and the screen
// image read of it.
struct PrintFormValues
{
    bool present = false;  // the ask named a window
    QString selectedGuest; // the guest's name shown by an itinerary window
    QString profileId;     // the guest's profile id shown by an itinerary window ("0": none)
    ItineraryFormValues itinerary;
    QImage image; // the window's client area at the moment of the request (screen image)
};

struct PrintRequest
{
    QString reportName;
    QString reportTitle;
    QString description; // the grid report's description line
    QString selection;   // the selection line of a list
    bool noPreviewOnce = false;
    bool printToPDF = false;
    PrintOptionValues options;
    GridSnapshot grid;
    int gridRow = 0; // the one row of the grid the request is for; 0: every data row
    PrintContext context;
    PrintFormValues printForm;
    // The requester's list learns which logbook entries the printout marked as notified, and the
    // text it wrote, once they are stored (see PrintWindowState::afterOutput).
    std::function<void(const QList<qint32>& logIds, const QString& notified)> entriesNotified;

    // Printed without preview: the request's own flag or the option.
    bool noPreview() const { return noPreviewOnce || options.noPrintPreview; }
};

// The readers of the settings stores that the print windows use (start-up registers the real
// ones at program start; without them every text is empty and every switch off).
struct OptionSource
{
    std::function<QString(const QString& key, const QString& defaultValue)> valueFromKey;
    std::function<QString(const QString& name)> stringValue;
    std::function<bool(const QString& name)> booleanValue;
    // The guest profiles' e-mail address and indicator selection (profile id as shown, "0": none).
    std::function<QString(const QString& profileId)> emailAddress;
    std::function<QString(const QString& profileId, const QString& preferenceType)> profilePreference;
};
void SetReportOptionSource(OptionSource source);
QString ReportValueFromKey(const QString& key, const QString& defaultValue);
QString ReportStringValue(const QString& name);
bool ReportBooleanValue(const QString& name);
QString ReportEmailAddress(const QString& profileId);
QString ReportProfilePreference(const QString& profileId, const QString& preferenceType);

// The state a print window keeps for one request. A request always starts from a fresh state,
// so a job that failed leaves nothing behind for the next one.
struct PrintWindowState
{
    bool mPageFlag = false;
    int mLocationIndex = 0;         // the location sheet being printed
    QStringList mLocationNames;     // the locations the sheets are printed for, in their order
    bool mRTFMode = false;
    bool mRTFCreated = false;
    bool mCloseOnActivate = false;
    QString mReferenceDateFormat = QStringLiteral("Long Date");
    QString mArrivalDateFormat = QStringLiteral("Long Date");
    QImage picLogo;            // the letterhead logo the window loaded (may be empty)
    bool previewShown = false; // the report made the preview visible
    bool nothingToShow = false; // the report told the user why it has nothing: the window closes unseen
    // What the report leaves to be done once its document has left the desk: printed without
    // preview, or written from the preview by "Create PDF" or "PDF && Email". A report that stops
    // on an error leaves nothing; it runs at most once.
    std::function<void()> afterOutput;
};

// Runs and clears the state's after-output action, if any.
void RunAfterOutput(PrintWindowState& state);

// Everything a report procedure works with.
struct ReportJob
{
    ReportBuilder& vp;
    const PrintRequest& request;
    PrintWindowState& state;
    PrintWindow window;
    // The window's "Create PDF" command, and the shell's open of a written file.
    std::function<void()> createPdf;
    std::function<void(const QString& path)> openFile;

    // The logo's height in inches, as the picture box measured it (its pixels at 96 per inch).
    double logoHeightInches() const { return state.picLogo.isNull() ? 0 : state.picLogo.height() / 96.0; }
};

using ReportProcedure = std::function<void(ReportJob&)>;
