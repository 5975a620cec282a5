#pragma once

#include "Lots.h"
#include "Mansions.h"

#include "common/ZodiacTexts.h"
#include "core/PairCharts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The numbers of a calculated pair as astrologers read them: each body's sign,
// degree and minute and its house in both charts, each person's cusps, and every
// aspect between the charts with its exact orb. The tables window, the PDF, the
// command line's text and the JSON all take their figures from here.

// One body of one person's chart.
struct BodyRow {
    int body = 0;
    double longitude = 0.0;
    ZodiacPosition position;
    // The house it falls in within its own chart (1..12) and within the
    // partner's chart (the house overlay).
    int house = 0;
    int partnerHouse = 0;
    bool retrograde = false;
};

// One house cusp of one person's chart, reduced to 0..360.
struct CuspRow {
    int house = 0;
    double longitude = 0.0;
    ZodiacPosition position;
};

// One lot of one person's chart.
struct LotRow {
    int lot = 0;
    double longitude = 0.0;
    ZodiacPosition position;
    // The house it falls in within its own chart (1..12).
    int house = 0;
    // Taken the other way round, as a reversing lot is by night.
    bool reversed = false;
};

struct PersonTable {
    // The person's name as the tables show it: "بلا اسم" for none.
    QString name;
    // A birth typed with a Hijri date, written with both dates; empty for a civil date.
    QString hijriBirth;
    QList<BodyRow> bodies;
    QList<CuspRow> cusps;
    // The Sun above the horizon, and the lots so decided.
    bool dayBirth = true;
    bool fathersFromJupiter = false;
    QList<LotRow> lots;
    // The mansion the Moon stands in.
    MansionPosition moonMansion;
    // The house-system letter asked for and the one the library used.
    QString houseSystem;
    QString houseSystemUsed;

    bool HousesFellBack() const { return houseSystemUsed != houseSystem; }
};

// One aspect found, with the orb measured exactly from the two longitudes in
// double precision, and whether the two bodies' daily motions bring it closer
// to exact (applying) or take it away (separating).
struct AspectRow {
    Aspect aspect;
    double orb = 0.0;
    ArcDegrees orbArc;
    bool applying = false;
};

// One contact of a person's lot of love or marriage with the partner's chart.
struct LotContactRow {
    LotContact contact;
    ArcDegrees orbArc;
};

struct PairTables {
    PersonTable personA;
    PersonTable personB;
    // In the report's order.
    QList<AspectRow> aspects;
    // PersonA's lots against PersonB's chart, then PersonB's against PersonA's.
    QList<LotContactRow> lotContacts;
    // The reading of the lots the tables were made with.
    LotOptions lotOptions;

    const PersonTable& TableOf(Person person) const { return person == Person::A ? personA : personB; }
    // The aspects between PersonA's planet `bodyA` and PersonB's planet
    // `bodyB` (0..9 each): indices into `aspects`, usually none or one.
    QList<int> AspectsBetween(int bodyA, int bodyB) const;
};

PairTables PairTablesOf(const PairCharts& charts, const LotOptions& lotOptions = {});

// The house (1..12) of a longitude among twelve cusps, house 1 from cusp 1 up
// to cusp 2 and so on round the circle; 0 when the cusps hold no number.
int HouseOf(double longitude, const std::array<double, HouseCount>& cusps);

// The exact orb of an aspect of `angle` degrees between two bodies, and whether
// it is applying: the rate at which the orb changes, from the speeds, is below
// zero. An aspect exact to the last bit counts as separating.
double AspectOrb(const ChartBody& bodyA, const ChartBody& bodyB, int angle);
bool AspectApplying(const ChartBody& bodyA, const ChartBody& bodyB, int angle);

// One table as text: its title, a line under the title (the house system of
// a table of cusps), the column headers and the rows of cells.
struct TextTable {
    QString title;
    QString note;
    QStringList headers;
    QList<QStringList> rows;
};
TextTable PersonBodiesTable(const PairTables& tables, Person person);
TextTable PersonCuspsTable(const PairTables& tables, Person person);
TextTable AspectsTable(const PairTables& tables);
// A person's lots, the note saying whether the birth is by day or by night.
TextTable PersonLotsTable(const PairTables& tables, Person person);
// The mansion of each person's Moon.
TextTable MansionsTable(const PairTables& tables);
// The contacts of each person's lots of love and marriage with the other's chart.
TextTable LotContactsTable(const PairTables& tables);
// Every table of a pair: PersonA's bodies and cusps, PersonB's, the aspects,
// then each person's lots, the Moons' mansions and the lots' contacts.
QList<TextTable> PairTextTables(const PairTables& tables);

// The tables of one chart of its own (a composite or Davison chart), titled
// with the chart's name: its bodies with their houses (the Moon's mansion
// under the title), its cusps, and the aspects among its ten planets
// `within` with their exact orbs.
TextTable ChartBodiesTable(const Chart& chart);
TextTable ChartCuspsTable(const Chart& chart);
TextTable ChartAspectsTable(const Chart& chart, const QList<Aspect>& within);

// A table as lines of text under its title (and note), each line's cells
// separated by tabs: what the command line prints and the tables window copies.
QString TextTableText(const TextTable& table);
QString PersonBodiesText(const PairTables& tables, Person person);
QString PersonCuspsText(const PairTables& tables, Person person);
QString AspectsText(const PairTables& tables);
// Every table, one after the other, a blank line between two.
QString PairTablesText(const PairTables& tables);

// Each text cell of the tables, as the window shows them and the text writes them.
QString BodyCellText(int body);
QString SignCellText(int sign);
QString HouseSystemCellText(const PersonTable& table);
QString ApplyingText(bool applying);
QString KindText(std::int16_t kind);
// "ولادة نهارية (الشمس فوق الأفق)" or "ولادة ليلية (الشمس تحت الأفق)".
QString DayBirthText(bool dayBirth);
// The lot's arc in words, and "معكوس ليلًا" where it was taken the other way round.
QString LotArcCellText(const LotRow& row, bool fathersFromJupiter);
// "الثريا (3)": the mansion's name and its number, 1..28.
QString MansionCellText(int mansion);
// The lot's owner and the partner's point in words: "الزهرة عند هادي", "طالع هادي".
QString ContactPointCellText(int point, const QString& partner);
