#pragma once

#include "Chart.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The calendar a birth date was typed in: the civil calendar (Julian up to
// 1582-10-04, Gregorian after), the Hijri calendar of Umm al-Qura (the Saudi
// official table, 1300 to 1600 AH) or the tabular Hijri calendar (arithmetic).
enum class BirthCalendar { Civil, UmmAlQura, TabularHijri };

// One person of the pair as the user typed them: the texts of the entry boxes
// exactly as typed ("08", "2.5"), so that BirthText shows them as they were.
struct PersonEntry {
    QString name;
    QString day;
    QString month;
    QString year;
    QString hour;
    QString minute;
    // A photo that came with a stored pair, kept for the next saved record. It
    // belongs to the name it came with: a person typed in afterwards under
    // another name never receives it.
    QByteArray photo;
    QString photoOwner;
    // The offset from Universal Time (seconds east) chosen for a local moment
    // that the place's time zone skipped or repeated. It answers for the moment
    // as typed, so any change of the moment or the place drops it.
    std::optional<int> chosenOffset;
    // The calendar of the day, month and year boxes.
    BirthCalendar calendar = BirthCalendar::Civil;
    // For a Hijri date typed with a time between sunset and midnight: whether
    // the Hijri day was counted from the evening's sunset (maghrib), so that
    // it names the civil day before the one the tables give. Unset until asked;
    // any change of the date, the time, the calendar or the place drops it.
    std::optional<bool> fromMaghrib;
    // Chosen on the birth-data form; a pair stored before it was asked is Unspecified.
    Gender gender = Gender::Unspecified;

    friend bool operator==(const PersonEntry&, const PersonEntry&) = default;
};

// A birthplace as chosen: the numbers the calculation takes, and the texts its
// labels show (the coordinates in symbol letters, "q40p5", and the words).
struct BirthPlace {
    // "place - country", as the birth-data form shows it.
    QString label;
    QString longitudeLetters;
    QString latitudeLetters;
    // The east/west word of the longitude and the north/south word of the latitude.
    QString eastWest;
    QString northSouth;
    // Degrees, east and north positive.
    double longitude = 0.0;
    double latitude = 0.0;
    // Hours added to the local clock to get Universal Time; summer time in whole hours.
    float zone = 0.0f;
    std::int16_t summerTime = 0;
    // The place's IANA time zone ("Europe/Paris"), empty when it has none: with
    // one, the offset of each birth comes from the time-zone database and the
    // zone and summer time above are not used.
    QString zoneId;

    friend bool operator==(const BirthPlace&, const BirthPlace&) = default;
};

// The pair being worked on: what the user has given (both persons as typed,
// each person's place as chosen with its label texts, the house system).
//
// Who owns what: the working pair owns every input as given; calculating it
// (CalculatePair) gives a value of its own, PairCharts, with both charts, the
// aspects and the report. The calculation record (AppState) lives only inside
// the calculation. A pair being edited (the birth-data form holds its own copy
// until it is confirmed) is never calculated half-made.
struct WorkingPair {
    std::array<PersonEntry, 2> persons;
    // PersonA's birthplace, and PersonB's when PersonB has none of their own.
    BirthPlace place;
    // PersonB's own birthplace; none while PersonB was born at PersonA's place.
    std::optional<BirthPlace> placeB;
    // The house-system letter of the city form: "P", "C" or "B". The window
    // may calculate with another system chosen in its settings.
    QString houseSystem;

    friend bool operator==(const WorkingPair&, const WorkingPair&) = default;
};

// The birthplace of person 0 (PersonA) or 1 (PersonB).
inline const BirthPlace& PlaceOf(const WorkingPair& pair, int person)
{
    return person == 1 && pair.placeB ? *pair.placeB : pair.place;
}

// A person's boxes as typed, everything else as a new entry has it.
PersonEntry TypedPerson(const QString& name, const QString& day, const QString& month, const QString& year,
                        const QString& hour, const QString& minute);

// The birth-data form's initial contents: two sample persons, the default place
// (Khénifra) and the Arabic house system.
WorkingPair InitialEntry();

// What the main window holds before any calculation: nobody named yet, PersonA
// on the start-up date, PersonB on today's date (`now`), the times of the form's
// initial boxes, the start-up place without a place name.
WorkingPair StartupPair(const QDateTime& now);
