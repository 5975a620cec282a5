#include "PairCalculation.h"

#include "common/BirthText.h"
#include "common/NumberConversions.h"
#include "core/AppState.h"
#include "core/ChartLimits.h"
#include "core/WorkingPair.h"
#include "ephemeris/ChartComputation.h"
#include "synastry/SynastryReport.h"

#include <cmath>
#include <limits>

namespace {

std::int16_t RoundedField(const QString& text)
{
    // The field checks keep the boxes far inside 16 bits; a value that still
    // does not fit is held at the nearest limit rather than wrapped.
    const double value = LeadingNumber(text);
    if (const auto rounded = RoundToInt16(value))
        return *rounded;
    return value < 0 ? std::numeric_limits<std::int16_t>::min() : std::numeric_limits<std::int16_t>::max();
}

float TimeOfDay(const PersonEntry& person)
{
    return static_cast<float>(LeadingNumber(person.hour) + LeadingNumber(person.minute) / 60);
}

// Standard time zones came into use in 1884; before, each place kept its mean time.
constexpr double LastYearOfMeanLocalTime = 1883;

// The zone and summer time of an offset from the database: the summer part
// apart as long as it is whole hours that the summer-time field holds. Ireland's
// winter time is written in the database as summer time of minus one hour; it
// stays in the zone.
UsedZone ZoneOfOffset(const LocalOffset& offset)
{
    const double summer = offset.summerSeconds / 3600.0;
    const auto summerHours = std::int16_t(std::lround(summer));
    if (summerHours > SummerTimeLowest && summerHours <= SummerTimeHighest && std::abs(summer - summerHours) < 1e-9)
        return { float(-(offset.seconds - 3600.0 * summerHours) / 3600.0), summerHours };
    return { float(-offset.seconds / 3600.0), 0 };
}

} // namespace

// Both persons and their places into `state`, and both charts; false when the
// computation refuses them.
static bool CalculateInto(const WorkingPair& pair, AppState& state);

std::optional<LocalMoment> LocalMomentOf(const PersonEntry& person)
{
    const QDate date(RoundedField(person.year), RoundedField(person.month), RoundedField(person.day));
    if (!date.isValid())
        return std::nullopt;
    // The time the computation takes (a float32 of hours), to the second.
    const double seconds = std::round(double(TimeOfDay(person)) * 3600.0);
    if (!(seconds >= 0 && seconds < 86400))
        return std::nullopt;
    return LocalMoment { date, QTime(0, 0).addSecs(int(seconds)) };
}

std::optional<OffsetQuestion> PendingOffsetQuestion(const WorkingPair& pair, int person)
{
    const PersonEntry& entry = pair.persons[person];
    const BirthPlace& place = PlaceOf(pair, person);
    const std::optional<LocalMoment> moment = LocalMomentOf(entry);
    if (place.zoneId.isEmpty() || !moment)
        return std::nullopt;
    BirthOffsets offsets = OffsetsAt(place.zoneId, moment->date, moment->time);
    if (offsets.kind != BirthOffsets::Kind::Skipped && offsets.kind != BirthOffsets::Kind::Repeated)
        return std::nullopt;
    for (const LocalOffset& offset : offsets.offsets)
        if (entry.chosenOffset == offset.seconds)
            return std::nullopt;
    return OffsetQuestion { person, *moment, std::move(offsets) };
}

QString PersonInWords(const WorkingPair& pair, int person)
{
    const PersonEntry& entry = pair.persons[person];
    const QString who = person == 0 ? QStringLiteral("الطالب") : QStringLiteral("المطلوب");
    return entry.name.isEmpty() ? who : who + QStringLiteral(" (") + entry.name + u')';
}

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

QString OffsetAnswerText(const LocalOffset& offset)
{
    return OffsetText(offset.seconds)
        + (offset.summerSeconds != 0 ? QStringLiteral(" (صيفي)") : QStringLiteral(" (شتوي)"));
}

