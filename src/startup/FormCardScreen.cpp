#include "FormCardScreen.h"

#include "CardNumbers.h"
#include "Globals.h"
#include "Suspicious.h"
#include "frmCCQuery.h"

#include <common/ActivityLog.h>
#include <common/Clock.h>
#include <common/SqlText.h>
#include <platform/VbCompat.h>

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

namespace {

// A line box's maximum length when nobody limited it.
constexpr int kNoLengthLimit = 32767;
// The most digits an issuer gives a card: a limited box up to this length may hold just a card.
constexpr qsizetype kLongestCard = 19;

// One text box seen through the few things the screen needs of it.
struct TextBox
{
    QWidget* widget = nullptr;
    QString text;
    bool unlimited = false; // no maximum length set

    void setText(const QString& value) const
    {
        if (auto* line = qobject_cast<QLineEdit*>(widget))
            line->setText(value);
        else if (auto* rich = qobject_cast<QTextEdit*>(widget))
            rich->setPlainText(value);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
            plain->setPlainText(value);
    }
};

std::optional<TextBox> asTextBox(QWidget* widget)
{
    // The editors inside combo and spin boxes belong to those controls, not to the window.
    if (qobject_cast<QComboBox*>(widget->parentWidget()) || qobject_cast<QAbstractSpinBox*>(widget->parentWidget()))
        return std::nullopt;
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return TextBox{widget, line->text(), line->maxLength() >= kNoLengthLimit};
    if (auto* rich = qobject_cast<QTextEdit*>(widget))
        return TextBox{widget, rich->toPlainText(), true};
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        return TextBox{widget, plain->toPlainText(), true};
    return std::nullopt;
}

// The name of the control array a control belongs to ("txtTextBox" of "txtTextBox_3").
QString arrayName(const QString& name)
{
    static const QRegularExpression member(QStringLiteral("_\\d+$"));
    return QString(name).remove(member);
}

// Characters, not UTF-16 units: a number in digits beyond the Basic Multilingual Plane takes
// two units a digit and is as long as one in "0" to "9".
qsizetype characterCount(const QString& text)
{
    return text.size() - std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isLowSurrogate(); });
}

void writeAuditLine(const QString& action, const QString& placeName, const QString& recordName)
{
    WriteActivityLog(QStringLiteral("User: ") + gConciergeName + QLatin1Char(' ') + action + QStringLiteral(" '") +
                     placeName + QStringLiteral("' for '") + recordName + QStringLiteral("' on: ") +
                     Vb::auditDateText(Clock::now()) + QStringLiteral(" at PC Named: ") + gComputerName);
}

} // namespace

void CheckFormCCFields(QWidget* form, const QString& placeName, const QString& recordName, const QStringList& skipNames)
{
    if (!form)
        return;
    const QList<QWidget*> controls = form->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        std::optional<TextBox> box = asTextBox(control);
        if (!box)
            continue;
        const QString name = control->objectName();
        if (skipNames.contains(name, Qt::CaseInsensitive) || skipNames.contains(arrayName(name), Qt::CaseInsensitive) ||
            name == QLatin1String("txtLogEntry"))
            continue;
        // A box may hold more than one number: after one is taken out, the box is looked at again,
        // until none is left or the user keeps one.
        for (;;) {
            QString trimmed = TrimBlanks(box->text);
            const qsizetype length = characterCount(trimmed);
            const bool longFreeText = length > kLongestCard && box->unlimited;
            if (!(length >= 14 && length <= kLongestCard) && !longFreeText)
                break;
            auto card = CheckForCCNumber(trimmed, !longFreeText);
            if (!card)
                break;

            if (!AskCardQuestion(name.mid(3), placeName, trimmed)) {
                InsertSuspcious(recordName, placeName, name.mid(3), trimmed);
                writeAuditLine(QStringLiteral("Allowed a possible credit card number to be stored in the form"),
                               placeName, recordName);
                break;
            }
            const QString screened = CreditCardISM(*card, box->text, true);
            // A number labelled as a tracking number stays, and then nothing was prevented.
            if (screened == box->text)
                break;
            box->setText(screened);
            box->text = screened;
            writeAuditLine(QStringLiteral("Prevented a possible credit card number from being stored in the form"),
                           placeName, recordName);
        }
    }
}
