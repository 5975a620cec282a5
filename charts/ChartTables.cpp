/*
 * Builds the tables of a pair's charts: structured rows in PairTables, their Arabic text tables,
 * and the same tables for a single chart. PairTablesOf is the entry point. It makes one
 * PersonTable per person with the partner's chart alongside, so each body also gets its house
 * among the partner's houses. It then adds a row for each aspect and lot contact, with the orb in
 * degrees and minutes. The *Table functions turn those rows into titled TextTable values,
 * PairTextTables fixes their order, and TextTableText writes one table as tab-separated lines.
 * HouseOf, AspectOrb and AspectApplying hold the geometry shared by all of it.
 */
#include "ChartTables.h"

#include "common/ShownName.h"
#include "common/SymbolGlyphs.h"
#include "ephemeris/HouseSystems.h"

#include <QStringList>

#include <cmath>

namespace {

constexpr QChar Tab = u'\t';

double Reduced(double longitude)
{
    const double reduced = std::fmod(longitude, 360.0);
    return reduced < 0 ? reduced + 360.0 : reduced;
}

// The signed difference lon(B) - lon(A) taken to -180 .. 180.
double SignedDifference(double longitudeA, double longitudeB)
{
    // Reducing first puts B's lead over A in 0 to 360, and the step down turns leads past 180 into
    // negative lags. A at 350 with B at 10 gives 20; A at 10 with B at 350 gives -20. A lead of
    // exactly 180 stays positive.
    double difference = Reduced(longitudeB - longitudeA);
    if (difference > 180.0)
        difference -= 360.0;
    return difference;
}

PersonTable PersonTableOf(const Chart& chart, const Chart& partner, const LotOptions& lotOptions)
{
    PersonTable table;
    // The titles and headers name the person; one without a name is called so,
    // as the program's menus and questions call them.
    table.name = ShownName(chart.name);
    table.hijriBirth = chart.hijriBirth;
    table.houseSystem = chart.houseSystem;
    table.houseSystemUsed = chart.houseSystemUsed;
    // Each body row holds its house in its own chart and its house among the partner's cusps.
    for (int body = 0; body < BodiesPerChart; ++body) {
        const ChartBody& position = chart.bodies[body];
        table.bodies.append({ body, position.longitude, ZodiacPositionOf(position.longitude),
                              HouseOf(position.longitude, chart.cusps), HouseOf(position.longitude, partner.cusps),
                              position.Retrograde() });
    }
    for (int house = 0; house < HouseCount; ++house) {
        // Cusps are reduced before storing, so the table holds them in 0 to 360 whatever the chart
        // holds.
        const double cusp = Reduced(chart.cusps[house]);
        table.cusps.append({ house + 1, cusp, ZodiacPositionOf(cusp) });
    }
    // The lots, and the day or night flag they depend on, come from one LotsOf call with the
    // caller's options.
    const ChartLots lots = LotsOf(chart, lotOptions);
    table.dayBirth = lots.dayBirth;
    table.fathersFromJupiter = lots.fathersFromJupiter;
    for (int lot = 0; lot < LotCount; ++lot) {
        const double longitude = lots.longitudes[lot];
        table.lots.append({ lot, longitude, ZodiacPositionOf(longitude), HouseOf(longitude, chart.cusps), lots.reversed[lot] });
    }
    // The mansion is taken from the body at index 1, the one MansionsTable heads as the Moon.
    table.moonMansion = MansionOf(chart.bodies[1].longitude);
    return table;
}

QString DegreeCellText(const ZodiacPosition& position)
{
    return DegreeMinuteText(position.degree, position.minute);
}

QString Line(const QStringList& cells)
{
    return cells.join(Tab) + u'\n';
}

} // namespace

int HouseOf(double longitude, const std::array<double, HouseCount>& cusps)
{
    // A non-finite longitude, or any non-finite cusp met in the loop, gives house 0, a number no
    // real house uses.
    if (!std::isfinite(longitude))
        return 0;
    const double point = Reduced(longitude);
    // Each house runs forward from its cusp to the next, with the twelfth wrapping to the first. A
    // point is in the house when its forward distance from the cusp is less than that span, so a
    // point exactly on a cusp belongs to the house the cusp opens. With cusp 12 at 340 and cusp 1
    // at 10, the span is 30, and a point at 5 lies 25 past 340, so it is in house 12.
    for (int house = 0; house < HouseCount; ++house) {
        const double from = Reduced(cusps[house]);
        const double to = Reduced(cusps[(house + 1) % HouseCount]);
        if (!std::isfinite(from) || !std::isfinite(to))
            return 0;
        const double span = Reduced(to - from);
        if (Reduced(point - from) < span)
            return house + 1;
    }
    // Only cusps that all coincide leave a point outside every house.
    return 0;
}

