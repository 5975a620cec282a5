#pragma once

#include <QString>

// A person's birth moment as year/month/day hour:minute without leading zeros
// ("1980/7/26 2:54"). The hour and minute come as the texts of the entry boxes
// and are read with LeadingNumber, so an hour of "2.5" shows as 2.5.
QString BirthText(int year, int month, int day, const QString& hourBox, const QString& minuteBox);