UsedZone BirthZoneOf(const PersonEntry& person, const BirthPlace& place)
{
    if (const std::optional<LocalMoment> moment = LocalMomentOf(person); moment && !place.zoneId.isEmpty()) {
        const BirthOffsets offsets = OffsetsAt(place.zoneId, moment->date, moment->time);
        if (offsets.kind == BirthOffsets::Kind::Unique)
            return ZoneOfOffset(offsets.offsets.front());
        if (!offsets.offsets.empty()) {
            // The offset the user chose; asked before every calculation.
            for (const LocalOffset& offset : offsets.offsets)
                if (person.chosenOffset == offset.seconds)
                    return ZoneOfOffset(offset);
            return ZoneOfOffset(offsets.offsets.front());
        }
    }
    if (LeadingNumber(person.year) <= LastYearOfMeanLocalTime)
        return { float(-place.longitude / 15), place.summerTime };
    return { place.zone, place.summerTime };
}

std::optional<EntryRefusal> RefusalOf(const WorkingPair& pair)
{
    for (int person = 0; person < 2; ++person) {
        const PersonEntry& entry = pair.persons[person];
        const int year = RoundedField(entry.year);
        const int month = RoundedField(entry.month);
        const int day = RoundedField(entry.day);
        // A negative day or month is named in words: its minus sign would be laid out after its digits.
        const QString date = day >= 0 && month >= 0
            ? LeftToRight(QStringLiteral("%1/%2/%3").arg(year).arg(month).arg(day))
            : QStringLiteral("اليوم %1 من الشهر %2 سنة %3")
                  .arg(SignedInWords(NumberText(day)), SignedInWords(NumberText(month)), SignedInWords(NumberText(year)));
        if (year < FirstComputableYear || year > LastComputableYear) {
            return EntryRefusal { person, EntryRefusal::Box::Date,
                                  QStringLiteral("سنة ميلاد ") + PersonInWords(pair, person) + QStringLiteral("، ")
                                      + SignedInWords(NumberText(year))
                                      + QStringLiteral("، خارج السنوات التي تحسبها ملفات التقويم الفلكي ")
                                      + RangeText(FirstComputableYear, LastComputableYear) + u'.' };
        }
        if (!IsCalendarDate(year, month, day)) {
            const QString calendar = IsJulianYear(year) ? QStringLiteral("اليولياني، تقويم السنوات إلى 1581")
                                                        : QStringLiteral("الميلادي (الغريغوري)");
            return EntryRefusal { person, EntryRefusal::Box::Date,
                                  QStringLiteral("تاريخ ميلاد ") + PersonInWords(pair, person) + QStringLiteral("، ")
                                      + date + QStringLiteral("، ليس يوماً من التقويم ") + calendar
                                      + QStringLiteral(". صحّح اليوم أو الشهر.") };
        }
        if (!WithinLimits(TimeOfDay(entry), 0, TimeOfDayLimit)) {
            return EntryRefusal { person, EntryRefusal::Box::Date,
                                  QStringLiteral("ساعة ميلاد ") + PersonInWords(pair, person)
                                      + QStringLiteral(" ليست وقتاً من اليوم. صحّح الساعة أو الدقيقة.") };
        }
    }
    for (int person = 0; person < 2; ++person) {
        // PersonB's shared place is PersonA's, already named.
        if (person == 1 && !pair.placeB)
            break;
        const BirthPlace& place = PlaceOf(pair, person);
        if (const QString problem = PlaceLimitProblem(place); !problem.isEmpty()) {
            const QString name = place.label.isEmpty() ? QString() : QStringLiteral(" (") + place.label + u')';
            return EntryRefusal { person, EntryRefusal::Box::Place,
                                  QStringLiteral("لا يمكن حساب مكان ميلاد ") + PersonInWords(pair, person) + name
                                      + QStringLiteral(": ") + problem
                                      + QStringLiteral(". اختر المكان من جديد بالزر >>>.") };
        }
    }
    return std::nullopt;
}

