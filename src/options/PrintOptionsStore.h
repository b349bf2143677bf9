#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <array>

// The stored print options as the print options window saves them.

struct PrintOptionsEntry
{
    // The language whose heading lines and letterhead font are saved (0: the site's own).
    qint16 languageId = 0;
    std::array<QString, 3> headingLines;
    QString fontName;
    QString fontSize;
    QString notified; // the bulk-print notification
    QString valediction;
    // The reporting texts are written only when they were loaded (masked mode).
    bool reportingLoaded = false;
    QString zidiriCode;
    QString email1;
    QString email2;
    qint16 confirmationStyle = 0;
    qint16 eventStyle = 0;
    std::array<double, 4> lhMargins{}; // top, bottom, left, right (inches)
    std::array<double, 4> cfMargins{};
    // Logical Boolean option names with their values ("PrintRoom", "NoPrintPreview", "UseLHLogo" ...).
    QList<QPair<QString, bool>> switches;
    // Left, top, size of the primary logo [0] and of the alternate logo [1].
    std::array<std::array<double, 3>, 2> logos{};
    qint32 lhPaperSize = 1;
    qint32 reportPaperSize = 1;
};

// Stores the entry: the texts and the one GlobalValues row in one transaction, then the
// language's own keys. Language 0 keeps its lines in GlobalString and its font in GlobalValues;
// any other language its lines and font in the QrSettings keys "CFText1_"L ... "CFFontSize_"L,
// so saving in one language leaves every other language's lines and font as they were.
// Failures are reported in the error box of SetOptions2; false then.
bool SetOptions2(const PrintOptionsEntry& entry);

// Stores the option copy gUseHeadFoot (itineraries print their heading and footing texts by
// default); a failure shows the error box of SetOptionsIFH.
void SetOptionsIFH();
