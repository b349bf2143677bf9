/*
 * Types one character into the controls of a window that accept text and reports later which of
 * them no longer hold it. One filter decides which controls can be typed into, one reader turns
 * those control kinds into plain text, and TypedBoxes joins the two: its constructor types and
 * then takes a snapshot, and lost() reads again and compares. Two sets of tables, by window name
 * and by control name, answer whether typing is expected to be kept. TypedBoxes does not look into
 * those tables itself, so a caller that wants them respected passes them in through its predicate
 * or asks beforehand.
 */
#include "DeskTyping.h"

#include "DeskScreen.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The filter behind TypableBoxes. A widget of a kind not named here falls through to false, so a
// new kind of input control needs a branch both here and in TypedText. The TypedBoxes constructor
// has a parameter of the same name, which hides this function there.
bool typable(const QWidget* control, const QWidget* window)
{
    // isVisibleTo asks whether the control would show if the window did, so a control on a hidden
    // tab page is refused even though nobody hid the control itself. isEnabled also takes in
    // disabled parents.
    if (!control->isVisibleTo(window) || !control->isEnabled())
        return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(control)) {
        // The lines of spin boxes and list boxes take their typing through them.
        const QWidget* owner = control->parentWidget();
        // An editable list box or a spin box has a QLineEdit as its child, and the search through
        // the children finds both. Without this check one value would be typed into twice and
        // reported twice.
        return !line->isReadOnly() && !qobject_cast<const QAbstractSpinBox*>(owner) &&
               !qobject_cast<const QComboBox*>(owner);
    }
    // QPlainTextEdit and QTextEdit do not derive from each other, so each needs its own cast, here
    // as in TypedText.
    if (const auto* area = qobject_cast<const QPlainTextEdit*>(control))
        return !area->isReadOnly();
    if (const auto* area = qobject_cast<const QTextEdit*>(control))
        return !area->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control))
        return !spin->isReadOnly();
    // Only an editable list box has a line edit, and TypeInto sends its keys to that line edit.
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->isEditable();
    return false;
}

// Sends the key straight to the receiver and returns after it was handled, without waiting for the
// event loop. Text controls insert the event's text, not its key code, so a character needs both
// arguments, while End goes without text.
void press(QWidget* receiver, int key, const QString& text = QString())
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(receiver, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(receiver, &up);
}

} // namespace