double AspectOrb(const ChartBody& bodyA, const ChartBody& bodyB, int angle)
{
    // The orb is how far the separation, 0 to 180, misses the angle: bodies at 10 and 125 are 115
    // apart, which is 5 short of a trine of 120.
    return std::abs(std::abs(SignedDifference(bodyA.longitude, bodyB.longitude)) - angle);
}

bool AspectApplying(const ChartBody& bodyA, const ChartBody& bodyB, int angle)
{
    const double difference = SignedDifference(bodyA.longitude, bodyB.longitude);
    const double separation = std::abs(difference);
    const double off = separation - angle;
    // An aspect that is exact to the bit counts as separating.
    if (off == 0.0)
        return false;
    // The separation grows at the relative speed in the direction B lies from A;
    // at a conjunction to the bit the bodies can only part.
    const double relative = bodyB.speed - bodyA.speed;
    const double separationRate = difference > 0 ? relative : difference < 0 ? -relative : std::abs(relative);
    // Above the angle the orb grows as the separation grows; below it, the orb shrinks as the
    // separation grows.
    const double orbRate = off > 0 ? separationRate : -separationRate;
    // Applying means the orb is shrinking. For example, A at 10 moving 1 a day and B at 125 moving
    // 0.1, in a trine: the difference is 115, off is -5 and relative is -0.9. The separation
    // shrinks, moving away from 120, so orbRate is 0.9 and the aspect separates.
    return orbRate < 0;
}

QList<int> PairTables::AspectsBetween(int bodyA, int bodyB) const
{
    QList<int> found;
    // Matching is in order, A's body then B's, so swapped arguments find different aspects. The
    // result is a list of indices into aspects, empty when none match.
    for (int index = 0; index < aspects.size(); ++index) {
        if (aspects[index].aspect.bodyA == bodyA && aspects[index].aspect.bodyB == bodyB)
            found.append(index);
    }
    return found;
}

PairTables PairTablesOf(const PairCharts& charts, const LotOptions& lotOptions)
{
    // The positional initialisers follow PairTables' member order: the two person tables, the
    // aspect rows, the lot-contact rows, then the options. Each person's table takes the other
    // person's chart as the partner.
    PairTables tables { PersonTableOf(charts.personA, charts.personB, lotOptions),
                        PersonTableOf(charts.personB, charts.personA, lotOptions), {}, {}, lotOptions };
    for (const Aspect& aspect : charts.aspects) {
        // bodyA is read from person A's chart and bodyB from person B's, so aspects must be listed
        // in that orientation. The orb and the direction are recomputed here from the positions.
        const ChartBody& bodyA = charts.personA.bodies[aspect.bodyA];
        const ChartBody& bodyB = charts.personB.bodies[aspect.bodyB];
        const double orb = AspectOrb(bodyA, bodyB, aspect.angle);
        tables.aspects.append({ aspect, orb, ArcDegreesOf(orb), AspectApplying(bodyA, bodyB, aspect.angle) });
    }
    // Each lot contact keeps its orb and also gets it in degrees and minutes for display.
    for (const LotContact& contact : PairLotContacts(charts.personA, charts.personB, lotOptions))
        tables.lotContacts.append({ contact, ArcDegreesOf(contact.orb) });
    return tables;
}

QString BodyCellText(int body)
{
    // The cell is the glyph, a space, then the body's name with its padding trimmed.
    return GlyphText(BodyLetter(body)) + u' ' + BodyName(std::int16_t(body)).trimmed();
}

QString SignCellText(int sign)
{
    return GlyphText(SignLetter(sign)) + u' ' + SignShortName(sign);
}

