#pragma once

#include <printing/engine/PrintJob.h>

// The quick viewer's prints, read from the "frmQuickViewer" values of the request: the list of
// the category shown, the day's task list, the daily diary, and who read the documents (one
// document's list as shown, every listed document by document and by user).
void PrintQVList(ReportJob& job);
void PrintDailyDuties(ReportJob& job);
void PrintDailyDiary(ReportJob& job);
void PrintDocRead(ReportJob& job);
void PrintDocsRead(ReportJob& job);
void PrintDocsByConcierge(ReportJob& job);

// A diary row prints bold unless its third character is ":" (a time "10:30 ...").
bool DiaryRowBold(const QString& text);
