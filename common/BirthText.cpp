/*
 * Builds the text of a birth moment from its date numbers and the hour and minute box texts; both
 * functions share DateText and differ only in how the minutes are padded.
 */
#include "BirthText.h"

#include "NumberConversions.h"

namespace {

QString DateText(int year, int month, int day)
{
    return NumberText(year) + u'/' + NumberText(month) + u'/' + NumberText(day);
}

} // namespace

QString BirthText(int year, int month, int day, const QString& hourBox, const QString& minuteBox)
{
    return DateText(year, month, day) + u' ' + NumberText(LeadingNumber(hourBox)) + u':'
        + NumberText(LeadingNumber(minuteBox));
}

QString ShownBirthText(int year, int month, int day, const QString& hourBox, const QString& minuteBox)
{
    const double minutes = LeadingNumber(minuteBox);
    QString minuteText = NumberText(minutes);
    // Only minutes from 0 up to, but not including, 10 get a leading zero: "5" gives "05", "5.5"
    // gives "05.5", while "-3" and "12" stay as they are.
    if (minutes >= 0 && minutes < 10)
        minuteText.prepend(u'0');
    return DateText(year, month, day) + u' ' + NumberText(LeadingNumber(hourBox)) + u':' + minuteText;
}
