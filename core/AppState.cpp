/*
 * Fills a calculation record with its start-up values. PersonA gets a fixed date and time, and
 * PersonB gets the date and clock of `now`. The default orbs are set with every aspect line drawn,
 * and the place and house system take their defaults. PersonB shares PersonA's coordinates.
 */
#include "AppState.h"

void WriteStartupValues(AppState& state, const QDateTime& now)
{
    state.TimeA = 2.9f;
    state.YearA = 1980;
    state.MonthA = 7;
    state.DayA = 26;
    const QTime clock = now.time();
    // The hour as a decimal with seconds dropped: 14:30 gives 14.5.
    state.TimeB = static_cast<float>(clock.hour() + clock.minute() / 60.0);
    const QDate today = now.date();
    state.YearB = static_cast<std::int16_t>(today.year());
    state.MonthB = static_cast<std::int16_t>(today.month());
    state.DayB = static_cast<std::int16_t>(today.day());
    state.OrbConjunction = 5;
    state.OrbOpposition = 5;
    state.OrbSquare = 3;
    state.OrbTrine = 3;
    state.DrawConjunction = FlagTrue;
    state.DrawOpposition = FlagTrue;
    state.DrawSquare = FlagTrue;
    state.DrawTrine = FlagTrue;
    state.DrawSextile = FlagTrue;
    state.OrbSextile = 2;
    // West is negative, so this is 5.63 degrees west.
    state.Longitude = -5.63;
    state.Latitude = 32.93;
    state.HouseSystem = QStringLiteral("B");
    // PersonB starts at PersonA's place.
    state.LongitudeB = state.Longitude;
    state.LatitudeB = state.Latitude;
}
