/*
 * Data-driven QtTest cases fix the program's rules for text and numbers. They cover reading a
 * numeric prefix or a whole numeric text, printing doubles and floats, rounding into 16-bit range,
 * truncating, choosing a standard zone from a longitude, and building birth date-time texts. Each
 * *_data slot declares typed columns and adds named rows, and QtTest runs the matching slot once
 * per row. There QFETCH reads each column by name and by type. The type must equal the addColumn
 * type exactly, which is why literals are written as 1980.0 or 0.0f.
 */
#include "common/BirthText.h"
#include "common/NumberConversions.h"
#include "common/ZoneRule.h"

#include <QTest>

#include <cmath>
#include <limits>

class TestNumberConversions : public QObject {
    Q_OBJECT

private slots:
    void leadingNumber_data();
    void leadingNumber();
    void strictNumber_data();
    void strictNumber();
    void numberTextDouble_data();
    void numberTextDouble();
    void numberTextFloat_data();
    void numberTextFloat();
    void roundToInt16_data();
    void roundToInt16();
    void truncate_data();
    void truncate();
    void standardZone_data();
    void standardZone();
    void birthText_data();
    void birthText();
};

void TestNumberConversions::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    // QCOMPARE compares doubles fuzzily, so a row such as -5.63 passes on the nearest parse rather
    // than on identical bits.
    QTest::addColumn<double>("expected");
    QTest::newRow("plain integer") << "1980" << 1980.0;
    QTest::newRow("leading zero") << "08" << 8.0;
    // The scan stops at the first character that cannot continue a number, so "2.5abc" gives 2.5.
    // A text with no digits, a lone sign included, gives 0 rather than a failure.
    QTest::newRow("decimal then letters") << "2.5abc" << 2.5;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters only") << "abc" << 0.0;
    QTest::newRow("negative") << "-5.63" << -5.63;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("leading blanks") << "  12x" << 12.0;
    QTest::newRow("trailing blank") << "12 " << 12.0;
    QTest::newRow("fraction without integer part") << ".5" << 0.5;
    QTest::newRow("trailing point") << "3." << 3.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("negative exponent") << "25E-1" << 2.5;
    // An exponent marker with no digits after it is not part of the number, so "4e" reads as 4. A
    // comma also ends the scan, so "2,5" reads as 2.
    QTest::newRow("exponent without digits ignored") << "4e" << 4.0;
    QTest::newRow("comma is not a decimal point") << "2,5" << 2.0;
    // Magnitudes beyond the double range clamp to the largest finite double, keeping their sign,
    // instead of becoming infinity. 1.79769313486232E+308 lies above DBL_MAX
    // (1.7976931348623157E+308) by more than half a unit in the last place, so it overflows and
    // clamps like 1e999.
    QTest::newRow("overflowing exponent") << "1e999" << std::numeric_limits<double>::max();
    QTest::newRow("negative overflow") << "-25e400x" << -std::numeric_limits<double>::max();
    QTest::newRow("largest double as written") << "1.79769313486232E+308" << std::numeric_limits<double>::max();
    // Underflow yields 0 whatever the mantissa, so 0.0001e-400 is 0 as well.
    QTest::newRow("underflowing exponent") << "1e-999" << 0.0;
    QTest::newRow("underflow with zeros") << "0.0001e-400" << 0.0;
    // Digits of other Unicode scripts count as decimal digits, and the Arabic decimal separator
    // counts as the point, so these texts read as 12 and 2.5.
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("١٢") << 12.0;
    QTest::newRow("eastern arabic-indic digits and decimal separator") << QString::fromUtf8("۲٫۵") << 2.5;
}

void TestNumberConversions::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(LeadingNumber(text), expected);
}

void TestNumberConversions::strictNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("expected");
    QTest::newRow("integer") << "31" << true << 31.0;
    QTest::newRow("leading zero") << "07" << true << 7.0;
    QTest::newRow("negative") << "-500" << true << -500.0;
    QTest::newRow("fraction") << "2.5" << true << 2.5;
    QTest::newRow("blanks around") << " 12 " << true << 12.0;
    QTest::newRow("exponent") << "1e2" << true << 100.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blank only") << "   " << false << 0.0;
    QTest::newRow("minus alone") << "-" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("digits then letters") << "12a" << false << 0.0;
    // The words inf and nan are refused, so neither infinity nor NaN can come from a strict parse
    // of them.
    QTest::newRow("infinity word") << "inf" << false << 0.0;
    QTest::newRow("not a number word") << "nan" << false << 0.0;
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("٣١") << true << 31.0;
    QTest::newRow("arabic-indic with letters") << QString::fromUtf8("٣x") << false << 0.0;
}

