/*
 * Writes the reading of a composite or Davison chart as a list of headed sections of catalogue
 * text. Key functions map a point and sign, a point and house, or a pair of planets and an aspect
 * kind to catalogue keys in fixed ranges. RelationshipReadingSections walks the chart in a fixed
 * order (opening, signs, houses, the Moon's mansion, aspects) and adds a section only where the
 * catalogue has the key. The overload for RelationshipChart decides whether houses can be read,
 * and RelationshipReadingText joins the sections into report text.
 */
#include "RelationshipReading.h"

#include "HeritageReport.h"
#include "RelationshipChart.h"
#include "TextCatalogue.h"

#include "charts/ChartTables.h"
#include "charts/Mansions.h"
#include "common/ZodiacTexts.h"

#include <QSet>

#include <cmath>

namespace {

const QString LineBreak = QStringLiteral("\r\n");

constexpr int SignReadingBase = 510;
constexpr int HouseReadingBase = 560;
constexpr int WithinAspectBase = 600;
constexpr int SignCount = 12;

// The sentence the opening ends with when no body is read by house.
const QString HousesNotReadSentence = QStringLiteral(
    "لا نقرأ هنا مواقع الكواكب في البيوت، لأن رؤوس بيوت هذه الهيئة لا تتوالى على ترتيبها حول دائرة البروج، "
    "فلا يُعرف على وجه اليقين في أي بيت يقع كل كوكب.");

// The array is indexed by house - 1, so house 1 is the first entry.
const char16_t* const HouseOrdinals[HouseCount] = {
    u"الأول", u"الثاني", u"الثالث", u"الرابع", u"الخامس", u"السادس",
    u"السابع", u"الثامن", u"التاسع", u"العاشر", u"الحادي عشر", u"الثاني عشر",
};

// Gives each point's index into chart.bodies. The ascendant has none and gives -1, so callers read
// chart.ascendant for it instead.
int BodyOf(ReadingPoint point)
{
    switch (point) {
    case ReadingPoint::Sun: return 0;
    case ReadingPoint::Moon: return 1;
    case ReadingPoint::Venus: return 3;
    case ReadingPoint::Ascendant: break;
    }
    return -1;
}

QString PlanetName(int body)
{
    return BodyName(std::int16_t(body)).trimmed();
}

// "شمس الهيئة المركّبة", "طالع هيئة ديفيسون".
QString PointOfChart(ReadingPoint point, const QString& chartName)
{
    const QString name = point == ReadingPoint::Ascendant ? QStringLiteral("طالع") : PlanetName(BodyOf(point));
    return name + u' ' + chartName;
}

// A planet with the pronoun of the chart (feminine): "قمرها", "زهرتها".
QString PlanetOfIt(int body)
{
    QString name = PlanetName(body);
    // A name ending in ta marbuta has it turned into ta before the suffix, as in "زهرتها".
    if (name.endsWith(u'ة'))
        name.back() = u'ت';
    return name + QStringLiteral("ها");
}

QString KindWords(std::int16_t kind)
{
    return kind == Harmonious ? QStringLiteral("اتصال سعيد") : QStringLiteral("اتصال نحيس");
}

} // namespace

int SignReadingKey(ReadingPoint point, int sign)
{
    // For example, the Moon (1) in sign 3 gives 510 + 12 + 3 = 525.
    if (sign < 0 || sign >= SignCount)
        return 0;
    return SignReadingBase + SignCount * int(point) + sign;
}

int HouseReadingKey(ReadingPoint point, int house)
{
    if (point == ReadingPoint::Ascendant || house < 1 || house > HouseCount)
        return 0;
    // Houses are 1-based, so Venus (2) in house 5 gives 560 + 24 + 4 = 588.
    return HouseReadingBase + HouseCount * int(point) + house - 1;
}

int WithinAspectKey(int bodyA, int bodyB, std::int16_t kind)
{
    // The pair must be ordered with bodyA < bodyB, as FindAspectsWithin produces it. For example,
    // bodies 1 and 3 in a harmonious aspect give 600 + 20 + 6 + 1 = 627.
    if (bodyA < 0 || bodyA >= bodyB || bodyB >= PlanetCount)
        return 0;
    return WithinAspectBase + 20 * bodyA + 2 * bodyB + (kind == Harmonious ? 1 : 2);
}

