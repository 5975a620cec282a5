#include "entry/FieldChecks.h"

#include <QTest>

class TestFieldChecks : public QObject {
    Q_OBJECT

private slots:
    void refusals_data();
    void refusals();
    void putBackTextsAreAccepted();
};

Q_DECLARE_METATYPE(DateField)

void TestFieldChecks::refusals_data()
{
    QTest::addColumn<DateField>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("putBack");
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
    QCOMPARE(PutBackText(field), putBack);
}

void TestFieldChecks::putBackTextsAreAccepted()
{
    for (auto field : { DateField::Day, DateField::Month, DateField::Year, DateField::Hour, DateField::Minute })
        QVERIFY(!FieldRefuses(field, PutBackText(field)));
}

QTEST_GUILESS_MAIN(TestFieldChecks)
#include "TestFieldChecks.moc"
