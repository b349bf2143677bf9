#pragma once

#include <printing/engine/PrintJob.h>

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>

class QTableView;

// What a window asks a print window for (frmPrintLH::Show, frmPrintObj::Show, frmPrintPanel::Show):
// the report, and what of the asking window it reads. The print window turns it into a
// PrintRequest value when it loads (MakePrintRequest); nothing of it outlives the show call.
struct PrintAsk
{
    QString reportName;         // the report: the key of the print windows' report tables
    QString reportTitle;        // the title: the base name of the PDF file
    QString description;        // the description line of a grid report
    QString selection;          // the selection line of a list
    QTableView* grid = nullptr; // the grid of a grid report
    int gridRow = 0;            // the one row of grid the request is for; 0: every data row
    QWidget* form = nullptr;    // the window whose image or itinerary is printed
    bool noPreviewOnce = false; // print this one request without preview
    // Letterhead logo for this one request, whatever the site's option gUseLHLogo says.
    bool useLHLogoOnce = false;
    // The requester's answer to entries a printout marked as notified (PrintRequest::entriesNotified).
    std::function<void(const QList<qint32>& logIds, const QString& notified)> entriesNotified;
};

// What an itinerary window shows that its printouts read through PrintAsk::form: the guest's name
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

// The ask, the print options, a snapshot of the ask's grid and the registered context.
PrintRequest MakePrintRequest(const PrintAsk& ask);
// The window of PrintAsk::form as the request reads it; its picture only for the screen image.
PrintFormValues ReadPrintForm(QWidget* form, bool withImage);
// Every cell of a grid as it stands, heading row first; hidden columns have width 0.
GridSnapshot SnapshotGrid(const QTableView* grid);
