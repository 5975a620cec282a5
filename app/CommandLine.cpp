/*
 * Turns the program's arguments into a CommandLine value and, when a pair is to be computed, runs
 * that computation without a window. ParseCommandLine builds a fresh Options set and registers it
 * with AddOptions. It then checks each person's name, date, time, gender and place with ReadPerson
 * and ReadPlace, followed by the house system, outputs, chart choices and forecast options; the
 * first failure turns the result into the Refused mode with a message in Arabic, then English.
 * RunWithoutWindow dispatches on that mode and creates the Qt application object only after
 * parsing. For Compute it calls RunCommandLine, which looks up atlas names, stops to ask for
 * missing after-sunset or clock-offset answers, computes the charts, writes each output and prints
 * the report. Exit status 2 means refused input or a question left open, 1 means a failed write,
 * and 0 means success.
 */
#include "CommandLine.h"

#include "cities/AtlasFind.h"
#include "cities/CityChecks.h"
#include "cities/CityTable.h"
#include "cities/PlaceConfirmation.h"
#include "common/NumberConversions.h"
#include "common/SymbolGlyphs.h"
#include "charts/ChartTables.h"
#include "calendar/BirthDate.h"
#include "calendar/HijriDate.h"
#include "core/ChartLimits.h"
#include "entry/FieldChecks.h"
#include "entry/PairCalculation.h"
#include "ephemeris/HouseSystems.h"
#include "pairs/PairTable.h"
#include "exports/ExportFormats.h"
#include "exports/OutputFiles.h"
#include "exports/PairDocument.h"
#include "exports/ReportText.h"
#include "exports/WheelExport.h"
#include "wheel/WheelDrawing.h"
#include "stores/DataFolder.h"
#include "stores/TableFile.h"
#include "synastry/RelationshipChart.h"
#include "synastry/RelationshipReading.h"
#include "synastry/TextCatalogue.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cmath>
#include <cstdio>

