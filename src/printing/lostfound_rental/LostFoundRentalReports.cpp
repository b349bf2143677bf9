#include "LostFoundRentalReports.h"

#include "RentalPrints.h"

#include <printing/engine/ReportDispatch.h>

void RegisterLostFoundRentalReports()
{
    const std::pair<const char*, ReportProcedure> rentals[] = {
        {"PrintRentalCharges", &PrintRentalCharges}, {"PrintRentalResults", &PrintRentalResults},
        {"PrintDueBack", &PrintDueBack},             {"PrintInventoryList", &PrintInventoryList},
        {"PrintShoppingList", &PrintShoppingList},
    };
    for (const auto& [name, procedure] : rentals)
        RegisterReport(PrintWindow::Obj, QLatin1String(name), {QLatin1String(name), false, procedure});
}
