#include "NumberConversions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Formats with %.*g and rewrites the exponent the way the forms show it
// ("1e+20" becomes "1E+20"); "-0" becomes "0".
QString FormatSignificant(double value, int digits)
{
    if (value == 0.0 || std::isnan(value))
        return QStringLiteral("0");
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    QString text = QString::fromLatin1(buffer);
    text.replace(u'e', u'E');
    return text;
}

// A number too large for a double is held at the largest one (keeping its
// sign), so that a long text such as NumberText's 1.79769313486232E+308 reads
// back as what it stands for; one too small to tell from zero is zero.
double OutOfRangeValue(const QByteArray& number)
{
    const bool negative = number.startsWith('-');
    const qsizetype exponentAt = number.indexOf('e');
    const QByteArray mantissa = exponentAt < 0 ? number : number.left(exponentAt);
    // Only the sign of the sum below matters, so the exponent is held to a range
    // where adding the digit count cannot overflow.
    const long long exponent
        = exponentAt < 0 ? 0 : std::clamp(std::atoll(number.constData() + exponentAt + 1), -1000000LL, 1000000LL);
    // Decimal magnitude: digits before the point (leading zeros dropped), or
    // minus the zeros right after it.
    qsizetype i = (mantissa.startsWith('-') || mantissa.startsWith('+')) ? 1 : 0;
    while (i < mantissa.size() && mantissa[i] == '0')
        ++i;
    long long magnitude = 0;
    if (i < mantissa.size() && mantissa[i] != '.') {
        while (i < mantissa.size() && mantissa[i] != '.') {
            ++magnitude;
            ++i;
        }
    } else {
        ++i;
        while (i < mantissa.size() && mantissa[i] == '0') {
            --magnitude;
            ++i;
        }
    }
    if (magnitude + exponent <= 0)
        return 0.0;
    const double largest = std::numeric_limits<double>::max();
    return negative ? -largest : largest;
}

} // namespace

QString WithLatinDigits(const QString& text)
{
    QString latin = text;
    for (QChar& c : latin) {
        const char16_t code = c.unicode();
        if (code >= u'\u0660' && code <= u'\u0669')
            c = QChar(u'0' + (code - u'\u0660'));
        else if (code >= u'\u06F0' && code <= u'\u06F9')
            c = QChar(u'0' + (code - u'\u06F0'));
        else if (code == u'\u066B')
            c = QChar(u'.');
    }
    return latin;
}

double LeadingNumber(const QString& typed)
{
    const QString text = WithLatinDigits(typed);
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;

    // Collect the longest prefix of the form [sign] digits [. digits] [e [sign] digits].
    QByteArray number;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        number += char(text[i++].unicode());
    qsizetype digits = 0;
    while (i < n && IsAsciiDigit(text[i])) {
        number += char(text[i++].unicode());
        ++digits;
    }
    if (i < n && text[i] == u'.') {
        number += '.';
        ++i;
        while (i < n && IsAsciiDigit(text[i])) {
            number += char(text[i++].unicode());
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        QByteArray exponent = "e";
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            exponent += char(text[j++].unicode());
        const qsizetype firstExponentDigit = j;
        while (j < n && IsAsciiDigit(text[j]))
            exponent += char(text[j++].unicode());
        if (j > firstExponentDigit)
            number += exponent;
    }

    const char* begin = number.constData();
    if (*begin == '+')
        ++begin;
    double value = 0.0;
    const auto [end, error] = std::from_chars(begin, number.constData() + number.size(), value);
    if (error == std::errc::result_out_of_range)
        return OutOfRangeValue(number);
    if (error != std::errc() || !std::isfinite(value))
        return 0.0;
    return value;
}

std::optional<double> StrictNumber(const QString& text, const QLocale& locale)
{
    const QString trimmed = text.trimmed();
    bool hasDigit = false;
    for (QChar c : trimmed)
        hasDigit = hasDigit || c.isDigit();
    if (!hasDigit)
        return std::nullopt;

    bool ok = false;
    double value = locale.toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(WithLatinDigits(trimmed), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString NumberText(double value) { return FormatSignificant(value, 15); }

QString NumberText(float value) { return FormatSignificant(double(value), 7); }

QString NumberText(int value) { return QString::number(value); }

std::optional<std::int16_t> RoundToInt16(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // nearbyint rounds halves to even in the default rounding mode.
    const double rounded = std::nearbyint(value);
    if (rounded < std::numeric_limits<std::int16_t>::min()
        || rounded > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

double Truncate(double value) { return std::trunc(value); }