namespace {

// Prefixes every line PrintError writes to standard error, and begins the version line.
const QString ProgramName = QStringLiteral("corvane");

// One message in the program's language, then in English for scripts and logs.
struct Message {
    QString arabic;
    QString english;
    // The newline between the two languages matters: PrintError splits on it, so each language
    // gets its own prefixed line on standard error.
    QString Text() const { return arabic + u'\n' + english; }
};

// One option for each export format, named by its extension (--pdf FILE).
QList<QCommandLineOption> OutputOptions()
{
    // AddOptions and ParseCommandLine index this list with the same k they use for
    // ExportFormats(). It must therefore keep exactly that order and length: one option per
    // format, named by the format's extension, taking a FILE value.
    QList<QCommandLineOption> options;
    for (const ExportFormat& format : ExportFormats())
        options << QCommandLineOption { format.extension, format.optionHelp, QStringLiteral("FILE") };
    return options;
}

// Every house system offered, by its letter: "B القبيصي (Alcabitius)".
QString HouseSystemList(const QString& separator)
{
    // Used both in the --houses help and in the refusal for an unknown --houses value, so the
    // letters shown always match those HouseLetter accepts first. The separator lets the Arabic
    // text use its own comma.
    QStringList systems;
    for (const HouseSystemName& system : OfferedHouseSystems())
        systems << QStringLiteral("%1 %2 (%3)").arg(system.letter).arg(system.arabic, system.latin);
    return systems.join(separator);
}

// The same for the English line: "B Alcabitius, P Placidus, …".
QString LatinHouseSystemList()
{
    QStringList systems;
    for (const HouseSystemName& system : OfferedHouseSystems())
        systems << QStringLiteral("%1 %2").arg(system.letter).arg(system.latin);
    return systems.join(QStringLiteral(", "));
}

// Built while Options is constructed, so the help lists whatever OfferedHouseSystems() returns at
// that time. The default "B" matches the option's default value and the value ParseCommandLine
// sets before reading --houses.
QString HousesHelp()
{
    return QStringLiteral("نظام البيوت بحرفه، والافتراضي B كما في جدول المدن؛ لا يُقرأ هنا ما اختير في النافذة "
                          "(house system by its letter, default B; the window's choice is not read): ")
        + HouseSystemList(QStringLiteral("، ")) + u'.';
}

// Every option the program knows. Each per-person option is a two-element array: index 0 is person
// A (suffix "-a") and index 1 is person B (suffix "-b"), so the loops over `person` pick the
// matching option. CommandLineHelp and ParseCommandLine each build their own instance, pass it to
// AddOptions, and then read the parser through that same instance.
struct Options {
    QCommandLineOption dataDir { QStringLiteral("data-dir"),
                                 QStringLiteral("مجلد ملفات الجداول (folder of the table files; default: beside the program)."),
                                 QStringLiteral("DIR") };
    std::array<QCommandLineOption, 2> name { QCommandLineOption { QStringLiteral("name-a"), QStringLiteral("اسم الطالب (person A's name)."), QStringLiteral("NAME") },
                                             QCommandLineOption { QStringLiteral("name-b"), QStringLiteral("اسم المطلوب (person B's name)."), QStringLiteral("NAME") } };
    std::array<QCommandLineOption, 2> date { QCommandLineOption { QStringLiteral("date-a"), QStringLiteral("تاريخ ميلاد الطالب (birth date, YYYY-MM-DD)."), QStringLiteral("DATE") },
                                             QCommandLineOption { QStringLiteral("date-b"), QStringLiteral("تاريخ ميلاد المطلوب (birth date, YYYY-MM-DD)."), QStringLiteral("DATE") } };
    std::array<QCommandLineOption, 2> time { QCommandLineOption { QStringLiteral("time-a"), QStringLiteral("ساعة ميلاد الطالب بالتوقيت المحلي (local time, HH:MM)."), QStringLiteral("TIME") },
                                             QCommandLineOption { QStringLiteral("time-b"), QStringLiteral("ساعة ميلاد المطلوب بالتوقيت المحلي (local time, HH:MM)."), QStringLiteral("TIME") } };
    std::array<QCommandLineOption, 2> place { QCommandLineOption { QStringLiteral("place-a"), QStringLiteral("بلد الطالب من جدول البلدان: الاسم نفسه أولا، وإلا أول اسم يبدأ به (exact name first, else the first that begins so)."), QStringLiteral("NAME") },
                                              QCommandLineOption { QStringLiteral("place-b"), QStringLiteral("بلد المطلوب إن ولد في غير بلد الطالب؛ بدونه وبدون إحداثياته يولد في بلد الطالب (otherwise person A's place)."), QStringLiteral("NAME") } };
    std::array<QCommandLineOption, 2> longitude { QCommandLineOption { QStringLiteral("longitude-a"), QStringLiteral("طول بلد الطالب بالدرجات، الشرق موجب (degrees, east positive)."), QStringLiteral("DEG") },
                                                  QCommandLineOption { QStringLiteral("longitude-b"), QStringLiteral("طول بلد المطلوب (degrees, east positive)."), QStringLiteral("DEG") } };
    std::array<QCommandLineOption, 2> latitude { QCommandLineOption { QStringLiteral("latitude-a"), QStringLiteral("عرض بلد الطالب بالدرجات، الشمال موجب (degrees, north positive)."), QStringLiteral("DEG") },
                                                 QCommandLineOption { QStringLiteral("latitude-b"), QStringLiteral("عرض بلد المطلوب (degrees, north positive)."), QStringLiteral("DEG") } };
    std::array<QCommandLineOption, 2> zone { QCommandLineOption { QStringLiteral("zone-a"), QStringLiteral("المنطقة الزمنية: اسمها (Europe/Paris) أو فرقها عن غرينتش (+1, -5:30)."), QStringLiteral("ZONE") },
                                             QCommandLineOption { QStringLiteral("zone-b"), QStringLiteral("المنطقة الزمنية لبلد المطلوب (IANA name or offset)."), QStringLiteral("ZONE") } };
    std::array<QCommandLineOption, 2> offset { QCommandLineOption { QStringLiteral("offset-a"), QStringLiteral("التوقيت المختار لساعة قفزت عنها الساعات أو تكررت (+HH:MM)."), QStringLiteral("OFFSET") },
                                               QCommandLineOption { QStringLiteral("offset-b"), QStringLiteral("التوقيت المختار لساعة المطلوب (offset chosen, +HH:MM)."), QStringLiteral("OFFSET") } };
    std::array<QCommandLineOption, 2> hijriDate { QCommandLineOption { QStringLiteral("hijri-date-a"), QStringLiteral("تاريخ ميلاد الطالب الهجري بدل --date-a (Hijri birth date, YYYY-MM-DD)."), QStringLiteral("DATE") },
                                                  QCommandLineOption { QStringLiteral("hijri-date-b"), QStringLiteral("تاريخ ميلاد المطلوب الهجري بدل --date-b (Hijri birth date, YYYY-MM-DD)."), QStringLiteral("DATE") } };
    // Both calendar options have the default "umalqura", so parser.value() returns it even when
    // the option is not given. parser.isSet() still reports false in that case, and ReadPerson
    // relies on that to refuse --calendar without --hijri-date.
    std::array<QCommandLineOption, 2> calendar { QCommandLineOption { QStringLiteral("calendar-a"), QStringLiteral("تقويم التاريخ الهجري: umalqura أم القرى (1300–1600 هـ، الافتراضي) أو civil الحسابي (Hijri calendar, default umalqura)."), QStringLiteral("umalqura|civil"), QStringLiteral("umalqura") },
                                                 QCommandLineOption { QStringLiteral("calendar-b"), QStringLiteral("تقويم تاريخ المطلوب الهجري (umalqura or civil)."), QStringLiteral("umalqura|civil"), QStringLiteral("umalqura") } };
    std::array<QCommandLineOption, 2> afterMaghrib { QCommandLineOption { QStringLiteral("after-maghrib-a"), QStringLiteral("لميلاد بين المغرب ومنتصف الليل: هل التاريخ الهجري محسوب من المغرب؟ (yes: the civil day before)."), QStringLiteral("yes|no") },
                                                     QCommandLineOption { QStringLiteral("after-maghrib-b"), QStringLiteral("السؤال نفسه لتاريخ المطلوب الهجري (yes or no)."), QStringLiteral("yes|no") } };
    std::array<QCommandLineOption, 2> gender { QCommandLineOption { QStringLiteral("gender-a"), QStringLiteral("جنس الطالب، يخاطبه التقرير به: m ذكر، f أنثى؛ بلا هذا الخيار الصيغة المعتادة (gender: m or f)."), QStringLiteral("m|f") },
                                               QCommandLineOption { QStringLiteral("gender-b"), QStringLiteral("جنس المطلوب، يتحدث عنه التقرير به (m or f)."), QStringLiteral("m|f") } };
    // Because of the default "B", HouseLetter always receives a value, even when --houses is not
    // given.
    QCommandLineOption houses { QStringLiteral("houses"), HousesHelp(), QStringLiteral("LETTER"), QStringLiteral("B") };
    // In the order of ExportFormats().
    QList<QCommandLineOption> outputs = OutputOptions();
    QCommandLineOption wheel { QStringLiteral("wheel"), QStringLiteral("اتجاه العجلة: ascendant الطالع على اليسار، zodiac أول الحمل على اليسار؛ الافتراضي ascendant (wheel orientation)."), QStringLiteral("ascendant|zodiac") };
    QCommandLineOption chart { QStringLiteral("chart"), QStringLiteral("الهيئة المرسومة في PNG وSVG: synastry المقارنة، composite المركّبة، davison ديفيسون؛ الافتراضي synastry (chart drawn)."), QStringLiteral("synastry|composite|davison") };
    QCommandLineOption compositeHouses { QStringLiteral("composite-houses"), QStringLiteral("بيوت الهيئة المركّبة: derived من منتصف وسطي السماء، midpoint منتصفات الرؤوس، anchored منتصفات مرسوّة على وسط السماء؛ الافتراضي derived."), QStringLiteral("derived|midpoint|anchored") };
    QCommandLineOption davisonPlace { QStringLiteral("davison-place"), QStringLiteral("مكان هيئة ديفيسون: mean المتوسط، short-arc القوس الأقصر، great-circle الدائرة العظمى؛ الافتراضي mean."), QStringLiteral("mean|short-arc|great-circle") };
    QCommandLineOption tables { QStringLiteral("tables"), QStringLiteral("اكتب بعد التقرير جداول المواقع والبيوت والاتصالات والسهام ومنازل القمر (tables of positions, houses, aspects, lots and lunar mansions, tab-separated).") };
    // The size is checked in ParseCommandLine on every computation, even with no PNG output. The
    // default DefaultPngSize must therefore lie between MinimumPngSize and MaximumPngSize, or
    // every run that computes would be refused.
    QCommandLineOption pngSize { QStringLiteral("png-size"), QStringLiteral("ضلع صورة PNG بالبكسل (pixels, default 2048)."), QStringLiteral("PIXELS"), QString::number(DefaultPngSize) };
};

// Becomes the parser's application description, printed at the head of the help text.
QString HelpHead()
{
    return QStringLiteral("الكورفان: هيئة التوافق بين شخصين.\n"
                          "Corvane: astrological compatibility of two persons.\n"
                          "بلا خيارات يفتح البرنامج نافذته؛ مع تاريخي الميلاد يحسب الهيئة دون نافذة ويكتب التقرير على المخرج القياسي.\n"
                          "Without options the window opens; with both birth dates the pair is computed without a window.\n"
                          "يولد المطلوب في بلد الطالب ما لم يُذكر له بلد بـ--place-b أو بإحداثياته (--longitude-b و--latitude-b و--zone-b).\n"
                          "Person B is taken as born at person A's place unless --place-b or --longitude-b, --latitude-b and --zone-b are given.");
}

// Pairs the two texts. Callers store the result through the `refusal` out-parameter of the
// readers, or pass it straight to ParseCommandLine's refuse.
Message Refused(const QString& arabic, const QString& english)
{
    return { arabic, english };
}

// Seconds east of Greenwich, or nothing when the text is no offset. Worked examples: "-5:30" gives
// sign "-", hours 5 and minutes 30, so 19800 becomes -19800. "3.5" gives 12600. "UTC+0" gives 0.
// "UTC" alone, empty text and "+14:30" are all refused. Shared by --zone-a/-b (through
// PlaceOfNumbers) and by --offset-a/-b.
std::optional<int> OffsetSeconds(const QString& text)
{
    // "+2", "-5:30", "+05:45", "3.5", with "UTC" or "GMT" before it if wished.
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*(?:UTC|GMT)?\s*([+-]?)(\d{1,2})(?::(\d{2})|\.(\d+))?\s*$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // The regex allows two hour digits, so "99" matches here; it is refused later by the
    // fourteen-hour limit.
    const int hours = match.captured(2).toInt();
    int seconds = hours * 3600;
    // Minutes given after a colon must be under 60: "+5:75" is refused rather than carried into
    // the hours.
    if (!match.captured(3).isEmpty()) {
        const int minutes = match.captured(3).toInt();
        if (minutes >= 60)
            return std::nullopt;
        seconds += minutes * 60;
    } else if (!match.captured(4).isEmpty()) {
        // A decimal fraction replaces the whole-hour value: the hours and fraction are rejoined as
        // one decimal number and rounded to whole seconds. For example, "5.75" gives 20700, which
        // is 5 h 45 min.
        seconds = int(std::lround(QString(match.captured(2) + u'.' + match.captured(4)).toDouble() * 3600));
    }
    // The limit is checked on the magnitude before the sign is applied, so anything from -14:00 to
    // +14:00 inclusive is accepted.
    if (seconds > 14 * 3600)
        return std::nullopt;
    return match.captured(1) == u'-' ? -seconds : seconds;
}

// Formats seconds east as ±HH:MM, dropping any remaining seconds. For example, -19800 gives
// "-05:30" and 0 gives "+00:00". OffsetSeconds reads this form back, so a choice printed by
// RunCommandLine can be pasted into --offset-a/-b as it stands.
QString OffsetOptionText(int seconds)
{
    const int magnitude = std::abs(seconds);
    return QStringLiteral("%1%2:%3")
        .arg(QChar(seconds < 0 ? u'-' : u'+'))
        .arg(magnitude / 3600, 2, 10, QLatin1Char('0'))
        .arg(magnitude % 3600 / 60, 2, 10, QLatin1Char('0'));
}

// Reads a number in the C locale, so only a dot is accepted as the decimal mark, whatever the
// system locale. The limit is inclusive: 180 and -180 pass for longitude.
std::optional<double> Degrees(const QString& text, double limit)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    // The comparison is written negated so that a NaN is refused too: every comparison with a NaN
    // is false.
    if (!ok || !(std::abs(value) <= limit))
        return std::nullopt;
    return value;
}

