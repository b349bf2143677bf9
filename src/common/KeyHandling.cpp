#include "KeyHandling.h"

#include "Clock.h"
#include "frmMTime.h"
#include "frmQuarter.h"

#include <platform/Prompt.h>
#include <platform/ProgramState.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTextEdit>
#include <QTimer>

#include <array>

namespace {

std::array<FunctionKeyAction, kKeyF9 - kKeyF2 + 1>& actions()
{
    static std::array<FunctionKeyAction, kKeyF9 - kKeyF2 + 1> table = [] {
        std::array<FunctionKeyAction, kKeyF9 - kKeyF2 + 1> defaults;
        defaults[0] = StartCalculator;
        defaults[1] = [](QWidget* caller) {
            frmQuarter calendar(caller);
            calendar.Form_Load();
            Prompt::showModal(&calendar);
        };
        defaults[kKeyF9 - kKeyF2] = [](QWidget* caller) {
            frmMTime chart(caller);
            Prompt::showModal(&chart);
        };
        return defaults;
    }();
    return table;
}

bool isDigitCode(int keyAscii)
{
    return keyAscii >= '0' && keyAscii <= '9';
}

constexpr int kBackspace = 8;

// Sees the keys of one window before its controls do. Qt delivers a key to the focused
// control and then to its parents while they ignore it; only the first delivery counts.
class FunctionKeyForwarder : public QObject
{
public:
    using KeyDown = std::function<void(int keyCode, int shift)>;
    FunctionKeyForwarder(QWidget* window, KeyDown keyDown) : QObject(window), m_window(window), m_keyDown(std::move(keyDown))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* receiver = static_cast<QWidget*>(watched);
        if (receiver->window() != m_window)
            return false;
        QWidget* first = QApplication::focusWidget();
        if (!first || first->window() != m_window)
            first = m_window;
        if (receiver != first)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        int keyCode = VirtualKeyCode(key);
        if (m_keyDown) {
            const Qt::KeyboardModifiers modifiers = key->modifiers();
            m_keyDown(keyCode, (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
                                   (modifiers & Qt::AltModifier ? 4 : 0));
        } else {
            HandleFunctionKeys(keyCode, m_window);
        }
        return false;
    }

private:
    QWidget* m_window;
    KeyDown m_keyDown;
};

// Hands the characters typed into a control to a filter (with 'withEnter' Enter too, as 13);
// a character set to 0 is dropped.
class TypedKeyFilter : public QObject
{
public:
    TypedKeyFilter(QObject* parent, std::function<void(int&)> filter, bool withEnter = false)
        : QObject(parent), m_filter(std::move(filter)), m_withEnter(withEnter)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        int keyAscii = 0;
        if (m_withEnter && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter))
            keyAscii = 13;
        else if (key->key() == Qt::Key_Backspace)
            keyAscii = kBackspace;
        else if (key->text().size() == 1 && key->text().at(0).unicode() >= 32)
            keyAscii = key->text().at(0).unicode();
        else
            return false; // navigation and control keys are not typed characters
        m_filter(keyAscii);
        return keyAscii == 0;
    }

private:
    std::function<void(int&)> m_filter;
    bool m_withEnter;
};

class ChoosingKeys : public QObject
{
public:
    explicit ChoosingKeys(QComboBox* combo) : QObject(combo), m_combo(combo) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false; // Alt+Down opens the list, as the desktop has it
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down: {
            // The box moves itself where it can; past its ends or in an empty list nothing moves.
            const int next = m_combo->currentIndex() + (key->key() == Qt::Key_Down ? 1 : -1);
            return next < 0 || next >= m_combo->count();
        }
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            const int named = m_combo->findText(m_combo->currentText(), Qt::MatchFixedString);
            if (named >= 0)
                m_combo->setCurrentIndex(named);
            if (QWidget* next = nextControl())
                next->setFocus(Qt::TabFocusReason);
            return true;
        }
        default:
            return false;
        }
    }

private:
    // The control after the box in the tab order, past the box's own parts.
    QWidget* nextControl() const
    {
        for (QWidget* next = m_combo->nextInFocusChain(); next && next != m_combo; next = next->nextInFocusChain()) {
            if (!m_combo->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && next->isVisible() &&
                next->isEnabled())
                return next;
        }
        return nullptr;
    }

    QComboBox* m_combo;
};

class FocusSelectAll : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // After the click that gave the focus has placed the caret.
            QPointer<QWidget> control = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, this, [control] {
                if (control)
                    SelectAllText(control);
            });
        }
        return false;
    }
};

} // namespace

