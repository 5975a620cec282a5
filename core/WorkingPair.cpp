/*
 * Builds the two starting working pairs: the birth-data form's sample entry and the main window's
 * start-up pair. TypedPerson makes an entry from six box texts and leaves every other field at its
 * default. StartupPlace gives both pairs the same coordinates, and only InitialEntry adds the
 * place's label texts. StartupPair reuses the sample's hour and minute boxes but leaves the names
 * empty. It takes PersonB's date from `now`.
 */
#include "WorkingPair.h"

#include "common/NumberConversions.h"

namespace {

// The start-up place: Khénifra, whose coordinates the computation starts with.
BirthPlace StartupPlace()
{
    // Only the coordinates are set. The zone and summer time stay 0 and zoneId stays empty, so no
    // time-zone database offset applies.
    BirthPlace place;
    // West is negative, which matches the longitude of the start-up calculation record.
    place.longitude = -5.63;
    place.latitude = 32.93;
    return place;
}

} // namespace

PersonEntry TypedPerson(const QString& name, const QString& day, const QString& month, const QString& year,
                        const QString& hour, const QString& minute)
{
    PersonEntry entry;
    entry.name = name;
    entry.day = day;
    entry.month = month;
    entry.year = year;
    entry.hour = hour;
    entry.minute = minute;
    return entry;
}

WorkingPair InitialEntry()
{
    WorkingPair pair;
    pair.persons[0] = TypedPerson(QStringLiteral("أحمد"), QStringLiteral("26"), QStringLiteral("07"),
                                  QStringLiteral("1980"), QStringLiteral("02"), QStringLiteral("54"));
    pair.persons[1] = TypedPerson(QStringLiteral("سلمى"), QStringLiteral("08"), QStringLiteral("08"),
                                  QStringLiteral("1974"), QStringLiteral("02"), QStringLiteral("30"));
    pair.place = StartupPlace();
    pair.place.label = QStringLiteral("خنيفرة - المغرب");
    pair.place.longitudeLetters = QStringLiteral("q40p5");
    pair.place.latitudeLetters = QStringLiteral("q56p32");
    pair.place.eastWest = QStringLiteral("غرب");
    pair.place.northSouth = QStringLiteral("شمال");
    // The same house-system letter as the start-up pair, so both starting pairs calculate alike.
    pair.houseSystem = QStringLiteral("B");
    return pair;
}

WorkingPair StartupPair(const QDateTime& now)
{
    const WorkingPair initial = InitialEntry();
    WorkingPair pair;
    // The month is written "7" here, not the sample's padded "07".
    pair.persons[0] = TypedPerson(QString(), QStringLiteral("26"), QStringLiteral("7"), QStringLiteral("1980"),
                                  initial.persons[0].hour, initial.persons[0].minute);
    const QDate today = now.date();
    // Each part of today's date is written through NumberText, one box each for day, month and
    // year.
    pair.persons[1] = TypedPerson(QString(), NumberText(today.day()), NumberText(today.month()),
                                  NumberText(today.year()), initial.persons[1].hour, initial.persons[1].minute);
    pair.place = StartupPlace();
    pair.houseSystem = QStringLiteral("B");
    return pair;
}