// A place given by its numbers; `who` names the person in messages.
std::optional<BirthPlace> PlaceOfNumbers(const QString& longitudeText, const QString& latitudeText,
                                         const QString& zoneText, const QString& suffix, Message* refusal)
{
    // Both coordinates are checked before the zone, so a bad number is reported even when the zone
    // is also wrong.
    const std::optional<double> longitude = Degrees(longitudeText, 180);
    const std::optional<double> latitude = Degrees(latitudeText, 90);
    if (!longitude || !latitude) {
        *refusal = Refused(QStringLiteral("خط الطول عدد بين -180 و180، وخط العرض عدد بين -90 و90 (--longitude-%1، --latitude-%1).").arg(suffix),
                           QStringLiteral("--longitude-%1 takes degrees from -180 to 180 and --latitude-%1 from -90 to 90.").arg(suffix));
        return std::nullopt;
    }
    BirthPlace place;
    place.longitude = *longitude;
    place.latitude = *latitude;
    // CoordinateLetters receives the magnitude in arc-seconds, for example 2.5° gives 9000. The
    // sign is carried only by the east/west and north/south words set just below.
    place.longitudeLetters = CoordinateLetters(std::abs(*longitude) * 3600);
    place.latitudeLetters = CoordinateLetters(std::abs(*latitude) * 3600);
    place.eastWest = *longitude < 0 ? WestWord() : EastWord();
    place.northSouth = *latitude < 0 ? SouthWord() : NorthWord();
    // The label puts latitude first, then longitude, each as an unsigned number followed by its
    // direction word.
    place.label = QStringLiteral("%1 %2، %3 %4")
                      .arg(NumberText(std::abs(*latitude)), place.northSouth, NumberText(std::abs(*longitude)), place.eastWest);
    const QString zone = zoneText.trimmed();
    // A zone text is used as a zone id only when Qt knows it and it contains a slash, as in
    // "Europe/Paris"; then only zoneId is set. Anything else must be a fixed offset, stored in
    // place.zone with its sign reversed: "+1" gives 3600 seconds and then zone -1.0. That is why
    // "UTC" alone falls through to OffsetSeconds and is refused, while "UTC+0" is accepted.
    if (QTimeZone::isTimeZoneIdAvailable(zone.toUtf8()) && zone.contains(u'/')) {
        place.zoneId = zone;
    } else if (const std::optional<int> seconds = OffsetSeconds(zone)) {
        // The zone field holds hours added to the local clock to reach Universal Time.
        place.zone = *seconds == 0 ? 0.0f : float(-*seconds / 3600.0);
    } else {
        *refusal = Refused(QStringLiteral("المنطقة الزمنية «%1» غير معروفة: اكتب اسمها (مثل Europe/Paris) أو فرقها عن غرينتش (مثل +1 أو -5:30) (--zone-%2).").arg(zone, suffix),
                           QStringLiteral("Unknown time zone '%1' for --zone-%2: give an IANA name (Europe/Paris) or an offset (+1, -5:30).").arg(zone, suffix));
        return std::nullopt;
    }
    return place;
}

// Reads the time of --time-a/-b into the person's boxes; false when it is no time of day.
bool ReadTime(const QString& text, PersonEntry& entry)
{
    // Both parts accept one or two digits, so "7:5" matches. The range checks are left to
    // FieldRefuses.
    static const QRegularExpression timePattern(QStringLiteral(R"(^\s*(\d{1,2}):(\d{1,2})\s*$)"));
    const QRegularExpressionMatch time = timePattern.match(text);
    if (!time.hasMatch())
        return false;
    // The boxes are written before the range checks, so a refused time still leaves its text in
    // the entry.
    entry.hour = time.captured(1);
    entry.minute = time.captured(2);
    return !FieldRefuses(DateField::Hour, entry.hour) && !FieldRefuses(DateField::Minute, entry.minute);
}

// One person's Hijri date (--hijri-date-a/-b in --calendar-a/-b) and time;
// the evening question waits for the place.
bool ReadHijriPerson(const QCommandLineParser& parser, const Options& options, int person, PersonEntry& entry,
                     Message* refusal)
{
    const QString suffix = person == 0 ? QStringLiteral("a") : QStringLiteral("b");
    const QString who = person == 0 ? QStringLiteral("الطالب") : QStringLiteral("المطلوب");
    // Trimmed and lowered, so "CIVIL" is accepted. When --calendar is not given this reads the
    // option's default, Umm al-Qura.
    const QString calendarText = parser.value(options.calendar[person]).trimmed().toLower();
    const std::optional<BirthCalendar> calendar = CalendarOfKey(calendarText);
    // CalendarOfKey may name calendars that are not Hijri. Those are refused here, because this
    // path only reads a Hijri date.
    if (!calendar || !IsHijri(*calendar)) {
        *refusal = Refused(QStringLiteral("التقويم «%1» غير معروف: اكتب umalqura (أم القرى) أو civil (الحسابي) (--calendar-%2).")
                               .arg(parser.value(options.calendar[person]), suffix),
                           QStringLiteral("Unknown --calendar-%1 '%2': give umalqura or civil.").arg(suffix, parser.value(options.calendar[person])));
        return false;
    }
    entry.calendar = *calendar;
    const QString dateText = parser.value(options.hijriDate[person]);
    const std::optional<HijriDate> date = HijriDateOfIsoText(dateText);
    // The time is read here as well, because ReadPerson hands the Hijri case to this function
    // before its own time parsing is reached.
    if (!date || !ReadTime(parser.value(options.time[person]), entry)) {
        *refusal = Refused(QStringLiteral("تاريخ ميلاد %1 الهجري أو ساعته غير صالح: «%2 %3». اكتب التاريخ YYYY-MM-DD والساعة HH:MM.")
                               .arg(who, dateText, parser.value(options.time[person])),
                           QStringLiteral("Invalid --hijri-date-%1 or --time-%1 '%2 %3': give a Hijri date YYYY-MM-DD and a time HH:MM.")
                               .arg(suffix, dateText, parser.value(options.time[person])));
        return false;
    }
    // Stored as decimal text in the same boxes the form fills, so later steps read a Hijri entry
    // the way they read a typed one.
    entry.year = QString::number(date->year);
    entry.month = QString::number(date->month);
    entry.day = QString::number(date->day);
    // A non-empty message means the date names no day of the chosen calendar. The English line
    // adds the hint about the table's years only when CheckHijriDate reports OutsideTable, and
    // suggests the civil calendar in that case.
    if (const QString problem = HijriRefusalMessage(*calendar, *date); !problem.isEmpty()) {
        *refusal = Refused(QStringLiteral("تاريخ ميلاد %1 الهجري، %2: %3 (--hijri-date-%4).").arg(who, dateText.trimmed(), problem, suffix),
                           QStringLiteral("--hijri-date-%1 '%2' names no day of the %3 calendar%4.")
                               .arg(suffix, dateText.trimmed(), *calendar == BirthCalendar::UmmAlQura ? QStringLiteral("Umm al-Qura") : QStringLiteral("tabular Hijri"),
                                    CheckHijriDate(*calendar, *date) == HijriRefusal::OutsideTable
                                        ? QStringLiteral(" (its table covers 1300-1600 AH; --calendar-%1 civil reaches further)").arg(suffix)
                                        : QString()));
        return false;
    }
    // The after-sunset question is not asked here: it needs the birth place and its sunset, which
    // RunCommandLine has only after the atlas lookup.
    return true;
}

