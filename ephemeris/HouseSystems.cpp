/*
 * Keeps the house systems offered for a calculation with their Arabic and Latin names, finds one
 * by its letter, asks the ephemeris library for its own name of a letter, and words the sentence
 * shown when a chart's houses are not of the system asked for. That sentence looks up both the
 * asked and the used letters in the offered list, and uses the bare letter where the list has
 * none.
 */
#include "HouseSystems.h"

#include <swephexp.h>

const QList<HouseSystemName>& OfferedHouseSystems()
{
    // Built once, on the first call; the list lives to the end of the program, so
    // OfferedHouseSystem can hand out pointers into it.
    static const QList<HouseSystemName> systems {
        { u'P', QStringLiteral("بلاسيدوس"), QStringLiteral("Placidus") },
        { u'K', QStringLiteral("كوخ"), QStringLiteral("Koch") },
        { u'E', QStringLiteral("البيوت المتساوية"), QStringLiteral("Equal") },
        { u'W', QStringLiteral("البرج الكامل"), QStringLiteral("Whole Sign") },
        { u'O', QStringLiteral("بورفيري"), QStringLiteral("Porphyry") },
        { u'R', QStringLiteral("ريجيومونتانوس"), QStringLiteral("Regiomontanus") },
        { u'C', QStringLiteral("كامبانوس"), QStringLiteral("Campanus") },
        // Abu al-Saqr al-Qabisi, whom the Latin books call Alcabitius.
        { u'B', QStringLiteral("القبيصي"), QStringLiteral("Alcabitius") },
        { u'T', QStringLiteral("التوبوسنتري"), QStringLiteral("Topocentric") },
        { u'M', QStringLiteral("مورينوس"), QStringLiteral("Morinus") },
        { u'D', QStringLiteral("المتساوية من وسط السماء"), QStringLiteral("Equal MC") },
        { u'V', QStringLiteral("المتساوية لفيلو"), QStringLiteral("Vehlow") },
        { u'X', QStringLiteral("بيوت خط الزوال"), QStringLiteral("Meridian") },
        { u'H', QStringLiteral("الأفقية"), QStringLiteral("Horizontal") },
        { u'S', QStringLiteral("شريباتي"), QStringLiteral("Sripati") },
        { u'U', QStringLiteral("كروشينسكي"), QStringLiteral("Krusinski") },
    };
    return systems;
}

const HouseSystemName* OfferedHouseSystem(const QString& letter)
{
    // An empty string or one of two or more characters matches no system.
    if (letter.size() != 1)
        return nullptr;
    // Compared in upper case, so "k" finds Koch; "a" becomes "A" and then "E", the equal houses.
    QChar wanted = letter.at(0).toUpper();
    if (wanted == u'A')
        wanted = u'E';
    for (const HouseSystemName& system : OfferedHouseSystems())
        if (system.letter == wanted)
            return &system;
    return nullptr;
}

QString LibraryHouseSystemName(QChar letter)
{
    return QString::fromLatin1(swe_house_name(letter.unicode()));
}

QString HousesFellBackText(const Chart& chart, QString* english)
{
    if (!chart.HousesFellBack())
        return {};
    const HouseSystemName* asked = OfferedHouseSystem(chart.houseSystem);
    const HouseSystemName* used = OfferedHouseSystem(chart.houseSystemUsed);
    const QString usedArabic = used ? used->arabic : chart.houseSystemUsed;
    const QString usedLatin = used ? used->latin : chart.houseSystemUsed;
    // The asked letter is not offered (for example "Z"), so the sentence calls it unknown rather
    // than blaming the polar circles.
    if (!asked) {
        if (english)
            *english = QStringLiteral("The house system '%1' is unknown: %2 houses were computed.")
                           .arg(chart.houseSystem, usedLatin);
        return QStringLiteral("نظام البيوت «%1» غير معروف، فحُسبت بيوت %2.").arg(chart.houseSystem, usedArabic);
    }
    // The asked system is offered, so its failure is taken as the polar-circle case.
    if (english)
        *english = QStringLiteral("%1 houses cannot be computed within the polar circles: %2 houses were computed.")
                       .arg(asked->latin, usedLatin);
    return QStringLiteral("لا تُحسب بيوت %1 داخل الدائرة القطبية، فحُسبت بيوت %2.").arg(asked->arabic, usedArabic);
}
