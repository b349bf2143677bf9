#pragma once

#include <QString>
#include <QStringView>

// The digits a card number may be typed in. A Japanese input method types full-width digits by
// default, and Arabic, Hindi, Bengali or Thai keyboards type their own: every decimal digit of
// Unicode 16.0, and the superscript, subscript and circled look-alikes of "0" to "9" a pasted
// text may carry, count as their value wherever a card is looked for, checked or masked, so a card
// typed in another script is screened and masked as one typed in "0" to "9" is. The digits are a
// table of our own: Qt's character data is older than the scripts added since (Kawi, Nag Mundari,
// Garay, the outlined digits, ...). A digit beyond the Basic Multilingual Plane (the
// mathematical digits, Adlam, ...) takes two UTF-16 units and stands at its first.
//
// Between the groups of a card people type blanks, dashes, dots, other spaces and joiners, and
// input methods and scripts put marks and letters that belong to no word (the Japanese prolonged
// sound mark, the Arabic tatweel, modifier letters, the Hangul fillers); a letter of a word, of
// any script, is never typed inside a card, so such a letter ends a run of digits.

// Below this no character is a digit but "0" to "9" (it is SUPERSCRIPT TWO).
inline constexpr char16_t kFirstOtherDigit = u'\u00B2';

// The value of the digit of another script that begins at 'at', or -1; see DecimalDigitAt.
int OtherDigitAt(QStringView text, qsizetype at, int* units);

// The value (0 to 9) of the decimal digit that begins at 'at' in the text, or -1 for any other
// character. 'units', when given, gets how many UTF-16 units the character at 'at' takes as a
// digit (2 for one beyond the Basic Multilingual Plane, else 1).
inline int DecimalDigitAt(QStringView text, qsizetype at, int* units = nullptr)
{
    const char16_t c = text.utf16()[at];
    if (units)
        *units = 1;
    if (char16_t(c - u'0') < 10)
        return c - u'0';
    return c < kFirstOtherDigit ? -1 : OtherDigitAt(text, at, units);
}

// Whether the code point is a letter of a word, of any script: a modifier letter or a filler is none.
bool IsWordLetter(char32_t code);

// Whether the character beginning at 'at' (of a text of 'size' units) is a letter of a word of
// another script than "A" to "Z"; see IsLetterAt.
bool IsOtherLetterAt(const char16_t* chars, qsizetype at, qsizetype size);

// Whether the character beginning at 'at' is a letter of a word, of any script (one beyond the
// Basic Multilingual Plane is told by both its units): a modifier letter or a filler is none.
inline bool IsLetterAt(const char16_t* chars, qsizetype at, qsizetype size)
{
    const char16_t c = chars[at];
    if (c < 0x80)
        return char16_t((c | 0x20) - u'a') < 26;
    return IsOtherLetterAt(chars, at, size);
}

// Passing over units eight at a time: each answers the first position at or after 'i' whose unit
// ends what is passed over, or 'size'. A long stretch goes at the speed of a plain comparison.
// Passes over "0" to "9".
qsizetype SkipDigits(const char16_t* chars, qsizetype i, qsizetype size);
// Passes over everything but "0" to "9".
qsizetype SkipNonDigits(const char16_t* chars, qsizetype i, qsizetype size);
// Passes over the digits d ("0" to "9") whose bit 1 << d is set in 'digits'.
qsizetype SkipDigitsAmong(const char16_t* chars, qsizetype i, qsizetype size, quint32 digits);
// Passes over the units below 'bound'.
qsizetype FindUnitAtOrAbove(const char16_t* chars, qsizetype i, qsizetype size, char16_t bound);

// Where the first stretch of at least 'length' units (1 to 64) without a letter begins at or after
// 'from' ('size' for none); '*end' gets where it ends (its letter, or 'size'). Only the letters
// of the common scripts are told here, sixty-four units at a time; a letter of a rarer script is
// left inside the stretch for IsLetterAt. In prose a letter is never far: almost every unit is
// passed over at the speed of a plain comparison.
qsizetype FindStretchWithoutLetters(const char16_t* chars, qsizetype from, qsizetype size, qsizetype length,
                                    qsizetype* end);
// Whether FindStretchWithoutLetters takes the unit for a letter (never one that IsLetterAt refuses).
bool IsLetterOfCommonScript(char16_t unit);

// Whether the text holds a decimal digit other than "0" to "9". Text with no character from
// kFirstOtherDigit up (English, the Latin scripts, Greek, Cyrillic) is passed over in blocks.
bool HasOtherDigits(QStringView text);
// The text with each decimal digit written as its "0" to "9" in the place of its first unit; a
// digit beyond the Basic Multilingual Plane keeps its second unit behind it, so every character
// stays at its position.
QString WithPlainDigits(QStringView text);
// The decimal digits of the text, in order, each as its "0" to "9".
QString PlainDigits(QStringView text);