// Reads one person's name, date and time; false with the refusal otherwise.
bool ReadPerson(const QCommandLineParser& parser, const Options& options, int person, PersonEntry& entry,
                Message* refusal)
{
    const QString suffix = person == 0 ? QStringLiteral("a") : QStringLiteral("b");
    const QString who = person == 0 ? QStringLiteral("الطالب") : QStringLiteral("المطلوب");
    // Whether --hijri-date is given alone decides which date path is taken for this person.
    const bool hijri = parser.isSet(options.hijriDate[person]);
    if (hijri && parser.isSet(options.date[person])) {
        *refusal = Refused(QStringLiteral("لميلاد %1 تاريخان: اكتب --date-%2 أو --hijri-date-%2، لا كليهما.").arg(who, suffix),
                           QStringLiteral("Give --date-%1 or --hijri-date-%1, not both.").arg(suffix));
        return false;
    }
    // Uses isSet rather than value, because --calendar always has a default value. Giving either
    // Hijri option with a Gregorian --date is refused.
    if (!hijri && (parser.isSet(options.calendar[person]) || parser.isSet(options.afterMaghrib[person]))) {
        *refusal = Refused(QStringLiteral("الخياران --calendar-%1 و--after-maghrib-%1 لتاريخ هجري مع --hijri-date-%1.").arg(suffix),
                           QStringLiteral("--calendar-%1 and --after-maghrib-%1 go with --hijri-date-%1.").arg(suffix));
        return false;
    }
    // A time is always required. The Gregorian date is required only when no Hijri date is given;
    // the Hijri date's presence was already settled above.
    if ((!hijri && !parser.isSet(options.date[person])) || !parser.isSet(options.time[person])) {
        *refusal = Refused(QStringLiteral("ينقص تاريخ ميلاد %1 أو ساعته (--date-%2، --time-%2).").arg(who, suffix),
                           QStringLiteral("Missing --date-%1 or --time-%1.").arg(suffix));
        return false;
    }
    // --name has no default, so an unset name becomes an empty name, which is accepted.
    entry.name = parser.value(options.name[person]).trimmed();
    if (parser.isSet(options.gender[person])) {
        const QString key = parser.value(options.gender[person]).trimmed().toLower();
        // An empty --gender value is refused directly, without asking GenderOfKey. With no
        // --gender at all, entry.gender keeps its default.
        const std::optional<Gender> gender = key.isEmpty() ? std::nullopt : GenderOfKey(key);
        if (!gender) {
            *refusal = Refused(QStringLiteral("الجنس «%1» غير معروف: اكتب m (ذكر) أو f (أنثى) (--gender-%2).")
                                   .arg(parser.value(options.gender[person]), suffix),
                               QStringLiteral("Unknown --gender-%1 '%2': give m or f.").arg(suffix, parser.value(options.gender[person])));
            return false;
        }
        entry.gender = *gender;
    }
    // A Hijri date is read and checked entirely in ReadHijriPerson, so the Gregorian checks below
    // never see it.
    if (hijri)
        return ReadHijriPerson(parser, options, person, entry, refusal);
    // The year may carry a minus sign and up to four digits, so "-500-03-01" is read as year -500
    // and then meets the range check below.
    static const QRegularExpression datePattern(QStringLiteral(R"(^\s*(-?\d{1,4})-(\d{1,2})-(\d{1,2})\s*$)"));
    static const QRegularExpression timePattern(QStringLiteral(R"(^\s*(\d{1,2}):(\d{1,2})\s*$)"));
    const QRegularExpressionMatch date = datePattern.match(parser.value(options.date[person]));
    const QRegularExpressionMatch time = timePattern.match(parser.value(options.time[person]));
    // The boxes are filled only on a match. On a mismatch they keep their previous text, and
    // dateRefused or timeRefused is set anyway.
    if (date.hasMatch()) {
        entry.year = date.captured(1);
        entry.month = date.captured(2);
        entry.day = date.captured(3);
    }
    if (time.hasMatch()) {
        entry.hour = time.captured(1);
        entry.minute = time.captured(2);
    }
    // The year range is tested before the single-field checks, so a year outside
    // FirstComputableYear..LastComputableYear gets its own message instead of the general "invalid
    // date" one. This applies only when the date matched the pattern.
    if (date.hasMatch()
        && (entry.year.toInt() < FirstComputableYear || entry.year.toInt() > LastComputableYear)) {
        *refusal = Refused(QStringLiteral("سنة ميلاد %1، %2، خارج السنوات التي يحسبها البرنامج %3 (--date-%4).")
                               .arg(who, SignedInWords(QString::number(entry.year.toInt())),
                                    RangeText(FirstComputableYear, LastComputableYear), suffix),
                           QStringLiteral("The year of --date-%1, %2, is outside the years that can be computed, %3 to %4.")
                               .arg(suffix).arg(entry.year.toInt()).arg(FirstComputableYear).arg(LastComputableYear));
        return false;
    }
    // After the single-field checks, a date BirthDateOf cannot build from the boxes is refused as
    // well.
    const bool dateRefused = !date.hasMatch() || FieldRefuses(DateField::Year, entry.year)
        || FieldRefuses(DateField::Month, entry.month) || FieldRefuses(DateField::Day, entry.day)
        || !BirthDateOf(entry);
    const bool timeRefused = !time.hasMatch() || FieldRefuses(DateField::Hour, entry.hour)
        || FieldRefuses(DateField::Minute, entry.minute);
    if (dateRefused || timeRefused) {
        *refusal = Refused(QStringLiteral("تاريخ ميلاد %1 أو ساعته غير صالح: «%2 %3». اكتب التاريخ YYYY-MM-DD والساعة HH:MM.")
                               .arg(who, parser.value(options.date[person]), parser.value(options.time[person])),
                           QStringLiteral("Invalid --date-%1 or --time-%1 '%2 %3': give a calendar date YYYY-MM-DD and a time HH:MM.")
                               .arg(suffix, parser.value(options.date[person]), parser.value(options.time[person])));
        return false;
    }
    return true;
}

// One person's place: by atlas name or by numbers. PersonB may have none (then
// born at PersonA's place): the result then holds no place and no refusal.
bool ReadPlace(const QCommandLineParser& parser, const Options& options, int person, CommandLine& command,
               std::optional<BirthPlace>& place, Message* refusal)
{
    const QString suffix = person == 0 ? QStringLiteral("a") : QStringLiteral("b");
    const bool byName = parser.isSet(options.place[person]);
    // Counts how many of the three coordinate options are given, from 0 to 3.
    const int numbers = int(parser.isSet(options.longitude[person])) + int(parser.isSet(options.latitude[person]))
        + int(parser.isSet(options.zone[person]));
    // Naming the place and giving coordinates are exclusive, even when only one coordinate is
    // given.
    if (byName && numbers > 0) {
        *refusal = Refused(QStringLiteral("اذكر المكان باسمه أو بأعداده، لا بهما معا (--place-%1).").arg(suffix),
                           QStringLiteral("Give --place-%1 or --longitude-%1/--latitude-%1/--zone-%1, not both.").arg(suffix));
        return false;
    }
    if (byName) {
        // Only the name is kept. The lookup waits for RunCommandLine, so parsing never opens the
        // city table, and `place` stays empty here.
        command.atlasFind[person] = parser.value(options.place[person]).trimmed();
        if (command.atlasFind[person].isEmpty()) {
            *refusal = Refused(QStringLiteral("اسم المكان فارغ: اكتب اسم بلد من جدول البلدان (--place-%1).").arg(suffix),
                               QStringLiteral("--place-%1 is empty: give the name of a place in the atlas.").arg(suffix));
            return false;
        }
        return true;
    }
    // All three coordinate options are needed together. One or two of them fall through to the
    // "missing place" refusal below.
    if (numbers == 3) {
        place = PlaceOfNumbers(parser.value(options.longitude[person]), parser.value(options.latitude[person]),
                               parser.value(options.zone[person]), suffix, refusal);
        return place.has_value();
    }
    // Only person B may give nothing at all: true with an empty `place` means B is born at A's
    // place. Person A with nothing is refused.
    if (numbers == 0 && person == 1)
        return true;
    *refusal = Refused(QStringLiteral("ينقص مكان الميلاد: اذكر --place-%1 أو الثلاثة --longitude-%1 و--latitude-%1 و--zone-%1.").arg(suffix),
                       QStringLiteral("Missing place: give --place-%1, or all of --longitude-%1, --latitude-%1 and --zone-%1.").arg(suffix));
    return false;
}