bool CalculatePair(WorkingPair& pair, AppState& state, const TextCatalogue& catalogue)
{
    if (RefusalOf(pair))
        return false;
    // Filled apart and kept only when computed: a refused pair changes nothing.
    AppState next = state;
    if (!CalculateInto(pair, next))
        return false;
    state = std::move(next);
    pair.report = BuildSynastryReport(state, catalogue);
    return true;
}

bool CalculateInto(const WorkingPair& pair, AppState& state)
{
    const PersonEntry& a = pair.persons[0];
    const PersonEntry& b = pair.persons[1];
    state.TimeA = TimeOfDay(a);
    state.YearA = RoundedField(a.year);
    state.MonthA = RoundedField(a.month);
    state.DayA = RoundedField(a.day);
    state.NameA = a.name;
    state.NameB = b.name;
    state.PlaceName = pair.place.label;
    state.TimeB = TimeOfDay(b);
    state.YearB = RoundedField(b.year);
    state.MonthB = RoundedField(b.month);
    state.DayB = RoundedField(b.day);

    state.HouseSystem = pair.houseSystem;
    const BirthPlace& placeA = PlaceOf(pair, 0);
    state.Longitude = placeA.longitude;
    state.Latitude = placeA.latitude;
    const UsedZone zoneA = BirthZoneOf(a, placeA);
    state.ZoneOffset = zoneA.zone;
    state.SummerTime = zoneA.summerTime;
    const BirthPlace& placeB = PlaceOf(pair, 1);
    state.PlaceNameB = placeB.label;
    state.LongitudeB = placeB.longitude;
    state.LatitudeB = placeB.latitude;
    const UsedZone zoneB = BirthZoneOf(b, placeB);
    state.ZoneOffsetB = zoneB.zone;
    state.SummerTimeB = zoneB.summerTime;

    return ComputeCharts(state);
}

std::array<QString, SummaryCount> SummaryTexts(const WorkingPair& pair, const AppState& state)
{
    const QString separator = QStringLiteral(" : ");
    const PersonEntry& a = pair.persons[0];
    const PersonEntry& b = pair.persons[1];
    return {
        QStringLiteral("هيئة مقارنة ") + state.NameA + QStringLiteral(" ب") + state.NameB,
        QStringLiteral("تاريخ ميلاد الطالب") + separator + BirthText(state.YearA, state.MonthA, state.DayA, a.hour, a.minute),
        QStringLiteral("إسم بلده") + separator + state.PlaceName,
        QStringLiteral("طول البلد :"),
        QStringLiteral("عرض البلد :"),
        QStringLiteral("المنطقة الزمنية") + separator + NumberText(state.ZoneOffset),
        QStringLiteral("تعديل التوقيت الصيفي") + separator + NumberText(int(state.SummerTime)),
        QStringLiteral("تاريخ ميلاد المطلوب") + separator + BirthText(state.YearB, state.MonthB, state.DayB, b.hour, b.minute),
        pair.place.longitudeLetters,
        pair.place.latitudeLetters,
        pair.place.eastWest,
        pair.place.northSouth,
    };
}

int UsedOffsetSeconds(float zone, std::int16_t summerTime)
{
    // UT = local time + zone - summer time: the clock ran ahead of UT by summer time - zone.
    return int(std::lround((double(summerTime) - double(zone)) * 3600.0));
}

PlaceSummary PlaceSummaryTexts(const WorkingPair& pair, const AppState& state)
{
    const auto offset = [](float zone, std::int16_t summerTime) {
        return OffsetText(UsedOffsetSeconds(zone, summerTime))
            + (summerTime != 0 ? QStringLiteral(" (صيفي)") : QString());
    };
    const QString offsetB = offset(state.ZoneOffsetB, state.SummerTimeB);
    return {
        QStringLiteral("التوقيت : ") + offset(state.ZoneOffset, state.SummerTime),
        pair.placeB ? QStringLiteral("بلد المطلوب : ") + state.PlaceNameB + QStringLiteral("، ") + offsetB
                    : QStringLiteral("توقيت المطلوب : ") + offsetB,
    };
}
