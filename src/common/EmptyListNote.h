#pragma once

#include <QString>

class QAbstractItemView;

// A list or grid whose rows come from a list a new site has still to set up says so inside itself,
// and where that list is filled, while it holds no rows (a grid: none below its heading rows):
// "There are no keys yet.  They are set up on the "Maintain Keys" tab of this window." The note
// goes as soon as a row comes, and comes back when the last one goes.

// Sets the note the view shows while it is empty; an empty text shows none (the window clears it
// when the view is empty for another reason: a search that found nothing, a day without bookings).
void SetEmptyListNote(QAbstractItemView* view, const QString& note);
// The note the view shows now: empty when it has rows, or no note.
QString EmptyListNoteShown(const QAbstractItemView* view);