// The letter of a house system given by its letter, its name in Latin letters
// ("koch", "whole sign"), its Arabic name, or the city form's word for it ("عربية").
std::optional<QString> HouseLetter(const QString& text)
{
    // Matches in this order: the letter or entry OfferedHouseSystem recognises, then the city
    // form's words by their position, then Latin names, then Arabic names. An earlier match wins.
    const QString given = text.trimmed();
    if (const HouseSystemName* system = OfferedHouseSystem(given))
        return QString(system->letter);
    const QStringList words = HouseSystemEntries();
    for (int position = 0; position < words.size(); ++position)
        if (given == words[position])
            return HouseSystemLetter(position);
    // Latin names are compared with hyphens turned into spaces and whitespace collapsed, ignoring
    // case. So "whole-sign", "Whole  Sign" and "whole sign" are the same. The Arabic name must
    // match exactly.
    const auto plain = [](QString name) { return name.replace(u'-', u' ').simplified(); };
    for (const HouseSystemName& system : OfferedHouseSystems())
        if (plain(given).compare(plain(system.latin), Qt::CaseInsensitive) == 0 || given == system.arabic)
            return QString(system.letter);
    return std::nullopt;
}

void PrintError(const QString& text)
{
    // Every line of the text gets the program-name prefix on standard error. Splitting the UTF-8
    // bytes on '\n' cannot cut a character, because that byte never occurs inside a multibyte
    // sequence.
    const QByteArray bytes = text.toUtf8();
    for (const QByteArray& line : bytes.split('\n'))
        std::fprintf(stderr, "%s: %s\n", qPrintable(ProgramName), line.constData());
}

// The data folder chosen as the window chooses it, and its city table, or the
// shipped one when it has none. Only read: nothing is created or copied.
ReadTable AtlasOf(const QString& dataFolder)
{
    // The application name is set before ReadingTableFile is called. RunWithoutWindow creates the
    // application object before AtlasOf runs.
    QCoreApplication::setApplicationName(QStringLiteral("Corvane"));
    return ReadingTableFile(dataFolder, { CityTable::FileName(), PairTable::FileName() }, CityTable::FileName());
}

// Why the city table cannot be read, in Arabic then English; empty when it can be tried.
QString AtlasRefusal(const ReadTable& atlas)
{
    // The checks run in order, and the first one that fails decides the message. An empty result
    // only means the table is worth opening: the lookup itself can still fail.
    const QString folder = QDir::toNativeSeparators(atlas.folder);
    // A --data-dir that names a file, or anything that is not a folder, is reported before looking
    // for the table inside it.
    if (QFileInfo(atlas.folder).exists() && !QFileInfo(atlas.folder).isDir())
        return QStringLiteral("مجلد البيانات «%1» ليس مجلدا (--data-dir).").arg(folder) + u'\n'
            + QStringLiteral("The data folder '%1' is not a folder (--data-dir).").arg(folder);
    // An empty file path means neither the data folder nor the shipped files hold the city table.
    if (atlas.file.isEmpty())
        return QStringLiteral("لا يوجد جدول البلدان %1 في مجلد البيانات «%2» ولا بين ملفات البرنامج المرفقة.")
                   .arg(CityTable::FileName(), folder)
            + u'\n'
            + QStringLiteral("No city table %1 in the data folder '%2', nor among the program's shipped files.")
                  .arg(CityTable::FileName(), folder);
    // What stands where the city table should be, as the window's forms tell it.
    const QFileInfo file(atlas.file);
    const QString path = QDir::toNativeSeparators(atlas.file);
    // Builds the two lines: the Arabic summary StoreError gives for the kind, followed by the
    // path, then the English text with the path put in place of %1.
    const auto refused = [&path](StoreError::Kind kind, const QString& english) {
        return StoreError { kind, {} }.Summary() + QStringLiteral(" «%1»").arg(path) + u'\n' + english.arg(path);
    };
    // The path was found, yet nothing exists there, which the message reports as a link to
    // nothing.
    if (!file.exists())
        return refused(StoreError::Kind::NotFound, QStringLiteral("The city table '%1' is a link to nothing."));
    if (!file.isFile())
        return refused(StoreError::Kind::NotAFile,
                       QStringLiteral("The city table '%1' is not a regular file (a folder, a device or a pipe)."));
    if (!file.isReadable())
        return refused(StoreError::Kind::Other, QStringLiteral("The city table '%1' cannot be read."));
    // The content check comes last, after existence, type and readability, so each of those
    // problems gets its own message first.
    if (!IsSqliteFile(atlas.file))
        return refused(StoreError::Kind::Damaged, QStringLiteral("The city table '%1' is damaged or is not a table file."));
    return {};
}

// Every option of the program; gives the help and version options.
std::pair<QCommandLineOption, QCommandLineOption> AddOptions(QCommandLineParser& parser, const Options& options)
{
    parser.setApplicationDescription(HelpHead());
    // With this mode a single dash is read like two, so "-date-a" is taken as "--date-a".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The help option made here: Qt's own would also offer --help-all, which
    // this parser, reading without an application object, cannot answer.
    const QCommandLineOption help { { QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?") },
                                    QStringLiteral("اعرض هذه المساعدة (show this help).") };
    parser.addOption(help);
    // Qt's standard version option; ParseCommandLine tests the returned option with isSet.
    const QCommandLineOption version = parser.addVersionOption();
    parser.addOption(options.dataDir);
    // All of person A's options are registered before person B's, which also sets their order in
    // the help.
    for (int person = 0; person < 2; ++person)
        parser.addOptions({ options.name[person], options.date[person], options.time[person], options.place[person],
                            options.longitude[person], options.latitude[person], options.zone[person],
                            options.offset[person], options.hijriDate[person], options.calendar[person],
                            options.afterMaghrib[person], options.gender[person] });
    parser.addOption(options.houses);
    parser.addOption(options.wheel);
    parser.addOption(options.tables);
    parser.addOption(options.chart);
    parser.addOption(options.compositeHouses);
    parser.addOption(options.davisonPlace);
    // The same k indexes ExportFormats() and options.outputs, relying on OutputOptions having
    // built them in the same order. --png-size is registered right after a sized format's option,
    // so the help shows it beside the format it sizes.
    for (int k = 0; k < ExportFormats().size(); ++k) {
        parser.addOption(options.outputs[k]);
        // The size follows the format it is the size of.
        if (ExportFormats()[k].sized)
            parser.addOption(options.pngSize);
    }
    // Registers the forecast options that ReadForecastOptions reads at the end of
    // ParseCommandLine.
    AddForecastOptions(parser);
    return { help, version };
}

} // namespace

QString CommandLineHelp()
{
    // Builds its own parser only to produce the text. The Help branch of RunWithoutWindow creates
    // an application object before calling this.
    const Options options;
    QCommandLineParser parser;
    AddOptions(parser, options);
    return parser.helpText();
}