namespace {

// Windows without a Save of their own: what is typed in them is a search, a password, a reason
// or a letter that their own buttons act on at once, and nothing is kept that a close could drop.
struct Exempt
{
    // Compared whole, so a variant of a window needs a row of its own: "frmChangePW" does not
    // cover "frmChangePW_firstUse". The names are those of the cases in DeskWindows.cpp; a case
    // renamed there must be renamed here too.
    const char* window;
    const char* reason;
};
const Exempt kNoSaveOfTheirOwn[] = {
    {"frmChangePW", "OK changes the password; Cancel and Escape leave it as it was"},
    {"frmChangePW_firstUse", "OK changes the password; Cancel and Escape leave it as it was"},
    {"frmChangePWCC", "OK changes the card viewer's password; Cancel and Escape leave it"},
    {"frmCopyDatabase", "Copy copies into the database typed at once; nothing is kept before"},
    {"frmGetContact", "a picker: what is typed searches"},
    {"frmGetProfile", "a picker: what is typed searches"},
    {"frmInputBox", "OK hands over what was typed; Cancel and Escape do not"},
    {"frmItinerary", "prints itineraries; the closing text typed is the printout's"},
    {"frmItineraryGI", "prints itineraries; the closing text typed is the printout's"},
    {"frmLogon", "OK logs on"},
    {"frmLostMatched", "Matched records the return; Close leaves the pair unmatched"},
    {"frmOpenTable", "Book Reservation books a time picked online; nothing is kept before"},
    {"frmProfileCor", "writes a letter out (print, e-mail, post); nothing is kept"},
    {"frmPropShow", "shows the installation's facts"},
    {"frmShowEncCC", "the reason and password typed serve one reveal"},
    {"frmShowEncCCP", "the reason and password typed serve one reveal"},
    {"frmShowRecord", "shows a record's text"},
    {"frmSpelling", "acts on each word at once"},
    {"frmTSCalendar", "shows the availability of the choices made"},
    {"frmVenCom", "runs reports; its selections are kept by the saved-selections window"},
    {"frmTickler", "opened here for no contact or category, it has nothing to save to; with an owner its close "
                   "asks (frmTicklerTest)"},
    {"frmWaitList", "opened here for no reservation type, its Save stays off; with one its close asks "
                    "(frmReservationCalendarTest)"},
    {"frmSearch", "the main window: closing it ends the program; its whiteboard's question is tested on its own"},
};

// Boxes whose typing is no value to keep: the date or number an action button acts on at once,
// a search, what a page shows, or a part of a value that is no value alone.
struct NotKept
{
    const char* window;
    // Compared with what ControlName returns for the box, which need not be a bare name, as
    // "QLineEdit in frmExport" shows. In kNotKept it is the whole name, in kNotKeptKinds the
    // beginning of one.
    const char* control;
    const char* reason;
};
// Whole names keep numbered boxes apart: "txtSelect_1" does not match "txtSelect_10". That is why
// frmQuickViewer has a row for each number, and why its txtSelect_9, which has none, counts as a
// value to keep.
const NotKept kNotKept[] = {
    {"frmConfigOpt", "txtSelect_0", "the date its maintenance button acts on"},
    {"frmConfigOpt", "txtSelect_1", "the date its maintenance button acts on"},
    {"frmConfigOpt", "txtSelect_2", "the date its maintenance button acts on"},
    {"frmConfigOpt", "txtSelect_3", "the date its maintenance button acts on"},
    {"frmConfigOpt", "txtDays", "the days an audit purge keeps"},
    {"frmConfigOpt", "txtCCPurgeDays", "stored only while its option is ticked"},
    {"frmConfigOpt", "txtLogCCPurgeDays", "stored only while its option is ticked"},
    {"frmExport", "QLineEdit in frmExport", "the file the export writes; a definition keeps it by its own Save"},
    {"frmGroups", "txtSelect_0", "the date Delete Departed Groups goes by"},
    {"frmInterfaceOpt", "txtSelect", "the name an import search looks for"},
    {"frmKeyControl", "txtData_1", "an employee a check-out looks up"},
    {"frmKeyControl", "txtData_2", "a key a check-out looks up"},
    {"frmKeyControl", "txtData_3", "an employee a check-in looks up"},
    {"frmKeyControl", "txtData_9", "a key a check-in looks up"},
    {"frmKeyControl", "txtSelect_0", "a report's date"},
    {"frmKeyControl", "txtSelect_1", "a report's date"},
    {"frmKeyControl", "txtSelect_2", "a report's date"},
    {"frmLostAndFound", "txtSelect_2", "the date a clean-up goes by"},
    {"frmLostAndFound", "txtSelect_3", "the date a clean-up goes by"},
    {"frmLostAndFound", "txtSelect_4", "the date a clean-up goes by"},
    {"frmLostFound", "txtSearch", "searches the list"},
    {"frmLostLost", "txtSearch", "searches the list"},
    {"frmPrintOpt", "txtSelect", "the dates of a hand-held rebuild"},
    {"frmQMaster", "txtAdminKey", "a key typed to unlock"},
    {"frmQuickViewer", "txtDisplay", "the calculator"},
    {"frmQuickViewer", "txtSelect_0", "the day a graph shows"},
    {"frmQuickViewer", "txtSelect_1", "a link's date: dates alone describe no link"},
    {"frmQuickViewer", "txtSelect_2", "a note's date: with no note typed nothing is stored"},
    {"frmQuickViewer", "txtSelect_3", "the dates a graph shows"},
    {"frmQuickViewer", "txtSelect_4", "the dates a graph shows"},
    {"frmQuickViewer", "txtSelect_5", "the day the diary shows"},
    {"frmQuickViewer", "txtSelect_6", "the dates a graph shows"},
    {"frmQuickViewer", "txtSelect_7", "the dates a graph shows"},
    {"frmQuickViewer", "txtSelect_8", "a note's date: with no note typed nothing is stored"},
    {"frmQuickViewer", "txtSelect_10", "a link's date: dates alone describe no link"},
    {"frmQuickViewer", "txtSelect_11", "the dates a graph shows"},
    {"frmQuickViewer", "txtSelect_12", "the dates a graph shows"},
    {"frmQuickViewer", "txtNotes", "a task's note, kept only for a task chosen from the list"},
    {"frmQuickViewer", "cboTaskType", "a new task's category: no task until one is typed"},
    {"frmRental1", "txtSelect_2", "a list's date"},
    {"frmRental1", "txtSelect_3", "a list's date"},
    {"frmReservation", "txtName", "searches by name"},
    {"frmReservation", "txtRowLimit", "kept only for a row chosen"},
    {"frmReservation", "txtAttendees", "the lines a sign-up sheet prints"},
    {"frmReservation", "txtReservation", "a booking, made at once by Book"},
    {"frmReservation", "txtCost", "a booking, made at once by Book"},
    {"frmStaffPlus", "txtReplaceMsgGroup", "a new name for the group typed above: no change alone"},
    {"frmStaffPlus_member", "txtReplaceMsgGroup", "a new name for the group typed above: no change alone"},
    {"frmTSPSchedule", "txtWeeks", "the weeks a rotation covers, used at once by its button"},
    {"frmTSPSchedule", "txtSelect_2", "the week a rotation starts, used at once by its button"},
};

// Whole kinds of boxes of a window whose typing is no value to keep, by name prefix.
const NotKept kNotKeptKinds[] = {
    {"frmRental1", "txtName_", "the guest of a check-out, made at once by Check Out"},
    {"frmRental1", "txtRoomNumber_", "the guest of a check-out, made at once by Check Out"},
    {"frmRental1", "txtGuestCharge_", "the charge of a check-out, made at once by Check Out"},
    {"frmRental1", "txtQuantity_", "the quantity of an issue, made at once by Issue Item"},
    {"frmRental1", "txtSelect_", "a check-out's return date or a list's date"},
    {"frmReservation", "txtSelect_", "a booking's or a search's date"},
    {"frmTimedService", "txtSelect_", "the day or dates a page shows"},
    {"frmTimedService", "cboDEElement_", "list boxes typed into to find an entry: the link keeps the entry chosen"},
};

} // namespace

