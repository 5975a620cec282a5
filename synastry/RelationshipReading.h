#pragma once

#include "core/ChartKinds.h"
#include "core/PairCharts.h"

#include <QList>
#include <QString>

#include <cstdint>

class TextCatalogue;
struct RelationshipChart;

// The reading of a relationship chart (the composite or the Davison chart):
// an opening that says what the chart is, the Sun, Moon, Venus and ascendant
// by sign, the Sun, Moon and Venus by house, the mansion of the Moon, and the
// aspects among the chart's ten planets, each under a heading that names the
// chart and followed by its text from the catalogue.

// The catalogue keys of the openings: the composite chart's and the Davison chart's.
inline constexpr int CompositeOpeningKey = 500;
inline constexpr int DavisonOpeningKey = 501;

// The points read by sign (all four) and by house (all but the ascendant).
enum class ReadingPoint { Sun, Moon, Venus, Ascendant };

// 510 + 12 * point + sign: the Sun 510..521, the Moon 522..533, Venus
// 534..545, the ascendant 546..557 (Aries .. Pisces); 0 for a sign outside 0..11.
int SignReadingKey(ReadingPoint point, int sign);

// 560 + 12 * point + house - 1: the Sun 560..571, the Moon 572..583, Venus
// 584..595 (houses 1..12); 0 for the ascendant and for a house outside 1..12.
int HouseReadingKey(ReadingPoint point, int house);

// The text of an aspect between two planets of one relationship chart, the
// earlier `bodyA` and the later `bodyB` (0 <= bodyA < bodyB <= 9):
// 600 + 20 * bodyA + 2 * bodyB, plus 1 for a harmonious and 2 for a tense
// contact, so 603..780; 0 for any other pair of bodies.
int WithinAspectKey(int bodyA, int bodyB, std::int16_t kind);

struct ReadingSection {
    QString heading;
    QString text;

    friend bool operator==(const ReadingSection&, const ReadingSection&) = default;
};

// The sections of the reading of `chart`, a chart of `kind`, with `within`
// the aspects among its planets (FindAspectsWithin). The headings name the
// chart as ChartKindTitle does. The opening always comes first, even where
// the catalogue has no text for it; every other section whose text the
// catalogue lacks is left out, and so is a second aspect of a pair of planets
// whose text was already given. Where `housesInOrder` is false (a composite
// whose cusps do not run in order) no body is read by house and the opening
// says why. A synastry gives no sections.
QList<ReadingSection> RelationshipReadingSections(const Chart& chart, ChartKind kind, const QList<Aspect>& within,
                                                  const TextCatalogue& catalogue, bool housesInOrder = true);
// The same for a relationship chart as the window and the exports hold it:
// its own aspects, and its houses read only when its cusps run in order.
QList<ReadingSection> RelationshipReadingSections(const RelationshipChart& chart, const TextCatalogue& catalogue);

// The reading as the report writes text: for each section its heading line,
// its text and a blank line, every line ended by CR LF.
QString RelationshipReadingText(const QList<ReadingSection>& sections);
