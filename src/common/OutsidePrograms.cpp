/*
 * Runs two jobs for a calling window: the spa link program and the spelling dialog. CallSpaService
 * hides the windows, starts the program through a replaceable runner, brings the windows back and
 * reports a negative result. Both SpellCheckRTF overloads share one template, which walks the
 * words of the original text, asks about the unknown ones and writes the result back once at the
 * end. Word positions come from the original, so a running shift maps them to the changed text.
 */
#include "OutsidePrograms.h"

#include "Files.h"
#include "SpellChecker.h"
#include "frmSpelling.h"

#include <platform/AppPaths.h>
#include <platform/Prompt.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextEdit>
#include <QWidget>

namespace {

SpaRunner& spaRunner()
{
    static SpaRunner runner;
    return runner;
}

constexpr int kStyleNormalFocus = 1;
constexpr qint32 kObjectErrorBase = static_cast<qint32>(0x80040000u);

// Found by class name among the top-level windows; null when there is none, so the caller tests
// the result.
QWidget* mainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("frmSearch"))
            return widget;
    return nullptr;
}

// Restores the pointer however the check ends.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { restore(); }
    void restore()
    {
        // Restores at most once, since Qt keeps override cursors on a stack and a second call
        // would take off one set elsewhere.
        if (m_active)
            QApplication::restoreOverrideCursor();
        m_active = false;
    }

private:
    bool m_active = true;
};

// The line around a word, for the dialog.
QString contextOf(const QString& text, const TextWord& word)
{
    // No line break before the word gives -1, so the line starts at 0. In "ab\ncd ef" the word at
    // 6 gives start 3, end 8 and the line "cd ef".
    const qsizetype start = text.lastIndexOf(QLatin1Char('\n'), word.position) + 1;
    qsizetype end = text.indexOf(QLatin1Char('\n'), word.position);
    if (end < 0)
        end = text.size();
    return text.mid(start, end - start);
}

} // namespace

void SetSpaRunner(SpaRunner runner)
{
    spaRunner() = std::move(runner);
}

void CallSpaService(QWidget* window, qint32 profileId, const QString& keyType, const QString& keyValue)
{
    // An id below 1 means no profile: 42 gives "Profile42", while 0 with "Key" and "7" gives
    // "Key:7".
    const QString argument = profileId >= 1 ? QString(QStringLiteral("Profile") + QString::number(profileId))
                                            : QString(keyType + QLatin1Char(':') + keyValue);
    const QString program = AppPaths::programFolder() + QStringLiteral("QrSpaLink");
    QWidget* main = mainWindow();
    if (main)
        main->hide();
    if (window)
        window->hide();

    // The argument goes to the program as it is: no shell sees it.
    const qint32 result =
        spaRunner() ? spaRunner()(program, {argument}) : RunShellCommand(program, {argument}, kStyleNormalFocus, -1);

    // Shown again whatever happened, so a failed start does not leave the desk without windows.
    if (main)
        main->showNormal();
    if (window)
        window->showNormal();
    if (result < 0) {
        // Takes off the base to show the plain error number: 0x80040035 is shown as 53.
        const qint32 number = result - kObjectErrorBase;
        Prompt::msgBox(QStringLiteral("Error: ") + QString::number(number) +
                           QStringLiteral("\r\nOccurred at: CallSpaService of Module modCommon\r\nDescription: ") +
                           QStringLiteral("File not found: ") + program,
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
    }
}

namespace {

// The check itself, on any box whose plain text can be read and written.
template <class Box>
void spellCheckBox(Box* box, const QString& callerCaption)
{
    if (!box || box->toPlainText().isEmpty())
        return;
    BusyCursor busy;
    const QString original = box->toPlainText();
    SpellChecker speller;
    if (!speller.isOpen()) {
        busy.restore();
        box->setPlainText(original);
        Prompt::msgBox(QStringLiteral("The Quorvel requires the English spelling dictionary (hunspell-en-us) "
                                      "for Spell Checking."),
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation, QStringLiteral("Unable to perform Spell Check"));
        return;
    }

    QString text = original;
    // This set and the map below are keyed by the exact spelling, so "Teh" and "teh" are asked
    // about separately.
    QSet<QString> ignored;
    QHash<QString, QString> changeAll;
    frmSpelling dialog(box->window());
    qsizetype shift = 0;
    bool cancelled = false;
    for (const TextWord& found : SplitWords(original)) {
        if (cancelled)
            break;
        const TextWord word{found.position + shift, found.length};
        const QString spelled = text.mid(word.position, word.length);
        QString replacement;
        if (changeAll.contains(spelled)) {
            replacement = changeAll.value(spelled);
        } else {
            if (ignored.contains(spelled) || speller.check(spelled))
                continue;
            dialog.ShowWord(spelled, contextOf(text, word), speller.suggest(spelled));
            // The wait cursor ends with the first question and does not return for the remaining
            // words.
            busy.restore();
            Prompt::showModal(&dialog);
            switch (dialog.action()) {
            case frmSpelling::Action::Cancel:
                // The continue goes on with the for loop, where this flag ends it; replacements
                // made before stay and are written back.
                cancelled = true;
                continue;
            case frmSpelling::Action::Ignore:
                continue;
            case frmSpelling::Action::IgnoreAll:
                ignored.insert(spelled);
                continue;
            case frmSpelling::Action::ChangeAll:
                changeAll.insert(spelled, dialog.replacement());
                replacement = dialog.replacement();
                break;
            case frmSpelling::Action::Change:
                replacement = dialog.replacement();
                break;
            }
        }
        text.replace(word.position, word.length, replacement);
        // Replacing "alot" by "a lot" adds 1, so the words after it are looked up one place
        // further on.
        shift += replacement.size() - word.length;
    }

    // Plain text back: the box's character formatting does not survive the check.
    box->setPlainText(text);
    busy.restore();
    Prompt::msgBox(QStringLiteral("Spell check is completed."), Prompt::Buttons::Ok, Prompt::Icon::Information,
                   Prompt::applicationTitle());
    // Once the message box is closed, the first visible window with exactly the caller's title is
    // activated.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowTitle() == callerCaption) {
            widget->activateWindow();
            break;
        }
    }
}

} // namespace

void SpellCheckRTF(QTextEdit* box, const QString& callerCaption)
{
    spellCheckBox(box, callerCaption);
}

void SpellCheckRTF(QPlainTextEdit* box, const QString& callerCaption)
{
    spellCheckBox(box, callerCaption);
}
