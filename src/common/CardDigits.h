#pragma once

#include <QString>
#include <QStringView>

#include <array>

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
// any script, is never typed inside a card, so such a letter parts two numbers (ReadCardCharacter).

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

// How a card reader reads each character of a text (the definition of a card in CardFinder.h): a
// digit; a character passed over as if it were not there (a mark, a keycap, a variation selector, a
// format character or bidi control); a joiner that may stand between two groups of one number (a
// blank, a dash, a dot, a slash and their kin of every script); a line end (CR LF is one); or anything
// else, which parts two numbers: a letter of a word, a comma, a semicolon, a bracket, a symbol.
enum class CardReading : quint8 { Digit, Ignored, Joiner, LineEnd, Parting };
struct CardCharacter
{
    CardReading reading = CardReading::Parting;
    quint8 units = 1;  // UTF-16 units it takes
    qint8 value = -1; // a digit's value
};
// The reading of a character that is no ASCII character but CR: see ReadCardCharacter.
CardCharacter ReadOtherCardCharacter(const char16_t* chars, qsizetype at, qsizetype size);
// How each ASCII character is read where it stands alone.
extern const std::array<CardReading, 128> kAsciiCardReadings;
// The reading of the character that begins at 'at' of a text of 'size' units.
inline CardCharacter ReadCardCharacter(const char16_t* chars, qsizetype at, qsizetype size)
{
    const char16_t c = chars[at];
    if (c < 0x80 && c != u'\r')
        return {kAsciiCardReadings[size_t(c)], 1, qint8(char16_t(c - u'0') < 10 ? c - u'0' : -1)};
    return ReadOtherCardCharacter(chars, at, size);
}
// Two groups of digits are joined when no more joiners than this stand between them, and no more
// line ends among them.
inline constexpr int kMostJoinersInGap = 4;
inline constexpr int kMostLineEndsInGap = 1;
// How the code point is read where it stands alone (a line end of one character, never CR LF).
CardReading CardReadingOf(char32_t code);

// Passing over units eight at a time: each answers the first position at or after 'i' whose unit
// ends what is passed over, or 'size'. A long stretch goes at the speed of a plain comparison.
// Passes over "0" to "9".
qsizetype SkipDigits(const char16_t* chars, qsizetype i, qsizetype size);
// Passes over everything but "0" to "9".
qsizetype SkipNonDigits(const char16_t* chars, qsizetype i, qsizetype size);
// Passes over the units below 'bound'.
qsizetype FindUnitAtOrAbove(const char16_t* chars, qsizetype i, qsizetype size, char16_t bound);

// Where the first stretch of at least 'length' units (1 to 64) without a letter begins at or after
// 'from' ('size' for none); '*end' gets where it ends (its letter, or 'size'). Only the letters
// of the common scripts are told here, sixty-four units at a time; a letter of a rarer script is
// left inside the stretch, where ReadCardCharacter reads it as parting. In prose a letter is never far: almost every unit is
// passed over at the speed of a plain comparison.
qsizetype FindStretchWithoutLetters(const char16_t* chars, qsizetype from, qsizetype size, qsizetype length,
                                    qsizetype* end);
// Whether FindStretchWithoutLetters takes the unit for a letter (always one that ReadCardCharacter
// reads as parting).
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
