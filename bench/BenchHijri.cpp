// Hijri birth dates as the user types them: every keystroke in a date box of
// the birth-data form converts the typed date again and shows the civil date
// and its weekday beside it. Reported: the conversion alone (check, civil day,
// month length, weekday text) for dates across the Umm al-Qura table and the
// tabular calendar; the first conversion in a fresh thread, which opens ICU's
// calendar; and a keystroke in the form itself, from the typed text to the
// label updated. Each should stay far under a millisecond.
#include "calendar/HijriDate.h"
#include "core/CivilDate.h"
#include "entry/PairCalculation.h"
#include "forms/FrmDate.h"

#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <thread>

namespace {

// The work of one keystroke's conversion.
QString ConvertAsTyped(BirthCalendar calendar, const HijriDate& date)
{
    if (CheckHijriDate(calendar, date) != HijriRefusal::None)
        return HijriRefusalMessage(calendar, date);
    const QDate day = *DayOfHijriDate(calendar, date);
    return DayWithWeekday(day) + QString::number(*HijriMonthLength(calendar, date.year, date.month));
}

void BM_ConversionPerKeystroke(benchmark::State& state)
{
    const auto calendar = static_cast<BirthCalendar>(state.range(0));
    int step = 0;
    for (auto _ : state) {
        // Years, months and days spread over the table, day 30 refused in some.
        const HijriDate date { 1300 + (step * 37) % 300, 1 + step % 12, 1 + (step * 7) % 30 };
        benchmark::DoNotOptimize(ConvertAsTyped(calendar, date));
        ++step;
    }
}
BENCHMARK(BM_ConversionPerKeystroke)
    ->Arg(int(BirthCalendar::UmmAlQura))
    ->Arg(int(BirthCalendar::TabularHijri))
    ->ArgName("calendar");

void BM_FirstConversionInAThread(benchmark::State& state)
{
    for (auto _ : state) {
        std::thread first([] { benchmark::DoNotOptimize(ConvertAsTyped(BirthCalendar::UmmAlQura, { 1446, 6, 1 })); });
        first.join();
    }
}
BENCHMARK(BM_FirstConversionInAThread)->Unit(benchmark::kMicrosecond);

void BM_FormKeystroke(benchmark::State& state)
{
    WorkingPair pair = bench::SamplePair();
    pair.persons[0].calendar = BirthCalendar::UmmAlQura;
    pair.persons[0].year = QStringLiteral("1446");
    pair.persons[0].month = QStringLiteral("6");
    pair.persons[0].day = QStringLiteral("1");
    FrmDate form(nullptr, pair, QString(), [](const WorkingPair&) { return true; });
    int day = 0;
    for (auto _ : state) {
        form.TxtJour(0)->setText(QString::number(1 + day++ % 29));
        benchmark::DoNotOptimize(form.LabGregorian(0)->text());
    }
}
BENCHMARK(BM_FormKeystroke)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    bench::PrepareOffscreenWindows();
    return bench::RunWithApplication<QApplication>(argc, argv);
}
