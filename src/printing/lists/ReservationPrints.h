#pragma once

#include <printing/engine/PrintJob.h>

#include <optional>

// The reservation window's prints: its reservation lists (with their total, by name, and with a
// page for each list item), the unavailability and wait lists, and the numbered sign-up sheet.
void PrintReservations(ReportJob& job);
void PrintReservationsPB(ReportJob& job);
void PrintReservationsByName(ReportJob& job);
void PrintUnavailability(ReportJob& job);
void PrintWaitList(ReportJob& job);
void PrintSignUpSheet(ReportJob& job);

// The numbered lines of a sign-up sheet for the attendee box's text and the booked names: 20 for
// a blank box, the rounded number otherwise (none below zero), and never fewer than the booked
// names. Nothing when the text is no number or no 16-bit count.
std::optional<int> SignUpSheetLines(const QString& attendees, int bookedNames);