QString HouseSystemCellText(const PersonTable& table)
{
    // A house-system letter that is not among the offered systems is shown as the letter itself.
    const auto name = [](const QString& letter) {
        const HouseSystemName* system = OfferedHouseSystem(letter);
        return system ? system->arabic : letter;
    };
    // When another system was used in place of the one asked for, the cell names the one used. It
    // then adds, in parentheses, the requested system that could not be cast at this latitude.
    if (!table.HousesFellBack())
        return name(table.houseSystemUsed);
    return name(table.houseSystemUsed) + QStringLiteral(" (تعذّرت بيوت %1 في هذا العرض الجغرافي)").arg(name(table.houseSystem));
}

QString ApplyingText(bool applying)
{
    return applying ? QStringLiteral("مقبل") : QStringLiteral("منصرف");
}

QString KindText(std::int16_t kind)
{
    // Any kind other than Harmonious is shown as tense.
    return kind == Harmonious ? QStringLiteral("متناغم") : QStringLiteral("متوتر");
}

QString DayBirthText(bool dayBirth)
{
    return dayBirth ? QStringLiteral("ولادة نهارية (الشمس فوق الأفق)") : QStringLiteral("ولادة ليلية (الشمس تحت الأفق)");
}

QString LotArcCellText(const LotRow& row, bool fathersFromJupiter)
{
    QString text = LotArcText(row.lot);
    // The Fathers lot replaces the generic arc text: the arc is from the Sun to Jupiter when
    // fathersFromJupiter is set, otherwise from the Sun to Saturn.
    if (Lot(row.lot) == Lot::Fathers)
        text = fathersFromJupiter ? QStringLiteral("من الشمس إلى المشتري (زحل تحت شعاع الشمس)")
                                  : QStringLiteral("من الشمس إلى زحل");
    // A lot reversed for a night birth gets a note after its arc.
    return row.reversed ? text + QStringLiteral("، معكوس ليلًا") : text;
}

QString MansionCellText(int mansion)
{
    // Mansions are held counted from 0 and shown counted from 1, after the name.
    return QStringLiteral("%1 (%2)").arg(MansionName(mansion)).arg(mansion + 1);
}

QString ContactPointCellText(int point, const QString& partner)
{
    // The point is either one of the two angle markers or a body index; a body index falls through
    // to the body's cell followed by the partner's name.
    if (point == AscendantPoint)
        return QStringLiteral("طالع %1").arg(partner);
    if (point == MidheavenPoint)
        return QStringLiteral("وسط سماء %1").arg(partner);
    return BodyCellText(point) + QStringLiteral(" %1").arg(partner);
}

TextTable PersonBodiesTable(const PairTables& tables, Person person)
{
    const PersonTable& table = tables.TableOf(person);
    const PersonTable& partner = tables.TableOf(person == Person::A ? Person::B : Person::A);
    // A birth typed with a Hijri date names both dates under the title.
    const QString note = table.hijriBirth.isEmpty() ? QString() : QStringLiteral("تاريخ الميلاد : ") + table.hijriBirth;
    // A TextTable is built as title, note, headers and rows. Each row below must keep the six
    // header columns in the same order.
    TextTable text { QStringLiteral("مواقع %1").arg(table.name), note,
                     { QStringLiteral("الجرم"), QStringLiteral("البرج"), QStringLiteral("الدرجة"), QStringLiteral("البيت"),
                       QStringLiteral("البيت عند %1").arg(partner.name), QStringLiteral("راجع") },
                     {} };
    for (const BodyRow& row : table.bodies) {
        text.rows.append({ BodyCellText(row.body), SignCellText(row.position.sign), DegreeCellText(row.position),
                           QString::number(row.house), QString::number(row.partnerHouse),
                           row.retrograde ? GlyphText(QStringLiteral("r")) : QString() });
    }
    return text;
}

TextTable PersonCuspsTable(const PairTables& tables, Person person)
{
    const PersonTable& table = tables.TableOf(person);
    TextTable text { QStringLiteral("بيوت %1").arg(table.name),
                     QStringLiteral("نظام البيوت") + Tab + HouseSystemCellText(table),
                     { QStringLiteral("البيت"), QStringLiteral("البرج"), QStringLiteral("الدرجة") },
                     {} };
    for (const CuspRow& row : table.cusps)
        text.rows.append({ QString::number(row.house), SignCellText(row.position.sign), DegreeCellText(row.position) });
    return text;
}