void TestNumberConversions::strictNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, expected);
    // StrictNumber must consume the whole text, allowing only blanks around it. Any leftover
    // character, a lone sign or blank text gives an empty optional. The C locale is passed, yet
    // Arabic-Indic digits still parse under it.
    const auto value = StrictNumber(text, QLocale::c());
    QCOMPARE(value.has_value(), valid);
    // The expected column is compared only for rows whose text is valid.
    if (valid)
        QCOMPARE(*value, expected);
}

// NumberText(double) keeps 15 significant digits and drops trailing zeros. 0.1 + 0.2 is
// 0.30000000000000004, which rounds at 15 digits to 0.3, while 1/3 keeps fifteen threes. Below
// 0.0001 it switches to an exponent with a sign and two digits, as in 1E-05, and 1e20 prints as
// 1E+20.
void TestNumberConversions::numberTextDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0 << "0";
    // Negative zero prints without its sign.
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("negative decimal") << -5.63 << "-5.63";
    QTest::newRow("integer") << 1980.0 << "1980";
    QTest::newRow("no trailing zeros") << 2.5 << "2.5";
    QTest::newRow("fifteen digits") << 0.1 + 0.2 << "0.3";
    QTest::newRow("one third") << 1.0 / 3.0 << "0.333333333333333";
    QTest::newRow("small") << 0.0001 << "0.0001";
    QTest::newRow("very small") << 0.00001 << "1E-05";
    QTest::newRow("very large") << 1e20 << "1E+20";
}

void TestNumberConversions::numberTextDouble()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(NumberText(value), expected);
}

void TestNumberConversions::numberTextFloat_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("mean local time zone") << float(5.63 / 15) << "0.3753333";
    QTest::newRow("2.9 keeps seven digits") << 2.9f << "2.9";
    QTest::newRow("negative whole") << -2.0f << "-2";
    QTest::newRow("zero") << 0.0f << "0";
}

void TestNumberConversions::numberTextFloat()
{
    QFETCH(float, value);
    QFETCH(QString, expected);
    QCOMPARE(NumberText(value), expected);
}

// RoundToInt16 rounds halves to the even integer (2.5 to 2, 3.5 to 4, -2.5 to -2) and only then
// checks the range -32768 to 32767. So 32767.4 rounds to 32767 and fits. 32767.5 rounds to the
// even 32768 and gives an empty optional, as do -32769 and infinity.
void TestNumberConversions::roundToInt16_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("expected");
    QTest::newRow("half to even down") << 2.5 << true << 2;
    QTest::newRow("half to even up") << 3.5 << true << 4;
    QTest::newRow("negative half") << -2.5 << true << -2;
    QTest::newRow("below half") << 7.49 << true << 7;
    QTest::newRow("above half") << 7.51 << true << 8;
    QTest::newRow("upper limit") << 32767.0 << true << 32767;
    QTest::newRow("lower limit") << -32768.0 << true << -32768;
    QTest::newRow("rounds into range") << 32767.4 << true << 32767;
    QTest::newRow("overflow") << 32767.5 << false << 0;
    QTest::newRow("negative overflow") << -32769.0 << false << 0;
    QTest::newRow("not finite") << std::numeric_limits<double>::infinity() << false << 0;
}

void TestNumberConversions::roundToInt16()
{
    QFETCH(double, value);
    QFETCH(bool, fits);
    QFETCH(int, expected);
    const auto rounded = RoundToInt16(value);
    QCOMPARE(rounded.has_value(), fits);
    // The optional's value is cast to int so that both sides of QCOMPARE have the column's type.
    if (fits)
        QCOMPARE(int(*rounded), expected);
}

// Truncate drops the fraction toward zero, so -5.9 becomes -5, not -6.
void TestNumberConversions::truncate_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("positive") << 5.9 << 5.0;
    QTest::newRow("negative toward zero") << -5.9 << -5.0;
    QTest::newRow("whole") << 3.0 << 3.0;
}

