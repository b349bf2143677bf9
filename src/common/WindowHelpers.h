#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStyle>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QWidget;

// Helpers that act on windows as desktop objects, and on their lists.

// The texts of the list's rows, top to bottom.
QStringList ListTexts(const QListWidget* list);
// The id kept with the combo box's chosen row (its item data); 0 when no row is chosen.
qint32 ChosenItemId(const QComboBox* combo);

// Twips per pixel of the original forms at 96 dots per inch; geometry given in twips converts through it.
inline constexpr int kTwipsPerPixel = 15;

// Centres the window on its screen's work area, at the size it shows at.
void CenterForm(QWidget* window);
// Moves a shown window that grew past the edge of its screen's work area back within it; one
// larger than the work area is first made as small as fits, as far as its layout lets it.
void KeepOnScreen(QWidget* window);
// Keeps every window of the program within its screen's work area from now on: once the window
// manager framed it, whenever it is activated or grew, whenever its title bar was left above the
// work area, and wherever a move the program asked for landed. Called once, after the application
// object is made.
void KeepWindowsOnScreen();
// While any of the panes shows, the window is as wide as its layout then asks, as far as its
// screen's work area goes (what a pane cannot have there, it must scroll or wrap); once they are
// all hidden again, the window goes back to the size it had before.
void MakeRoomForPanes(QWidget* window, const QList<QWidget*>& panes);
// Opens the window at the top of its screen's work area, at its left edge too unless 'keepX', each
// time it is shown; KeepWindowsOnScreen then keeps its title bar on the screen.
void PlaceAtScreenTop(QWidget* window, bool keepX = false);
// Opens a window its owner opens (the window it is given as parent) beside that owner each time it
// is shown, rather than over it, so that both are seen at once: BesideOwner's place for the two
// frames, within the screen's work area.
void PlaceBesideOwner(QWidget* window);
// Where a window frame of 'size' goes beside the 'owner' frame within 'area': right of it, else left,
// below or above, each moved into the area as far as needed; of these the place that covers the
// least of the owner.
QPoint BesideOwner(const QRect& owner, const QSize& size, const QRect& area);
// Fixes the window's size at its design size, or larger where its controls need more under the
// desk's fonts; again each time they ask for another size. A window held below what its layout
// needs squeezes its controls into one another.
void FixSizeAtLeast(QWidget* window, const QSize& designSize);
// Called first thing in a window's destructor: its controls stop calling back into the window and
// into the helper objects it owns (signal connections, event filters). The base classes hide and
// destroy the controls after the window's own part is gone, and a control that loses the focus
// or its viewport's events would otherwise run the window's handlers on what is left of it.
void DetachFromControls(QWidget* window);
// Gives the window the program icon, drawn by the program (the resource name is kept from the
// design, where "MAINICON" is the program icon and the only one).
void SetFormIcon(QWidget* window, const QString& resourceName, bool setTopOwner);
// True when the box's text, drawn in the window's font, is narrower than the box.
bool TextFitInView(const QLineEdit* box, const QWidget* window);
QPixmap GrabFormImage(QWidget* window);
// The application style's standard icon, read from the style when first drawn and then kept: the
// style reads and decodes its image files each time it is asked, the windows ask for the same few
// icons many times, and many of them are not in view at first.
QIcon CachedStandardIcon(QStyle::StandardPixmap which);
// The application style's standard icon as the style gives it, from the desktop's icon theme
// where the desktop names one.
QIcon StyleStandardIcon(QStyle::StandardPixmap which);
// Shows the standard icon in the label at the size, read when the label is first shown.
void ShowStandardIcon(QLabel* label, QStyle::StandardPixmap which, int size);
QPixmap GrabWindowImage(QWidget* window, bool clientOnly, int left, int top, int width, int height);

// Restores and raises every top-level window (of the running copy) whose caption begins
// with the prefix; true when one was found.
bool ActivatePrevInstance(const QString& prefix);
// The per-window step: restores and raises the window when its caption begins with the prefix,
// and then sets 'found'. Returns true to ask for the next window.
bool FindPrevInstanceWindow(QWidget* window, const QString& prefix, bool* found);
// This process's side of the single-instance request: restores its matching windows.
bool RestoreWindowsWithPrefix(const QString& prefix);

// The printer's font names, or the five fallback names when there is no printer.
void LoadFontNames(QComboBox* combo);
// The font families as the desktop names them, each once, in order: Qt's own list marks a family
// that several foundries make with the foundry ("C059 [UKWN]"), which no font list of the desktop
// shows.
QStringList DesktopFontFamilies();
// Chooses in a list of font names the one a stored name prints in: the name itself when listed,
// else the family the desktop puts in its place for it ("Arial" where only Liberation Sans is
// installed); nothing when neither is listed or the name is empty.
void ChooseFontFamily(QComboBox* combo, const QString& name);
