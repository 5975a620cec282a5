// The city form's rules without the window: the field check, the proposed zone,
// the house systems and the confirmation steps.
#include "widgets/MessageBoxes.h"
#include "cities/CityChecks.h"
#include "cities/PlaceConfirmation.h"

#include <QTest>

namespace {

// The hemisphere words the form accepts. Any other text in a word box is a wrong word to the field
// check, while confirmation reads it as east or north (see the confirmation rows).
const QString East = QStringLiteral("شرق");
const QString West = QStringLiteral("غرب");
const QString North = QStringLiteral("شمال");
const QString South = QStringLiteral("جنوب");

// A record given as its ten boxes after the name and country, in the form's
// order: longitude d m s, east/west, latitude d m s, north/south, zone, summer time.
CityFields Record(const QStringList& values)
{
    // The name and country are always those of the default place, so each case varies only the ten
    // boxes. The east/west word goes to orient[0] and takes no text index, so the values after it
    // shift: values[2] (longitude seconds) lands in text[4], and the tags name these text indices
    // (empty seconds give N4).
    CityFields fields;
    fields.text[0] = QStringLiteral("خنيفرة");
    fields.text[1] = QStringLiteral("المغرب");
    fields.text[2] = values[0];
    fields.text[3] = values[1];
    fields.text[4] = values[2];
    fields.orient[0] = values[3];
    fields.text[5] = values[4];
    fields.text[6] = values[5];
    fields.text[7] = values[6];
    fields.orient[1] = values[7];
    fields.text[8] = values[8];
    fields.text[9] = values[9];
    return fields;
}

// The ten boxes of the default place, the same values as the first atlas record; most rows edit a
// copy of it with With.
const QStringList Khenifra { "5", "40", "00", West, "32", "56", "00", North, "0", "0" };

// Takes the list by value, so the shared Khenifra list stays as it is and nested calls can change
// several boxes. The index counts the ten values, not the text indices.
QStringList With(QStringList values, int index, const QString& value)
{
    values[index] = value;
    return values;
}

// The warnings as short tags: N<box> for "not a number" (and the box selected),
// R for a range, H for a hemisphere word; titles and icons are checked apart.
QStringList Tags(const QList<CityWarning>& warnings)
{
    QStringList tags;
    for (const CityWarning& warning : warnings) {
        // Only these three exact texts become tags; any other text stays whole, so an unexpected
        // warning fails the comparison with its full text.
        if (warning.text == QStringLiteral("المرجو إدخال رقم صحيح"))
            tags << QStringLiteral("N%1").arg(warning.selectField);
        else if (warning.text == QStringLiteral("المرجو إدخال قيمة عددية صحيحة"))
            tags << QStringLiteral("R");
        else if (warning.text == QStringLiteral("أعد ترتيب معطيات الجهة الجغرافية"))
            tags << QStringLiteral("H");
        else
            tags << warning.text;
    }
    return tags;
}

} // namespace

// QTest runs the private slots in declaration order. Each slot ending in _data fills a table that
// the slot of the same name without the suffix reads one row at a time with QFETCH.
class TestCityChecks : public QObject {
    Q_OBJECT

private slots:
    void warnings_data();
    void warnings();
    void warningTitlesAndIcons();
    void proposedZone_data();
    void proposedZone();
    void houseSystems();
    void confirmation_data();
    void confirmation();
    void failureChoosesNoPlace_data();
    void failureChoosesNoPlace();
    void defaultPlaceTouchesOnlyTheCoordinates();
};

