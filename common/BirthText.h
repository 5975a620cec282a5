#pragma once

#include <QString>

// A person's birth moment as year/month/day hour:minute without leading zeros
// ("1980/7/26 2:54"). The hour and minute come as the texts of the entry boxes
// and are read with LeadingNumber, so an hour of "2.5" shows as 2.5. This is the
// text the report, the documents and the pair table's messages write.
QString BirthText(int year, int month, int day, const QString& hourBox, const QString& minuteBox);

// The same moment as the main window shows it, the minutes always in two digits
// as a clock shows them ("1500/2/29 12:00", "9:05").
QString ShownBirthText(int year, int month, int day, const QString& hourBox, const QString& minuteBox);
