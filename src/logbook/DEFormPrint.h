#pragma once

#include "DEFormStore.h"

#include <QImage>
#include <QString>
#include <QStringList>

class ReportBuilder;

// What a custom form prints of a logbook entry, as the entry window shows it.
struct DEFormEntryValues
{
    QString lastName;
    QString firstName;
    QString logBookId = QStringLiteral("0"); // "0" for an entry not saved yet
    QString roomNumber;
    QString arrivalDate;   // as shown (short date)
    QString referenceDate; // as shown
    QString category;
    QString entryText;   // the stored text, data-entry lines at its head
    QString description; // the unsaved description: the data-entry lines of a new entry
    QString whoEntered;  // the author's display name
    qint32 logTypeId = 0;
};

// The logbook entry window's side of a custom form print.
class DEFormEntry
{
public:
    virtual ~DEFormEntry() = default;
    virtual DEFormEntryValues deFormValues() const = 0;
};

// The custom form designer's boxes as they stand, saved or not, for its preview.
struct DEFormDraft
{
    QString height;
    QString width;
    QString margins[4]; // top, bottom, left, right
    QString fontName;
    QString fontSize;
    QString disclaimer;
    bool formFields[7] = {}; // the six fixed lines, then the entry id
    int valediction = 2;     // the selected button: 0, 1, 2 (none) or 3
    bool useLogo = false;
    QString logoLeft;
    QString logoTop;
    QString logoAspect;
    QStringList lines; // the labels on the form, in print order
};

// The lines of a form, top to bottom; an empty text is a row left empty. 'rowCount' is the
// number of rows the table is sized for; rows not filled stay empty at its end.
struct DEFormRows
{
    QStringList rows;
    int rowCount = 0;
};

// The texts the closing line takes from outside the form.
struct DEFormClosing
{
    QString siteValediction; // the site's own closing text (code 3)
    // The author's job title, or the print language's caption 18 when the author has none.
    QString jobTitle;
};

// The filled form of an entry: fixed lines, data-entry values found by their labels,
// additional text and closing line.
DEFormRows FilledDEFormRows(const DEFormDesign& design, const QStringList& elements, const DEFormEntryValues& entry,
                            const DEFormClosing& closing);
// The designer's sample form.
DEFormRows SampleDEFormRows(const DEFormDraft& draft, const QString& siteValediction);

// Page and logo of a form as the builder takes them.
struct DEFormPage
{
    double height = 11; // inches
    double width = 8.5;
    QString margins[4]; // top, bottom, left, right, as "#.0in"
    QString fontName;
    double fontSize = 10;
    bool logo = false;
    QString logoLeft, logoTop, logoSize; // "#.0in", "#.0in", "#%"
    QString columnWidth;                 // "#.0in"
};
DEFormPage PrintedDEFormPage(const DEFormDesign& design);
// The preview's page; a box that holds no number stops the preview (the caller's error).
DEFormPage PreviewDEFormPage(const DEFormDraft& draft, bool* ok);

// Sets the page up and lays the rows out as a one-column table under the logo.
void LayoutDEForm(ReportBuilder& vp, const DEFormPage& page, const QImage& logo, const DEFormRows& rows);