void TestCityChecks::warnings_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("default place") << Khenifra << QStringList {};
    // The bounds are inclusive: 180 and 90 degrees, 60 minutes and seconds, a zone of -12 and a
    // summer time of 2 all pass the field check.
    QTest::newRow("limits pass") << QStringList { "180", "60", "60", East, "90", "60", "60", South, "-12", "2" }
                                 << QStringList {};
    QTest::newRow("other limits pass") << QStringList { "0", "0", "0", West, "0", "0", "0", North, "12", "0" }
                                       << QStringList {};
    // The atlas holds places at 13 and 14 hours east (Apia, Kiritimati).
    QTest::newRow("zone -13 passes") << With(Khenifra, 8, "-13") << QStringList {};
    QTest::newRow("zone -14 passes") << With(Khenifra, 8, "-14") << QStringList {};
    QTest::newRow("zone 14 passes") << With(Khenifra, 8, "14") << QStringList {};
    // With -14, 14 and -14.5 the accepted zones reach 14 hours on both sides and stop there.
    QTest::newRow("zone -14.5") << With(Khenifra, 8, "-14.5") << QStringList { "R" };
    QTest::newRow("zone 15") << With(Khenifra, 8, "15") << QStringList { "R" };
    // A box that is not a number brings its N tag and then a range warning, and R comes only once
    // after all the N tags, as the last two rows of the table show.
    QTest::newRow("empty seconds") << With(Khenifra, 2, "") << QStringList { "N4", "R" };
    QTest::newRow("180.5 degrees") << With(Khenifra, 0, "180.5") << QStringList { "R" };
    QTest::newRow("negative degrees") << With(Khenifra, 0, "-1") << QStringList { "R" };
    QTest::newRow("91 latitude") << With(Khenifra, 4, "91") << QStringList { "R" };
    // A range failure of a number ends the check: the bad word after it goes unreported.
    QTest::newRow("75 minutes stops before the words") << With(With(Khenifra, 1, "75"), 3, "x") << QStringList { "R" };
    // Wrong words do not end the check: both H tags come, and then the range failure of zone 15.
    QTest::newRow("both words wrong, the check goes on")
        << With(With(With(Khenifra, 3, "x"), 7, ""), 8, "15") << QStringList { "H", "H", "R" };
    QTest::newRow("summer time 3") << With(Khenifra, 9, "3") << QStringList { "R" };
    QTest::newRow("summer time -1") << With(Khenifra, 9, "-1") << QStringList { "R" };
    QTest::newRow("zone and summer time not numbers")
        << With(With(Khenifra, 8, "abc"), 9, "x") << QStringList { "N8", "N9", "R" };
    QTest::newRow("every number box empty")
        << QStringList { "", "", "", West, "", "", "", North, "", "" }
        << QStringList { "N2", "N3", "N4", "N5", "N6", "N7", "N8", "N9", "R" };
}

void TestCityChecks::warnings()
{
    QFETCH(QStringList, values);
    QFETCH(QStringList, expected);
    QCOMPARE(Tags(CheckCityFields(Record(values))), expected);
}

void TestCityChecks::warningTitlesAndIcons()
{
    // The R here comes from the empty seconds, as in the "empty seconds" row. Zone 13 lies within
    // range, and the "x" word goes unreported because the range warning ends the check.
    const auto warnings = CheckCityFields(Record({ "5", "40", "", "x", "32", "56", "00", North, "13", "0" }));
    QCOMPARE(Tags(warnings), (QStringList { "N4", "R" }));
    // A "not a number" warning keeps the default title and no icon; only the range warning has its
    // own title and the warning icon.
    QCOMPARE(warnings[0].title, DefaultMessageTitle());
    QCOMPARE(warnings[0].icon, MessageIcon::None);
    QCOMPARE(warnings[1].title, QStringLiteral("تنبيه هام"));
    QCOMPARE(warnings[1].icon, MessageIcon::Warning);

    const auto words = CheckCityFields(Record(With(Khenifra, 7, "north")));
    QCOMPARE(Tags(words), QStringList { "H" });
    QCOMPARE(words[0].title, DefaultMessageTitle());
    QCOMPARE(words[0].icon, MessageIcon::None);
}

void TestCityChecks::proposedZone_data()
{
    QTest::addColumn<QStringList>("longitude");
    QTest::addColumn<QString>("zone");
    // The zone appears to be the longitude in hours (degrees / 15), rounded, positive west. 7°29′
    // W gives 0.499 and so 0, 7°30′ W gives 0.5 and so 1, and 37°30′ E gives -2.5 and so -3.
    QTest::newRow("5 40 W") << QStringList { "5", "40", "00", West } << "0";
    QTest::newRow("7 29 W") << QStringList { "7", "29", "0", West } << "0";
    QTest::newRow("7 30 W") << QStringList { "7", "30", "0", West } << "1";
    QTest::newRow("20 W") << QStringList { "20", "0", "0", West } << "1";
    QTest::newRow("74 W") << QStringList { "74", "0", "0", West } << "5";
    QTest::newRow("75 W") << QStringList { "75", "0", "0", West } << "5";
    QTest::newRow("0 W") << QStringList { "0", "0", "0", West } << "0";
    // 2°20′ E gives -0.156, which rounds to a negative zero; the zone must still read "0".
    QTest::newRow("2 20 E is 0, not -0") << QStringList { "2", "20", "0", East } << "0";
    QTest::newRow("31 E") << QStringList { "31", "0", "0", East } << "-2";
    QTest::newRow("37 30 E") << QStringList { "37", "30", "0", East } << "-3";
    QTest::newRow("another word counts as east") << QStringList { "74", "0", "0", "x" } << "-5";
    QTest::newRow("empty boxes") << QStringList { "", "", "", West } << "0";
    // Only the leading number of a box counts, and an empty box counts as 0.
    QTest::newRow("leading numbers") << QStringList { "74abc", "", "", West } << "5";
    // The minutes add by their size: 7 and -30 give 7.5 degrees, which rounds to 1.
    QTest::newRow("negative minutes count by size") << QStringList { "7", "-30", "0", West } << "1";
}

