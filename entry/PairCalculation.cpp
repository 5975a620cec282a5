/*
 * Turns a WorkingPair of two birth entries into computed charts and the texts shown around them.
 * RefusalOf checks dates, times and places first. The pending-question functions find moments that
 * need the user's answer: a skipped or repeated clock reading, or a Hijri date that may be counted
 * from sunset. BirthZoneOf then settles each person's zone and summer time from the time-zone
 * database, a chosen offset, mean local time, or the place's stored zone. CalculatePair builds an
 * AppState record from these, runs the chart computation and names the charts, and SummaryTexts
 * and PlaceSummaryTexts format the results for the main form.
 */
#include "PairCalculation.h"

#include "calendar/BirthDate.h"
#include "calendar/HijriDate.h"
#include "common/BirthText.h"
#include "common/NumberConversions.h"
#include "core/AppState.h"
#include "core/ChartLimits.h"
#include "core/WorkingPair.h"
#include "ephemeris/ChartComputation.h"
#include "ephemeris/Sunset.h"
#include "synastry/HeritageReport.h"
#include "synastry/SynastryReport.h"

#include <algorithm>
#include <cmath>

namespace {

// Standard time zones came into use in 1884; before, each place kept its mean time.
constexpr double LastYearOfMeanLocalTime = 1883;

// The zone and summer time of an offset from the database: the summer part
// apart as long as it is whole hours that the summer-time field holds. Ireland's
// winter time is written in the database as summer time of minus one hour; it
// stays in the zone.
UsedZone ZoneOfOffset(const LocalOffset& offset)
{
    // Summer part in hours; for example 3600 gives 1.0 and -3600 gives -1.0.
    const double summer = offset.summerSeconds / 3600.0;
    const auto summerHours = std::int16_t(std::lround(summer));
    // The zone is stored as the negated offset without its summer part: +7200 with 3600 of summer
    // gives summerHours 1 and zone -(7200 - 3600) / 3600 = -1, when 1 lies within the summer-time
    // limits.
    if (summerHours > SummerTimeLowest && summerHours <= SummerTimeHighest && std::abs(summer - summerHours) < 1e-9)
        return { float(-(offset.seconds - 3600.0 * summerHours) / 3600.0), summerHours };
    // Otherwise the whole offset goes into the zone with no summer time; for example +19800 gives
    // -5.5.
    return { float(-offset.seconds / 3600.0), 0 };
}

// The calculation record of a pair: each person's civil date (already known
// to name a day), time, place and the zone of their birth moment.
AppState RecordOf(const WorkingPair& pair)
{
    // One record carries both persons: PersonA in the unsuffixed fields, PersonB in the B fields,
    // plus the pair's house system.
    AppState record;
    // The lambda writes through references so the same code fills either person's set of fields.
    const auto person = [&](int which, std::int16_t& year, std::int16_t& month, std::int16_t& day, float& time,
                            double& longitude, double& latitude, float& zone, std::int16_t& summerTime) {
        const PersonEntry& entry = pair.persons[which];
        const BirthPlace& place = PlaceOf(pair, which);
        // RefusalOf has made sure the date names a day within 16-bit years.
        const CivilDate date = BirthDateOf(entry)->civil;
        year = std::int16_t(date.year);
        month = std::int16_t(date.month);
        day = std::int16_t(date.day);
        time = LocalHoursOf(entry);
        longitude = place.longitude;
        latitude = place.latitude;
        // The zone belongs to the birth moment, so two people born at one place can get different
        // zones and summer times.
        const UsedZone used = BirthZoneOf(entry, place);
        zone = used.zone;
        summerTime = used.summerTime;
    };
    person(0, record.YearA, record.MonthA, record.DayA, record.TimeA, record.Longitude, record.Latitude,
           record.ZoneOffset, record.SummerTime);
    person(1, record.YearB, record.MonthB, record.DayB, record.TimeB, record.LongitudeB, record.LatitudeB,
           record.ZoneOffsetB, record.SummerTimeB);
    record.HouseSystem = pair.houseSystem;
    return record;
}

// What the computation does not know of a chart: whose it is, and where and
// with which offset it was cast.
void NameChart(Chart& chart, const WorkingPair& pair, int person, float zone, std::int16_t summerTime)
{
    const BirthPlace& place = PlaceOf(pair, person);
    chart.name = pair.persons[person].name;
    chart.gender = pair.persons[person].gender;
    // The Hijri birth line is set only for Hijri entries; other charts keep hijriBirth as
    // constructed.
    if (IsHijri(pair.persons[person].calendar))
        chart.hijriBirth = BirthLineOf(pair.persons[person]);
    chart.place = { place.label, place.longitude, place.latitude, place.zoneId, zone, summerTime };
}

} // namespace

