#pragma once

#include <printing/engine/PrintJob.h>

// The lost-and-found printouts, read from the print context the asking window handed with its
// request (see lostfound/LostFoundPrintNames.h): the found and lost property forms, the claim /
// disposal property form of a disposed or returned item, the found item tag, the acknowledgement
// the owner signs on a return, and the list of lost, found or disposed items.
void ZUROPrintFoundItem(ReportJob& job);
void PrintFoundItem(ReportJob& job);
void PrintLostItem(ReportJob& job);
void ZUROPrintDisposedItem(ReportJob& job);
void ZUROPrintMatchedItem(ReportJob& job);
void PrintMatchedItemSheet(ReportJob& job);
void PrintLostFoundList(ReportJob& job);

// The handling block's values: the staff name whole, the date "mm/dd/yyyy" of the stamp's first
// ten characters, the time as its last five. A blank handler gives three empty values.
struct HandlingValues
{
    QString handler, date, time;
};
HandlingValues HandlingOf(const QString& staffName, const QString& statusStamp);

// The square (or any box) a picture of that size takes when fitted inside it, proportions
// kept and centred.
QRectF FittedPictureBox(const QSizeF& picture, const QRectF& box);
