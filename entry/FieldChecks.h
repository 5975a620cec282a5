#pragma once

#include <QString>

// The five numeric entry fields of a person's birth moment.
enum class DateField { Day, Month, Year, Hour, Minute };

// True when the text is refused in that field: not a number (StrictNumber
// fails, the empty text included) or out of the field's range. The limits
// themselves are accepted; the day and the month refuse 0 but not negatives.
bool FieldRefuses(DateField field, const QString& text);

// The text put back into a field after a refusal (PersonA's initial content,
// the hour as "2").
QString PutBackText(DateField field);

// The message of every refusal and the title of the entry checks.
QString FieldRefusalMessage();
QString EntryCheckTitle();
