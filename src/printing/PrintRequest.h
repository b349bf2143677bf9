#pragma once

#include <printing/engine/PrintJob.h>

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QTableView;

// The print request a window fills before it shows frmPrintLH, frmPrintObj or frmPrintPanel
// (see frmPrintObj::Show). The print window takes a copy of it as a PrintRequest value when it
// loads; the requester clears what it set for one job after the show call returns.
inline QString gPrintReportName;         // the report: the key of the print windows' report tables
inline QString gPrintReportTitle;        // the title: the base name of the PDF file
inline QString gPrintDescription;        // the description line of a grid report
inline QString gPrintSelection;          // the selection line of a list
inline QTableView* gPrintGrid = nullptr; // the grid of a grid report
inline int gPrintGridRow = 0;            // the one row of gPrintGrid the request is for; 0: every data row
// The window whose image or itinerary is printed; empty again once that window is gone.
inline QPointer<QWidget> gPrintForm;
inline bool gNoPreviewOnce = false; // print this one request without preview
inline bool gPrintToPDF = false;    // print this request and write its PDF
// Letterhead logo for this one request, whatever the site's option gUseLHLogo says.
inline bool gUseLHLogoOnce = false;
// The requester's answer to entries a printout marked as notified (PrintRequest::entriesNotified).
inline std::function<void(const QList<qint32>& logIds, const QString& notified)> gPrintEntriesNotified;

// What an itinerary window shows that its printouts read through gPrintForm: the guest's name
// and the guest's profile id ("0" when the itinerary has no profile).
class ItineraryPrintForm
{
public:
    virtual ~ItineraryPrintForm() = default;
    virtual QString selectedGuestCaption() const = 0;
    virtual QString profileIdCaption() const = 0;
    virtual ItineraryFormValues itineraryValues() const = 0;
};

// A window's print context for one request: the values it holds when made, by control name;
// the window's context answers nothing again once it ends. With a writer, a value a report
// hands back reaches the window and is what the context answers from then on.
class ScopedPrintContext
{
public:
    ScopedPrintContext(const QString& window, QHash<QString, QVariant> values, PrintContext::Writer writer = {});
    ~ScopedPrintContext();
    ScopedPrintContext(const ScopedPrintContext&) = delete;
    ScopedPrintContext& operator=(const ScopedPrintContext&) = delete;

private:
    QString m_window;
};

// The request globals, the print options, a snapshot of gPrintGrid and the registered context.
PrintRequest CurrentPrintRequest();
// The window in gPrintForm as the request reads it; its picture only for the screen image.
PrintFormValues ReadPrintForm(QWidget* form, bool withImage);
// Every cell of a grid as it stands, heading row first; hidden columns have width 0.
GridSnapshot SnapshotGrid(const QTableView* grid);
