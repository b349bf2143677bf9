#pragma once

// The engine's grid reports on frmPrintObj: "ReportLandscape" and "ReportPortrait" print the
// request's grid as a table under the description line. Registered once, by the window.
void RegisterGridReports();
