// The birth-date field checks on any text: an accepted text is always a
// number within the field's limits, and BirthText never fails on the boxes.
#include "FuzzCheck.h"
#include "common/BirthText.h"
#include "common/NumberConversions.h"
#include "entry/FieldChecks.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const struct {
        DateField field;
        double lowest, highest;
    } limits[] = {
        { DateField::Day, -1e308, 31 }, { DateField::Month, -1e308, 12 }, { DateField::Year, -3000, 3000 },
        { DateField::Hour, 0, 23 },     { DateField::Minute, 0, 59 },
    };
    for (const auto& limit : limits) {
        if (FieldRefuses(limit.field, text))
            continue;
        const auto value = StrictNumber(text);
        FUZZ_CHECK(value.has_value());
        FUZZ_CHECK(*value >= limit.lowest && *value <= limit.highest);
    }
    FUZZ_CHECK(!BirthText(1980, 7, 26, text, text).isEmpty());
    return 0;
}
