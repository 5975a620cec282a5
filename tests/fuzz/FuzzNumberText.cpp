// Typed numbers: LeadingNumber and StrictNumber on any text, and the round trip
// of NumberText through LeadingNumber for the value the text's bytes make.
#include "FuzzCheck.h"
#include "common/NumberConversions.h"

#include <QString>

#include <cmath>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    const double leading = LeadingNumber(text);
    FUZZ_CHECK(std::isfinite(leading));
    if (const auto strict = StrictNumber(text, QLocale::c()))
        FUZZ_CHECK(std::isfinite(*strict));
    if (const auto strict = StrictNumber(text, QLocale(QLocale::Arabic, QLocale::Morocco)))
        FUZZ_CHECK(std::isfinite(*strict));
    if (const auto rounded = RoundToInt16(leading))
        FUZZ_CHECK(std::abs(*rounded - leading) <= 0.5);

    // Any finite double written by NumberText reads back to within its 15 digits.
    if (size >= sizeof(double)) {
        double value;
        std::memcpy(&value, data, sizeof value);
        if (std::isfinite(value)) {
            const QString written = NumberText(value);
            FUZZ_CHECK(!written.startsWith(u' '));
            const double back = LeadingNumber(written);
            FUZZ_CHECK(back == value || std::abs(back - value) <= std::abs(value) * 1e-14 || std::abs(value) < 1e-300);
        }
        float single;
        std::memcpy(&single, data, sizeof single);
        if (std::isfinite(single)) {
            const double back = LeadingNumber(NumberText(single));
            FUZZ_CHECK(std::abs(back - single) <= std::abs(double(single)) * 1e-6 || std::abs(single) < 1e-37f);
        }
    }
    return 0;
}