TextTable AspectsTable(const PairTables& tables)
{
    // The title joins both names, and the body headers name whose chart each column comes from: A
    // first, matching bodyA and bodyB.
    TextTable text { QStringLiteral("الاتصالات بين %1 و%2").arg(tables.personA.name, tables.personB.name), {},
                     { QStringLiteral("جرم %1").arg(tables.personA.name), QStringLiteral("الاتصال"),
                       QStringLiteral("جرم %1").arg(tables.personB.name), QStringLiteral("الفلك"),
                       QStringLiteral("الحركة"), QStringLiteral("الطبيعة") },
                     {} };
    for (const AspectRow& row : tables.aspects) {
        text.rows.append({ BodyCellText(row.aspect.bodyA), AspectName(row.aspect.angle), BodyCellText(row.aspect.bodyB),
                           DegreeMinuteText(row.orbArc.degree, row.orbArc.minute), ApplyingText(row.applying),
                           KindText(row.aspect.kind) });
    }
    return text;
}

TextTable PersonLotsTable(const PairTables& tables, Person person)
{
    const PersonTable& table = tables.TableOf(person);
    // As in the cusps table, the note is a label and a value split by a tab.
    TextTable text { QStringLiteral("سهام %1").arg(table.name), QStringLiteral("الولادة") + Tab + DayBirthText(table.dayBirth),
                     { QStringLiteral("السهم"), QStringLiteral("البرج"), QStringLiteral("الدرجة"), QStringLiteral("البيت"),
                       QStringLiteral("الحساب من الطالع") },
                     {} };
    for (const LotRow& row : table.lots) {
        text.rows.append({ LotName(row.lot), SignCellText(row.position.sign), DegreeCellText(row.position),
                           QString::number(row.house), LotArcCellText(row, table.fathersFromJupiter) });
    }
    return text;
}

TextTable MansionsTable(const PairTables& tables)
{
    TextTable text { QStringLiteral("منازل القمر"), {},
                     { QStringLiteral("الشخص"), QStringLiteral("برج القمر"), QStringLiteral("درجة القمر"), QStringLiteral("المنزلة"),
                       QStringLiteral("في المنزلة") },
                     {} };
    // There is one row per person, A then B.
    for (const Person person : { Person::A, Person::B }) {
        const PersonTable& table = tables.TableOf(person);
        const BodyRow& moon = table.bodies[1];
        // within is the arc the Moon has already travelled inside its mansion, converted to
        // degrees and minutes.
        const ArcDegrees within = ArcDegreesOf(table.moonMansion.within);
        text.rows.append({ table.name, SignCellText(moon.position.sign), DegreeCellText(moon.position),
                           MansionCellText(table.moonMansion.mansion), DegreeMinuteText(within.degree, within.minute) });
    }
    return text;
}

TextTable LotContactsTable(const PairTables& tables)
{
    TextTable text { QStringLiteral("سهام المحبة والزواج عند الآخر"), {},
                     { QStringLiteral("السهم"), QStringLiteral("الاتصال"), QStringLiteral("عند الآخر"), QStringLiteral("الفلك") },
                     {} };
    for (const LotContactRow& row : tables.lotContacts) {
        const LotContact& contact = row.contact;
        // owner is the person whose lot it is; the point contacted belongs to the other person.
        const QString& owner = tables.TableOf(contact.owner).name;
        const QString& partner = tables.TableOf(contact.owner == Person::A ? Person::B : Person::A).name;
        text.rows.append({ QStringLiteral("%1 عند %2").arg(LotName(int(contact.lot)), owner), AspectName(contact.angle),
                           ContactPointCellText(contact.point, partner),
                           DegreeMinuteText(row.orbArc.degree, row.orbArc.minute) });
    }
    return text;
}

TextTable ChartBodiesTable(const Chart& chart)
{
    // With no partner there is no partner-house column, and the Moon's mansion goes in the note.
    // The title uses chart.name as it stands, without ShownName.
    const MansionPosition mansion = MansionOf(chart.bodies[1].longitude);
    TextTable text { QStringLiteral("مواقع %1").arg(chart.name),
                     QStringLiteral("منزلة القمر") + Tab + MansionCellText(mansion.mansion),
                     { QStringLiteral("الجرم"), QStringLiteral("البرج"), QStringLiteral("الدرجة"), QStringLiteral("البيت"),
                       QStringLiteral("راجع") },
                     {} };
    for (int body = 0; body < BodiesPerChart; ++body) {
        const ChartBody& position = chart.bodies[body];
        const ZodiacPosition zodiac = ZodiacPositionOf(position.longitude);
        text.rows.append({ BodyCellText(body), SignCellText(zodiac.sign), DegreeCellText(zodiac),
                           QString::number(HouseOf(position.longitude, chart.cusps)),
                           position.Retrograde() ? GlyphText(QStringLiteral("r")) : QString() });
    }
    return text;
}

