#pragma once

#include <QString>

// The per-language texts around itineraries and confirmations, kept as text chunks of key 0
// under a letter and the language id: "H" the additional itinerary header, "F" the itinerary
// footer, "S" the confirmation footer.

struct ItineraryTexts
{
    QString header;
    QString footer;
    QString confirmationFooter;
};

// The language's three texts; empty where none is stored.
ItineraryTexts LoadItineraryTexts(int languageId);
// Replaces the language's three texts as a whole; a blank text leaves no row. Other languages
// are not touched, and on failure the old texts stay. Saves of the same language from two
// workstations run one after the other. False with the failure's number and description.
bool SaveItineraryTexts(int languageId, const ItineraryTexts& texts, int* errorNumber = nullptr,
                        QString* description = nullptr);
// Removes the language's three texts; false when they could not be removed.
bool DeleteItineraryTexts(int languageId);
