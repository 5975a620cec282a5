#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>

// The number conversions every form relies on. They are written to behave the
// same whatever the user's locale, except StrictNumber, which reads the text as
// the user would type it. Both read Arabic-Indic digits (and the Arabic decimal
// separator) like Latin ones, so a number typed on an Arabic keyboard that the
// checks accept is also the number that is computed.

// The text with Arabic-Indic and Eastern Arabic-Indic digits written as Latin
// digits and the Arabic decimal separator as ".".
QString WithLatinDigits(const QString& text);

// Value of the number at the start of the text ("." as decimal point, optional
// sign and exponent, leading blanks skipped); whatever follows is ignored. A text
// without a leading number gives 0; a value beyond the range of a double is held
// at the largest double, one too small to tell from zero gives 0.
double LeadingNumber(const QString& text);

// The whole text (blanks around it allowed) read as a number, first in the given
// locale, then with "." as decimal point. Empty text, text without digits and
// anything left over after the number give no value.
std::optional<double> StrictNumber(const QString& text, const QLocale& locale = QLocale());

// Shortest decimal text: at most 15 significant digits for a double and 7 for a
// float, "-" before negative values, no blank, no trailing zeros, "." as decimal
// point. Very large or very small values use the form 1E+20 / 1E-05.
QString NumberText(double value);
QString NumberText(float value);
QString NumberText(int value);

// Nearest whole number, halves to the even neighbour, as a 16-bit integer; no
// value when the result does not fit (or the input is not finite).
std::optional<std::int16_t> RoundToInt16(double value);

// Drops the fraction toward zero.
double Truncate(double value);
