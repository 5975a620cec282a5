/*
 * Drives a TableStore over a three-record table file as a form would: a QLineEdit is mapped to the
 * first field through the store's QDataWidgetMapper, the store's commands move between and change
 * records, and the file is read back through a separate SQLite connection. init gives every test a
 * fresh folder, file, store and line edit, and cleanup destroys the store before the line edit.
 * The tests show which commands write the mapped edit, how a blank new record, deletion down to
 * one record and a record deleted elsewhere are treated, and that a refused validation stops every
 * command.
 */
#include "stores/TableStore.h"

#include <QDataWidgetMapper>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A table file with three named records.
QString MakeTableFile(const QTemporaryDir& folder)
{
    // Builds the three records, which get ids 1, 2 and 3 in insertion order. The fixed names hold
    // no quote, so pasting them into the literal keeps the SQL well formed.
    const QString path = folder.filePath(QStringLiteral("Data.db"));
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        database.setDatabaseName(path);
        database.open();
        QSqlQuery query(database);
        query.exec(QStringLiteral("CREATE TABLE \"بيانات\" (\"الإسم\" TEXT, \"القيمة\" TEXT, id INTEGER PRIMARY KEY)"));
        for (const char* name : { "first", "second", "third" })
            query.exec(QStringLiteral("INSERT INTO \"بيانات\" (\"الإسم\") VALUES ('%1')").arg(QLatin1String(name)));
    }
    // Runs after the scope has ended the database and query handles.
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return path;
}

// The names stored in the file, read through a connection of their own.
QStringList StoredNames(const QString& path)
{
    QStringList names;
    {
        // A separate connection reads what is actually in the file, not the store's cached model;
        // ORDER BY id makes list positions match record positions.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
        database.setDatabaseName(path);
        database.open();
        QSqlQuery query(QStringLiteral("SELECT \"الإسم\" FROM \"بيانات\" ORDER BY id"), database);
        while (query.next())
            names << query.value(0).toString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    return names;
}

} // namespace

class TestTableStore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void unopenedFileIsReportedAndCommandsDoNothing_data();
    void unopenedFileIsReportedAndCommandsDoNothing();
    void movingWritesTheEdits();
    void aNewRecordLeftEmptyIsNotStored();
    void aNewRecordIsStoredAndBecomesCurrent();
    void deleteKeepsTheLastRecordAndGoesBackToTheFirst();
    void closingWritesTheEdits();
    void aRecordDeletedByAnotherCopyIsStoredAsNewOrDropped_data();
    void aRecordDeletedByAnotherCopyIsStoredAsNewOrDropped();
    void aRefusedValidationKeepsTheRecordAndItsEdits();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_path;
    // Held by pointer so closingWritesTheEdits can destroy the store mid-test and check what its
    // destruction wrote.
    std::unique_ptr<TableStore> m_store;
    // QLineEdit needs a QApplication, which QTEST_MAIN at the end provides.
    std::unique_ptr<QLineEdit> m_name;
};

void TestTableStore::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_path = MakeTableFile(*m_folder);
    m_store = std::make_unique<TableStore>(QStringLiteral("test"));
    m_name = std::make_unique<QLineEdit>();
}

void TestTableStore::cleanup()
{
    // The store goes first, since its destruction writes the mapped edit and so must run while the
    // line edit still exists.
    m_store.reset();
    m_name.reset();
}

// A null array means no file is made; this differs from an empty array, which would make a
// zero-byte file.
void TestTableStore::unopenedFileIsReportedAndCommandsDoNothing_data()
{
    // What is where the table file should be (nothing for a null array), and how it is reported.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("kind");
    QTest::newRow("missing") << QByteArray() << int(StoreError::Kind::NotFound);
    QTest::newRow("damaged") << QByteArray(4096, '\xA5') << int(StoreError::Kind::Damaged);
}

