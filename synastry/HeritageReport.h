#pragma once

#include "charts/Lots.h"
#include "core/Chart.h"

#include <QString>

class TextCatalogue;

// The report's section «من تراث العرب»: the mansion of each person's Moon and
// the contacts of each person's lots of love and marriage with the other's
// planets and angles, each under a heading of its own and followed by its
// text from the catalogue. It stands after the aspects' texts, before the
// closing text.

// The catalogue keys: the section's title and opening paragraph (400), the
// character of each mansion (401 الشرطان .. 428 بطن الحوت) and the reading of
// a contact of a lot of love or marriage (431..439: love, men's marriage,
// women's marriage, each for a conjunction, a harmonious aspect, a tense one).
inline constexpr int HeritageKey = 400;
int MansionTextKey(int mansion);
// 0 for a lot that is not one of love or marriage.
int LotContactTextKey(Lot lot, int angle);

// The section of PersonA's and PersonB's charts, the lots read as the table
// gives them; empty when the catalogue has no section (key 400). An entry
// whose text the catalogue lacks is left out.
QString HeritageSection(const Chart& personA, const Chart& personB, const TextCatalogue& catalogue);
