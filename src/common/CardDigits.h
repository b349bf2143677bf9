#pragma once

#include <QString>
#include <QStringView>

// The digits a card number may be typed in. A Japanese input method types full-width digits by
// default, and Arabic, Hindi, Bengali or Thai keyboards type their own: every decimal digit of
// Unicode counts as its value wherever a card is looked for, checked or masked, so a card typed in
// another script is screened and masked as one typed in "0" to "9" is. A digit beyond the Basic
// Multilingual Plane (the mathematical digits, Adlam, ...) takes two UTF-16 units and stands at
// its first.

// Below this no character is a decimal digit but "0" to "9" (it is ARABIC-INDIC DIGIT ZERO).
inline constexpr char16_t kFirstOtherDigit = u'\u0660';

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

// The first position at or after 'i' whose character 'keep' refuses. Blocks are tested whole,
// so a long stretch goes at the speed of a plain comparison.
template <typename Keep> qsizetype SkipWhile(const char16_t* chars, qsizetype i, qsizetype size, Keep keep)
{
    constexpr qsizetype kBlock = 16;
    while (size - i >= kBlock) {
        bool all = true;
        for (qsizetype k = 0; k < kBlock; ++k)
            all &= keep(chars[i + k]);
        if (!all)
            break;
        i += kBlock;
    }
    while (i < size && keep(chars[i]))
        ++i;
    return i;
}

// Whether the text holds a decimal digit other than "0" to "9". Text with no character from
// kFirstOtherDigit up (English, the Latin scripts, Greek, Cyrillic) is passed over in blocks.
bool HasOtherDigits(QStringView text);
// The text with each decimal digit written as its "0" to "9" in the place of its first unit; a
// digit beyond the Basic Multilingual Plane keeps its second unit behind it, so every character
// stays at its position.
QString WithPlainDigits(QStringView text);
// The decimal digits of the text, in order, each as its "0" to "9".
QString PlainDigits(QStringView text);
