#pragma once

#include "charts/ChartTables.h"
#include "charts/RelationshipCharts.h"
#include "cities/NearestPlace.h"
#include "core/PairCharts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A relationship chart as everything that shows one takes it: the composite
// or the Davison chart of a pair with the aspects among its own ten planets
// (found with the pair's orbs) and how it was found.
struct RelationshipChart {
    ChartKind kind = ChartKind::Composite;
    // Named as the chart («الهيئة المركّبة», «هيئة ديفيسون»).
    Chart chart;
    QList<Aspect> aspects;
    // The one of the two this is.
    std::optional<CompositeChart> composite;
    std::optional<DavisonChart> davison;
    // The atlas place nearest to a Davison chart's place, when one lies
    // within NearPlaceKilometres and the atlas was given.
    std::optional<NearPlace> nearestPlace;

    // The chart's moment as the clock read it at its place: in the nearest
    // atlas place's time zone, else in local mean time (four minutes to a
    // degree of longitude); "1990/4/1 14:05 بتوقيت Africa/Cairo".
    QString LocalMomentText() const;

    // What a reader must know before trusting its figures, a sentence each:
    // the fragile midpoints, cusps out of order, houses of another system than
    // the one asked for, birthplaces at the antipodes.
    QStringList Warnings() const;
};

inline constexpr double NearPlaceKilometres = 100.0;

// The chart's name: «الهيئة المركّبة», «هيئة ديفيسون»; «هيئة المقارنة» for the bi-wheel.
QString ChartKindTitle(ChartKind kind);
// The methods in words, as the window's menu and the tables name them.
QString CompositeHouseMethodTitle(CompositeHouseMethod method);
QString DavisonPlaceMethodTitle(DavisonPlaceMethod method);

// The relationship chart `kind` of `pair` with the methods of `choices`; none
// for ChartKind::Synastry, which is the pair's own two charts. A Davison
// chart's nearest place is looked for in the city table `cityTable` (none
// when it is empty or cannot be read).
std::optional<RelationshipChart> RelationshipChartOf(const PairCharts& pair, ChartKind kind,
                                                     const RelationshipChoices& choices,
                                                     const QString& cityTable = {});

// The relationship chart `pair` is shown with (its `relationship` choices,
// its nearest place named from its `cityTable`); none for the bi-wheel.
std::optional<RelationshipChart> ShownRelationshipChart(const PairCharts& pair);

// What the chart is and how it was found, a row of two cells each: the
// method, the moment, the place with its local time and nearest atlas place,
// then each warning.
TextTable RelationshipAboutTable(const RelationshipChart& chart);
// Every table of the chart: what it is, its bodies, its cusps, its aspects.
QList<TextTable> RelationshipTextTables(const RelationshipChart& chart);
