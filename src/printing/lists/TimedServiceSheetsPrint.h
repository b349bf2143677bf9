#pragma once

#include <printing/engine/PrintJob.h>

// The timed services' day sheets: one for every provider listed with slots that day, each from
// a new page, and one for every location listed, each on pages of its own under its heading.
void PrintProviderSheets(ReportJob& job);
void PrintLocationSheets(ReportJob& job);
