#pragma once

#include "BirthOffset.h"
#include "calendar/BirthDate.h"

#include "core/PairCharts.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>
#include <optional>

struct BirthPlace;
struct PersonEntry;
struct WorkingPair;
class TextCatalogue;

// A person's local birth moment as the calculation reads the boxes: the day
// the typed date names (calendar/BirthDate.h), and the time of the hour and
// minute boxes. No value when the date names no day.
struct LocalMoment {
    QDate date;
    QTime time;
};
std::optional<LocalMoment> LocalMomentOf(const PersonEntry& person);

// A person whose local birth moment the time zone of their place skipped or
// repeated, and who has not chosen which offset it was: the calculation waits
// for the answer (PersonEntry::chosenOffset), it never picks by itself.
struct OffsetQuestion {
    int person = 0;
    LocalMoment moment;
    BirthOffsets offsets;
};
std::optional<OffsetQuestion> PendingOffsetQuestion(const WorkingPair& pair, int person);
// The question in words, naming the person and the place, and the two answers.
QString OffsetQuestionText(const OffsetQuestion& question, const WorkingPair& pair);
QString OffsetAnswerText(const LocalOffset& offset);

// A Hijri birth date typed with a time between the local sunset at the
// birthplace and midnight, whose count is not yet answered: the tables give
// one Hijri date per civil day, while the Islamic day begins at sunset, so the
// date may name the civil day the tables give (`civilDay`) or, counted from
// the evening before, the day before it (`eveningDay`). The calculation waits
// for the answer (PersonEntry::fromMaghrib).
struct MaghribQuestion {
    int person = 0;
    QDate civilDay;
    QDate eveningDay;
    // The local clock time of that evening's sunset, to the minute.
    QTime sunset;
};
std::optional<MaghribQuestion> PendingMaghribQuestion(const WorkingPair& pair, int person);
// The question, naming the person, the typed date and time and the sunset,
// ending in «هل التاريخ الهجري محسوب من المغرب؟».
QString MaghribQuestionText(const MaghribQuestion& question, const WorkingPair& pair);
// The two answers: first counted from the sunset (the day before), then the
// civil day of the tables; each names its Gregorian (or Julian) date and weekday.
QStringList MaghribAnswerTexts(const MaghribQuestion& question);
// The date the texts show with the birth time: the civil date the birth names
// (for a Hijri date, the Gregorian or Julian day it names, the day before for
// a birth counted from the evening); the typed numbers when it names no day.
TypedDate ShownDateOf(const PersonEntry& person);
// A Hijri date as typed with its calendar, "5 رمضان 1410 هـ (هجري أم القرى)";
// empty for a date typed in the civil calendar.
QString HijriBirthText(const PersonEntry& person);
// The birth as the summary, the documents and the tables write it: BirthText of
// the shown date, after the Hijri date as typed for one typed so
// ("5 رمضان 1410 هـ = 1990/4/1 2:54").
QString BirthLineOf(const PersonEntry& person);

// "الأحد 2024/12/1": a civil day with its weekday.
QString DayWithWeekday(const QDate& day);

// The zone and summer time (UT = local time + zone - summer time) of a person's
// birth at `place`: from the time-zone database when the place names its zone;
// otherwise the zone and summer time the place holds as typed, with the local
// mean time of the place (its longitude in hours) for a birth in 1883 or before.
struct UsedZone {
    float zone = 0.0f;
    std::int16_t summerTime = 0;
};
UsedZone BirthZoneOf(const PersonEntry& person, const BirthPlace& place);

// The local time of day of a birth in hours, as the calculation takes it
// (single precision): the hour box plus the minute box over sixty.
float LocalHoursOf(const PersonEntry& person);

// Why a pair cannot be calculated, naming the person: a birth date that is not
// a day of the calendar the computation reads it in (Julian up to 1582-10-04,
// Gregorian from 1582-10-15) or lies beyond the years of the ephemeris files, or a
// birthplace with a value outside what the computation takes. `box` says what
// the user corrects: a date box (the day) or the place.
struct EntryRefusal {
    enum class Box { Date, Place };
    int person = 0;
    Box box = Box::Date;
    QString message;
};
std::optional<EntryRefusal> RefusalOf(const WorkingPair& pair);

// "الطالب (أحمد)", "المطلوب": a person as messages name them.
QString PersonInWords(const WorkingPair& pair, int person);

// The confirmation of the birth-data form: both persons at their places, each
// person's zone, both charts, the aspects between them and the report. None
// when the pair cannot be calculated (RefusalOf, or input the computation refuses).
std::optional<PairCharts> CalculatePair(const WorkingPair& pair, const TextCatalogue& catalogue);

// The twelve summary labels of the main window (LabData(0..11)) for a
// calculated pair; labels 8 and 9 hold symbol letters.
inline constexpr int SummaryCount = 12;
std::array<QString, SummaryCount> SummaryTexts(const WorkingPair& pair, const PairCharts& charts);

// Beside them: PersonA's offset from Universal Time as the calculation used it,
// and whether it includes summer time ("التوقيت : غرينتش+2 (صيفي)"); and a line
// for PersonB: their offset ("توقيت المطلوب : غرينتش+1"), after their own place
// when they have one ("بلد المطلوب : سيدني - أستراليا، غرينتش+11 (صيفي)").
struct PlaceSummary {
    QString offsetA;
    QString lineB;
};
PlaceSummary PlaceSummaryTexts(const WorkingPair& pair, const PairCharts& charts);
