#pragma once

#include "PrintJob.h"

// The named styles and page headers each print window defines in its builder when it loads.
// A style captures every text setting; a setting not made again carries over into the next
// style, exactly as the definitions below make them.

// frmPrintLH: eleven body styles in the letterhead font of the language.
void DefineReportStyles(ReportJob& job);
// frmPrintObj: the page-header styles "Header" and "LandHeader" and seven body styles.
void DefineReportHeaderObj(ReportJob& job);
// frmPrintPanel: "LandHeader", "Header", "Normal" and "Table".
void DefineReportHeaderPanel(ReportJob& job);

// The page header: date and time | the three closing lines | the page word with "%d" and the team
// or user line. 'pageWord' is read once per definition; the rest is read afresh for each header.
QString PageHeaderText(const PrintRequest& request, const QString& pageWord);
// Caption 27 of the language, or "Page:" when it is empty or blank.
QString PageWord(int languageId);