CommandLine ParseCommandLine(const QStringList& arguments)
{
    // The command starts in its default mode. Returned unchanged, it means the window opens.
    CommandLine command;
    const Options options;
    QCommandLineParser parser;
    const auto [help, version] = AddOptions(parser, options);

    // Marks the command refused, keeps the two-language text for RunWithoutWindow to print, and
    // returns a copy so each check can return it directly.
    auto refuse = [&command](const Message& message) {
        command.mode = CommandLine::Mode::Refused;
        command.text = message.Text();
        return command;
    };
    // parse() instead of process(), so nothing is printed and the program does not exit here; this
    // also works before any application object exists. The first argument is taken by Qt as the
    // program name.
    if (!parser.parse(arguments))
        return refuse(Refused(QStringLiteral("خيار غير صالح (%1). اكتب corvane --help لقائمة الخيارات.").arg(parser.errorText()),
                              parser.errorText() + QStringLiteral(" (see corvane --help)")));
    command.dataFolder = parser.value(options.dataDir);
    // Checked before --help and --version, so an empty --data-dir is refused even when help is
    // also asked.
    if (parser.isSet(options.dataDir) && command.dataFolder.isEmpty())
        return refuse(Refused(QStringLiteral("مجلد الجداول فارغ (--data-dir)."), QStringLiteral("--data-dir is empty.")));
    if (parser.isSet(help)) {
        command.mode = CommandLine::Mode::Help;
        return command;
    }
    if (parser.isSet(version)) {
        command.mode = CommandLine::Mode::Version;
        return command;
    }
    if (!parser.positionalArguments().isEmpty())
        return refuse(Refused(QStringLiteral("معطى زائد: «%1».").arg(parser.positionalArguments().join(u' ')),
                              QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().join(u' '))));
    // Only --data-dir, or nothing: the window.
    if (parser.optionNames().size() == (parser.isSet(options.dataDir) ? 1 : 0))
        return command;

    command.mode = CommandLine::Mode::Compute;
    // The default system, in case --houses is not given; HouseLetter then confirms it below.
    command.pair.houseSystem = QStringLiteral("B");
    Message refusal;
    // Person A is read completely before person B, and the first refusal met is the one returned.
    for (int person = 0; person < 2; ++person)
        if (!ReadPerson(parser, options, person, command.pair.persons[person], &refusal))
            return refuse(refusal);
    std::optional<BirthPlace> placeA, placeB;
    // The `||` stops at the first failure, so person B's place is not read when A's place is
    // refused.
    if (!ReadPlace(parser, options, 0, command, placeA, &refusal) || !ReadPlace(parser, options, 1, command, placeB, &refusal))
        return refuse(refusal);
    // Set only for coordinates. A place given by name is filled in by RunCommandLine after the
    // atlas lookup, and an empty placeB keeps B at A's place.
    if (placeA)
        command.pair.place = *placeA;
    command.pair.placeB = placeB;
    // The answers are checked now, even though RunCommandLine uses them only when a birth really
    // falls after sunset. A bad word is therefore refused even when it would not be needed.
    for (int person = 0; person < 2; ++person) {
        if (!parser.isSet(options.afterMaghrib[person]))
            continue;
        const QString answer = parser.value(options.afterMaghrib[person]).trimmed().toLower();
        if (answer != u"yes" && answer != u"no")
            return refuse(Refused(QStringLiteral("الجواب «%1» غير صالح: اكتب yes أو no (--after-maghrib-%2).")
                                      .arg(parser.value(options.afterMaghrib[person]), person == 0 ? QStringLiteral("a") : QStringLiteral("b")),
                                  QStringLiteral("Invalid --after-maghrib-%1 '%2': give yes or no.")
                                      .arg(person == 0 ? QStringLiteral("a") : QStringLiteral("b"), parser.value(options.afterMaghrib[person]))));
        command.afterMaghrib[person] = answer == u"yes";
    }
    for (int person = 0; person < 2; ++person) {
        if (!parser.isSet(options.offset[person]))
            continue;
        const QString suffix = person == 0 ? QStringLiteral("a") : QStringLiteral("b");
        // Read with the same parser as the zone. It is kept even when no skipped or repeated hour
        // arises, and RunCommandLine passes it on as chosenOffset.
        command.offset[person] = OffsetSeconds(parser.value(options.offset[person]));
        if (!command.offset[person])
            return refuse(Refused(QStringLiteral("التوقيت «%1» غير صالح: اكتبه مثل +02:00 (--offset-%2).").arg(parser.value(options.offset[person]), suffix),
                                  QStringLiteral("Invalid --offset-%1 '%2': write it like +02:00.").arg(suffix, parser.value(options.offset[person]))));
    }
    // Always runs, because --houses has a default value.
    if (const std::optional<QString> letter = HouseLetter(parser.value(options.houses)))
        command.pair.houseSystem = *letter;
    else
        return refuse(Refused(QStringLiteral("نظام البيوت «%1» غير معروف: اكتب حرف أحد هذه الأنظمة: %2.")
                                  .arg(parser.value(options.houses), HouseSystemList(QStringLiteral("، "))),
                              QStringLiteral("Unknown --houses '%1': give the letter of one of these: %2.")
                                  .arg(parser.value(options.houses), LatinHouseSystemList())));
    bool sizeOk = false;
    // The size is validated even when no PNG is asked for, because the option always has a value.
    command.pngSize = parser.value(options.pngSize).toInt(&sizeOk);
    if (!sizeOk || command.pngSize < MinimumPngSize || command.pngSize > MaximumPngSize)
        return refuse(Refused(QStringLiteral("ضلع صورة PNG عدد صحيح بين %1 و%2 (--png-size).").arg(MinimumPngSize).arg(MaximumPngSize),
                              QStringLiteral("--png-size takes whole pixels from %1 to %2.").arg(MinimumPngSize).arg(MaximumPngSize)));
    // Outputs are collected in ExportFormats() order, not in the order typed, and RunCommandLine
    // writes them in that order. Each keeps a pointer to its format entry.
    for (int k = 0; k < ExportFormats().size(); ++k) {
        const QCommandLineOption& output = options.outputs[k];
        if (!parser.isSet(output))
            continue;
        if (parser.value(output).isEmpty())
            return refuse(Refused(QStringLiteral("اسم الملف فارغ (--%1).").arg(output.names().first()),
                                  QStringLiteral("--%1 needs a file name.").arg(output.names().first())));
        command.outputs.append({ &ExportFormats()[k], parser.value(output) });
    }
    // Several outputs would interleave their bytes on standard output, so at most one may be "-".
    if (std::count_if(command.outputs.begin(), command.outputs.end(),
                      [](const CommandLine::Output& output) { return output.ToStandardOutput(); })
        > 1)
        return refuse(Refused(QStringLiteral("لا يُكتب على المخرج القياسي («-») إلا ملف واحد."),
                              QStringLiteral("Only one output can go to the standard output ('-').")));
    // Set only when given. RunCommandLine falls back to the ascendant orientation otherwise.
    if (parser.isSet(options.wheel)) {
        command.orientation = WheelOrientationNamed(parser.value(options.wheel));
        if (!command.orientation)
            return refuse(Refused(QStringLiteral("اتجاه العجلة «%1» غير معروف: اكتب ascendant أو zodiac (--wheel).").arg(parser.value(options.wheel)),
                                  QStringLiteral("Unknown --wheel '%1': give ascendant or zodiac.").arg(parser.value(options.wheel))));
    }
    // Without --chart, --composite-houses or --davison-place, command.relationship keeps its
    // default values.
    if (parser.isSet(options.chart)) {
        const std::optional<ChartKind> kind = ChartKindNamed(parser.value(options.chart));
        if (!kind)
            return refuse(Refused(QStringLiteral("الهيئة «%1» غير معروفة: اكتب synastry أو composite أو davison (--chart).").arg(parser.value(options.chart)),
                                  QStringLiteral("Unknown --chart '%1': give synastry, composite or davison.").arg(parser.value(options.chart))));
        command.relationship.kind = *kind;
    }
    if (parser.isSet(options.compositeHouses)) {
        const std::optional<CompositeHouseMethod> method = CompositeHouseMethodNamed(parser.value(options.compositeHouses));
        if (!method)
            return refuse(Refused(QStringLiteral("طريقة البيوت «%1» غير معروفة: اكتب derived أو midpoint أو anchored (--composite-houses).").arg(parser.value(options.compositeHouses)),
                                  QStringLiteral("Unknown --composite-houses '%1': give derived, midpoint or anchored.").arg(parser.value(options.compositeHouses))));
        command.relationship.compositeHouses = *method;
    }
    if (parser.isSet(options.davisonPlace)) {
        const std::optional<DavisonPlaceMethod> method = DavisonPlaceMethodNamed(parser.value(options.davisonPlace));
        if (!method)
            return refuse(Refused(QStringLiteral("طريقة المكان «%1» غير معروفة: اكتب mean أو short-arc أو great-circle (--davison-place).").arg(parser.value(options.davisonPlace)),
                                  QStringLiteral("Unknown --davison-place '%1': give mean, short-arc or great-circle.").arg(parser.value(options.davisonPlace))));
        command.relationship.davisonPlace = *method;
    }
    command.tables = parser.isSet(options.tables);
    // The tables are printed on standard output together with the report, so they cannot share it
    // with an output written to "-".
    if (command.tables && std::any_of(command.outputs.begin(), command.outputs.end(),
                                      [](const CommandLine::Output& output) { return output.ToStandardOutput(); }))
        return refuse(Refused(QStringLiteral("الجداول تُكتب على المخرج القياسي: اكتب الملف («-») في ملف باسمه، أو اترك --tables."),
                              QStringLiteral("--tables prints on the standard output: write the '-' output to a named file, or drop --tables.")));
    // ReadForecastOptions returns the Arabic and English texts as a pair when it refuses.
    if (const auto refusal = ReadForecastOptions(parser, command.forecast))
        return refuse(Refused(refusal->first, refusal->second));
    // A forecast also prints on standard output, so it excludes both --tables and an output to
    // "-". This is what lets RunCommandLine give the forecast PDF only to named files.
    if (command.forecast.asked && (command.tables || std::any_of(command.outputs.begin(), command.outputs.end(),
                                                                 [](const CommandLine::Output& output) { return output.ToStandardOutput(); })))
        return refuse(Refused(QStringLiteral("التوقعات تُطبع على المخرج القياسي: اكتب الملف («-») في ملف باسمه، واترك --tables."),
                              QStringLiteral("--forecast prints on the standard output: write the '-' output to a named file, and drop --tables.")));
    return command;
}

