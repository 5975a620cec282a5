/*
 * Builds and describes the composite and Davison charts of a pair. RelationshipChartOf computes
 * one from the pair and the chosen methods, names it, looks up the atlas place nearest a Davison
 * chart's place and finds the aspects among the chart's own planets. ShownRelationshipChart does
 * the same with the choices stored on the pair. The title functions turn enum values into the
 * words the tables and menus use, and Warnings gathers caveats from the composite or Davison
 * results and from the house fallback. RelationshipAboutTable and RelationshipTextTables turn all
 * of this into text tables.
 */
#include "RelationshipChart.h"

#include "SynastryReport.h"

#include "common/PlaceText.h"
#include "common/ZodiacTexts.h"
#include "core/CivilDate.h"
#include "ephemeris/HouseSystems.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>

QString ChartKindTitle(ChartKind kind)
{
    switch (kind) {
    case ChartKind::Synastry:
        return QStringLiteral("هيئة المقارنة");
    case ChartKind::Composite:
        return QStringLiteral("الهيئة المركّبة");
    case ChartKind::Davison:
        return QStringLiteral("هيئة ديفيسون");
    }
    // A value that matches none of the cases gets an empty title.
    return {};
}

QString CompositeHouseMethodTitle(CompositeHouseMethod method)
{
    switch (method) {
    case CompositeHouseMethod::Derived:
        return QStringLiteral("بيوت محسوبة من منتصف وسطي السماء");
    case CompositeHouseMethod::Midpoint:
        return QStringLiteral("منتصفات رؤوس البيوت");
    case CompositeHouseMethod::Anchored:
        return QStringLiteral("منتصفات الرؤوس مرسوّة على وسط السماء");
    }
    return {};
}

QString DavisonPlaceMethodTitle(DavisonPlaceMethod method)
{
    switch (method) {
    case DavisonPlaceMethod::Mean:
        return QStringLiteral("متوسط خطي الطول والعرض");
    case DavisonPlaceMethod::ShortArc:
        return QStringLiteral("منتصف القوس الأقصر في خط الطول");
    case DavisonPlaceMethod::GreatCircle:
        return QStringLiteral("منتصف الدائرة العظمى");
    }
    return {};
}

QStringList RelationshipChart::Warnings() const
{
    QStringList warnings;
    if (composite) {
        // Bodies near opposition are gathered into one sentence rather than one warning each, with
        // the Midheaven added last.
        QStringList bodies;
        for (int body = 0; body < BodiesPerChart; ++body)
            if (composite->nearOpposition[body])
                bodies << DefiniteBodyName(body);
        if (composite->midheavenNearOpposition)
            bodies << QStringLiteral("وسط السماء");
        if (!bodies.isEmpty())
            warnings << QStringLiteral("في حدود درجة من التقابل بين الهيئتين: %1؛ منتصف كل منها هشّ، "
                                       "يقلبه فرقٌ صغير في ساعة الميلاد مئةً وثمانين درجة.")
                            .arg(bodies.join(QStringLiteral("، ")));
        // cuspsInOrder is false when the midpoint cusps do not follow one another round the
        // zodiac, so a body's house cannot be fixed.
        if (!composite->cuspsInOrder)
            warnings << QStringLiteral("رؤوس البيوت بطريقة المنتصفات لا تتوالى على ترتيبها، "
                                       "فبيت الجرم فيها غير مؤكد.");
    }
    if (davison && davison->antipodes)
        warnings << QStringLiteral("مكانا الميلاد متقابلان على الكرة الأرضية، فأُخذ منتصف الدائرة العظمى "
                                   "على خط الاستواء.");
    // An empty result from HousesFellBackText adds no warning.
    const QString fellBack = HousesFellBackText(chart);
    if (!fellBack.isEmpty())
        warnings << fellBack;
    return warnings;
}

std::optional<RelationshipChart> RelationshipChartOf(const PairCharts& pair, ChartKind kind,
                                                     const RelationshipChoices& choices, const QString& cityTable)
{
    RelationshipChart result;
    result.kind = kind;
    switch (kind) {
    case ChartKind::Synastry:
        // A synastry is shown as the pair's own two charts, so there is no third chart to build.
        return std::nullopt;
    case ChartKind::Composite: {
        // Only the house method is taken from the choices, and the second member is left empty.
        std::optional<CompositeChart> composite = CompositeOf(pair, { choices.compositeHouses, std::nullopt });
        // A composite that cannot be formed makes the whole result empty.
        if (!composite)
            return std::nullopt;
        result.chart = composite->chart;
        result.composite = std::move(composite);
        break;
    }
    case ChartKind::Davison:
        result.davison = DavisonOf(pair, choices.davisonPlace);
        // The chart is copied out so later code can read result.chart whatever the kind, while the
        // composite or davison member keeps the method details.
        result.chart = result.davison->chart;
        break;
    }
    // This overrides the computed chart's name, so tables headed by chart.name show the kind's
    // title.
    result.chart.name = ChartKindTitle(kind);
    // Only a Davison chart has a place on Earth to look up, and only when a city table was given;
    // if no atlas place lies within NearPlaceKilometres, nearestPlace stays empty.
    if (result.davison && !cityTable.isEmpty())
        result.nearestPlace = NearestAtlasPlace(cityTable, result.chart.place.latitude, result.chart.place.longitude,
                                                NearPlaceKilometres);
    // The aspects use the pair's orbs but join only this chart's planets.
    result.aspects = FindAspectsWithin(result.chart, pair.settings);
    return result;
}

