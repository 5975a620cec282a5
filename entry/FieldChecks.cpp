/*
 * Decides, field by field, whether a typed birth-date box is refused, unfinished, or what it is
 * reset to, from one table of limits indexed by DateField. FieldRefuses parses with StrictNumber
 * and compares against the field's row. FieldUnfinished looks only at the trimmed text with Latin
 * digits. The table's rows must follow the enumerator order Day, Month, Year, Hour, Minute.
 */
#include "FieldChecks.h"

#include "common/NumberConversions.h"

#include <array>

namespace {

struct FieldRule {
    double lowest;           // refused below this
    double highest;          // refused above this
    bool refusesZero;        // the day and the month refuse exactly 0
    const char16_t* putBack;
};

// Indexed by DateField.
constexpr std::array<FieldRule, 5> Rules { {
    { -1e300, 31, true, u"26" },
    { -1e300, 12, true, u"07" },
    { -3000, 3000, false, u"1980" },
    { 0, 23, false, u"2" },
    { 0, 59, false, u"54" },
} };

const FieldRule& RuleOf(DateField field) { return Rules[static_cast<int>(field)]; }

} // namespace

bool FieldRefuses(DateField field, const QString& text)
{
    const auto value = StrictNumber(text);
    if (!value)
        return true;
    const FieldRule& rule = RuleOf(field);
    // Both limits are inclusive, so a month of 12 passes and 13 is refused; the -1e300 floor lets
    // negative days and months through, while refusesZero catches exactly 0.
    return *value > rule.highest || *value < rule.lowest || (rule.refusesZero && *value == 0);
}

bool FieldUnfinished(DateField field, const QString& text)
{
    const QString typed = WithLatinDigits(text).trimmed();
    if (typed.isEmpty())
        return true;
    switch (field) {
    case DateField::Day:
    case DateField::Month:
        return typed == u"0";
    case DateField::Year:
        return typed == u"-";
    default:
        return false;
    }
}

bool PutsBackPrevious(DateField field) { return field == DateField::Hour || field == DateField::Minute; }

QString PutBackText(DateField field) { return QString::fromUtf16(RuleOf(field).putBack); }

QString FieldRefusalMessage() { return QStringLiteral("المرجو إدخال رقم صحيح"); }

QString EntryCheckTitle() { return QStringLiteral("الكورفان للفلك و التنجيم"); }
