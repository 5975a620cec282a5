#pragma once

// Pairs that tests of the calculation's outputs share besides the sample pair
// (InitialEntry): two persons born at places of their own, and two births a
// day apart.
#include "core/WorkingPair.h"

inline WorkingPair TwoPlaces()
{
    WorkingPair pair = InitialEntry();
    pair.persons[0] = TypedPerson(QStringLiteral("Jean"), QStringLiteral("15"), QStringLiteral("7"), QStringLiteral("1990"), QStringLiteral("14"), QStringLiteral("30"));
    pair.persons[1] = TypedPerson(QStringLiteral("Mia"), QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("1995"), QStringLiteral("9"), QStringLiteral("0"));
    pair.place.label = QStringLiteral("باريس - فرنسا");
    pair.place.longitude = 2.3488;
    pair.place.latitude = 48.85341;
    pair.place.zoneId = QStringLiteral("Europe/Paris");
    BirthPlace sydney = pair.place;
    sydney.label = QStringLiteral("سيدني - أستراليا");
    sydney.longitude = 151.20732;
    sydney.latitude = -33.86785;
    sydney.zoneId = QStringLiteral("Australia/Sydney");
    pair.placeB = sydney;
    pair.houseSystem = QStringLiteral("P");
    return pair;
}

// Two births a day apart: conjunctions everywhere, a retrograde Mercury.
inline WorkingPair CloseBirths()
{
    WorkingPair pair = InitialEntry();
    pair.persons[0] = TypedPerson(QStringLiteral("سعيد"), QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("1997"), QStringLiteral("6"), QStringLiteral("15"));
    pair.persons[1] = TypedPerson(QStringLiteral("ليلى"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("1997"), QStringLiteral("23"), QStringLiteral("5"));
    pair.place.zone = -1;
    pair.houseSystem = QStringLiteral("C");
    return pair;
}
