/*
 * Fills the report registry with print procedures, so that a request giving a window and a key can
 * reach the function that prints it. Two tables drive it: the first is registered under
 * PrintWindow::Obj, the second under PrintWindow::LH, so the table an entry stands in decides its
 * window.
 */
#include "LostFoundRentalReports.h"

#include "LostFoundPrints.h"
#include "RentalPrints.h"

#include <printing/engine/ReportDispatch.h>

void RegisterLostFoundRentalReports()
{
    const std::pair<const char*, ReportProcedure> rentals[] = {
        {"PrintRentalCharges", &PrintRentalCharges}, {"PrintRentalResults", &PrintRentalResults},
        {"PrintDueBack", &PrintDueBack},             {"PrintInventoryList", &PrintInventoryList},
        {"PrintShoppingList", &PrintShoppingList},   {"PrintLostFoundList", &PrintLostFoundList},
    };
    // One string serves as both lookup key and report name here, unlike the form table, which
    // holds them separately.
    for (const auto& [name, procedure] : rentals)
        RegisterReport(PrintWindow::Obj, QLatin1String(name), {QLatin1String(name), false, procedure});
    // The lost property form runs for its form key; no request names "PrintLostItem".
    const std::tuple<const char*, const char*, ReportProcedure> forms[] = {
        {"ZUROPrintFoundItem", "ZUROPrintFoundItem", &ZUROPrintFoundItem},
        {"PrintFoundItem", "PrintFoundItem", &PrintFoundItem},
        {"ZUROPrintLostItem", "PrintLostItem", &PrintLostItem},
        {"ZUROPrintDisposedItem", "ZUROPrintDisposedItem", &ZUROPrintDisposedItem},
        {"ZUROPrintMatchedItem", "ZUROPrintMatchedItem", &ZUROPrintMatchedItem},
        {"PrintMatchedItemSheet", "PrintMatchedItemSheet", &PrintMatchedItemSheet},
    };
    for (const auto& [key, name, procedure] : forms)
        RegisterReport(PrintWindow::LH, QLatin1String(key), {QLatin1String(name), false, procedure});
}
