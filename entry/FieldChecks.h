#pragma once

#include <QString>

// The five numeric entry fields of a person's birth moment.
enum class DateField { Day, Month, Year, Hour, Minute };

// True when the text is refused in that field: not a number (StrictNumber
// fails, the empty text included) or out of the field's range. The limits
// themselves are accepted; the day and the month refuse 0 but not negatives.
bool FieldRefuses(DateField field, const QString& text);

// True when the text is refused only because the user has not finished typing
// it: empty, a lone "0" in the day or the month (the start of "07"), a lone "-"
// in the year (the start of a negative year). Such a text is refused when the
// box is left or the form confirmed, not while it is being typed.
bool FieldUnfinished(DateField field, const QString& text);

// True for the boxes whose refused text is put back to the box's previous
// text rather than to a fixed one: the hour and the minute.
bool PutsBackPrevious(DateField field);

// The text put back into a field after a refusal (PersonA's initial content,
// the hour as "2"); for the hour and the minute, when the box had no accepted
// text before.
QString PutBackText(DateField field);

// The message of every refusal and the title of the entry checks.
QString FieldRefusalMessage();
QString EntryCheckTitle();