// A window that is not in the table gives false, so a new window is expected to keep its typing
// until a row says otherwise.
bool HasNoSaveOfItsOwn(const char* window)
{
    return std::any_of(std::begin(kNoSaveOfTheirOwn), std::end(kNoSaveOfTheirOwn),
                       [window](const Exempt& e) { return qstrcmp(e.window, window) == 0; });
}

bool TypingIsNoValue(const char* window, const QWidget* control)
{
    const QString name = ControlName(control);
    // With kind false the control name must be equal, with kind true it need only begin with the
    // row's text. The window name must be equal in both cases.
    const auto matches = [&](const NotKept& n, bool kind) {
        return qstrcmp(n.window, window) == 0 &&
               (kind ? name.startsWith(QLatin1String(n.control)) : name == QLatin1String(n.control));
    };
    // Either table is enough. "txtSelect_14" of frmReservation has no row in kNotKept but begins
    // with "txtSelect_" in kNotKeptKinds, so the answer is true.
    return std::any_of(std::begin(kNotKept), std::end(kNotKept), [&](const NotKept& n) { return matches(n, false); }) ||
           std::any_of(std::begin(kNotKeptKinds), std::end(kNotKeptKinds),
                       [&](const NotKept& n) { return matches(n, true); });
}

QList<QWidget*> TypableBoxes(QWidget* window)
{
    QList<QWidget*> boxes;
    // The search goes through all depths below the window but leaves out the window itself. The
    // order it gives is the order in which TypedBoxes types. The pointers stay owned by the
    // window.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (typable(control, window))
            boxes << control;
    }
    return boxes;
}

