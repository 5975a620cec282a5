#pragma once

#include <QString>

#include <functional>

struct Chart;
class QMenu;
class QWidget;

// The house system the window calculates with, chosen by the user and kept in
// the program's settings (ProgramSettings). Until one is
// chosen, and after «كما في جدول المدن», each pair is calculated with the
// letter of the city form (its three: Placidus, Campanus, Alcabitius). A
// system chosen here takes the place of the city form's letter in every
// calculation of the window: the city form starts on «عربية» at each opening,
// so it would otherwise undo the choice whenever a place is chosen. The city
// form's letter stays with the pair and counts again once the choice is taken
// back. The command line does not read this setting: its --houses chooses.

// The letter chosen, as kept; empty when none is, or when what is kept is no
// offered system (ephemeris/HouseSystems.h).
QString ChosenHouseSystem();
// Keeps `letter` (an offered system's letter, or empty for the city form's).
void SetChosenHouseSystem(const QString& letter);

// The letter a pair is calculated with: the one chosen, else the city form's.
QString HouseSystemOfCalculation(const QString& cityFormLetter, const QString& chosen);

// What the choice is called on the window: «البيوت: كوخ», «البيوت: كما في جدول المدن».
QString HouseSystemCaption(const QString& chosen);
// A system's name as the menu and the window show it: «كوخ (Koch)»; the
// letter itself when it is no offered system.
QString HouseSystemTitle(const QString& letter);

// The line under the wheel that names the houses of `chart` as drawn:
// «البيوت: كوخ (Koch)», or where they fell back «البيوت: بورفيري بدل كوخ (الدائرة القطبية)».
QString HousesDrawnCaption(const Chart& chart);

// The menu of the choice: «كما في جدول المدن», then every offered system with
// its letter, the chosen one checked. `choose` is called with the letter
// picked (empty for the city form's).
QMenu* HouseSystemMenu(QWidget* parent, const QString& chosen, const std::function<void(const QString&)>& choose);