// Same conversion as the entry form: hour "2" and minute "30" give 2.5.
float LocalHoursOf(const PersonEntry& person)
{
    return static_cast<float>(LeadingNumber(person.hour) + LeadingNumber(person.minute) / 60);
}

std::optional<LocalMoment> LocalMomentOf(const PersonEntry& person)
{
    const std::optional<BirthDate> date = BirthDateOf(person);
    if (!date)
        return std::nullopt;
    // The time the computation takes (a float32 of hours), to the second.
    const double seconds = std::round(double(LocalHoursOf(person)) * 3600.0);
    // Written as a negated range so that NaN also fails; 24:00 gives 86400 and is refused.
    if (!(seconds >= 0 && seconds < 86400))
        return std::nullopt;
    // For example 2.5 hours gives 9000 seconds, 02:30:00.
    return LocalMoment { date->day, QTime(0, 0).addSecs(int(seconds)) };
}

// A question is pending only when the place has a zone id, the moment exists, the database reports
// it skipped or repeated, and chosenOffset matches none of the offered offsets. Once the user
// picks one, the same call returns none.
std::optional<OffsetQuestion> PendingOffsetQuestion(const WorkingPair& pair, int person)
{
    const PersonEntry& entry = pair.persons[person];
    const BirthPlace& place = PlaceOf(pair, person);
    const std::optional<LocalMoment> moment = LocalMomentOf(entry);
    if (place.zoneId.isEmpty() || !moment)
        return std::nullopt;
    BirthOffsets offsets = OffsetsAt(place.zoneId, moment->date, moment->time);
    // Unique and UnknownZone moments need no answer.
    if (offsets.kind != BirthOffsets::Kind::Skipped && offsets.kind != BirthOffsets::Kind::Repeated)
        return std::nullopt;
    for (const LocalOffset& offset : offsets.offsets)
        if (entry.chosenOffset == offset.seconds)
            return std::nullopt;
    return OffsetQuestion { person, *moment, std::move(offsets) };
}

// Gives the role word alone, or the role word followed by the name in parentheses when a name was
// typed.
QString PersonInWords(const WorkingPair& pair, int person)
{
    const PersonEntry& entry = pair.persons[person];
    const QString who = person == 0 ? QStringLiteral("الطالب") : QStringLiteral("المطلوب");
    return entry.name.isEmpty() ? who : who + QStringLiteral(" (") + entry.name + u')';
}

// The moment is written year/month/day with H:mm, for example 1980/7/26 2:54; the wording differs
// for a skipped and a repeated reading.
QString OffsetQuestionText(const OffsetQuestion& question, const WorkingPair& pair)
{
    const QString name = PersonInWords(pair, question.person);
    const QString moment = QStringLiteral("%1/%2/%3 %4")
                               .arg(question.moment.date.year())
                               .arg(question.moment.date.month())
                               .arg(question.moment.date.day())
                               .arg(question.moment.time.toString(QStringLiteral("H:mm")));
    const QString place = PlaceOf(pair, question.person).label;
    if (question.offsets.kind == BirthOffsets::Kind::Skipped)
        return QStringLiteral("ساعة ميلاد %1، %2، لم توجد في %3: قُدّمت الساعات تلك الليلة فقفزت عنها. "
                              "ربما سُجّلت بالتوقيت الذي كان قبل التقديم أو بالذي بعده. "
                              "اختر التوقيت، أو ألغِ لتصحيح الساعة.")
            .arg(name, moment, place);
    return QStringLiteral("ساعة ميلاد %1، %2، تكررت مرتين في %3: أُخّرت الساعات تلك الليلة فمرّت بها مرتين. "
                          "اختر التوقيت الذي وُلد فيه، أو ألغِ لتصحيح الساعة.")
        .arg(name, moment, place);
}