void TestNumberConversions::truncate()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(Truncate(value), expected);
}

// StandardZone gives hours positive west and negative east: the longitude over 15, rounded to the
// nearest meridian. An exact half goes to the farther meridian on both sides, not to the even one.
// So 7.5 W gives 1, 22.5 W (1.5) gives 2 and 37.5 E (2.5) gives -3. 74 W is 4.93 and gives 5.
void TestNumberConversions::standardZone_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("year");
    QTest::addColumn<float>("expected");
    // West of Greenwich the zone is the nearest meridian, as in the east.
    QTest::newRow("5.63 W") << -5.63 << 1980.0 << 0.0f;
    QTest::newRow("7.4 W") << -7.4 << 1980.0 << 0.0f;
    QTest::newRow("7.5 W") << -7.5 << 1980.0 << 1.0f;
    QTest::newRow("20 W") << -20.0 << 1980.0 << 1.0f;
    QTest::newRow("22.5 W") << -22.5 << 1980.0 << 2.0f;
    QTest::newRow("74 W") << -74.0 << 1980.0 << 5.0f;
    QTest::newRow("75 W") << -75.0 << 1980.0 << 5.0f;
    QTest::newRow("Greenwich") << 0.0 << 1980.0 << 0.0f;
    QTest::newRow("31 E") << 31.0 << 1980.0 << -2.0f;
    QTest::newRow("37.5 E") << 37.5 << 1980.0 << -3.0f;
    QTest::newRow("75 E") << 75.0 << 1980.0 << -5.0f;
}

void TestNumberConversions::standardZone()
{
    QFETCH(double, longitude);
    QFETCH(double, year);
    QFETCH(float, expected);
    Q_UNUSED(year);
    const float zone = float(StandardZone(longitude));
    QCOMPARE(zone, expected);
    // QCOMPARE passes -0 against an expected 0 because the two are equal, so the sign bit is
    // checked separately. This matters for the western rows that round to zero, 5.63 W and 7.4 W.
    QVERIFY2(!std::signbit(zone) || zone != 0, "a zero zone must not be written as -0");
}

// BirthText joins year, month and day with slashes and writes hour and minute as read numbers, so
// "02" becomes 2 and "05" becomes 5. ShownBirthText differs only by padding the minute's whole
// part to two digits, so "0" shows as 00 and "7.5" as 07.5, while the hour stays unpadded. Empty
// boxes read as 0, and a negative year keeps its sign.
void TestNumberConversions::birthText_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("shown"); // as the main window shows it
    QTest::newRow("PersonA's initial contents")
        << 1980 << 7 << 26 << "02" << "54" << "1980/7/26 2:54" << "1980/7/26 2:54";
    QTest::newRow("PersonB's initial contents")
        << 1974 << 8 << 8 << "02" << "30" << "1974/8/8 2:30" << "1974/8/8 2:30";
    QTest::newRow("minute 0") << 1500 << 2 << 29 << "12" << "0" << "1500/2/29 12:0" << "1500/2/29 12:00";
    QTest::newRow("minute 5 typed 05") << 1995 << 1 << 10 << "9" << "05" << "1995/1/10 9:5" << "1995/1/10 9:05";
    QTest::newRow("minute 10") << 1995 << 1 << 10 << "9" << "10" << "1995/1/10 9:10" << "1995/1/10 9:10";
    QTest::newRow("fractional hour") << 2000 << 1 << 1 << "2.5" << "0" << "2000/1/1 2.5:0" << "2000/1/1 2.5:00";
    QTest::newRow("fractional minute") << 2000 << 1 << 1 << "2" << "7.5" << "2000/1/1 2:7.5" << "2000/1/1 2:07.5";
    QTest::newRow("empty boxes") << -500 << 12 << 31 << "" << "" << "-500/12/31 0:0" << "-500/12/31 0:00";
}

void TestNumberConversions::birthText()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(QString, expected);
    QFETCH(QString, shown);
    QCOMPARE(BirthText(year, month, day, hour, minute), expected);
    QCOMPARE(ShownBirthText(year, month, day, hour, minute), shown);
}

QTEST_GUILESS_MAIN(TestNumberConversions)
#include "TestNumberConversions.moc"
