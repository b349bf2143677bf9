#pragma once

// Registers the lost-and-found and rental printouts with the print windows.
void RegisterLostFoundRentalReports();
