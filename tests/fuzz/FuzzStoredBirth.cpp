// The reading of a stored or typed birth date-time: whatever reads as a
// moment is written back in the stored form and reads again as the same moment,
// so no record is ever stored that cannot be read back.
#include "FuzzCheck.h"
#include "core/WorkingPair.h"
#include "pairs/PairTable.h"

#include <QLocale>
#include <QVariant>

namespace {

void CheckRoundTrip(const std::optional<PairTable::BirthMoment>& moment)
{
    if (!moment)
        return;
    const auto again = PairTable::ReadStoredBirth(QVariant(PairTable::StoredBirth(*moment)));
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(*again == *moment);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    CheckRoundTrip(PairTable::ReadStoredBirth(QVariant(text)));
    for (const QLocale& locale : { QLocale::c(), QLocale(QLocale::Arabic, QLocale::Morocco),
                                   QLocale(QLocale::Arabic, QLocale::Egypt), QLocale(QLocale::French, QLocale::France) })
        CheckRoundTrip(PairTable::ReadBirthDisplayText(text, locale));

    // The birth-data form's boxes: the first four bytes pick a date, the text
    // stands for both the hour and the minute box.
    if (size >= 4) {
        PersonEntry person;
        person.year = QString::number(int(std::int8_t(data[0])) * 30);
        person.month = QString::number(data[1] % 14);
        person.day = QString::number(data[2] % 33);
        person.hour = person.minute = text;
        CheckRoundTrip(PairTable::MomentOf(person));
    }
    return 0;
}
