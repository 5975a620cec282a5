/*
 * Keeps one house-system letter in the program's settings and turns letters into captions, menu
 * entries and the letter used for calculation. Every function first looks the letter up with
 * OfferedHouseSystem, and a letter that lookup does not find, including the empty one, counts as
 * the city form's choice. SetChosenHouseSystem stores only letters that were found.
 * ChosenHouseSystem checks the stored value again on reading, so a value written by hand reads as
 * no choice.
 */
#include "HouseSystemChoice.h"

#include "common/ProgramSettings.h"
#include "ephemeris/HouseSystems.h"

#include <QActionGroup>
#include <QMenu>

namespace {

// The single key that both ChosenHouseSystem and SetChosenHouseSystem use.
const QString SettingKey = QStringLiteral("calculation/houseSystem");

const QString CityFormWords = QStringLiteral("كما في جدول المدن");

} // namespace

QString ChosenHouseSystem()
{
    const QString kept = ProgramSettings().value(SettingKey).toString();
    // A stored value that is not an offered system, such as one edited by hand, gives the same
    // empty result as no stored value.
    const HouseSystemName* system = OfferedHouseSystem(kept);
    return system ? QString(system->letter) : QString();
}

void SetChosenHouseSystem(const QString& letter)
{
    QSettings settings = ProgramSettings();
    // Any letter that is not offered, including the empty one, removes the key instead of being
    // written.
    if (const HouseSystemName* system = OfferedHouseSystem(letter))
        settings.setValue(SettingKey, QString(system->letter));
    else
        settings.remove(SettingKey);
}

QString HouseSystemOfCalculation(const QString& cityFormLetter, const QString& chosen)
{
    const HouseSystemName* system = OfferedHouseSystem(chosen);
    // For example, with chosen empty and cityFormLetter "P" the result is "P"; with an offered
    // chosen letter, that letter wins whatever the city form says.
    return system ? QString(system->letter) : cityFormLetter;
}

QString HouseSystemCaption(const QString& chosen)
{
    const HouseSystemName* system = OfferedHouseSystem(chosen);
    return QStringLiteral("البيوت: ") + (system ? system->arabic : CityFormWords);
}

QString HouseSystemTitle(const QString& letter)
{
    const HouseSystemName* system = OfferedHouseSystem(letter);
    // A letter that is not offered is shown as it stands, so the title is never blank.
    return system ? QStringLiteral("%1 (%2)").arg(system->arabic, system->latin) : letter;
}

QString HousesDrawnCaption(const Chart& chart)
{
    const HouseSystemName* asked = OfferedHouseSystem(chart.houseSystem);
    const HouseSystemName* used = OfferedHouseSystem(chart.houseSystemUsed);
    // The fallback wording needs both systems to be offered; otherwise the line names only the
    // system used.
    if (chart.HousesFellBack() && asked && used)
        return QStringLiteral("البيوت: %1 بدل %2 (الدائرة القطبية)").arg(used->arabic, asked->arabic);
    return QStringLiteral("البيوت: ") + HouseSystemTitle(chart.houseSystemUsed);
}

QMenu* HouseSystemMenu(QWidget* parent, const QString& chosen, const std::function<void(const QString&)>& choose)
{
    auto* menu = new QMenu(QStringLiteral("نظام البيوت"), parent);
    menu->setObjectName(QStringLiteral("MenuHouses"));
    menu->setLayoutDirection(Qt::RightToLeft);
    // The group is owned by the menu and makes its checkable actions exclusive, so picking one
    // unchecks the rest.
    auto* group = new QActionGroup(menu);
    const auto add = [&](const QString& text, const QString& letter) {
        QAction* action = menu->addAction(text);
        action->setCheckable(true);
        action->setData(letter);
        action->setActionGroup(group);
        // `choose` and `letter` are captured by value, so each action still holds its own copy
        // after this function returns; the menu as context ends the connection along with the
        // menu.
        QObject::connect(action, &QAction::triggered, menu, [choose, letter] { choose(letter); });
        return action;
    };
    const HouseSystemName* current = OfferedHouseSystem(chosen);
    // This entry carries the empty letter and is checked only when `chosen` is not an offered
    // system.
    add(CityFormWords + QStringLiteral(" (فرنسية، إنجليزية، عربية)"), QString())->setChecked(!current);
    menu->addSeparator();
    for (const HouseSystemName& system : OfferedHouseSystems()) {
        // The letter, as the command line's --houses takes it, kept left to right.
        const QString text = HouseSystemTitle(QString(system.letter)) + QStringLiteral("  ") + QChar(0x2066)
            + system.letter + QChar(0x2069);
        add(text, QString(system.letter))->setChecked(current == &system);
    }
    return menu;
}
