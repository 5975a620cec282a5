// Damaged or unusable table files: each is answered with the store's message,
// never a crash, and nothing of a good file is lost.
#include "stores/TableStore.h"

#include <QDataWidgetMapper>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Table = QStringLiteral("بيانات");
const QStringList Fields = { QStringLiteral("الإسم"), QStringLiteral("القيمة") };

// Runs statements on a file through a connection of their own.
void Execute(const QString& path, const QStringList& statements)
{
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        database.setDatabaseName(path);
        database.open();
        QSqlQuery query(database);
        for (const QString& statement : statements)
            query.exec(statement);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

const QStringList GoodTable = {
    QStringLiteral("CREATE TABLE \"بيانات\" (\"الإسم\" TEXT, \"القيمة\" TEXT, id INTEGER PRIMARY KEY)"),
    QStringLiteral("INSERT INTO \"بيانات\" (\"الإسم\") VALUES ('first')"),
    QStringLiteral("INSERT INTO \"بيانات\" (\"الإسم\") VALUES ('second')"),
};

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

class TestDamagedFiles : public QObject {
    Q_OBJECT

private slots:
    void init() { m_folder = std::make_unique<QTemporaryDir>(); m_path = m_folder->filePath(QStringLiteral("Data.db")); }
    void unusableFileIsReportedAndLeftAsItWas_data();
    void unusableFileIsReportedAndLeftAsItWas();
    void readOnlyFileRefusesEditsWithAMessage();
    void fileLockedByAnotherCopyWaitsThenSaysSo();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_path;
};

void TestDamagedFiles::unusableFileIsReportedAndLeftAsItWas_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("statements");
    QTest::newRow("zero bytes") << QByteArray() << QStringList {};
    QTest::newRow("not a table file") << QByteArray("name,value\nfirst,1\n") << QStringList {};
    QTest::newRow("random bytes") << QByteArray(4096, '\xA5') << QStringList {};
    QTest::newRow("without the table") << QByteArray()
                                       << QStringList { QStringLiteral("CREATE TABLE other (x TEXT)") };
    QTest::newRow("table missing a field")
        << QByteArray() << QStringList { QStringLiteral("CREATE TABLE \"بيانات\" (\"الإسم\" TEXT)"),
                                         QStringLiteral("INSERT INTO \"بيانات\" VALUES ('kept')") };
}

void TestDamagedFiles::unusableFileIsReportedAndLeftAsItWas()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, statements);
    {
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    if (!statements.isEmpty())
        Execute(m_path, statements);
    const QByteArray before = Bytes(m_path);

    {
        TableStore store(QStringLiteral("damaged"));
        store.SetRequiredFields(Fields);
        const StoreError opened = store.Open(m_path, Table);
        QVERIFY(opened.Failed());
        QVERIFY(!opened.detail.isEmpty());
        QVERIFY(!store.IsOpen());
        for (const StoreError& failure : { store.Add(), store.Next(), store.Update(), store.Delete(), store.Refresh() })
            QVERIFY(!failure.Failed());
        QCOMPARE(store.Count(), 0);
    }
    QCOMPARE(Bytes(m_path), before);
}

void TestDamagedFiles::readOnlyFileRefusesEditsWithAMessage()
{
    Execute(m_path, GoodTable);
    QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray before = Bytes(m_path);

    QLineEdit name;
    {
        TableStore store(QStringLiteral("read-only"));
        store.SetRequiredFields(Fields);
        QVERIFY(!store.Open(m_path, Table).Failed());
        store.Mapper()->addMapping(&name, 0);
        store.Mapper()->toFirst();
        name.setText(QStringLiteral("edited"));
        const StoreError moved = store.Next();
        QCOMPARE(moved.kind, StoreError::Kind::ReadOnly);
        QVERIFY2(moved.Text().contains(QStringLiteral("للقراءة فقط")), qPrintable(moved.Text()));
        // The edit is still there for the user to copy elsewhere.
        store.Previous();
        QCOMPARE(name.text(), QStringLiteral("edited"));
    }
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(Bytes(m_path), before);
}

void TestDamagedFiles::fileLockedByAnotherCopyWaitsThenSaysSo()
{
    Execute(m_path, GoodTable);
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other copy"));
    other.setDatabaseName(m_path);
    QVERIFY(other.open());
    QSqlQuery lock(other);
    QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));

    QLineEdit name;
    {
        TableStore store(QStringLiteral("locked"));
        // Opening reads nothing while the other copy writes: the first read waits too.
        StoreError failure = store.Open(m_path, Table);
        const bool opened = !failure.Failed();
        if (opened) {
            store.Mapper()->addMapping(&name, 0);
            store.Mapper()->toFirst();
            name.setText(QStringLiteral("edited"));
            failure = store.Update();
        }
        QCOMPARE(failure.kind, StoreError::Kind::InUse);
        QVERIFY2(failure.Text().contains(QStringLiteral("نسخة أخرى")), qPrintable(failure.Text()));

        // Once the other copy is done, the same edit is written.
        QVERIFY(lock.exec(QStringLiteral("COMMIT")));
        if (!opened) {
            QVERIFY(!store.Open(m_path, Table).Failed());
            store.Mapper()->addMapping(&name, 0);
            store.Mapper()->toFirst();
            name.setText(QStringLiteral("edited"));
        }
        store.Update();
    }
    lock.finish();
    QSqlQuery check(QStringLiteral("SELECT \"الإسم\" FROM \"بيانات\" ORDER BY id"), other);
    QVERIFY(check.next());
    QCOMPARE(check.value(0).toString(), QStringLiteral("edited"));
    check.finish();
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("other copy"));
}

QTEST_MAIN(TestDamagedFiles)
#include "TestDamagedFiles.moc"