// Reads the same kinds that typable accepts. Any other widget, and a null pointer too, gives an
// empty text because each cast fails.
QString TypedText(const QWidget* control)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return line->text();
    if (const auto* area = qobject_cast<const QPlainTextEdit*>(control))
        return area->toPlainText();
    if (const auto* area = qobject_cast<const QTextEdit*>(control))
        return area->toPlainText();
    // The text of a spin box includes its prefix and suffix. That does no harm here, since texts
    // are compared only with earlier texts of the same control.
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control))
        return spin->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    return {};
}

bool TypeInto(QWidget* control)
{
    control->setFocus();
    QWidget* receiver = control;
    // Keys sent to the list box itself could pick an entry instead of entering text. The control
    // has to be editable, which TypableBoxes ensures for the boxes it returns.
    if (auto* combo = qobject_cast<QComboBox*>(control))
        receiver = combo->lineEdit();
    // Read after the focus was asked for, so that a text rewritten on taking the focus is not
    // mistaken for typing.
    const QString before = TypedText(control);
    // The digit goes first because number and date boxes refuse letters; the letter is tried only
    // if the digit changed nothing. A line holding "12" becomes "121" and the letter is not sent.
    for (const auto& [key, text] : {std::pair{Qt::Key_1, "1"}, std::pair{Qt::Key_A, "a"}}) {
        // End also drops a selection, so the character is added to the text instead of replacing
        // it.
        press(receiver, Qt::Key_End);
        press(receiver, key, QLatin1String(text));
        // Any difference counts, not one expected text, since a control may reformat what it is
        // given. A control that is full, or that refuses both characters, ends up at false.
        if (TypedText(control) != before)
            return true;
    }
    return false;
}

TypedBoxes::TypedBoxes(QWidget* window, const QList<QWidget*>& opened,
                       const std::function<bool(const QWidget*)>& typable)
{
    for (QWidget* box : TypableBoxes(window)) {
        // The order of the conditions matters: TypeInto changes the control, so it runs last and
        // only for boxes that passed the other two. Boxes that took neither character are not
        // recorded, and lost() says nothing of them.
        if (!opened.contains(box) && typable(box) && TypeInto(box))
            m_boxes << Box{box, ControlName(box), QString()};
    }
    // The texts are read in a second pass because typing in a later box can change an earlier one.
    // Read inside the first loop, such a change would be reported by lost() as lost typing.
    for (Box& box : m_boxes)
        box.typed = TypedText(box.control);
}

// An empty list means that every recorded box kept its text, but also that none was recorded, so
// isEmpty() has to be asked separately. With how "Close", a box txtNotes typed as "a1" and now
// empty gives: Close: txtNotes went from "a1" to "".
QStringList TypedBoxes::lost(const QString& how) const
{
    QStringList faults;
    for (const Box& box : m_boxes) {
        // The QPointer turns null when the widget is destroyed, which is why the name was stored
        // as text beforehand.
        if (!box.control)
            faults << how + QStringLiteral(": ") + box.name + QStringLiteral(" was removed");
        else if (TypedText(box.control) != box.typed)
            faults << how + QStringLiteral(": ") + box.name + QStringLiteral(" went from \"") + box.typed +
                          QStringLiteral("\" to \"") + TypedText(box.control) + QLatin1Char('"');
    }
    return faults;
}
