#include "NumberConversions.h"

#include <charconv>
#include <cmath>
#include <cstdio>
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

} // namespace

double LeadingNumber(const QString& text)
{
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
        value = QLocale::c().toDouble(trimmed, &ok);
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
