#pragma once

#include <QString>

// A new site starts with every list of choices empty: the categories, types, keywords and pick
// lists are the site's own. A save that needs a choice from a list nothing has been added to yet
// says where that list is filled instead of asking the desk to choose from nothing.

// "There are no <items> to choose from yet.  <where>  Thank you."
QString EmptyListMessage(const QString& items, const QString& where);

// The note of a list or grid of such choices while nothing is added yet (common/EmptyListNote.h):
// "There are no <items> yet.  <where>"
QString EmptyListNoteText(const QString& items, const QString& where);

// Where the lists of the main window's Administration tab are filled: "They are added on the
// Administration tab of the main window, under "<pane>"."
QString AdministrationPane(const QString& pane);

// Where a pick list with its own list button is filled: "They are added with the list button
// beside the <box> box ("<tip>")."
QString ListButtonBeside(const QString& box, const QString& tip);

// Where a list is filled on another tab of the same window: "They are set up on the "<tab>" tab of
// this window." or, with the button that does it, "They are set up on the "<tab>" tab of this
// window, with "<button>"."
QString TabOfThisWindow(const QString& tab, const QString& button = QString());