void TestTableStore::unopenedFileIsReportedAndCommandsDoNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(int, kind);
    const QString path = m_folder->filePath(QStringLiteral("Unopened.db"));
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const StoreError opened = m_store->Open(path, QStringLiteral("بيانات"));
    QCOMPARE(int(opened.kind), kind);
    // Open on the missing path creates no file, and the damaged file is left in place.
    QCOMPARE(QFile::exists(path), !content.isNull());
    // Each command, Close included, returns no failure after the failed Open, and the store stays
    // empty with no current record.
    for (const StoreError& failure : { m_store->Next(), m_store->Add(), m_store->Update(), m_store->Delete(),
                                       m_store->Refresh(), m_store->Close() })
        QVERIFY(!failure.Failed());
    QCOMPARE(m_store->Count(), 0);
    QCOMPARE(m_store->Position(), -1);
    QVERIFY(!m_store->CanDelete());
}

void TestTableStore::movingWritesTheEdits()
{
    QVERIFY(!m_store->Open(m_path, QStringLiteral("بيانات")).Failed());
    m_store->Mapper()->addMapping(m_name.get(), 0);
    // The spy is attached before toFirst, so the move to record 0 is its first recorded emission.
    QSignalSpy moves(m_store.get(), &TableStore::repositioned);
    m_store->Mapper()->toFirst();
    QCOMPARE(m_name->text(), QStringLiteral("first"));
    m_store->Next();
    QCOMPARE(m_name->text(), QStringLiteral("second"));
    m_name->setText(QStringLiteral("changed"));
    m_store->Next();
    QCOMPARE(m_name->text(), QStringLiteral("third"));
    QCOMPARE(m_store->Position(), 2);
    m_store->Next();
    // Next on the last record stays at position 2 rather than wrapping.
    QCOMPARE(m_store->Position(), 2);
    m_store->Previous();
    QCOMPARE(m_name->text(), QStringLiteral("changed"));
    // The edit made on record 1 was written when the store moved away from it.
    QCOMPARE(StoredNames(m_path), (QStringList { "first", "changed", "third" }));
    QCOMPARE(moves.first().first().toInt(), 0);
    // The last emission comes from Previous, the final move, to record 1.
    QCOMPARE(moves.last().first().toInt(), 1);
}

void TestTableStore::aNewRecordLeftEmptyIsNotStored()
{
    QVERIFY(!m_store->Open(m_path, QStringLiteral("بيانات")).Failed());
    m_store->Mapper()->addMapping(m_name.get(), 0);
    m_store->Mapper()->toFirst();
    m_store->Add();
    // The blank new record is placed after the three stored ones, at position 3.
    QCOMPARE(m_store->Position(), 3);
    QVERIFY(m_name->text().isEmpty());
    m_store->Previous();
    m_store->Refresh();
    // Leaving the blank record and refreshing stores nothing, so the file still holds three names.
    QCOMPARE(StoredNames(m_path), (QStringList { "first", "second", "third" }));
}

void TestTableStore::aNewRecordIsStoredAndBecomesCurrent()
{
    QVERIFY(!m_store->Open(m_path, QStringLiteral("بيانات")).Failed());
    m_store->Mapper()->addMapping(m_name.get(), 0);
    m_store->Mapper()->toFirst();
    m_store->Add();
    m_name->setText(QStringLiteral("fourth"));
    m_store->Update();
    QCOMPARE(StoredNames(m_path), (QStringList { "first", "second", "third", "fourth" }));
    // After Update the new record stays current, and the line edit keeps showing it.
    QCOMPARE(m_store->Position(), 3);
    QCOMPARE(m_name->text(), QStringLiteral("fourth"));
}

void TestTableStore::deleteKeepsTheLastRecordAndGoesBackToTheFirst()
{
    QVERIFY(!m_store->Open(m_path, QStringLiteral("بيانات")).Failed());
    m_store->Mapper()->addMapping(m_name.get(), 0);
    m_store->Mapper()->toFirst();
    m_store->Next();
    // Deleting record 1 removes "second" and returns to position 0.
    m_store->Delete();
    QCOMPARE(StoredNames(m_path), (QStringList { "first", "third" }));
    QCOMPARE(m_store->Position(), 0);
    m_store->Delete();
    // The first of these deletes removes "first"; the second finds only "third" left, and the file
    // keeps that record.
    m_store->Delete();
    QCOMPARE(StoredNames(m_path), (QStringList { "third" }));
    QCOMPARE(m_name->text(), QStringLiteral("third"));
}