// Asks only for a Hijri entry not yet marked as counted from sunset, with a valid moment, when the
// birth falls at or after that civil day's sunset at the birth place.
std::optional<MaghribQuestion> PendingMaghribQuestion(const WorkingPair& pair, int person)
{
    const PersonEntry& entry = pair.persons[person];
    if (!IsHijri(entry.calendar) || entry.fromMaghrib)
        return std::nullopt;
    const std::optional<LocalMoment> moment = LocalMomentOf(entry);
    if (!moment)
        return std::nullopt;
    const BirthPlace& place = PlaceOf(pair, person);
    // Hours to add to the local clock for Universal Time, on the civil day of the tables.
    const UsedZone used = BirthZoneOf(entry, place);
    // Summer time is subtracted because the zone field excludes it; zone -1 with summer 1 gives
    // -2, so 14:00 local is 12:00 UT.
    const double toUt = double(used.zone) - used.summerTime;
    // A Julian day number names noon, so subtracting 0.5 gives 0h UT of that date; adding toUt/24
    // moves it to local midnight, for example 2/24 of a day earlier for toUt -2.
    const double localMidnightUt = double(moment->date.toJulianDay()) - 0.5 + toUt / 24.0;
    const std::optional<double> sunset = NextSunsetUt(localMidnightUt, place.longitude, place.latitude);
    if (!sunset)
        return std::nullopt;
    // To the minute: a birth in the minute of the sunset counts as after it.
    const int sunsetMinute = int(std::floor((*sunset - localMidnightUt) * 24.0 * 60.0));
    // The birth minute drops its seconds, like sunsetMinute's floor: a sunset at 19:42:40 gives
    // 1182, and a birth at 19:42 also gives 1182.
    const int birthMinute = moment->time.msecsSinceStartOfDay() / 60000;
    // A sunset at or past minute 1440 falls on the next civil day, so no birth on this day comes
    // after it.
    if (sunsetMinute >= 24 * 60 || birthMinute < sunsetMinute)
        return std::nullopt;
    // The sunset is rebuilt from whole minutes, so its seconds are zero.
    return MaghribQuestion { person, moment->date, moment->date.addDays(-1), QTime(0, 0).addSecs(sunsetMinute * 60) };
}

// Uses the converted civil date when the entry names a day, otherwise the numbers as typed.
TypedDate ShownDateOf(const PersonEntry& person)
{
    if (const std::optional<BirthDate> date = BirthDateOf(person))
        return { date->civil.year, date->civil.month, date->civil.day };
    return TypedDateOf(person);
}

// Empty for a non-Hijri entry; otherwise the typed Hijri date followed by the calendar name in
// parentheses.
QString HijriBirthText(const PersonEntry& person)
{
    if (!IsHijri(person.calendar))
        return {};
    const TypedDate typed = TypedDateOf(person);
    return HijriDateDisplayText({ typed.year, typed.month, typed.day }) + QStringLiteral(" (") + CalendarName(person.calendar)
        + u')';
}

// A Hijri entry reads as the typed Hijri date, " = ", then the civil date and time; other entries
// show the civil line alone.
QString BirthLineOf(const PersonEntry& person)
{
    const TypedDate date = ShownDateOf(person);
    const QString civil = BirthText(date.year, date.month, date.day, person.hour, person.minute);
    if (!IsHijri(person.calendar))
        return civil;
    const TypedDate typed = TypedDateOf(person);
    return HijriDateDisplayText({ typed.year, typed.month, typed.day }) + QStringLiteral(" = ") + civil;
}

QString DayWithWeekday(const QDate& day)
{
    return WeekdayName(day) + u' ' + LeftToRight(CivilDateDisplayText(CivilDateOf(day)));
}

