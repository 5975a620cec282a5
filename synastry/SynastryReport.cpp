/*
 * Finds the aspects between two charts, or within one chart, and assembles the synastry report
 * text from them. AddAspects tests one pair of longitudes against every aspect using the settings'
 * orbs and appends each aspect that holds. FindAspects gives these aspects report keys, and
 * FindAspectsWithin does not. BuildSynastryReport writes the introduction, one line per aspect,
 * the heritage section and the closing, and AspectTextSpans walks a report back in that same order
 * to find where each aspect's text lies.
 */
#include "SynastryReport.h"

#include "HeritageReport.h"
#include "TextCatalogue.h"

#include <cmath>

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// All comparisons are strict; the bounds are an angle combined with a
// whole-number orb, in single precision like the separation.
bool Within(float distance, int angle, int orb)
{
    // For example, with angle 90 and orb 8, distances strictly between 82 and 98 hold, while 82
    // and 98 themselves do not.
    return float(angle - orb) < distance && distance < float(angle + orb);
}

// The aspect at `angle` and, for angles other than 180, its mirror at 360 - angle.
bool AspectHolds(float distance, int angle, int orb)
{
    // The separation is not folded below 180, so a square at 90 also appears at 270; longitudes 10
    // and 285, for example, give 275, which lies inside 270 ± 8.
    return Within(distance, angle, orb) || (angle != 180 && Within(distance, 360 - angle, orb));
}

// The conjunction reads as tense when PersonB brings Mars, Saturn or an outer planet.
std::int16_t ConjunctionKind(int bodyB)
{
    switch (bodyB) {
    case 4: case 6: case 7: case 8: case 9:
        return Tense;
    default:
        return Harmonious;
    }
}

// Appends every aspect between the longitudes of planets `a` and `b`, keyed
// for the report when `keyed`.
void AddAspects(double longitudeA, double longitudeB, int a, int b, const AspectSettings& settings, bool keyed,
                QList<Aspect>& found)
{
    // The raw absolute difference, from 0 up to under 360, kept in float like the bounds.
    const auto d = static_cast<float>(std::abs(longitudeB - longitudeA));
    const auto add = [&](int angle, std::int16_t kind) {
        // Within one chart the key is 0.
        found.append({ a, b, angle, kind, d, keyed ? AspectKey(a, b, kind) : 0 });
    };

    const int conjunction = settings.orbConjunction;
    // A conjunction holds near 0 or near 360, the same fold that AspectHolds uses.
    if (d > float(360 - conjunction) || d < float(conjunction))
        add(0, ConjunctionKind(b));
    // Each aspect is tested on its own, so with wide orbs one pair can yield several aspects,
    // appended in this order.
    if (AspectHolds(d, 90, settings.orbSquare))
        add(90, Tense);
    if (AspectHolds(d, 180, settings.orbOpposition))
        add(180, Tense);
    if (AspectHolds(d, 120, settings.orbTrine))
        add(120, Harmonious);
    if (AspectHolds(d, 60, settings.orbSextile))
        add(60, Harmonious);
}

} // namespace

int AspectKey(int bodyA, int bodyB, std::int16_t kind)
{
    if (bodyA < 0 || bodyA >= PlanetCount || bodyB < 0 || bodyB >= PlanetCount)
        return 0;
    // The two bodies may come in either order. For example, bodies 2 and 5 in a tense aspect give
    // 100 + 40 + 10 + 2 = 152.
    return 100 + 20 * bodyA + 2 * bodyB + (kind == Harmonious ? 1 : 2);
}

QList<Aspect> FindAspects(const Chart& personA, const Chart& personB, const AspectSettings& settings)
{
    QList<Aspect> found;
    // The outer loop runs over PersonB's planets, so the aspects, and therefore the report, go
    // planet by planet of PersonB.
    for (int b = 0; b < PlanetCount; ++b)
        for (int a = 0; a < PlanetCount; ++a)
            AddAspects(personA.bodies[a].longitude, personB.bodies[b].longitude, a, b, settings, true, found);
    return found;
}

QList<Aspect> FindAspectsWithin(const Chart& chart, const AspectSettings& settings)
{
    QList<Aspect> found;
    // Each unordered pair is visited once, with a < b.
    for (int a = 0; a < PlanetCount; ++a)
        for (int b = a + 1; b < PlanetCount; ++b)
            AddAspects(chart.bodies[a].longitude, chart.bodies[b].longitude, a, b, settings, false, found);
    return found;
}

QString BuildSynastryReport(const QList<Aspect>& aspects, const TextCatalogue& catalogue, const QString& heritage,
                            const ReportVoice& voice)
{
    QString report = catalogue.VoicedText(TextCatalogue::IntroductionKey, voice);
    for (const Aspect& aspect : aspects)
        report += (aspect.key == 0 ? QString() : catalogue.VoicedText(aspect.key, voice)) + LineBreak;
    report += heritage;
    report += catalogue.VoicedText(TextCatalogue::ClosingKey, voice);
    return report;
}

std::optional<QList<AspectTextSpan>> AspectTextSpans(const QString& report, const QList<Aspect>& aspects,
                                                     const TextCatalogue& catalogue, const ReportVoice& voice)
{
    const QStringView whole(report);
    qsizetype at = 0;
    // Whether `text` comes next in the report, and if so steps over it.
    const auto take = [&](QStringView text) {
        // The text must match at the current position only; on a match, the position moves past
        // it.
        if (!whole.mid(at).startsWith(text))
            return false;
        at += text.size();
        return true;
    };
    if (!catalogue.Contains(TextCatalogue::IntroductionKey) || !catalogue.Contains(TextCatalogue::ClosingKey)
        || !take(catalogue.VoicedText(TextCatalogue::IntroductionKey, voice)))
        return std::nullopt;
    QList<AspectTextSpan> spans;
    spans.reserve(aspects.size());
    for (const Aspect& aspect : aspects) {
        // If the catalogue lacks an aspect's key, the report cannot have been built from these
        // aspects with this catalogue.
        if (aspect.key != 0 && !catalogue.Contains(aspect.key))
            return std::nullopt;
        const QString text = aspect.key == 0 ? QString() : catalogue.VoicedText(aspect.key, voice);
        const qsizetype offset = at;
        if (!take(text) || !take(LineBreak))
            return std::nullopt;
        // The span covers the aspect's text without its line break, so an aspect with key 0 gives
        // an empty span at its place.
        spans.append({ offset, text.size() });
    }
    const QString closing = catalogue.VoicedText(TextCatalogue::ClosingKey, voice);
    // The heritage section is not parsed entry by entry. If the rest of the report starts with its
    // text, the position jumps to where the closing must begin at the report's end.
    if (catalogue.Contains(HeritageKey) && whole.mid(at).startsWith(catalogue.CatalogueText(HeritageKey))) {
        const qsizetype closingAt = report.size() - closing.size();
        if (closingAt < at)
            return std::nullopt;
        at = closingAt;
    }
    // The closing must follow and end the report exactly; anything left over means the report does
    // not match.
    if (!take(closing) || at != report.size())
        return std::nullopt;
    return spans;
}
