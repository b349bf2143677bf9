#pragma once

#include <QString>

// Text preparation for stored values and captions. Values always reach SQL as bound
// parameters; these helpers keep the stored text exactly as the system always stored it.

QString DoubleApostrophes(const QString& text);
QString SingleApostrophes(const QString& text);
QString ApostrophesToBackticks(const QString& text);
QString DoubleAmpersands(const QString& text);
QString SingleAmpersands(const QString& text);
// Trims (writing the trimmed text back), gives " " for an empty text, with 'doubleApostrophes'
// doubles apostrophes once, then "|" becomes "!" and "&" becomes "and". The variable gets the result.
QString PrepareSQLText(QString& text, bool doubleApostrophes);
// As PrepareSQLText with apostrophes always doubled and the ampersand kept.
QString PrepareSQLTextKeepAmp(QString& text);
QString RemoveLineBreaks(const QString& text);
QString RemoveCarriageReturns(const QString& text);
// Trims only blanks (the original's Trim), not tabs or line breaks.
QString TrimBlanks(const QString& text);
