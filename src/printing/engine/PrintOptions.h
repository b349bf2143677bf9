#pragma once

#include <QString>
#include <QtGlobal>

// The print options every print window reads. Start-up loads them with the other options
// (GetGlobalValues, GetFontSettings); the print options window and the About window change them.

inline bool gNoPrintPreview = false; // print every request without preview
inline bool gUseLHLogo = false;      // the logo on letterheads
inline bool gUseLogo1 = false;       // the alternate logo file (About window)
// Paper-size codes of letterhead prints and of standard reports.
inline qint32 gLHPaperSize = 0;
inline qint32 gReportPaperSize = 0;
// Print layout of confirmations: 0 "Envelope with Window", 1 "Standard Report", 2 "Letterhead".
inline qint16 gConfirmationStyle = 0;
// Confirmation-form margins in inches.
inline double gCFLeftMargin = 0;
inline double gCFRightMargin = 0;
inline double gCFTopMargin = 0;
inline double gCFBottomMargin = 0;
// Letterhead margins in inches.
inline double gLHLeftMargin = 0;
inline double gLHRightMargin = 0;
inline double gLHTopMargin = 0;
inline double gLHBottomMargin = 0;
// The logo's distance from the left and from the top paper edge in inches (the top one is the
// option named "right margin"), and its scale as a fraction of the picture's own size.
inline double gLogoLeftMargin = 0;
inline double gLogoRightMargin = 0;
inline double gLogoAspect = 0;
// The letterhead font of the current language.
inline QString gReportFontName;
inline QString gReportFontSize;
inline bool gMapPointInstalled = false;
// Set once the site's web-map settings are in place: entries and contacts offer directions.
inline bool gGoogleMapEnabled = false;
