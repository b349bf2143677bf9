#pragma once

// Registers the contact and profile printouts with the print windows' report tables.
void RegisterContactProfileReports();
