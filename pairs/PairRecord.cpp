#include "PairRecord.h"

#include "cities/CityChecks.h"
#include "calendar/BirthDate.h"
#include "calendar/HijriDate.h"
#include "common/BirthText.h"
#include "common/NumberConversions.h"
#include "common/SymbolGlyphs.h"
#include "core/PairCharts.h"
#include "core/ChartLimits.h"
#include "core/WorkingPair.h"

#include <QStringList>

#include <cmath>

namespace {

QVariant TextOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

QString TextOf(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

// The labels of a place's coordinates, from its signed longitude and latitude.
void WriteCoordinateLabels(BirthPlace& place)
{
    place.longitudeLetters = CoordinateLetters(3600 * place.longitude);
    place.latitudeLetters = CoordinateLetters(3600 * place.latitude);
    place.eastWest = place.longitude >= 0 ? EastWord() : WestWord();
    place.northSouth = place.latitude > 0 ? NorthWord() : SouthWord();
}

// The offset from UT (seconds east) of a zone and summer time as stored.
std::optional<int> StoredOffset(const QVariant& zone, const QVariant& summerTime)
{
    if (zone.isNull())
        return std::nullopt;
    return int(std::lround((LeadingNumber(TextOf(summerTime)) - LeadingNumber(TextOf(zone))) * 3600));
}

// The Hijri date of a person as typed, "1410/9/05".
QString StoredHijriText(const PersonEntry& person)
{
    return person.year.trimmed() + u'/' + person.month.trimmed() + u'/' + person.day.trimmed();
}

// Shows the Hijri date a person's stored birth was typed as, when the record
// holds one that still names the stored day (the grid may have changed the day
// since): that day, or the day before for a birth counted from the evening.
// Otherwise the person keeps the stored civil date.
void ApplyStoredHijri(PersonEntry& person, const QVariant& calendarField, const QVariant& hijriField)
{
    const std::optional<BirthCalendar> calendar = CalendarOfKey(TextOf(calendarField).trimmed());
    const std::optional<BirthDate> stored = BirthDateOf(person);
    const QStringList parts = TextOf(hijriField).split(u'/');
    if (!calendar || !IsHijri(*calendar) || !stored || parts.size() != 3)
        return;
    PersonEntry hijri = person;
    hijri.calendar = *calendar;
    hijri.year = parts[0].trimmed();
    hijri.month = parts[1].trimmed();
    hijri.day = parts[2].trimmed();
    const std::optional<BirthDate> named = BirthDateOf(hijri);
    if (!named)
        return;
    if (named->day == stored->day)
        hijri.fromMaghrib = false;
    else if (named->day.addDays(-1) == stored->day)
        hijri.fromMaghrib = true;
    else
        return;
    person = hijri;
}

} // namespace

NewPairRecord MakeNewPairRecord(const WorkingPair& pair, const PairCharts* charts)
{
    NewPairRecord record;
    PairValues& values = record.values;
    QStringList unreadable;
    const auto birth = [&](int position, const PersonEntry& person) {
        if (const auto moment = PairTable::MomentOf(person)) {
            FieldAt(values, position) = PairTable::StoredBirth(*moment);
        } else {
            const TypedDate date = TypedDateOf(person);
            unreadable << PairTable::FieldName(position) + QStringLiteral(" (")
                    + BirthText(date.year, date.month, date.day, person.hour, person.minute) + u')';
        }
    };
    // Each person's place with the zone and summer time the calculation used,
    // or as chosen before any calculation.
    const auto placeOf = [&](int person) {
        if (charts)
            return charts->ChartOf(person == 0 ? Person::A : Person::B).place;
        const BirthPlace& place = PlaceOf(pair, person);
        return ChartPlace { place.label, place.longitude, place.latitude, place.zoneId, place.zone, place.summerTime };
    };
    const ChartPlace placeA = placeOf(0);
    const ChartPlace placeB = placeOf(1);

    FieldAt(values, PairTable::NameA) = TextOrNull(pair.persons[0].name);
    birth(PairTable::BirthA, pair.persons[0]);
    FieldAt(values, PairTable::Longitude) = NumberText(placeA.longitude);
    FieldAt(values, PairTable::Latitude) = NumberText(placeA.latitude);
    FieldAt(values, PairTable::Place) = TextOrNull(placeA.label);
    FieldAt(values, PairTable::Report) = charts ? TextOrNull(charts->report) : QVariant();
    FieldAt(values, PairTable::Zone) = NumberText(placeA.zone);
    FieldAt(values, PairTable::SummerTime) = NumberText(int(placeA.summerTime));
    FieldAt(values, PairTable::NameB) = TextOrNull(pair.persons[1].name);
    birth(PairTable::BirthB, pair.persons[1]);

    FieldAt(values, PairTable::ZoneB) = NumberText(placeB.zone);
    FieldAt(values, PairTable::SummerTimeB) = NumberText(int(placeB.summerTime));
    FieldAt(values, PairTable::ZoneIdA) = TextOrNull(placeA.zoneId);
    FieldAt(values, PairTable::ZoneIdB) = TextOrNull(placeB.zoneId);
    if (pair.placeB) {
        FieldAt(values, PairTable::PlaceB) = TextOrNull(placeB.label);
        FieldAt(values, PairTable::LongitudeB) = NumberText(placeB.longitude);
        FieldAt(values, PairTable::LatitudeB) = NumberText(placeB.latitude);
    }

    // A Hijri date as typed beside the civil day it named.
    for (int person = 0; person < 2; ++person) {
        const PersonEntry& entry = pair.persons[person];
        if (!IsHijri(entry.calendar))
            continue;
        FieldAt(values, person == 0 ? PairTable::CalendarA : PairTable::CalendarB) = CalendarKey(entry.calendar);
        FieldAt(values, person == 0 ? PairTable::HijriA : PairTable::HijriB) = StoredHijriText(entry);
    }

    for (int person = 0; person < 2; ++person) {
        const PersonEntry& entry = pair.persons[person];
        if (entry.gender != Gender::Unspecified)
            FieldAt(values, person == 0 ? PairTable::GenderA : PairTable::GenderB) = GenderKey(entry.gender);
        if (!entry.photo.isEmpty() && entry.photoOwner == entry.name)
            FieldAt(values, person == 0 ? PairTable::PhotoA : PairTable::PhotoB) = entry.photo;
    }

    if (!unreadable.isEmpty())
        record.message = unreadable.join(QStringLiteral("، ")) + QStringLiteral(" ليس تاريخاً صحيحاً، فبقيت خانته فارغة.");
    return record;
}

QString ApplyStoredPair(WorkingPair& pair, const PairValues& stored)
{
    const auto birth = [&](PersonEntry& person, int position) {
        const QVariant& value = FieldAt(stored, position);
        auto moment = PairTable::ReadStoredBirth(value);
        if (!moment)
            moment = PairTable::ReadBirthDisplayText(TextOf(value));
        if (!moment)
            return false;
        const CivilDate date = BirthDateOfDay(moment->date).civil;
        person.day = NumberText(date.day);
        person.month = NumberText(date.month);
        person.year = NumberText(date.year);
        person.hour = NumberText(moment->time.hour());
        person.minute = NumberText(moment->time.minute());
        person.calendar = BirthCalendar::Civil;
        person.fromMaghrib.reset();
        return true;
    };

    pair.persons[0].name = TextOf(FieldAt(stored, PairTable::NameA));
    if (birth(pair.persons[0], PairTable::BirthA))
        ApplyStoredHijri(pair.persons[0], FieldAt(stored, PairTable::CalendarA), FieldAt(stored, PairTable::HijriA));
    pair.persons[1].name = TextOf(FieldAt(stored, PairTable::NameB));
    // A pair stored before genders were asked, or with a value this version
    // does not know, opens with none stated.
    for (int person = 0; person < 2; ++person)
        pair.persons[person].gender
            = GenderOfKey(TextOf(FieldAt(stored, person == 0 ? PairTable::GenderA : PairTable::GenderB)).trimmed())
                  .value_or(Gender::Unspecified);
    if (birth(pair.persons[1], PairTable::BirthB))
        ApplyStoredHijri(pair.persons[1], FieldAt(stored, PairTable::CalendarB), FieldAt(stored, PairTable::HijriB));

    // Each place with the zone and summer time its person was calculated with.
    const auto applyPlace = [&](BirthPlace& place, int longitude, int latitude, int zone, int summerTime, int zoneId) {
        place.longitude = LeadingNumber(TextOf(FieldAt(stored, longitude)));
        place.latitude = LeadingNumber(TextOf(FieldAt(stored, latitude)));
        if (!FieldAt(stored, zone).isNull())
            place.zone = float(LeadingNumber(TextOf(FieldAt(stored, zone))));
        if (const auto summer = RoundToInt16(LeadingNumber(TextOf(FieldAt(stored, summerTime)))))
            place.summerTime = *summer;
        place.zoneId = TextOf(FieldAt(stored, zoneId));
        // The labels of the coordinates must be those of the applied place.
        WriteCoordinateLabels(place);
    };
    // A place with a value the computation cannot take (a longitude of 1e40
    // typed into a record) is not applied: the person keeps the place they had,
    // and the message says so.
    QStringList refused;
    // A coordinate the record holds as no number at all (missing, "nan",
    // letters) would read as 0°: it is refused like one out of range.
    const auto unreadable = [&](int position) -> QString {
        const QString text = TextOf(FieldAt(stored, position)).trimmed();
        if (text.isEmpty())
            return PairTable::FieldName(position) + QStringLiteral(" غير محفوظ");
        if (!StrictNumber(WithLatinDigits(text), QLocale::c()))
            return PairTable::FieldName(position) + QStringLiteral(" المحفوظ ليس عددا");
        return {};
    };
    const auto computable = [&](const BirthPlace& place, int person) {
        const int longitude = person == 0 ? PairTable::Longitude : PairTable::LongitudeB;
        const int latitude = person == 0 ? PairTable::Latitude : PairTable::LatitudeB;
        QString problem = unreadable(longitude);
        if (problem.isEmpty())
            problem = unreadable(latitude);
        if (problem.isEmpty())
            problem = PlaceLimitProblem(place);
        if (problem.isEmpty())
            return true;
        const BirthPlace& kept = PlaceOf(pair, person);
        refused << QStringLiteral("مكان ميلاد ") + (person == 0 ? QStringLiteral("الطالب") : QStringLiteral("المطلوب"))
                + QStringLiteral(" المحفوظ") + (place.label.isEmpty() ? QString() : QStringLiteral(" (") + place.label + u')')
                + QStringLiteral(" لا يمكن حسابه: ") + problem + QStringLiteral(". بقي مكان الميلاد السابق")
                + (kept.label.isEmpty() ? QString() : QStringLiteral(" (") + kept.label + u')')
                + QStringLiteral("؛ اختر المكان الصحيح بالزر >>> في نافذة إدخال التاريخ.");
        return false;
    };

    BirthPlace placeA = pair.place;
    placeA.label = TextOf(FieldAt(stored, PairTable::Place));
    applyPlace(placeA, PairTable::Longitude, PairTable::Latitude, PairTable::Zone, PairTable::SummerTime,
               PairTable::ZoneIdA);
    const bool ownPlaceB = !FieldAt(stored, PairTable::PlaceB).isNull() || !FieldAt(stored, PairTable::LongitudeB).isNull()
        || !FieldAt(stored, PairTable::LatitudeB).isNull();
    // One shared place typed by hand: its typed zone is the one used for a
    // birth after 1883; PersonA's may have been mean time instead.
    if (!ownPlaceB && CivilYearOf(pair.persons[0]) <= 1883 && CivilYearOf(pair.persons[1]) > 1883
        && !FieldAt(stored, PairTable::ZoneB).isNull())
        placeA.zone = float(LeadingNumber(TextOf(FieldAt(stored, PairTable::ZoneB))));
    if (computable(placeA, 0))
        pair.place = placeA;
    if (ownPlaceB) {
        BirthPlace placeB;
        placeB.label = TextOf(FieldAt(stored, PairTable::PlaceB));
        applyPlace(placeB, PairTable::LongitudeB, PairTable::LatitudeB, PairTable::ZoneB, PairTable::SummerTimeB,
                   PairTable::ZoneIdB);
        if (computable(placeB, 1))
            pair.placeB = placeB;
    } else {
        pair.placeB.reset();
    }

    // Where a time zone skipped or repeated the hour of a birth, the offset it
    // was calculated with answers the question again.
    pair.persons[0].chosenOffset = StoredOffset(FieldAt(stored, PairTable::Zone), FieldAt(stored, PairTable::SummerTime));
    pair.persons[1].chosenOffset = StoredOffset(FieldAt(stored, PairTable::ZoneB), FieldAt(stored, PairTable::SummerTimeB));

    for (int person = 0; person < 2; ++person) {
        PersonEntry& entry = pair.persons[person];
        entry.photo = FieldAt(stored, person == 0 ? PairTable::PhotoA : PairTable::PhotoB).toByteArray();
        entry.photoOwner = entry.name;
    }
    return refused.join(u'\n');
}
