#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// The open entry as its prints, e-mails and export read it: taken from the entry window at the
// moment of the request, so nothing a report or a message composes can reach the window.

// One line of the data-entry panel.
struct EntryPanelLine
{
    QString label; // the caption as shown ("&" doubled)
    QString value;
    QString dnp;  // the do-not-print marker; empty: printed
    QString c2de; // the Contact2DE code
    bool labelShown = false;
    bool valueShown = false;
};

struct EntrySnapshot
{
    QString firstName;
    QString lastName;
    QString roomNumber;
    QString referenceDate; // as typed
    QString arrivalDate;
    QString departureDate;
    QString referTime;
    QString logTypeId = QStringLiteral("0"); // lblLogTypeID
    QString category;                        // the chosen list entry
    QString entryType;                       // lblEntryType: the category with "&" doubled
    qint32 groupId = 0;
    QString groupName;
    bool complete = false;
    bool cancelled = false;
    bool onHold = false;
    bool pending = false;
    QString notified; // cboNotified: the guest notification as shown
    QList<EntryPanelLine> lines;
    QString lineCount = QStringLiteral("0"); // lblLineCount: the lines of the category's panel
    QString logBookId = QStringLiteral("0");
    QString profileId = QStringLiteral("0");
    QString contactId = QStringLiteral("0");
    QString author; // lblWhoEntered
    int languageId = 0;
    bool largeFont = false;
    bool useLogo = false;
    QString entryText;   // txtLogEntry
    QString description; // txtDescription
};

// The value a report reads by the entry window's control name ("txtFirstName", "lblLogBookID",
// "txtTextBox(3)", "lblLabel(3)", "lblDNP(3)", "lblC2DE(3)", "chkFontPlus", "lblLineCount",
// "lblLabel(3).Visible" ...); invalid for a name the snapshot does not hold.
QVariant EntrySnapshotValue(const EntrySnapshot& entry, const QString& control);

// The export line for property-management messaging: the category in upper case, the arrival
// date and the printed panel lines with a value, "CATEGORY - date - Label value / Label value".
QString EntryExportLine(const EntrySnapshot& entry);