void TestTableStore::closingWritesTheEdits()
{
    QVERIFY(!m_store->Open(m_path, QStringLiteral("بيانات")).Failed());
    m_store->Mapper()->addMapping(m_name.get(), 0);
    m_store->Mapper()->toLast();
    m_name->setText(QStringLiteral("last words"));
    // The store is destroyed without Close, and its destruction still writes the edit showing in
    // the line edit.
    m_store.reset();
    QCOMPARE(StoredNames(m_path), (QStringList { "first", "second", "last words" }));
}

void TestTableStore::aRecordDeletedByAnotherCopyIsStoredAsNewOrDropped_data()
{
    QTest::addColumn<bool>("storeAsNew");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("stored as a new record") << true << QStringList { "first", "third", "changed" };
    QTest::newRow("dropped") << false << QStringList { "first", "third" };
}

void TestTableStore::aRecordDeletedByAnotherCopyIsStoredAsNewOrDropped()
{
    QFETCH(bool, storeAsNew);
    QFETCH(QStringList, stored);
    QVERIFY(!m_store->Open(m_path, QStringLiteral("بيانات")).Failed());
    m_store->Mapper()->addMapping(m_name.get(), 0);
    m_store->Mapper()->toFirst();
    int asked = 0;
    // The handler counts how often it is asked and answers with the row's storeAsNew. true stores
    // the edit as a new record after "third", while false drops it.
    m_store->File().SetRecordGoneHandler([&] {
        ++asked;
        return storeAsNew;
    });
    m_store->Next();
    m_name->setText(QStringLiteral("changed"));
    // Another copy of the program deletes the record being edited.
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other copy"));
        other.setDatabaseName(m_path);
        QVERIFY(other.open());
        QSqlQuery remove(other);
        // The record being edited is deleted through another connection, so the store's Update
        // finds its row gone.
        QVERIFY(remove.exec(QStringLiteral("DELETE FROM \"بيانات\" WHERE \"الإسم\" = 'second'")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other copy"));

    // Update reports no failure whichever answer the handler gives.
    QVERIFY(!m_store->Update().Failed());
    QCOMPARE(asked, 1);
    QCOMPARE(StoredNames(m_path), stored);
    if (storeAsNew)
        QCOMPARE(m_name->text(), QStringLiteral("changed"));
    // Nothing is left to write, or asked again.
    m_store->Close();
    // Close neither asks again nor writes again, so the answer given once is final.
    QCOMPARE(asked, 1);
    QCOMPARE(StoredNames(m_path), stored);
}

void TestTableStore::aRefusedValidationKeepsTheRecordAndItsEdits()
{
    QVERIFY(!m_store->Open(m_path, QStringLiteral("بيانات")).Failed());
    m_store->Mapper()->addMapping(m_name.get(), 0);
    m_store->Mapper()->toFirst();
    bool accept = false;
    // The hook is consulted before a command writes; while it returns false, nothing moves, is
    // added, is written or is reread.
    m_store->SetValidate([&] { return accept; });
    m_name->setText(QStringLiteral("half typed"));
    // All four are pointers to the same member-function type, so one initializer list holds them;
    // each is called in turn and its result ignored.
    for (const auto& command : { &TableStore::Next, &TableStore::Add, &TableStore::Update, &TableStore::Refresh })
        (m_store.get()->*command)();
    QCOMPARE(m_store->Position(), 0);
    QCOMPARE(m_name->text(), QStringLiteral("half typed"));
    QCOMPARE(StoredNames(m_path), (QStringList { "first", "second", "third" }));
    accept = true;
    m_store->Next();
    // Once the hook accepts, the same unsaved text is written by the next move.
    QCOMPARE(StoredNames(m_path), (QStringList { "half typed", "second", "third" }));
}

// QTEST_MAIN makes the QApplication that the QLineEdit needs.
QTEST_MAIN(TestTableStore)
#include "TestTableStore.moc"