int RunCommandLine(const CommandLine& command, const ReadTable& atlas)
{
    // A working copy: places found in the atlas and the after-sunset and offset answers are
    // written into it, not into the parsed command.
    WorkingPair pair = command.pair;

    // An output never replaces a table file, a device or a pipe; the standard
    // output is named "-".
    for (const CommandLine::Output& output : command.outputs) {
        // Every file output is checked before any lookup or computation, so a refused path stops
        // the run before anything is written.
        if (output.ToStandardOutput())
            continue;
        if (const QString refusal = OutputRefusal(output.path); !refusal.isEmpty()) {
            PrintError(refusal + u'\n'
                       + QStringLiteral("Refusing to write --%1 to '%2': only a regular file that is no table file is "
                                        "written (\"-\" is the standard output).")
                             .arg(output.format->extension, QDir::toNativeSeparators(output.path)));
            return 2;
        }
    }
    const bool findsPlaces = !command.atlasFind[0].isEmpty() || !command.atlasFind[1].isEmpty();
    // The table's state is always computed here, but it stops the run only when some place is to
    // be found by name. Coordinates alone never need the atlas.
    if (const QString refusal = AtlasRefusal(atlas); findsPlaces && !refusal.isEmpty()) {
        PrintError(refusal);
        return 2;
    }
    for (int person = 0; person < 2; ++person) {
        if (command.atlasFind[person].isEmpty())
            continue;
        QString reason;
        // Per the --place help, an exact name is taken first, otherwise the first name that begins
        // with the text. The reason FindAtlasPlace gives is printed ahead of the English line.
        const std::optional<BirthPlace> place = FindAtlasPlace(atlas.file, command.atlasFind[person], &reason);
        if (!place) {
            PrintError(reason + u'\n'
                       + QStringLiteral("Place '%1' not found or not usable, or the city table '%3' cannot be read (--place-%2).")
                             .arg(command.atlasFind[person], person == 0 ? QStringLiteral("a") : QStringLiteral("b"),
                                  QDir::toNativeSeparators(atlas.file)));
            return 2;
        }
        // The name may begin other places' names too: say which place was taken.
        const QString option = person == 0 ? QStringLiteral("--place-a") : QStringLiteral("--place-b");
        const QString zone = place->zoneId.isEmpty() ? QString() : QStringLiteral(", ") + place->zoneId;
        // Printed on standard error, so standard output carries only the report or the written
        // file.
        PrintError(QStringLiteral("المكان المأخوذ لـ«%1» (%2): %3").arg(command.atlasFind[person], option, place->label)
                   + u'\n'
                   + QStringLiteral("Place taken for %1 '%2': %3 (%4, %5%6)")
                         .arg(option, command.atlasFind[person], place->label,
                              QString::number(place->latitude, 'f', 4), QString::number(place->longitude, 'f', 4), zone));
        // An atlas place for person B replaces the default of being born at A's place.
        if (person == 0)
            pair.place = *place;
        else
            pair.placeB = *place;
    }

    // A Hijri date typed with a time after the sunset needs to say whether it
    // counts from the evening; the answer is read only where the question arises.
    for (int person = 0; person < 2; ++person) {
        // Asked only after the atlas places are filled in, because the question depends on the
        // place and its sunset. When it arises and no answer was given, the run stops with status
        // 2 at the first person concerned, and nothing is computed or written.
        const std::optional<MaghribQuestion> question = PendingMaghribQuestion(pair, person);
        if (!question)
            continue;
        // An answer given with --after-maghrib is used as the reply to the question.
        if (command.afterMaghrib[person]) {
            pair.persons[person].fromMaghrib = command.afterMaghrib[person];
            continue;
        }
        const QString option = person == 0 ? QStringLiteral("--after-maghrib-a") : QStringLiteral("--after-maghrib-b");
        const QStringList answers = MaghribAnswerTexts(*question);
        PrintError(MaghribQuestionText(*question, pair).replace(u'\n', u' ')
                   + QStringLiteral(" أجب بالخيار %1: yes (%2) أو no (%3).").arg(option, answers[0], answers[1]) + u'\n'
                   + QStringLiteral("The birth is after sunset (%1): say with %2 yes whether the Hijri date counts from "
                                    "the evening, the civil day %3, or %2 no for the civil day %4.")
                         .arg(question->sunset.toString(QStringLiteral("HH:mm")), option,
                              question->eveningDay.toString(Qt::ISODate), question->civilDay.toString(Qt::ISODate)));
        // Status 2, so scripts can tell a question left open apart from a failed write, which
        // gives 1.
        return 2;
    }

    // A local hour that the clocks skipped or went through twice needs the offset it was kept in.
    for (int person = 0; person < 2; ++person) {
        // The offset given on the command line is set first, so PendingOffsetQuestion sees it and
        // raises a question only when the hour is still undecided.
        pair.persons[person].chosenOffset = command.offset[person];
        const std::optional<OffsetQuestion> question = PendingOffsetQuestion(pair, person);
        if (!question)
            continue;
        QStringList choices;
        // Each offset the hour allows is printed as OffsetOptionText writes it, for example
        // "+01:00 or +02:00", which --offset-a/-b accepts as typed.
        for (const LocalOffset& offset : question->offsets.offsets)
            choices << OffsetOptionText(offset.seconds);
        const QString option = person == 0 ? QStringLiteral("--offset-a") : QStringLiteral("--offset-b");
        // Only the part of the form's question before the word "اختر" is kept. That part is
        // followed by the instruction naming the command-line option and the choices.
        PrintError(OffsetQuestionText(*question, pair).section(QStringLiteral("اختر"), 0, 0).trimmed()
                   + QStringLiteral(" اختر التوقيت بالخيار %1: %2.").arg(option, choices.join(QStringLiteral(" أو ")))
                   + u'\n'
                   + QStringLiteral("The local time was %1 there: choose the offset with %2 %3.")
                         .arg(question->offsets.kind == BirthOffsets::Kind::Skipped ? QStringLiteral("skipped")
                                                                                    : QStringLiteral("repeated"),
                              option, choices.join(QStringLiteral(" or "))));
        return 2;
    }

    // Loaded once and used both by CalculatePair and for the relationship reading appended to the
    // report.
    const TextCatalogue catalogue = TextCatalogue::LoadShipped();
    // A date outside the calendar of its year, or a place the computation
    // cannot take, is refused as the birth-data form refuses it.
    if (const std::optional<EntryRefusal> refusal = RefusalOf(pair)) {
        PrintError(refusal->message + u'\n' + QStringLiteral("The pair cannot be computed as given."));
        return 2;
    }
    std::optional<PairCharts> charts = CalculatePair(pair, catalogue);
    if (charts) {
        // Without --wheel the ascendant orientation is used.
        charts->orientation = command.orientation.value_or(WheelOrientation::Ascendant);
        charts->relationship = command.relationship;
        // A Davison chart names the atlas place nearest to it, when the atlas can be read.
        if (AtlasRefusal(atlas).isEmpty())
            charts->cityTable = atlas.file;
    }
    if (!charts) {
        PrintError(QStringLiteral("تعذّر حساب الهيئتين بهذه البيانات.") + u'\n'
                   + QStringLiteral("The charts cannot be computed from this input."));
        return 2;
    }

    // Houses the library could not compute in the system asked for are said, not only computed otherwise.
    for (const Chart* chart : { &charts->personA, &charts->personB }) {
        QString english;
        const QString arabic = HousesFellBackText(*chart, &english);
        if (!arabic.isEmpty())
            PrintError((chart == &charts->personA ? QStringLiteral("الطالب: ") : QStringLiteral("المطلوب: ")) + arabic
                       + u'\n' + (chart == &charts->personA ? QStringLiteral("Person A: ") : QStringLiteral("Person B: "))
                       + english);
    }

    // The forecast asked for, which the document's last page shows too.
    std::optional<Forecast> forecast;
    // A forecast that cannot be found ends the run with status 2 before any output is written.
    if (command.forecast.asked && !(forecast = SearchForecast(command.forecast, *charts)))
        return 2;

    // A failed write sets status 1, and the loop goes on with the remaining outputs.
    int status = 0;
    // Turned off by any output to "-": the report is then not printed, because that file takes its
    // place on standard output.
    bool reportPrinted = true;
    for (const CommandLine::Output& output : command.outputs) {
        QString reason;
        // With a forecast, a PDF written to a named file goes through WritePairPdf so that it can
        // carry the forecast page, dated today. ParseCommandLine already refuses a forecast
        // together with an output to "-", so that combination never reaches this point.
        if (forecast && output.format->extension == u"pdf" && !output.ToStandardOutput()) {
            if (!WritePairPdf(output.path, pair, *charts, &reason, std::nullopt, QDate::currentDate(), &*forecast)) {
                PrintError(QStringLiteral("تعذرت كتابة الملف '%1': %2").arg(QDir::toNativeSeparators(output.path), reason)
                           + u'\n' + QStringLiteral("Could not write '%1': %2").arg(QDir::toNativeSeparators(output.path), reason));
                status = 1;
            }
            continue;
        }
        if (output.ToStandardOutput()) {
            // The writers write files: the file is written in a folder of its
            // own, then copied to the standard output in place of the report.
            reportPrinted = false;
            // The temporary folder and its file are removed when `folder` leaves scope at the end
            // of each iteration, after the bytes have been copied out.
            QTemporaryDir folder;
            const QString path = folder.filePath(QStringLiteral("output.") + output.format->extension);
            QFile written(path);
            // The conditions run in order: the folder must exist, the writer must succeed, then
            // the file must open. A failure at any step falls through to the error below.
            if (folder.isValid() && output.format->write(path, pair, *charts, command.pngSize, &reason)
                && written.open(QIODevice::ReadOnly)) {
                const QByteArray bytes = written.readAll();
                // The copy counts only when every byte was written and the flush succeeded;
                // otherwise the reason names the standard output.
                if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size())
                    && std::fflush(stdout) == 0)
                    continue;
                reason = QStringLiteral("تعذرت الكتابة على المخرج القياسي.");
            }
            PrintError(QStringLiteral("تعذرت كتابة %1 على المخرج القياسي: %2").arg(output.format->Name(), reason) + u'\n'
                       + QStringLiteral("Could not write the %1 to the standard output: %2").arg(output.format->Name(), reason));
            status = 1;
            continue;
        }
        // A named file is written directly. A failure is reported with the native path and the
        // writer's reason.
        if (!output.format->write(output.path, pair, *charts, command.pngSize, &reason)) {
            const QString file = QDir::toNativeSeparators(output.path);
            PrintError(QStringLiteral("تعذرت كتابة الملف '%1': %2").arg(file, reason) + u'\n'
                       + QStringLiteral("Could not write '%1': %2").arg(file, reason));
            status = 1;
        }
    }

    // The forecast is printed in place of the report.
    if (forecast)
        return std::max(status, RunForecast(command.forecast, *forecast, catalogue));
    if (reportPrinted) {
        QString text = ReportPlainText(charts->report);
        // The reading of the relationship chart, when there is one to show, is appended after the
        // pair's report.
        const std::optional<RelationshipChart> relationship = ShownRelationshipChart(*charts);
        // The relationship chart chosen is read after the report.
        if (relationship)
            text += u'\n' + ReportPlainText(RelationshipReadingText(RelationshipReadingSections(*relationship, catalogue)));
        if (command.tables) {
            // The pair's tables come first, then the relationship chart's own tables, each
            // separated by a newline.
            text += u'\n' + PairTablesText(PairTablesOf(*charts));
            // The relationship chart chosen, with its own tables.
            if (relationship)
                for (const TextTable& table : RelationshipTextTables(*relationship))
                    text += u'\n' + TextTableText(table);
        }
        const QByteArray report = text.toUtf8();
        std::fwrite(report.constData(), 1, size_t(report.size()), stdout);
        std::fflush(stdout);
    }
    return status;
}