void TestCityChecks::proposedZone()
{
    QFETCH(QStringList, longitude);
    QFETCH(QString, zone);
    CityFields fields = Record(Khenifra);
    fields.text[2] = longitude[0];
    fields.text[3] = longitude[1];
    fields.text[4] = longitude[2];
    fields.orient[0] = longitude[3];
    QCOMPARE(ZoneFromLongitude(fields), zone);
    // Only the longitude and its word count.
    fields.orient[1] = South;
    fields.text[5] = QStringLiteral("80");
    QCOMPARE(ZoneFromLongitude(fields), zone);
}

void TestCityChecks::houseSystems()
{
    QCOMPARE(HouseSystemEntries(), (QStringList { "فرنسية", "إنجليزية", "عربية" }));
    // Positions 0 to 2 of the entries give the letters P, C and B; -1, as for no choice, gives an
    // empty letter.
    for (const auto& [position, letter] : { std::pair { 0, "P" }, { 1, "C" }, { 2, "B" } })
        QCOMPARE(HouseSystemLetter(position), QString::fromLatin1(letter));
    QVERIFY(HouseSystemLetter(-1).isEmpty());
}

void TestCityChecks::confirmation_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");
    // Each letters label is "q" with the minutes, then "p" with the degrees (40′ and 5° give
    // "q40p5"), and the seconds are left out.
    QTest::addColumn<QStringList>("labels"); // LabLon, LabLat, LabNS, LabWE
    QTest::addColumn<float>("zone");
    QTest::addColumn<int>("summerTime");

    // The confirmed longitude is negative west and the latitude negative south, the opposite of
    // the zone's sign: 5°40′ W is -(5 + 40/60) = -5.6667.
    QTest::newRow("default place") << Khenifra << -5.6667 << 32.9333
                                   << QStringList { "q40p5", "q56p32", West, North } << 0.0f << 0;
    // A longitude or latitude of exactly zero shows East and South whatever word was typed.
    QTest::newRow("zero longitude west counts as east")
        << QStringList { "0", "0", "0", West, "10", "0", "0", North, "0", "0" } << 0.0 << 10.0
        << QStringList { "q0p0", "q0p10", East, North } << 0.0f << 0;
    QTest::newRow("latitude exactly 0 shows south")
        << QStringList { "10", "0", "0", East, "0", "0", "0", North, "0", "0" } << 10.0 << 0.0
        << QStringList { "q0p10", "q0p0", East, South } << 0.0f << 0;
    QTest::newRow("180 00 accepted") << QStringList { "180", "00", "00", West, "90", "0", "0", South, "12", "1" }
                                     << -180.0 << -90.0 << QStringList { "q0p180", "q0p90", West, South } << 12.0f
                                     << 1;
    QTest::newRow("empty seconds count as 0")
        << QStringList { "31", "14", "", East, "30", "2", "40", North, "-2", "0" } << 31.2333 << 30.0444
        << QStringList { "q14p31", "q2p30", East, North } << -2.0f << 0;
    QTest::newRow("other words are east and north")
        << QStringList { "2", "21", "8", "west", "48", "51", "24", "", "-1", "0" } << 2.3522 << 48.8567
        << QStringList { "q21p2", "q51p48", East, North } << -1.0f << 0;
    QTest::newRow("south and west") << QStringList { "43", "10", "22", West, "22", "54", "24", South, "3", "0" }
                                    << -43.1728 << -22.9067 << QStringList { "q10p43", "q54p22", West, South }
                                    << 3.0f << 0;
    QTest::newRow("seconds stay out of the labels")
        << QStringList { "5", "40", "59", West, "32", "56", "59.9", North, "0", "0" } << -5.6831 << 32.9500
        << QStringList { "q40p5", "q56p32", West, North } << 0.0f << 0;
    // Minutes of 60 or more carry into the degrees: 5°75′ is 6.25 degrees, and the labels show 6°
    // 15′.
    QTest::newRow("75 minutes accepted") << QStringList { "5", "75", "0", West, "32", "0", "0", North, "0", "0" }
                                         << -6.25 << 32.0 << QStringList { "q15p6", "q0p32", West, North } << 0.0f
                                         << 0;
    QTest::newRow("negative degrees are magnitudes")
        << QStringList { "-5", "40", "0", West, "-32", "56", "0", North, "0", "0" } << -5.6667 << 32.9333
        << QStringList { "q40p5", "q56p32", West, North } << 0.0f << 0;
    // The summer time is rounded half to even (2.5 gives 2 and 1.5 gives 2), while the zone keeps
    // its fraction.
    QTest::newRow("zone 1.5, summer 2.5 to even")
        << With(With(Khenifra, 8, "1.5"), 9, "2.5") << -5.6667 << 32.9333
        << QStringList { "q40p5", "q56p32", West, North } << 1.5f << 2;
    QTest::newRow("summer 1.5 to even") << With(Khenifra, 9, "1.5") << -5.6667 << 32.9333
                                        << QStringList { "q40p5", "q56p32", West, North } << 0.0f << 2;
}

