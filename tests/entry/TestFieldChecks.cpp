/*
 * QtTest cases for the checks on each birth-date box. FieldRefuses decides whether a typed text is
 * refused for a DateField, and PutBackText gives the text restored into that field.
 * FieldUnfinished separates refused texts that could still become valid from those that never can.
 * The refusal rows are expanded from a small table of fields, each with its put-back text and its
 * typed cases, into one named row per text.
 */
#include "entry/FieldChecks.h"

#include <QTest>

class TestFieldChecks : public QObject {
    Q_OBJECT

private slots:
    void refusals_data();
    void refusals();
    void putBackTextsAreAccepted();
    void unfinishedEntries_data();
    void unfinishedEntries();
};

// Registers DateField with the meta-type system so it can serve as a column type for addColumn and
// QFETCH.
Q_DECLARE_METATYPE(DateField)

void TestFieldChecks::refusals_data()
{
    QTest::addColumn<DateField>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("putBack");
    // The rows set the accepted ranges: day 1 to 31, month 1 to 12, year -3000 to 3000, hour 0 to
    // 23 with fractions allowed, and minute 0 to 59. A negative day or month such as -5 or -1
    // passes here, and the whole-date check refuses it later; hour -1 is refused at once.
    const struct {
        DateField field;
        const char* name;
        QString putBack;
        QList<QPair<QString, bool>> cases;
    } rows[] = {
        { DateField::Day, "day", "26",
          { { "", true }, { "0", true }, { "3", false }, { "31", false }, { "32", true }, { "-5", false },
            { "x", true }, { "08", false } } },
        { DateField::Month, "month", "07", { { "0", true }, { "12", false }, { "13", true }, { "-1", false } } },
        { DateField::Year, "year", "1980",
          { { "-", true }, { "3000", false }, { "3001", true }, { "-500", false }, { "-3000", false },
            { "-3001", true } } },
        { DateField::Hour, "hour", "2",
          { { "23", false }, { "24", true }, { "0", false }, { "-1", true }, { "2.5", false } } },
        { DateField::Minute, "minute", "54", { { "59", false }, { "60", true }, { "0", false }, { "5a", true } } },
    };
    // Each case becomes a row named after the field and the quoted text, such as day "08". The
    // buffer from qPrintable lasts until the end of the addRow call, which is all it needs.
    for (const auto& row : rows)
        for (const auto& [text, refused] : row.cases)
            QTest::addRow("%s \"%s\"", row.name, qPrintable(text)) << row.field << text << refused << row.putBack;
}

void TestFieldChecks::refusals()
{
    QFETCH(DateField, field);
    QFETCH(QString, text);
    QFETCH(bool, refused);
    QFETCH(QString, putBack);
    QCOMPARE(FieldRefuses(field, text), refused);
    // The put-back text does not depend on the typed text, so it is compared again in every row of
    // its field.
    QCOMPARE(PutBackText(field), putBack);
}

void TestFieldChecks::putBackTextsAreAccepted()
{
    // Each field's put-back text must pass its own check; all five fields are tried.
    for (auto field : { DateField::Day, DateField::Month, DateField::Year, DateField::Hour, DateField::Minute })
        QVERIFY(!FieldRefuses(field, PutBackText(field)));
}

void TestFieldChecks::unfinishedEntries_data()
{
    // What can still become valid waits for the box to be left; what never can
    // is refused at once. Every unfinished text is refused once finished.
    QTest::addColumn<DateField>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("unfinished");
    QTest::newRow("empty day") << DateField::Day << "" << true;
    QTest::newRow("empty minute") << DateField::Minute << "" << true;
    QTest::newRow("day \"0\", the start of \"07\"") << DateField::Day << "0" << true;
    QTest::newRow("month \"0\"") << DateField::Month << "0" << true;
    // An Arabic-Indic zero counts like "0" and so also waits for the box to be left.
    QTest::newRow("Arabic-Indic zero in the month") << DateField::Month << QStringLiteral("٠") << true;
    QTest::newRow("year \"-\"") << DateField::Year << "-" << true;
    QTest::newRow("day \"32\"") << DateField::Day << "32" << false;
    QTest::newRow("day \"-\"") << DateField::Day << "-" << false;
    // "0" can still grow into 01 to 09, but no digit added to "00" gives a month from 1 to 12, so
    // it is refused at once.
    QTest::newRow("month \"00\"") << DateField::Month << "00" << false;
    QTest::newRow("hour \"24\"") << DateField::Hour << "24" << false;
    QTest::newRow("minute \"60\"") << DateField::Minute << "60" << false;
    QTest::newRow("year \"3001\"") << DateField::Year << "3001" << false;
    QTest::newRow("year \"x\"") << DateField::Year << "x" << false;
}

void TestFieldChecks::unfinishedEntries()
{
    QFETCH(DateField, field);
    QFETCH(QString, text);
    QFETCH(bool, unfinished);
    QCOMPARE(FieldUnfinished(field, text), unfinished);
    // Every row here is refused, so FieldUnfinished only sorts among texts that FieldRefuses
    // already refuses.
    QVERIFY(FieldRefuses(field, text));
}

QTEST_GUILESS_MAIN(TestFieldChecks)
#include "TestFieldChecks.moc"
