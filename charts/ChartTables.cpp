#include "ChartTables.h"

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
    double difference = Reduced(longitudeB - longitudeA);
    if (difference > 180.0)
        difference -= 360.0;
    return difference;
}

PersonTable PersonTableOf(const Chart& chart, const Chart& partner)
{
    PersonTable table;
    // The titles and headers name the person; one without a name is called so,
    // as the program's menus and questions call them.
    table.name = chart.name.trimmed().isEmpty() ? QStringLiteral("بلا اسم") : chart.name;
    table.hijriBirth = chart.hijriBirth;
    table.houseSystem = chart.houseSystem;
    table.houseSystemUsed = chart.houseSystemUsed;
    for (int body = 0; body < BodiesPerChart; ++body) {
        const ChartBody& position = chart.bodies[body];
        table.bodies.append({ body, position.longitude, ZodiacPositionOf(position.longitude),
                              HouseOf(position.longitude, chart.cusps), HouseOf(position.longitude, partner.cusps),
                              position.Retrograde() });
    }
    for (int house = 0; house < HouseCount; ++house) {
        const double cusp = Reduced(chart.cusps[house]);
        table.cusps.append({ house + 1, cusp, ZodiacPositionOf(cusp) });
    }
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
    if (!std::isfinite(longitude))
        return 0;
    const double point = Reduced(longitude);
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
    return std::abs(std::abs(SignedDifference(bodyA.longitude, bodyB.longitude)) - angle);
}

bool AspectApplying(const ChartBody& bodyA, const ChartBody& bodyB, int angle)
{
    const double difference = SignedDifference(bodyA.longitude, bodyB.longitude);
    const double separation = std::abs(difference);
    const double off = separation - angle;
    if (off == 0.0)
        return false;
    // The separation grows at the relative speed in the direction B lies from A;
    // at a conjunction to the bit the bodies can only part.
    const double relative = bodyB.speed - bodyA.speed;
    const double separationRate = difference > 0 ? relative : difference < 0 ? -relative : std::abs(relative);
    const double orbRate = off > 0 ? separationRate : -separationRate;
    return orbRate < 0;
}

QList<int> PairTables::AspectsBetween(int bodyA, int bodyB) const
{
    QList<int> found;
    for (int index = 0; index < aspects.size(); ++index) {
        if (aspects[index].aspect.bodyA == bodyA && aspects[index].aspect.bodyB == bodyB)
            found.append(index);
    }
    return found;
}

PairTables PairTablesOf(const PairCharts& charts)
{
    PairTables tables { PersonTableOf(charts.personA, charts.personB), PersonTableOf(charts.personB, charts.personA), {} };
    for (const Aspect& aspect : charts.aspects) {
        const ChartBody& bodyA = charts.personA.bodies[aspect.bodyA];
        const ChartBody& bodyB = charts.personB.bodies[aspect.bodyB];
        const double orb = AspectOrb(bodyA, bodyB, aspect.angle);
        tables.aspects.append({ aspect, orb, ArcDegreesOf(orb), AspectApplying(bodyA, bodyB, aspect.angle) });
    }
    return tables;
}

QString BodyCellText(int body)
{
    return GlyphText(BodyLetter(body)) + u' ' + BodyName(std::int16_t(body)).trimmed();
}

QString SignCellText(int sign)
{
    return GlyphText(SignLetter(sign)) + u' ' + SignShortName(sign);
}

QString HouseSystemCellText(const PersonTable& table)
{
    const auto name = [](const QString& letter) {
        const HouseSystemName* system = OfferedHouseSystem(letter);
        return system ? system->arabic : letter;
    };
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
    return kind == Harmonious ? QStringLiteral("متناغم") : QStringLiteral("متوتر");
}

TextTable PersonBodiesTable(const PairTables& tables, Person person)
{
    const PersonTable& table = tables.TableOf(person);
    const PersonTable& partner = tables.TableOf(person == Person::A ? Person::B : Person::A);
    // A birth typed with a Hijri date names both dates under the title.
    const QString note = table.hijriBirth.isEmpty() ? QString() : QStringLiteral("تاريخ الميلاد : ") + table.hijriBirth;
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

QList<TextTable> PairTextTables(const PairTables& tables)
{
    return { PersonBodiesTable(tables, Person::A), PersonCuspsTable(tables, Person::A),
             PersonBodiesTable(tables, Person::B), PersonCuspsTable(tables, Person::B), AspectsTable(tables) };
}

QString TextTableText(const TextTable& table)
{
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
    return texts.join(u'\n');
}
