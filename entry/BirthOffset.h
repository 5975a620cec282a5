#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

// The offset from Universal Time of a local birth moment at a place that names
// its IANA time zone, from the system's time-zone database: daylight saving and
// the local mean time before a country adopted standard time included.
struct LocalOffset {
    // Seconds east of Greenwich: local time = UT + seconds.
    int seconds = 0;
    // The part of it that is daylight saving (summer) time.
    int summerSeconds = 0;
    // The zone's own short name at that moment ("CEST", "LMT"), for messages.
    QString abbreviation;

    friend bool operator==(const LocalOffset&, const LocalOffset&) = default;
};

struct BirthOffsets {
    enum class Kind {
        // The zone id is unknown to the database: the place's own zone applies.
        UnknownZone,
        // The local moment names one instant.
        Unique,
        // The clocks went forward over it: the moment never existed. The
        // offsets are the one before the change, then the one after it.
        Skipped,
        // The clocks went back over it: the moment happened twice. The offsets
        // are those of the first time, then of the second.
        Repeated,
    };
    Kind kind = Kind::UnknownZone;
    std::vector<LocalOffset> offsets;
};

BirthOffsets OffsetsAt(const QString& zoneId, const QDate& date, const QTime& time);

// The offset from Universal Time (seconds east) of the zone at `instant`; none
// for a zone id unknown to the database.
std::optional<int> OffsetAtInstant(const QString& zoneId, const QDateTime& instant);

// "غرينتش+2", "غرينتش-5", "غرينتش+5:30", "غرينتش+0:09:21", "غرينتش" for 0: an
// offset as a user reads it, the signed number embedded left to right.
QString OffsetText(int seconds);