FunctionKeyAction SetFunctionKeyAction(int keyCode, FunctionKeyAction action)
{
    if (keyCode < kKeyF2 || keyCode > kKeyF9)
        return {};
    return std::exchange(actions()[keyCode - kKeyF2], std::move(action));
}

void HandleFunctionKeys(int& keyCode, QWidget* window)
{
    gLastActivity = Clock::now();
    if (keyCode < kKeyF2 || keyCode > kKeyF9)
        return;
    const FunctionKeyAction action = actions()[keyCode - kKeyF2];
    if (!action)
        return;
    try {
        action(window);
    } catch (...) {
        // A shortcut that cannot open leaves nothing on the screen and says nothing.
    }
}

int VirtualKeyCode(const QKeyEvent* event)
{
    const int key = event->key();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    return 0;
}

void ForwardFunctionKeys(QWidget* window)
{
    if (window)
        new FunctionKeyForwarder(window, {});
}

void ForwardKeyDown(QWidget* window, std::function<void(int keyCode, int shift)> keyDown)
{
    if (window)
        new FunctionKeyForwarder(window, std::move(keyDown));
}

void StartCalculator(QWidget*)
{
    static const char* const calculators[] = {"gnome-calculator", "kcalc",     "qalculate-qt", "qalculate-gtk",
                                              "galculator",       "mate-calc", "xcalc"};
    for (const char* name : calculators) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!program.isEmpty() && QProcess::startDetached(program, {}))
            return;
    }
}

void SelectAllText(QWidget* control)
{
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        rich->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        spin->selectAll();
}

void SelectAllOnFocus(QWidget* control)
{
    if (control)
        control->installEventFilter(new FocusSelectAll(control));
}

void ComboAutoComplete(QComboBox* combo, int& keyAscii)
{
    if (keyAscii < 32 || keyAscii > 127)
        return;
    QLineEdit* edit = combo->lineEdit();
    const QString text = combo->currentText();
    const bool hasSelection = edit && edit->hasSelectedText();
    const QString search =
        (hasSelection ? text.left(edit->selectionStart()) : text) + QChar(static_cast<char16_t>(keyAscii));
    const int found = combo->findText(search, Qt::MatchStartsWith);
    if (found >= 0) {
        combo->setCurrentIndex(found);
        if (edit) {
            const QString item = combo->itemText(found);
            edit->setText(item);
            edit->setSelection(static_cast<int>(search.size()), static_cast<int>(item.size() - search.size()));
        }
    }
    keyAscii = 0;
}

void InstallComboAutoComplete(QComboBox* combo)
{
    QWidget* target = combo->lineEdit() ? static_cast<QWidget*>(combo->lineEdit()) : combo;
    target->installEventFilter(
        new TypedKeyFilter(combo, [combo](int& keyAscii) { ComboAutoComplete(combo, keyAscii); }));
}

void KeepChoosingKeysInCombo(QComboBox* combo)
{
    if (!combo)
        return;
    auto* keys = new ChoosingKeys(combo);
    combo->installEventFilter(keys);
    if (combo->lineEdit())
        combo->lineEdit()->installEventFilter(keys);
}

void AllowNumericKeys(int& keyAscii)
{
    if (!isDigitCode(keyAscii) && keyAscii != kBackspace && keyAscii != ',' && keyAscii != '-' && keyAscii != '.')
        keyAscii = 0;
}

bool AllowCurrencyKeys(int& keyAscii)
{
    const bool currency = !gCurrencySymbol.isEmpty() && keyAscii == gCurrencySymbol.at(0).unicode();
    if (isDigitCode(keyAscii) || keyAscii == kBackspace || (keyAscii >= ',' && keyAscii <= '/') || keyAscii == '$' ||
        keyAscii == ':' || currency)
        return true;
    keyAscii = 0;
    return false;
}

void DigitsOnlyKeyPress(int& keyAscii)
{
    if (!isDigitCode(keyAscii) && keyAscii != kBackspace)
        keyAscii = 0;
}

void InstallKeyPress(QWidget* control, std::function<void(int& keyAscii)> handler)
{
    if (control && handler)
        control->installEventFilter(new TypedKeyFilter(control, std::move(handler), true));
}

void InstallKeyFilter(QWidget* box, void (*filter)(int& keyAscii))
{
    if (box && filter)
        box->installEventFilter(new TypedKeyFilter(box, filter));
}
