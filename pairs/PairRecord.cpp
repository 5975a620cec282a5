#include "PairRecord.h"

#include "cities/CityChecks.h"
#include "common/BirthText.h"
#include "common/NumberConversions.h"
#include "common/SymbolGlyphs.h"
#include "core/AppState.h"
#include "core/WorkingPair.h"

#include <QStringList>

#include <cmath>

namespace {

QVariant TextOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

QString TextOf(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

} // namespace

NewPairRecord MakeNewPairRecord(const WorkingPair& pair, const AppState& state)
{
    NewPairRecord record;
    PairValues& values = record.values;
    QStringList unreadable;
    const auto birth = [&](int position, int year, int month, int day, const PersonEntry& person) {
        if (const auto moment = PairTable::MomentOf(year, month, day, person.hour, person.minute)) {
            FieldAt(values, position) = PairTable::StoredBirth(*moment);
        } else {
            unreadable << PairTable::FieldName(position) + QStringLiteral(" (")
                    + BirthText(year, month, day, person.hour, person.minute) + u')';
        }
    };

    FieldAt(values, PairTable::NameA) = TextOrNull(state.NameA);
    birth(PairTable::BirthA, state.YearA, state.MonthA, state.DayA, pair.persons[0]);
    FieldAt(values, PairTable::Longitude) = NumberText(state.Longitude);
    FieldAt(values, PairTable::Latitude) = NumberText(state.Latitude);
    FieldAt(values, PairTable::Place) = TextOrNull(state.PlaceName);
    FieldAt(values, PairTable::Report) = TextOrNull(pair.report);
    FieldAt(values, PairTable::Zone) = NumberText(state.ZoneOffset);
    FieldAt(values, PairTable::SummerTime) = NumberText(int(state.SummerTime));
    FieldAt(values, PairTable::NameB) = TextOrNull(state.NameB);
    birth(PairTable::BirthB, state.YearB, state.MonthB, state.DayB, pair.persons[1]);

    const std::array<QString, 2> names { state.NameA, state.NameB };
    for (int person = 0; person < 2; ++person) {
        const PersonEntry& entry = pair.persons[person];
        if (!entry.photo.isEmpty() && entry.photoOwner == names[person])
            FieldAt(values, person == 0 ? PairTable::PhotoA : PairTable::PhotoB) = entry.photo;
    }

    if (!unreadable.isEmpty())
        record.message = unreadable.join(QStringLiteral("، ")) + QStringLiteral(" ليس تاريخاً صحيحاً، فبقيت خانته فارغة.");
    return record;
}

void ApplyStoredPair(WorkingPair& pair, const PairValues& stored)
{
    const auto birth = [&](PersonEntry& person, int position) {
        const QVariant& value = FieldAt(stored, position);
        auto moment = PairTable::ReadStoredBirth(value);
        if (!moment)
            moment = PairTable::ReadBirthDisplayText(TextOf(value));
        if (!moment)
            return;
        person.day = NumberText(moment->date.day());
        person.month = NumberText(moment->date.month());
        person.year = NumberText(moment->date.year());
        person.hour = NumberText(moment->time.hour());
        person.minute = NumberText(moment->time.minute());
    };

    pair.persons[0].name = TextOf(FieldAt(stored, PairTable::NameA));
    birth(pair.persons[0], PairTable::BirthA);
    pair.place.label = TextOf(FieldAt(stored, PairTable::Place));
    pair.persons[1].name = TextOf(FieldAt(stored, PairTable::NameB));
    birth(pair.persons[1], PairTable::BirthB);

    BirthPlace& place = pair.place;
    place.longitude = LeadingNumber(TextOf(FieldAt(stored, PairTable::Longitude)));
    place.latitude = LeadingNumber(TextOf(FieldAt(stored, PairTable::Latitude)));
    place.zone = float(LeadingNumber(TextOf(FieldAt(stored, PairTable::Zone))));
    if (const auto summer = RoundToInt16(LeadingNumber(TextOf(FieldAt(stored, PairTable::SummerTime)))))
        place.summerTime = *summer;
    // The labels of the coordinates must be those of the applied place.
    place.longitudeLetters = CoordinateLetters(3600 * place.longitude);
    place.latitudeLetters = CoordinateLetters(3600 * place.latitude);
    place.eastWest = place.longitude >= 0 ? EastWord() : WestWord();
    place.northSouth = place.latitude > 0 ? NorthWord() : SouthWord();

    for (int person = 0; person < 2; ++person) {
        PersonEntry& entry = pair.persons[person];
        entry.photo = FieldAt(stored, person == 0 ? PairTable::PhotoA : PairTable::PhotoB).toByteArray();
        entry.photoOwner = entry.name;
    }
}