// The birth time is rebuilt from LocalHoursOf rounded to the second and shown as H:mm, like the
// sunset; the place clause is left out when the place has no label.
QString MaghribQuestionText(const MaghribQuestion& question, const WorkingPair& pair)
{
    const PersonEntry& entry = pair.persons[question.person];
    const TypedDate typed = TypedDateOf(entry);
    const QString place = PlaceOf(pair, question.person).label;
    return QStringLiteral("وُلد %1 في %2 الساعة %3، بعد غروب الشمس%4 (%5).\n"
                          "هل التاريخ الهجري محسوب من المغرب؟")
        .arg(PersonInWords(pair, question.person), HijriDateDisplayText({ typed.year, typed.month, typed.day }),
             LeftToRight(QTime(0, 0).addSecs(int(std::round(double(LocalHoursOf(entry)) * 3600.0))).toString(QStringLiteral("H:mm"))),
             place.isEmpty() ? QString() : QStringLiteral(" في ") + place,
             LeftToRight(question.sunset.toString(QStringLiteral("H:mm"))));
}

// The first answer names the evening day and the second the civil day, each preceded by its
// weekday.
QStringList MaghribAnswerTexts(const MaghribQuestion& question)
{
    return { QStringLiteral("نعم، من المغرب: ") + DayWithWeekday(question.eveningDay),
             QStringLiteral("لا، اليوم المدني: ") + DayWithWeekday(question.civilDay) };
}

// Any nonzero summer part, negative ones included, is marked as summer.
QString OffsetAnswerText(const LocalOffset& offset)
{
    return OffsetText(offset.seconds)
        + (offset.summerSeconds != 0 ? QStringLiteral(" (صيفي)") : QStringLiteral(" (شتوي)"));
}

// Tries the database first. The fallback below serves entries without a valid moment, places
// without a zone id, and zone ids the database does not know.
UsedZone BirthZoneOf(const PersonEntry& person, const BirthPlace& place)
{
    if (const std::optional<LocalMoment> moment = LocalMomentOf(person); moment && !place.zoneId.isEmpty()) {
        const BirthOffsets offsets = OffsetsAt(place.zoneId, moment->date, moment->time);
        if (offsets.kind == BirthOffsets::Kind::Unique)
            return ZoneOfOffset(offsets.offsets.front());
        // For a skipped or repeated moment with no matching choice, the first offset is used: the
        // one before the change, or the one of the first occurrence.
        if (!offsets.offsets.empty()) {
            // The offset the user chose; asked before every calculation.
            for (const LocalOffset& offset : offsets.offsets)
                if (person.chosenOffset == offset.seconds)
                    return ZoneOfOffset(offset);
            return ZoneOfOffset(offsets.offsets.front());
        }
    }
    // In the fallback, a Hijri entry uses its civil year and any other entry uses the typed year
    // number.
    const double year = IsHijri(person.calendar) ? double(CivilYearOf(person)) : LeadingNumber(person.year);
    // Up to 1883 the place keeps its mean time at one hour per 15 degrees: longitude 15 gives zone
    // -1, with the place's summer time unchanged.
    if (year <= LastYearOfMeanLocalTime)
        return { float(-place.longitude / 15), place.summerTime };
    // Later years use the place's stored zone and summer time as they are.
    return { place.zone, place.summerTime };
}