QList<ReadingSection> RelationshipReadingSections(const Chart& chart, ChartKind kind, const QList<Aspect>& within,
                                                  const TextCatalogue& catalogue, bool housesInOrder)
{
    // A synastry has no chart of its own to read.
    if (kind == ChartKind::Synastry)
        return {};
    const QString chartName = ChartKindTitle(kind);

    QList<ReadingSection> sections;
    const auto add = [&](int key, const QString& heading) {
        if (key != 0 && catalogue.Contains(key))
            sections.append({ heading, catalogue.CatalogueText(key) });
    };

    const int openingKey = kind == ChartKind::Composite ? CompositeOpeningKey : DavisonOpeningKey;
    QString opening = catalogue.Contains(openingKey) ? catalogue.CatalogueText(openingKey) : QString();
    // The houses sentence is joined with a space only when opening text comes before it.
    if (!housesInOrder)
        opening += (opening.isEmpty() ? QString() : QStringLiteral(" ")) + HousesNotReadSentence;
    // The opening is appended even when its text is empty, so it always heads the list.
    sections.append({ QStringLiteral("قراءة %1").arg(chartName), opening });

    static constexpr ReadingPoint BySign[] = { ReadingPoint::Sun, ReadingPoint::Moon, ReadingPoint::Venus,
                                               ReadingPoint::Ascendant };
    for (ReadingPoint point : BySign) {
        const double longitude = point == ReadingPoint::Ascendant ? chart.ascendant : chart.bodies[BodyOf(point)].longitude;
        // A point whose longitude is not finite is skipped.
        if (!std::isfinite(longitude))
            continue;
        const int sign = ZodiacPositionOf(longitude).sign;
        // SignName takes a longitude, so the sign's first degree, 30 × sign, is passed.
        add(SignReadingKey(point, sign), QStringLiteral("%1 في %2").arg(PointOfChart(point, chartName), SignName(30.0 * sign)));
    }

    if (housesInOrder) {
        for (ReadingPoint point : { ReadingPoint::Sun, ReadingPoint::Moon, ReadingPoint::Venus }) {
            const int house = HouseOf(chart.bodies[BodyOf(point)].longitude, chart.cusps);
            // A house below 1 means no house was found for the body, so it is skipped.
            if (house < 1)
                continue;
            add(HouseReadingKey(point, house), QStringLiteral("%1 في البيت %2")
                                                   .arg(PointOfChart(point, chartName),
                                                        QString::fromUtf16(HouseOrdinals[house - 1])));
        }
    }

    const int mansion = MansionOf(chart.bodies[1].longitude).mansion;
    if (mansion >= 0)
        add(MansionTextKey(mansion), QStringLiteral("%1 في منزلة %2")
                                         .arg(PointOfChart(ReadingPoint::Moon, chartName), MansionName(mansion)));

    // Aspects of the same pair and the same kind share one key, and the set keeps that text from
    // being read a second time.
    QSet<int> given;
    for (const Aspect& aspect : within) {
        const int key = WithinAspectKey(aspect.bodyA, aspect.bodyB, aspect.kind);
        if (key == 0 || given.contains(key) || !catalogue.Contains(key))
            continue;
        given.insert(key);
        add(key, QStringLiteral("%1 بين %2 %3 و%4 (%5)")
                     .arg(KindWords(aspect.kind), PlanetName(aspect.bodyA), chartName, PlanetOfIt(aspect.bodyB),
                          AspectName(aspect.angle)));
    }
    return sections;
}

QList<ReadingSection> RelationshipReadingSections(const RelationshipChart& chart, const TextCatalogue& catalogue)
{
    // Only a composite can have cusps out of order, so a Davison chart always reads its houses.
    const bool housesInOrder = !chart.composite || chart.composite->cuspsInOrder;
    return RelationshipReadingSections(chart.chart, chart.kind, chart.aspects, catalogue, housesInOrder);
}

QString RelationshipReadingText(const QList<ReadingSection>& sections)
{
    QString text;
    for (const ReadingSection& section : sections)
        text += section.heading + LineBreak + section.text + LineBreak + LineBreak;
    return text;
}