std::optional<RelationshipChart> ShownRelationshipChart(const PairCharts& pair)
{
    return RelationshipChartOf(pair, pair.relationship.kind, pair.relationship, pair.cityTable);
}

QString RelationshipChart::LocalMomentText() const
{
    const double julianDay = chart.julianDayUt;
    // The atlas zone is used only when a nearest place exists, names a zone and Qt knows that
    // zone; otherwise local mean time below is used.
    if (nearestPlace && !nearestPlace->place.zoneId.isEmpty()) {
        const QTimeZone zone(nearestPlace->place.zoneId.toUtf8());
        if (zone.isValid()) {
            // The zone's offset at that instant; the day count of QDateTime is
            // the proleptic Gregorian one, and only the offset is read from it.
            const auto milliseconds = static_cast<qint64>(std::llround((julianDay - 2440587.5) * 86400000.0));
            const int offset = zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(milliseconds, QTimeZone::utc()));
            return QStringLiteral("%1 بتوقيت %2").arg(JulianDayText(julianDay, offset), nearestPlace->place.zoneId);
        }
    }
    // Local mean time uses 240 seconds per degree, so longitude 31.25 gives an offset of 7500 s,
    // which is 2 h 5 min.
    const int offset = int(std::lround(chart.place.longitude * 240.0));
    return QStringLiteral("%1 بالتوقيت المحلي الوسطي").arg(JulianDayText(julianDay, offset));
}

TextTable RelationshipAboutTable(const RelationshipChart& relationship)
{
    const Chart& chart = relationship.chart;
    // The table is headed by the chart's name and has two columns; rows follow for whichever of
    // composite and davison is set.
    TextTable table { relationship.chart.name, {}, { QStringLiteral("البيان"), QStringLiteral("القيمة") }, {} };
    if (relationship.composite) {
        const CompositeChart& composite = *relationship.composite;
        table.rows.append({ QStringLiteral("طريقة البيوت"), CompositeHouseMethodTitle(composite.houseMethod) });
        // The houses' latitude is shown only for the Derived method.
        if (composite.houseMethod == CompositeHouseMethod::Derived)
            table.rows.append({ QStringLiteral("عرض البيوت"),
                                CoordinateText(composite.houseLatitude, QStringLiteral("شمال"), QStringLiteral("جنوب")) });
        table.rows.append({ QStringLiteral("اللحظة الوسطى (غرينتش)"), JulianDayText(chart.julianDayUt) });
    }
    if (relationship.davison) {
        table.rows.append({ QStringLiteral("طريقة المكان"), DavisonPlaceMethodTitle(relationship.davison->placeMethod) });
        table.rows.append({ QStringLiteral("اللحظة (غرينتش)"), JulianDayText(chart.julianDayUt) });
        table.rows.append({ QStringLiteral("اللحظة بتوقيت المكان"), relationship.LocalMomentText() });
        table.rows.append({ QStringLiteral("المكان"), CoordinatesText(chart.place.latitude, chart.place.longitude) });
        // When no atlas place was found, the row still appears and says that none lies within
        // NearPlaceKilometres, which is 100 km.
        table.rows.append({ QStringLiteral("أقرب مكان في الأطلس"),
                            relationship.nearestPlace
                                ? QStringLiteral("%1 (على بعد %2 كم)")
                                      .arg(relationship.nearestPlace->place.label)
                                      .arg(std::lround(relationship.nearestPlace->kilometres))
                                : QStringLiteral("لا مكان في الأطلس على بعد %1 كم").arg(int(NearPlaceKilometres)) });
    }
    // The warnings come last, one row each, all under the same label.
    for (const QString& warning : relationship.Warnings())
        table.rows.append({ QStringLiteral("تنبيه"), warning });
    return table;
}

QList<TextTable> RelationshipTextTables(const RelationshipChart& chart)
{
    // The about table comes first, then the chart's own bodies, cusps and aspects.
    return { RelationshipAboutTable(chart), ChartBodiesTable(chart.chart), ChartCuspsTable(chart.chart),
             ChartAspectsTable(chart.chart, chart.aspects) };
}