// Returns the first problem found. Both persons' dates and times are checked before either place.
// For each person the order is: calendar or year range, then whether the date names a day, then
// the time of day.
std::optional<EntryRefusal> RefusalOf(const WorkingPair& pair)
{
    for (int person = 0; person < 2; ++person) {
        const PersonEntry& entry = pair.persons[person];
        const TypedDate typed = TypedDateOf(entry);
        const int year = typed.year;
        const int month = typed.month;
        const int day = typed.day;
        // A negative day or month is named in words: its minus sign would be laid out after its digits.
        const QString date = day >= 0 && month >= 0
            ? LeftToRight(QStringLiteral("%1/%2/%3").arg(year).arg(month).arg(day))
            : QStringLiteral("اليوم %1 من الشهر %2 سنة %3")
                  .arg(SignedInWords(NumberText(day)), SignedInWords(NumberText(month)), SignedInWords(NumberText(year)));
        // Hijri dates are checked by their calendar's own rules rather than by the computable
        // civil year range.
        if (IsHijri(typed.calendar)) {
            if (const QString problem = HijriRefusalMessage(typed.calendar, { year, month, day }); !problem.isEmpty())
                return EntryRefusal { person, EntryRefusal::Box::Date,
                                      QStringLiteral("تاريخ ميلاد ") + PersonInWords(pair, person)
                                          + QStringLiteral(" (") + CalendarName(typed.calendar)
                                          + QStringLiteral("): ") + problem };
        } else if (year < FirstComputableYear || year > LastComputableYear) {
            return EntryRefusal { person, EntryRefusal::Box::Date,
                                  QStringLiteral("سنة ميلاد ") + PersonInWords(pair, person) + QStringLiteral("، ")
                                      + SignedInWords(NumberText(year))
                                      + QStringLiteral("، خارج السنوات التي تحسبها ملفات التقويم الفلكي ")
                                      + RangeText(FirstComputableYear, LastComputableYear) + u'.' };
        }
        // A date inside the ranges may still name no day, such as 30 February or 10 October 1582;
        // the message names the calendar that refuses it.
        if (!ConvertBirthDate(typed)) {
            const CivilDate civil { year, month, day };
            // Days dropped between the two calendars get their own explanation; other dates are
            // put down to the Julian or the Gregorian calendar according to civil.Julian().
            const QString calendar = SkippedBySwitch(year, month, day)
                ? QStringLiteral("، فبعد 4 أكتوبر 1582، آخر أيام التقويم اليولياني، جاء 15 أكتوبر 1582، أول أيام "
                                 "التقويم الميلادي (الغريغوري)")
                : civil.Julian() ? QStringLiteral(" من التقويم اليولياني، تقويم الأيام إلى 4 أكتوبر 1582")
                                 : QStringLiteral(" من التقويم الميلادي (الغريغوري)");
            return EntryRefusal { person, EntryRefusal::Box::Date,
                                  QStringLiteral("تاريخ ميلاد ") + PersonInWords(pair, person) + QStringLiteral("، ")
                                      + date + QStringLiteral("، ليس يوماً") + calendar
                                      + QStringLiteral(". صحّح اليوم أو الشهر.") };
        }
        // The time is checked through the same float the computation uses, within 0 and
        // TimeOfDayLimit.
        if (!WithinLimits(LocalHoursOf(entry), 0, TimeOfDayLimit)) {
            return EntryRefusal { person, EntryRefusal::Box::Date,
                                  QStringLiteral("ساعة ميلاد ") + PersonInWords(pair, person)
                                      + QStringLiteral(" ليست وقتاً من اليوم. صحّح الساعة أو الدقيقة.") };
        }
    }
    // Because places are checked only after all dates, a date problem of PersonB is reported
    // before a place problem of PersonA.
    for (int person = 0; person < 2; ++person) {
        // PersonB's shared place is PersonA's, already named.
        if (person == 1 && !pair.placeB)
            break;
        // PlaceLimitProblem returns an empty text for a usable place.
        const BirthPlace& place = PlaceOf(pair, person);
        if (const QString problem = PlaceLimitProblem(place); !problem.isEmpty()) {
            // The place label, in parentheses, is added only when the place has one.
            const QString name = place.label.isEmpty() ? QString() : QStringLiteral(" (") + place.label + u')';
            return EntryRefusal { person, EntryRefusal::Box::Place,
                                  QStringLiteral("لا يمكن حساب مكان ميلاد ") + PersonInWords(pair, person) + name
                                      + QStringLiteral(": ") + problem
                                      + QStringLiteral(". اختر المكان من جديد بالزر >>>.") };
        }
    }
    return std::nullopt;
}