TextTable ChartCuspsTable(const Chart& chart)
{
    // A PersonTable holding only the two house-system fields lets HouseSystemCellText be reused;
    // all other fields stay at their defaults.
    PersonTable houses;
    houses.houseSystem = chart.houseSystem;
    houses.houseSystemUsed = chart.houseSystemUsed;
    TextTable text { QStringLiteral("بيوت %1").arg(chart.name),
                     QStringLiteral("نظام البيوت") + Tab + HouseSystemCellText(houses),
                     { QStringLiteral("البيت"), QStringLiteral("البرج"), QStringLiteral("الدرجة") },
                     {} };
    for (int house = 0; house < HouseCount; ++house) {
        const ZodiacPosition zodiac = ZodiacPositionOf(Reduced(chart.cusps[house]));
        text.rows.append({ QString::number(house + 1), SignCellText(zodiac.sign), DegreeCellText(zodiac) });
    }
    return text;
}

TextTable ChartAspectsTable(const Chart& chart, const QList<Aspect>& within)
{
    TextTable text { QStringLiteral("الاتصالات داخل %1").arg(chart.name), {},
                     { QStringLiteral("الجرم"), QStringLiteral("الاتصال"), QStringLiteral("الجرم"), QStringLiteral("الفلك"),
                       QStringLiteral("الحركة"), QStringLiteral("الطبيعة") },
                     {} };
    // Both bodies of each aspect are read from this one chart, and the orb and direction are
    // computed from their positions.
    for (const Aspect& aspect : within) {
        const ChartBody& first = chart.bodies[aspect.bodyA];
        const ChartBody& second = chart.bodies[aspect.bodyB];
        const ArcDegrees orb = ArcDegreesOf(AspectOrb(first, second, aspect.angle));
        text.rows.append({ BodyCellText(aspect.bodyA), AspectName(aspect.angle), BodyCellText(aspect.bodyB),
                           DegreeMinuteText(orb.degree, orb.minute),
                           ApplyingText(AspectApplying(first, second, aspect.angle)), KindText(aspect.kind) });
    }
    return text;
}

QList<TextTable> PairTextTables(const PairTables& tables)
{
    // This is the fixed order of the report: A's positions and houses, B's, the aspects, both
    // persons' lots, the mansions, then the lot contacts.
    return { PersonBodiesTable(tables, Person::A), PersonCuspsTable(tables, Person::A),
             PersonBodiesTable(tables, Person::B), PersonCuspsTable(tables, Person::B), AspectsTable(tables),
             PersonLotsTable(tables, Person::A), PersonLotsTable(tables, Person::B), MansionsTable(tables),
             LotContactsTable(tables) };
}

QString TextTableText(const TextTable& table)
{
    // The output is the title, the note if any, the header line, then the rows. Cells are split by
    // tabs and each line ends in a newline, so a table with no rows still has its header.
    QString text = table.title + u'\n';
    if (!table.note.isEmpty())
        text += table.note + u'\n';
    text += Line(table.headers);
    for (const QStringList& row : table.rows)
        text += Line(row);
    return text;
}

QString PersonBodiesText(const PairTables& tables, Person person)
{
    return TextTableText(PersonBodiesTable(tables, person));
}

QString PersonCuspsText(const PairTables& tables, Person person)
{
    return TextTableText(PersonCuspsTable(tables, person));
}

QString AspectsText(const PairTables& tables)
{
    return TextTableText(AspectsTable(tables));
}

QString PairTablesText(const PairTables& tables)
{
    QStringList texts;
    for (const TextTable& table : PairTextTables(tables))
        texts << TextTableText(table);
    // Each table already ends in a newline, so joining with another newline leaves one blank line
    // between tables.
    return texts.join(u'\n');
}
