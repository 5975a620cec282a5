#pragma once

// Hijri birth dates and the civil days they name, shared by the conversion's
// own test and the command line's: rows marked "ICU" were read from ICU 72's
// table (`ucal` with "@calendar=islamic-umalqura").
#include "calendar/HijriDate.h"
#include "core/CivilDate.h"

#include <array>

struct HijriCase {
    const char* name;
    BirthCalendar calendar;
    HijriDate hijri;
    CivilDate civil;
    const char* weekday;
};

inline const std::array<HijriCase, 16> HijriCases { {
    // Checked by users against the official Umm al-Qura calendar.
    { "1 Jumada II 1446", BirthCalendar::UmmAlQura, { 1446, 6, 1 }, { 2024, 12, 2 }, "الاثنين" },
    { "24 Muharram 1404", BirthCalendar::UmmAlQura, { 1404, 1, 24 }, { 1983, 10, 31 }, "الاثنين" },
    { "1 Muharram 1343", BirthCalendar::UmmAlQura, { 1343, 1, 1 }, { 1924, 8, 2 }, "السبت" },
    // Saudi announcements: Ramadan 1445, Eid al-Fitr 1444, the new year 1446,
    // Eid al-Adha 1420.
    { "1 Ramadan 1445", BirthCalendar::UmmAlQura, { 1445, 9, 1 }, { 2024, 3, 11 }, "الاثنين" },
    { "1 Shawwal 1444", BirthCalendar::UmmAlQura, { 1444, 10, 1 }, { 2023, 4, 21 }, "الجمعة" },
    { "1 Muharram 1446", BirthCalendar::UmmAlQura, { 1446, 1, 1 }, { 2024, 7, 7 }, "الأحد" },
    { "10 Dhu al-Hijjah 1420", BirthCalendar::UmmAlQura, { 1420, 12, 10 }, { 2000, 3, 16 }, "الخميس" },
    // ICU: the month where the table and the arithmetic part (29 and 30 days).
    { "29 Jumada I 1446, ICU", BirthCalendar::UmmAlQura, { 1446, 5, 29 }, { 2024, 12, 1 }, "الأحد" },
    { "5 Ramadan 1410, ICU", BirthCalendar::UmmAlQura, { 1410, 9, 5 }, { 1990, 4, 1 }, "الأحد" },
    // ICU: the table's first and last days.
    { "1 Muharram 1300, first of the table", BirthCalendar::UmmAlQura, { 1300, 1, 1 }, { 1882, 11, 12 }, "الأحد" },
    { "30 Dhu al-Hijjah 1600, last of the table", BirthCalendar::UmmAlQura, { 1600, 12, 30 }, { 2174, 11, 25 }, "الجمعة" },
    // The tabular calendar: its epoch (Friday 16 July 622, Julian), a date
    // before the switch of 1582 shown in the Julian calendar, and the months
    // of 1446 where it parts from the table.
    { "tabular 1 Muharram 1", BirthCalendar::TabularHijri, { 1, 1, 1 }, { 622, 7, 16 }, "الجمعة" },
    { "tabular 1 Muharram 900, Julian", BirthCalendar::TabularHijri, { 900, 1, 1 }, { 1494, 10, 2 }, "الخميس" },
    { "tabular 30 Jumada I 1446", BirthCalendar::TabularHijri, { 1446, 5, 30 }, { 2024, 12, 2 }, "الاثنين" },
    { "tabular 1 Jumada II 1446", BirthCalendar::TabularHijri, { 1446, 6, 1 }, { 2024, 12, 3 }, "الثلاثاء" },
    { "tabular 1 Muharram 1601, past the table", BirthCalendar::TabularHijri, { 1601, 1, 1 }, { 2174, 11, 26 }, "السبت" },
} };

// Dates that name no day, with a word the refusal's message must hold.
struct HijriRefusalCase {
    const char* name;
    BirthCalendar calendar;
    HijriDate hijri;
    HijriRefusal refusal;
    const char* named;
};

inline const std::array<HijriRefusalCase, 10> HijriRefusalCases { {
    { "the day before the table", BirthCalendar::UmmAlQura, { 1299, 12, 29 }, HijriRefusal::OutsideTable, "الحسابي" },
    { "the day after the table", BirthCalendar::UmmAlQura, { 1601, 1, 1 }, HijriRefusal::OutsideTable, "1600" },
    { "month 13", BirthCalendar::UmmAlQura, { 1446, 13, 1 }, HijriRefusal::NoSuchMonth, "12" },
    { "month 0", BirthCalendar::TabularHijri, { 1446, 0, 1 }, HijriRefusal::NoSuchMonth, "12" },
    { "day 31", BirthCalendar::UmmAlQura, { 1446, 6, 31 }, HijriRefusal::NoSuchDay, "30" },
    { "day 0", BirthCalendar::TabularHijri, { 1446, 6, 0 }, HijriRefusal::NoSuchDay, "30" },
    { "30 Muharram 1446", BirthCalendar::UmmAlQura, { 1446, 1, 30 }, HijriRefusal::BeyondMonth, "محرم" },
    { "30 Jumada I 1446, 29 days in the table", BirthCalendar::UmmAlQura, { 1446, 5, 30 }, HijriRefusal::BeyondMonth, "29 يومًا" },
    { "tabular year 0", BirthCalendar::TabularHijri, { 0, 1, 1 }, HijriRefusal::OutsideComputable, "1" },
    { "tabular year past the ephemeris", BirthCalendar::TabularHijri, { 4999, 1, 1 }, HijriRefusal::OutsideComputable, "4999" },
} };
