#pragma once

#include <QString>
#include <QStringList>

// Whole texts as they leave the program (a page of a printout, an e-mail), masked where they leave
// by the one masking helper (CardMasking.h), and the values inside them that a label judged.
//
// A value written under its label may keep a shipment's number the label names ("FedEx Tracking
// Number"); the pass over the whole text where it leaves cannot see that label any more. The value
// is therefore judged under its label first (MaskUnderLabel), and the numbers its label spared are
// handed to that pass, which leaves them standing as judged and masks everything else.

// MaskOutgoingText of the value under its label. When the label spared a number that a pass without
// the label would mask, the value as judged is appended to 'spared'.
QString MaskUnderLabel(const QString& value, const QString& label, QStringList* spared);

// The text as it leaves: MaskOutgoingText of it, but where a spared value stands in it, that value
// stays as its label judged it and only the text around it is masked.
QString MaskOutgoingSparing(const QString& text, const QStringList& spared);
