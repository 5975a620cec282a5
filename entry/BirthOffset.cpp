#include "BirthOffset.h"

#include <QTimeZone>

#include <algorithm>
#include <cstdlib>

namespace {

LocalOffset OffsetAtInstant(const QTimeZone& zone, qint64 utcSeconds)
{
    const QDateTime instant = QDateTime::fromSecsSinceEpoch(utcSeconds, QTimeZone::utc());
    return { zone.offsetFromUtc(instant), zone.daylightTimeOffset(instant), zone.abbreviation(instant) };
}

} // namespace

BirthOffsets OffsetsAt(const QString& zoneId, const QDate& date, const QTime& time)
{
    BirthOffsets result;
    const QByteArray id = zoneId.toUtf8();
    if (id.isEmpty() || !date.isValid() || !time.isValid() || !QTimeZone::isTimeZoneIdAvailable(id))
        return result;
    const QTimeZone zone(id);
    // The local clock reading counted as if it were Universal Time. An instant u
    // has this reading when u + offset(u) = local; the offsets that can do that
    // are those in force within a day either side.
    const qint64 local = QDateTime(date, time, QTimeZone::utc()).toSecsSinceEpoch();
    std::vector<LocalOffset> candidates;
    for (const qint64 shift : { -86400, -43200, 0, 43200, 86400 }) {
        const LocalOffset offset = OffsetAtInstant(zone, local + shift);
        if (std::none_of(candidates.begin(), candidates.end(),
                         [&](const LocalOffset& known) { return known.seconds == offset.seconds; }))
            candidates.push_back(offset);
    }
    // The instants that have this reading, earliest first.
    std::vector<std::pair<qint64, LocalOffset>> instants;
    for (const LocalOffset& candidate : candidates) {
        const qint64 utc = local - candidate.seconds;
        const LocalOffset actual = OffsetAtInstant(zone, utc);
        if (actual.seconds == candidate.seconds)
            instants.emplace_back(utc, actual);
    }
    std::sort(instants.begin(), instants.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    if (instants.size() == 1) {
        result.kind = BirthOffsets::Kind::Unique;
        result.offsets = { instants.front().second };
    } else if (instants.size() > 1) {
        result.kind = BirthOffsets::Kind::Repeated;
        result.offsets = { instants.front().second, instants.back().second };
    } else {
        // No instant reads so: the offsets on either side of the jump, the one
        // before first.
        result.kind = BirthOffsets::Kind::Skipped;
        result.offsets = { OffsetAtInstant(zone, local - 86400), OffsetAtInstant(zone, local + 86400) };
    }
    return result;
}

std::optional<int> OffsetAtInstant(const QString& zoneId, const QDateTime& instant)
{
    const QByteArray id = zoneId.trimmed().toUtf8();
    if (id.isEmpty() || !instant.isValid() || !QTimeZone::isTimeZoneIdAvailable(id))
        return std::nullopt;
    return QTimeZone(id).offsetFromUtc(instant);
}

QString OffsetText(int seconds)
{
    const int magnitude = std::abs(seconds);
    const int hours = magnitude / 3600;
    const int minutes = magnitude % 3600 / 60;
    const int rest = magnitude % 60;
    if (seconds == 0)
        return QStringLiteral("غرينتش");
    QString number = (seconds < 0 ? u'-' : u'+') + QString::number(hours);
    if (minutes != 0 || rest != 0)
        number += u':' + QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0'));
    if (rest != 0)
        number += u':' + QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
    // Embedded left to right, so that the sign stands before the hours in a
    // right-to-left line ("+10", not "10+").
    return QStringLiteral("غرينتش") + QChar(0x202A) + number + QChar(0x202C);
}
