#include "SynastryReport.h"

#include "TextCatalogue.h"
#include "core/AppState.h"

#include <cmath>
#include <utility>

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// The separation is kept in single precision and every bound is an angle
// combined with a whole-number orb, so a distance of exactly 5 is no
// conjunction with an orb of 5 while 4.99 is. All comparisons are strict.
bool Within(float distance, int angle, int orb)
{
    return float(angle - orb) < distance && distance < float(angle + orb);
}

// The aspect at `angle` and, for angles other than 180, its mirror at 360 - angle.
bool AspectHolds(float distance, int angle, int orb)
{
    return Within(distance, angle, orb) || (angle != 180 && Within(distance, 360 - angle, orb));
}

// The conjunction reads as tense when PersonB brings Mars, Saturn or an outer planet.
std::int16_t ConjunctionKind(int i)
{
    switch (i) {
    case 4: case 6: case 7: case 8: case 9:
        return Tense;
    default:
        return Harmonious;
    }
}

} // namespace

void ExchangeChartLongitudes(AppState& state)
{
    for (int body = 0; body < BodiesPerChart; ++body)
        std::swap(state.Positions[body], state.Positions[body + BodiesPerChart]);
}

int AspectKey(int i, int c, std::int16_t kind)
{
    if (i < 0 || i > 6)
        return 0;
    return 100 + 20 * (c - BodiesPerChart) + 2 * i + (kind == Harmonious ? 1 : 2);
}

QString AspectText(const TextCatalogue& catalogue, int i, int c, std::int16_t kind)
{
    const int key = AspectKey(i, c, kind);
    return key == 0 ? QString() : catalogue.CatalogueText(key);
}

QList<FoundAspect> FindAspects(const AppState& state)
{
    QList<FoundAspect> found;
    for (int i = 0; i < PlanetCount; ++i) {
        for (int c = BodiesPerChart; c < BodiesPerChart + PlanetCount; ++c) {
            const auto d = static_cast<float>(std::abs(state.Positions[i].Lon - state.Positions[c].Lon));
            auto add = [&](int angle, std::int16_t kind) { found.append({ i, c, angle, kind, d, AspectKey(i, c, kind) }); };

            const int conjunction = state.OrbConjunction;
            if (d > float(360 - conjunction) || (0.0f < d && d < float(conjunction)))
                add(0, ConjunctionKind(i));
            if (AspectHolds(d, 90, state.OrbSquare))
                add(90, Tense);
            if (AspectHolds(d, 180, state.OrbOpposition))
                add(180, Tense);
            if (AspectHolds(d, 120, state.OrbTrine))
                add(120, Harmonious);
            if (AspectHolds(d, 60, state.OrbSextile))
                add(60, Harmonious);
        }
    }
    return found;
}

QString BuildSynastryReport(AppState& state, const TextCatalogue& catalogue)
{
    QString report = catalogue.CatalogueText(TextCatalogue::IntroductionKey);
    ExchangeChartLongitudes(state);
    for (const FoundAspect& aspect : FindAspects(state))
        report += (aspect.key == 0 ? QString() : catalogue.CatalogueText(aspect.key)) + LineBreak;
    report += catalogue.CatalogueText(TextCatalogue::ClosingKey);
    return report;
}
