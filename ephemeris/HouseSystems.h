#pragma once

#include "core/Chart.h"

#include <QList>
#include <QString>

// A house system that a calculation can be asked for: the letter the
// ephemeris library knows it by, its usual Arabic name, and its usual name in
// Latin letters (as astrologers write it, not always as the library does).
struct HouseSystemName {
    QChar letter;
    QString arabic;
    QString latin;
};

// The house systems offered for a calculation, the most used first: those of
// the ephemeris library that astrologers use and that divide the wheel into
// twelve houses (the library's Gauquelin sectors are 36, and its rarer systems
// are left out).
const QList<HouseSystemName>& OfferedHouseSystems();

// The offered system of `letter` (compared without case; "A", the library's
// other letter of the equal houses, gives them too); none for any other.
const HouseSystemName* OfferedHouseSystem(const QString& letter);

// The library's own name of the system of `letter` ("Placidus", "equal/ whole
// sign"); the library answers "Placidus" for a letter it does not know, and
// computes Placidus houses for it.
QString LibraryHouseSystemName(QChar letter);

// Why the houses of `chart` are not of the system asked for, in a sentence
// («لا تُحسب بيوت كوخ داخل الدائرة القطبية، فحُسبت بيوت بورفيري.»); empty
// when they are. `english` receives the same in English.
QString HousesFellBackText(const Chart& chart, QString* english = nullptr);