// A refused pair gives no charts; RecordOf runs only after RefusalOf has passed, which its
// dereference of BirthDateOf relies on.
std::optional<PairCharts> CalculatePair(const WorkingPair& pair, const TextCatalogue& catalogue)
{
    if (RefusalOf(pair))
        return std::nullopt;
    const AppState record = RecordOf(pair);
    std::optional<ComputedCharts> computed = ComputeCharts(record);
    if (!computed)
        return std::nullopt;

    PairCharts charts;
    charts.personA = std::move(computed->personA);
    charts.personB = std::move(computed->personB);
    // Each chart gets the zone and summer time its record was computed with.
    NameChart(charts.personA, pair, 0, record.ZoneOffset, record.SummerTime);
    NameChart(charts.personB, pair, 1, record.ZoneOffsetB, record.SummerTimeB);
    // Aspects are found between the two named charts with the charts' own settings, and the report
    // is built from them.
    charts.aspects = FindAspects(charts.personA, charts.personB, charts.settings);
    charts.report = BuildSynastryReport(charts.aspects, catalogue,
                                        HeritageSection(charts.personA, charts.personB, catalogue),
                                        VoiceOf(charts.personA, charts.personB));
    return charts;
}

namespace {

// " بسلمى": the preposition joined to an Arabic name; before a name in
// another script it stands apart, drawn with its joining stroke (" بـ Sarah"),
// so that it is neither glued to a Latin letter nor read at the wrong end.
QString WithPreposition(const QString& name)
{
    // Only the first letter counts: leading spaces, digits and punctuation are skipped, and a name
    // without letters takes the joined form.
    const auto first = std::find_if(name.begin(), name.end(), [](QChar c) { return c.isLetter(); });
    if (first == name.end() || first->script() == QChar::Script_Arabic)
        return QStringLiteral(" ب") + name;
    return QStringLiteral(" بـ ") + name;
}

} // namespace

// Positions 0 to 11 are the summary slots that FrmDate::Confirm fills by number: title, PersonA's
// birth, place, two captions, zone, summer time, PersonB's birth, then the coordinate letters and
// hemisphere words.
std::array<QString, SummaryCount> SummaryTexts(const WorkingPair& pair, const PairCharts& charts)
{
    const QString separator = QStringLiteral(" : ");
    const PersonEntry& a = pair.persons[0];
    const PersonEntry& b = pair.persons[1];
    const auto birth = [](const PersonEntry& person) { return BirthLineOf(person); };
    // Zone and summer time come from PersonA's chart, so they are the values of the birth moment,
    // not the place's stored ones.
    const ChartPlace& placeA = charts.personA.place;
    return {
        QStringLiteral("هيئة مقارنة ") + charts.personA.name + WithPreposition(charts.personB.name),
        QStringLiteral("تاريخ ميلاد الطالب") + separator + birth(a),
        QStringLiteral("إسم بلده") + separator + placeA.label,
        QStringLiteral("طول البلد :"),
        QStringLiteral("عرض البلد :"),
        QStringLiteral("المنطقة الزمنية") + separator + NumberText(placeA.zone),
        QStringLiteral("تعديل التوقيت الصيفي") + separator + NumberText(int(placeA.summerTime)),
        QStringLiteral("تاريخ ميلاد المطلوب") + separator + birth(b),
        pair.place.longitudeLetters,
        pair.place.latitudeLetters,
        pair.place.eastWest,
        pair.place.northSouth,
    };
}

// The first line is PersonA's offset. The second names PersonB's own place only when the pair has
// one; otherwise it gives just PersonB's offset.
PlaceSummary PlaceSummaryTexts(const WorkingPair& pair, const PairCharts& charts)
{
    // Summer time is marked only when nonzero; unlike OffsetAnswerText, winter gets no word here.
    const auto offset = [](const ChartPlace& place) {
        return OffsetText(place.OffsetSeconds()) + (place.summerTime != 0 ? QStringLiteral(" (صيفي)") : QString());
    };
    const ChartPlace& placeB = charts.personB.place;
    return {
        QStringLiteral("التوقيت : ") + offset(charts.personA.place),
        pair.placeB ? QStringLiteral("بلد المطلوب : ") + placeB.label + QStringLiteral("، ") + offset(placeB)
                    : QStringLiteral("توقيت المطلوب : ") + offset(placeB),
    };
}