void TestCityChecks::confirmation()
{
    QFETCH(QStringList, values);
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    QFETCH(QStringList, labels);
    QFETCH(float, zone);
    QFETCH(int, summerTime);

    const std::optional<BirthPlace> place = ConfirmPlace(Record(values));
    QVERIFY(place);
    // The tolerance of 5e-5 matches the four decimals of the expected values.
    QVERIFY2(qAbs(place->longitude - longitude) < 5e-5, qPrintable(QString::number(place->longitude, 'f', 6)));
    QVERIFY2(qAbs(place->latitude - latitude) < 5e-5, qPrintable(QString::number(place->latitude, 'f', 6)));
    QCOMPARE((QStringList { place->longitudeLetters, place->latitudeLetters, place->eastWest, place->northSouth }),
             labels);
    QCOMPARE(place->label, QStringLiteral("خنيفرة - المغرب"));
    QCOMPARE(place->zone, zone);
    QCOMPARE(int(place->summerTime), summerTime);
}

void TestCityChecks::failureChoosesNoPlace_data()
{
    QTest::addColumn<QStringList>("values");

    // Each row is outside a range or does not fit its field, and confirming it gives no place.
    QTest::newRow("180 30 refused") << QStringList { "180", "30", "00", West, "32", "56", "00", North, "0", "0" };
    QTest::newRow("90 00 01 refused") << QStringList { "5", "40", "0", West, "90", "0", "1", South, "0", "0" };
    QTest::newRow("negative minutes beyond the degrees refused")
        << QStringList { "6", "-400", "0", West, "32", "56", "00", North, "0", "0" };
    QTest::newRow("negative latitude seconds refused")
        << QStringList { "5", "40", "0", West, "0", "0", "-30", North, "0", "0" };
    // Values that do not fit their fields.
    QTest::newRow("zone beyond 32 bits") << With(Khenifra, 8, "1e300");
    QTest::newRow("summer time beyond 16 bits") << With(Khenifra, 9, "40000");
}

void TestCityChecks::failureChoosesNoPlace()
{
    QFETCH(QStringList, values);
    QVERIFY(!ConfirmPlace(Record(values)));
    // Every failure gives the same message.
    QCOMPARE(PlaceFailureMessage(), QStringLiteral("المرجو إدخال أرقام صحيحة"));
}

void TestCityChecks::defaultPlaceTouchesOnlyTheCoordinates()
{
    // The reset writes the default place's six coordinate boxes and two words over the bad ones.
    // The name, the zone (3) and the summer time (1) must come through unchanged.
    CityFields fields = Record({ "180", "30", "7", "x", "95", "1", "2", "y", "3", "1" });
    fields.text[0] = QStringLiteral("مدينة");
    ResetToDefaultPlace(fields);
    const CityFields expected = [] {
        CityFields reset = Record({ "5", "40", "00", West, "32", "56", "00", North, "3", "1" });
        reset.text[0] = QStringLiteral("مدينة");
        return reset;
    }();
    QCOMPARE(fields.text, expected.text);
    QCOMPARE(fields.orient, expected.orient);
}

// QTEST_GUILESS_MAIN gives main a QCoreApplication with no GUI. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCityChecks)
#include "TestCityChecks.moc"
