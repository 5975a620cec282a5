#include "HeritageReport.h"

#include "TextCatalogue.h"

#include "charts/Mansions.h"
#include "common/ZodiacTexts.h"

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// The three lots as the headings name them.
QString LotHeadingName(Lot lot)
{
    switch (lot) {
    case Lot::Love: return QStringLiteral("سهم المحبة والألفة");
    case Lot::MenMarriage: return QStringLiteral("سهم تزويج الرجال");
    case Lot::WomenMarriage: return QStringLiteral("سهم تزويج النساء");
    default: return LotName(int(lot));
    }
}

// A point of PersonA's chart as the report speaks to them ("زهرتك", "طالعك"),
// or of PersonB's ("زهرة المطلوب"), as the aspects' headings do.
QString PointOf(Person person, int point)
{
    if (person == Person::A) {
        if (point == AscendantPoint)
            return QStringLiteral("طالعك");
        if (point == MidheavenPoint)
            return QStringLiteral("وسط سمائك");
        if (point == 3)
            return QStringLiteral("زهرتك");
        return BodyName(std::int16_t(point)).trimmed() + QStringLiteral("ك");
    }
    if (point == AscendantPoint)
        return QStringLiteral("طالع المطلوب");
    if (point == MidheavenPoint)
        return QStringLiteral("وسط سماء المطلوب");
    return BodyName(std::int16_t(point)).trimmed() + QStringLiteral(" المطلوب");
}

QString Entry(const QString& heading, const QString& text)
{
    return LineBreak + heading + LineBreak + text + LineBreak;
}

} // namespace

int MansionTextKey(int mansion)
{
    return HeritageKey + 1 + mansion;
}

int LotContactTextKey(Lot lot, int angle)
{
    int row = -1;
    for (int k = 0; k < int(LoveLots.size()); ++k) {
        if (LoveLots[k] == lot)
            row = k;
    }
    if (row < 0)
        return 0;
    const int kind = angle == 0 ? 0 : angle == 60 || angle == 120 ? 1 : 2;
    return HeritageKey + 31 + 3 * row + kind;
}

QString HeritageSection(const Chart& personA, const Chart& personB, const TextCatalogue& catalogue)
{
    if (!catalogue.Contains(HeritageKey))
        return {};
    QString section = catalogue.CatalogueText(HeritageKey);

    const int mansionA = MansionOf(personA.bodies[1].longitude).mansion;
    const int mansionB = MansionOf(personB.bodies[1].longitude).mansion;
    const auto addMansion = [&](const QString& whose, int mansion) {
        if (mansion >= 0 && catalogue.Contains(MansionTextKey(mansion)))
            section += Entry(QStringLiteral("%1 في منزلة %2").arg(whose, MansionName(mansion)),
                             catalogue.CatalogueText(MansionTextKey(mansion)));
    };
    if (mansionA == mansionB) {
        addMansion(QStringLiteral("قمرك وقمر المطلوب كلاهما"), mansionA);
    } else {
        addMansion(QStringLiteral("قمرك"), mansionA);
        addMansion(QStringLiteral("قمر المطلوب"), mansionB);
    }

    for (const LotContact& contact : PairLotContacts(personA, personB)) {
        const int key = LotContactTextKey(contact.lot, contact.angle);
        if (key == 0 || !catalogue.Contains(key))
            continue;
        const bool yours = contact.owner == Person::A;
        const QString heading = QStringLiteral("%1 بين %2 %3 و %4")
                                    .arg(AspectName(contact.angle), LotHeadingName(contact.lot),
                                         yours ? QStringLiteral("عندك") : QStringLiteral("عند المطلوب"),
                                         PointOf(yours ? Person::B : Person::A, contact.point));
        section += Entry(heading, catalogue.CatalogueText(key));
    }
    return section;
}
