/*
 * Keeps numbers that a label vouches for intact through a later masking of the whole text.
 * MaskUnderLabel collects them in a list, and MaskOutgoingSparing cuts the text at them and masks
 * each piece between.
 */
#include "OutgoingText.h"

#include "CardMasking.h"

QString MaskUnderLabel(const QString& value, const QString& label, QStringList* spared)
{
    const QString judged = MaskOutgoingText(value, label);
    // A second masking without the label shows whether the value needs sparing; if it comes back
    // unchanged, nothing is recorded.
    if (spared && !label.isEmpty() && !judged.isEmpty() && !spared->contains(judged) &&
        MaskOutgoingText(judged) != judged)
        spared->append(judged);
    return judged;
}

QString MaskOutgoingSparing(const QString& text, const QStringList& spared)
{
    if (spared.isEmpty())
        return MaskOutgoingText(text);
    QString out;
    qsizetype from = 0;
    while (from < text.size()) {
        // The first spared value from here on, the longest where two begin at one place.
        qsizetype at = -1;
        qsizetype length = 0;
        for (const QString& value : spared) {
            const qsizetype found = value.isEmpty() ? -1 : text.indexOf(value, from);
            // With "12" and "1234" spared, "x1234" takes "1234"; taking "12" would send "34"
            // through the masking.
            if (found >= 0 && (at < 0 || found < at || (found == at && value.size() > length))) {
                at = found;
                length = value.size();
            }
        }
        if (at < 0)
            break;
        out += MaskOutgoingText(text.mid(from, at - from));
        out += QStringView(text).mid(at, length);
        from = at + length;
    }
    out += MaskOutgoingText(text.mid(from));
    return out;
}
