#pragma once

#include <printing/engine/PrintJob.h>

// The rental window's prints, read from the "frmRental1" values of the request: the charge
// details and return receipt of one transaction, the search results, the items due back, an
// item tab's inventory and the shopping list of items below par.
void PrintRentalCharges(ReportJob& job);
void PrintRentalResults(ReportJob& job);
void PrintDueBack(ReportJob& job);
void PrintInventoryList(ReportJob& job);
void PrintShoppingList(ReportJob& job);

// The receipt's tab number from the window's index label: 3 (the check-in tab) reads as 1.
int RentalReceiptTab(const QString& indexLabel);
// Whether the receipt prints the category's rental notes: always on the check-in tab, otherwise
// when the rental period sorts after "0", character by character.
bool RentalNotesPrinted(int tab, const QString& rentalPeriod);