int RunWithoutWindow(const CommandLine& command, int& argc, char* argv[])
{
    // Decides what runs before any window could open, and creates the application object each mode
    // needs.
    switch (command.mode) {
    case CommandLine::Mode::Refused:
        PrintError(command.text);
        // A refusal prints the stored two-language text on standard error and exits with status 2.
        return 2;
    case CommandLine::Mode::Help: {
        // The help runs with an application object present.
        QCoreApplication application(argc, argv);
        const QByteArray text = CommandLineHelp().toUtf8();
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        return 0;
    }
    case CommandLine::Mode::Version:
        // The version line needs no application object.
        std::printf("%s %s\n", qPrintable(ProgramName), CORVANE_VERSION);
        return 0;
    case CommandLine::Mode::Compute:
        // Only when the command draws is a graphical application created, because drawing needs
        // fonts; otherwise a core application is enough.
        if (command.Draws()) {
            // Drawing needs the fonts of a graphical application, but never a
            // display: it runs on the offscreen platform whatever the environment says.
            qputenv("QT_QPA_PLATFORM", "offscreen");
            QGuiApplication application(argc, argv);
            return RunCommandLine(command, AtlasOf(command.dataFolder));
        } else {
            QCoreApplication application(argc, argv);
            return RunCommandLine(command, AtlasOf(command.dataFolder));
        }
    case CommandLine::Mode::Window:
        // Window mode does nothing here and returns 0.
        break;
    }
    return 0;
}

QStringList ArgumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    // Each argument is decoded from the local 8-bit encoding. argv[0] is kept, because
    // QCommandLineParser takes the first argument as the program name.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}
