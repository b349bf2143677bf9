#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStyle>

class QComboBox;
class QLineEdit;
class QWidget;

// Helpers that act on windows as desktop objects.

// Twips per pixel of the original forms at 96 dots per inch; geometry given in twips converts through it.
inline constexpr int kTwipsPerPixel = 15;

void CenterForm(QWidget* window);
// Gives the window the program icon (the named icon resource; "MAINICON" is the program icon).
void SetFormIcon(QWidget* window, const QString& resourceName, bool setTopOwner);
// True when the box's text, drawn in the window's font, is narrower than the box.
bool TextFitInView(const QLineEdit* box, const QWidget* window);
QPixmap GrabFormImage(QWidget* window);
// The application style's standard icon, made once: the style reads and decodes its image files
// each time it is asked, and the windows ask for the same few icons many times.
QIcon CachedStandardIcon(QStyle::StandardPixmap which);
QPixmap GrabWindowImage(QWidget* window, bool clientOnly, int left, int top, int width, int height);

// Restores and raises every top-level window (of the running copy) whose caption begins
// with the prefix; sets gPrevInstanceCaption and, when one was found, gPrevInstanceFound.
void ActivatePrevInstance(const QString& prefix);
// The per-window step: restores and raises the window when its caption begins with
// gPrevInstanceCaption. Returns true to ask for the next window.
bool FindPrevInstanceWindow(QWidget* window, bool* found);
// This process's side of the single-instance request: restores its matching windows.
bool RestoreWindowsWithPrefix(const QString& prefix);

// The printer's font names, or the five fallback names when there is no printer.
void LoadFontNames(QComboBox* combo);
