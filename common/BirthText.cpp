#include "BirthText.h"

#include "NumberConversions.h"

QString BirthText(int year, int month, int day, const QString& hourBox, const QString& minuteBox)
{
    return NumberText(year) + u'/' + NumberText(month) + u'/' + NumberText(day) + u' '
        + NumberText(LeadingNumber(hourBox)) + u':' + NumberText(LeadingNumber(minuteBox));
}
