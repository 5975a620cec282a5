/*
 * Builds the «من تراث العرب» section of the synastry report. It writes an opening text, then an
 * entry for the mansion of each person's Moon, then an entry for each contact PairLotContacts
 * finds between one person's lot of love or marriage and the other person's points. MansionTextKey
 * and LotContactTextKey map these cases to catalogue keys. Each entry is a heading built by the
 * helpers here, followed by the catalogue text voiced for the pair, and an entry is written only
 * when its key is in the catalogue.
 */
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
    // Any other lot falls back to the name LotName gives for its number.
    default: return LotName(int(lot));
    }
}

// "ك" addressing PersonA, marked "كِ" for a woman as the aspects' headings mark it.
QString Yours(const ReportVoice& voice)
{
    return voice.personA == Gender::Female ? QStringLiteral("كِ") : QStringLiteral("ك");
}

// A point of PersonA's chart as the report speaks to them ("زهرتك", "طالعك"),
// or of PersonB's ("زهرة المطلوب", "زهرة سلمى"), as the aspects' headings do.
QString PointOf(Person person, int point, const ReportVoice& voice)
{
    if (person == Person::A) {
        if (point == AscendantPoint)
            return QStringLiteral("طالع") + Yours(voice);
        if (point == MidheavenPoint)
            return QStringLiteral("وسط سمائ") + Yours(voice);
        // For PersonA, point 3 has a stem of its own that the suffix from Yours can follow;
        // PersonB's point 3 goes through BodyName like any other body.
        if (point == 3)
            return QStringLiteral("زهرت") + Yours(voice);
        return BodyName(std::int16_t(point)).trimmed() + Yours(voice);
    }
    // PersonB's points take a space and the name the voice uses for PersonB, not a suffix.
    const QString called = u' ' + voice.PersonBCalled();
    if (point == AscendantPoint)
        return QStringLiteral("طالع") + called;
    if (point == MidheavenPoint)
        return QStringLiteral("وسط سماء") + called;
    return BodyName(std::int16_t(point)).trimmed() + called;
}

QString Entry(const QString& heading, const QString& text)
{
    // Each entry both starts and ends with CR LF, so two entries in a row are parted by one empty
    // line.
    return LineBreak + heading + LineBreak + text + LineBreak;
}

} // namespace

int MansionTextKey(int mansion)
{
    // Mansion 0 gives 401, and the keys run to 428 for mansions 0 to 27.
    return HeritageKey + 1 + mansion;
}

int LotContactTextKey(Lot lot, int angle)
{
    // The row is the lot's index in LoveLots, taking the last match if the lot repeats.
    int row = -1;
    for (int k = 0; k < int(LoveLots.size()); ++k) {
        if (LoveLots[k] == lot)
            row = k;
    }
    // A lot missing from LoveLots gives 0, which HeritageSection treats as no entry.
    if (row < 0)
        return 0;
    // Angle 0 counts as a conjunction, 60 and 120 as harmonious, and any other angle as tense. For
    // example, row 1 at 90 gives 400 + 31 + 3 + 2 = 436.
    const int kind = angle == 0 ? 0 : angle == 60 || angle == 120 ? 1 : 2;
    return HeritageKey + 31 + 3 * row + kind;
}

QString HeritageSection(const Chart& personA, const Chart& personB, const TextCatalogue& catalogue)
{
    // Without the section's own text, the whole section is dropped, entries included.
    if (!catalogue.Contains(HeritageKey))
        return {};
    const ReportVoice voice = VoiceOf(personA, personB);
    QString section = catalogue.VoicedText(HeritageKey, voice);

    const int mansionA = MansionOf(personA.bodies[1].longitude).mansion;
    const int mansionB = MansionOf(personB.bodies[1].longitude).mansion;
    const auto addMansion = [&](const QString& whose, int mansion) {
        // A negative mansion is skipped.
        if (mansion >= 0 && catalogue.Contains(MansionTextKey(mansion)))
            section += Entry(QStringLiteral("%1 في منزلة %2").arg(whose, MansionName(mansion)),
                             catalogue.VoicedText(MansionTextKey(mansion), voice));
    };
    // When both Moons share a mansion, one entry names both, so the same text is not given twice.
    if (mansionA == mansionB) {
        addMansion(QStringLiteral("قمر%1 وقمر %2 كلاهما").arg(Yours(voice), voice.PersonBCalled()), mansionA);
    } else {
        addMansion(QStringLiteral("قمر") + Yours(voice), mansionA);
        addMansion(QStringLiteral("قمر ") + voice.PersonBCalled(), mansionB);
    }

    for (const LotContact& contact : PairLotContacts(personA, personB)) {
        const int key = LotContactTextKey(contact.lot, contact.angle);
        if (key == 0 || !catalogue.Contains(key))
            continue;
        // The lot belongs to `owner`, and the point it touches lies in the other person's chart,
        // which is why the Person passed to PointOf is swapped.
        const bool yours = contact.owner == Person::A;
        const QString heading = QStringLiteral("%1 بين %2 %3 و %4")
                                    .arg(AspectName(contact.angle), LotHeadingName(contact.lot),
                                         yours ? QStringLiteral("عند") + Yours(voice) : QStringLiteral("عند ") + voice.PersonBCalled(),
                                         PointOf(yours ? Person::B : Person::A, contact.point, voice));
        section += Entry(heading, catalogue.VoicedText(key, voice));
    }
    return section;
}
