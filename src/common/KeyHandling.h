#pragma once

#include <QString>

#include <functional>

class QComboBox;
class QKeyEvent;
class QWidget;

// The keyboard behaviour every window shares: the function-key shortcuts with the
// activity stamp, select-all on focus, combo completion and the key filters of numeric boxes.

// Key codes are the desktop's virtual-key codes: F2 = 113 ... F9 = 120.
inline constexpr int kKeyF2 = 113;
inline constexpr int kKeyF9 = 120;

// What F4 asks the print preview for: a picture of the window that received the key.
inline const QString kScreenImageReportTitle = QStringLiteral("Screen Image");
inline const QString kScreenImageReportName = QStringLiteral("PrintScreenImage");

// The window a function key opens over 'caller'. F2 (calculator), F3 (three-month calendar)
// and F9 (military time chart) work from the start; the windows of the areas above this one
// plug in here when the program starts (F4 screen-image print, which sets the print request to
// the caller and the two names above, F5 staff by language, F6 contact picker, F7 profile
// picker, F8 report heading information). A key without an action opens nothing.
using FunctionKeyAction = std::function<void(QWidget* caller)>;
// Plugs 'action' into the key (113 to 120) and returns the action it replaces.
FunctionKeyAction SetFunctionKeyAction(int keyCode, FunctionKeyAction action);

// Stamps gLastActivity for every key and runs the action of F2 to F9, whatever the shift,
// control and alt state. The key code is left as it is, so the key still reaches the focused
// control. Failures of the opened window are swallowed.
void HandleFunctionKeys(int& keyCode, QWidget* window);
// The virtual-key code of a Qt key event (function keys, letters, digits; 0 for the rest).
int VirtualKeyCode(const QKeyEvent* event);
// Sends every key pressed anywhere in 'window' through HandleFunctionKeys first.
void ForwardFunctionKeys(QWidget* window);
// Sends every key pressed anywhere in 'window' to the window's own key handler instead, with the
// virtual-key code and the shift mask (1 Shift, 2 Ctrl, 4 Alt); that handler calls
// HandleFunctionKeys for the keys it does not take.
void ForwardKeyDown(QWidget* window, std::function<void(int keyCode, int shift)> keyDown);
// Starts the desktop's calculator; silent when there is none.
void StartCalculator(QWidget* owner);

// Selects the whole text of a text box, combo box or rich-text box; anything else is left alone.
void SelectAllText(QWidget* control);
// Calls SelectAllText whenever the control gets the focus.
void SelectAllOnFocus(QWidget* control);

// Completes the combo's text to the first item beginning with what was typed (case ignored),
// selecting the completed tail. The typed character is always consumed (set to 0), so the
// combo only takes text that begins one of its items. Characters outside 32-127 pass untouched.
void ComboAutoComplete(QComboBox* combo, int& keyAscii);
// Routes the combo's typed characters through ComboAutoComplete.
void InstallComboAutoComplete(QComboBox* combo);
// Keeps the choosing keys in a combo box whose window has a default button: Up and Down move in its
// list (and do nothing past its ends or in an empty list), Return and Enter choose the item its text
// names and move on to the next control. Without this an editable combo hands them to the window,
// whose default button (Close, after a save) they would press.
void KeepChoosingKeysInCombo(QComboBox* combo);

// Routes a control's key presses to its KeyPress handler: typed characters, Enter as 13 and
// Backspace as 8. A key the handler sets to 0 goes no further (not to the control, not to the
// window's default button).
void InstallKeyPress(QWidget* control, std::function<void(int& keyAscii)> handler);

// Key filters: a refused character is set to 0.
// Digits, backspace, "," "-" ".".
void AllowNumericKeys(int& keyAscii);
// Digits, backspace, "," "-" "." "/" "$" ":" and the first character of gCurrencySymbol; true when it passes.
bool AllowCurrencyKeys(int& keyAscii);
// Digits and backspace.
void DigitsOnlyKeyPress(int& keyAscii);
// Routes the characters typed into a box through one of the filters above.
void InstallKeyFilter(QWidget* box, void (*filter)(int& keyAscii));
