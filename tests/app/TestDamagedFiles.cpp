// Damaged or unusable table files: each is answered with the store's message,
// never a crash, and nothing of a good file is lost.
#include "stores/TableStore.h"

#include <QDataWidgetMapper>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks how TableStore answers table files it cannot use: each test builds a damaged file, an odd
// kind of path, a read-only file or folder, or a lock held by another connection, opens it through
// the store and compares the StoreError kind and message. A byte-for-byte read then confirms the
// file on disk is unchanged. Fixtures are written through Execute on a connection separate from
// the store's. init gives every test function and every data row a fresh QTemporaryDir, so nothing
// carries over between them.
const QString Table = QStringLiteral("بيانات");
// Passed to SetRequiredFields; the 'table missing a field' row has only the first of these, which
// is all that makes that file unusable.
const QStringList Fields = { QStringLiteral("الإسم"), QStringLiteral("القيمة") };

// Runs statements on a file through a connection of their own.
void Execute(const QString& path, const QStringList& statements)
{
    {
        // The inner block lets the QSqlDatabase and QSqlQuery go out of scope before the
        // connection is removed by name; Qt warns when a connection is removed while a handle
        // still refers to it. The fixed name allows only one such connection at a time.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        database.setDatabaseName(path);
        database.open();
        QSqlQuery query(database);
        for (const QString& statement : statements)
            query.exec(statement);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

// A well-formed table with the two required text columns and an integer key, holding two rows
// whose second column is null; tests that edit expect 'first' to become 'edited' when read back in
// id order.
const QStringList GoodTable = {
    QStringLiteral("CREATE TABLE \"بيانات\" (\"الإسم\" TEXT, \"القيمة\" TEXT, id INTEGER PRIMARY KEY)"),
    QStringLiteral("INSERT INTO \"بيانات\" (\"الإسم\") VALUES ('first')"),
    QStringLiteral("INSERT INTO \"بيانات\" (\"الإسم\") VALUES ('second')"),
};

// Whole contents of a file, used as a before-and-after snapshot; a file that cannot be opened
// reads as an empty array.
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
    // Replacing the pointer destroys the previous QTemporaryDir and the folder it made, so Data.db
    // never exists until a test creates it.
    void init() { m_folder = std::make_unique<QTemporaryDir>(); m_path = m_folder->filePath(QStringLiteral("Data.db")); }
    void unusableFileIsReportedAndLeftAsItWas_data();
    void unusableFileIsReportedAndLeftAsItWas();
    void unusablePlaceIsNamedForWhatItIs_data();
    void unusablePlaceIsNamedForWhatItIs();
    void readOnlyFileRefusesEditsWithAMessage();
    void readOnlyFolderIsToldBeforeAnyEdit();
    void fileLockedByAnotherCopyWaitsThenSaysSo();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_path;
};

void TestDamagedFiles::unusableFileIsReportedAndLeftAsItWas_data()
{
    // The content is written first, then the statements run on it; the rows with statements start
    // from an empty file, which SQLite takes as a new, empty database.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("statements");
    QTest::newRow("zero bytes") << QByteArray() << QStringList {};
    QTest::newRow("not a table file") << QByteArray("name,value\nfirst,1\n") << QStringList {};
    // Not empty, yet not a database: a single byte value repeated over 4096 bytes.
    QTest::newRow("random bytes") << QByteArray(4096, '\xA5') << QStringList {};
    QTest::newRow("without the table") << QByteArray()
                                       << QStringList { QStringLiteral("CREATE TABLE other (x TEXT)") };
    // The table has the right name and one row but lacks the second required field, so only the
    // required-field check can reject it.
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
        // WriteOnly creates or truncates the file, and the closing brace closes it, so the bytes
        // are on disk before Execute or Bytes read it.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    if (!statements.isEmpty())
        Execute(m_path, statements);
    // The snapshot is taken after the fixture is complete, so the final comparison covers only
    // what the store did.
    const QByteArray before = Bytes(m_path);

    {
        // Scoped so the store is destroyed, and anything it holds on the file is released, before
        // the bytes are compared.
        TableStore store(QStringLiteral("damaged"));
        store.SetRequiredFields(Fields);
        const StoreError opened = store.Open(m_path, Table);
        // Even the zero-byte file, which SQLite itself would accept as an empty database, must be
        // refused with a non-empty detail and leave the store closed.
        QVERIFY(opened.Failed());
        QVERIFY(!opened.detail.isEmpty());
        QVERIFY(!store.IsOpen());
        // On a store that never opened, each of these calls is expected to return without a
        // failure rather than report one again, and Count stays at zero.
        for (const StoreError& failure : { store.Add(), store.Next(), store.Update(), store.Delete(), store.Refresh() })
            QVERIFY(!failure.Failed());
        QCOMPARE(store.Count(), 0);
    }
    // Byte-for-byte equality: the refused open wrote nothing into the file, not even a header into
    // the zero-byte one.
    QCOMPARE(Bytes(m_path), before);
}

void TestDamagedFiles::unusablePlaceIsNamedForWhatItIs_data()
{
    // What is put where the table file should be, and the kind it is reported as.
    QTest::addColumn<QString>("made");
    // Kinds are carried as int and compared as int(opened.kind).
    QTest::addColumn<int>("kind");
    // 'nothing' matches no branch below, so the path stays absent.
    QTest::newRow("nothing") << "nothing" << int(StoreError::Kind::NotFound);
    QTest::newRow("random bytes") << "random" << int(StoreError::Kind::Damaged);
    QTest::newRow("a folder") << "folder" << int(StoreError::Kind::NotAFile);
    QTest::newRow("a named pipe") << "pipe" << int(StoreError::Kind::NotAFile);
    // A symbolic link to a character device: the path exists but is not a regular file.
    QTest::newRow("a link to a device") << "device" << int(StoreError::Kind::NotAFile);
    // The table file is good; only the folder holding it has a name whose bytes are not valid
    // text.
    QTest::newRow("a folder whose name is not text") << "name" << int(StoreError::Kind::UnreadableName);
}

void TestDamagedFiles::unusablePlaceIsNamedForWhatItIs()
{
    QFETCH(QString, made);
    QFETCH(int, kind);
    QString path = m_path;
    // Byte form of the path for the POSIX calls below, which take char pointers rather than a
    // QString.
    const QByteArray local = QFile::encodeName(m_path);
    if (made == QStringLiteral("random")) {
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, '\xA5'));
    } else if (made == QStringLiteral("folder")) {
        QVERIFY(QDir().mkdir(m_path));
    } else if (made == QStringLiteral("pipe")) {
        // mkfifo returns 0 on success. Opening a pipe for reading blocks until a writer appears,
        // and none ever does, so this row only finishes if Open returns without reading the pipe.
        QCOMPARE(::mkfifo(local.constData(), 0600), 0);
    } else if (made == QStringLiteral("device")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_path));
    } else if (made == QStringLiteral("name")) {
        // A folder named in Latin-1, as an older system wrote it, holding a good table file.
        const QByteArray folder = QFile::encodeName(m_folder->path()) + "/donn\xE9es";
        QCOMPARE(::mkdir(folder.constData(), 0700), 0);
        // The good table is made at the plain path first and then moved by raw bytes, because the
        // folder's name cannot be spelled as a QString.
        Execute(m_path, GoodTable);
        QCOMPARE(::rename(local.constData(), (folder + "/Data.db").constData()), 0);
        // decodeName cannot turn the invalid byte back into the same bytes, so the path the store
        // receives does not lead to the folder on disk.
        path = QFile::decodeName(folder) + QStringLiteral("/Data.db");
    }

    TableStore store(QStringLiteral("unusable"));
    const StoreError opened = store.Open(path, Table);
    // The kind must match exactly, so each kind of place has to be told apart rather than folded
    // into a general failure.
    QCOMPARE(int(opened.kind), kind);
    QVERIFY(!store.IsOpen());
    // A plain sentence first, then the store's own prefix and the technical text.
    const QString text = opened.Text();
    QVERIFY2(text.startsWith(opened.Summary()) && !opened.Summary().isEmpty(), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\n") + TableStore::ErrorPrefix()), qPrintable(text));
    // The message must open in Arabic script: the plain sentence comes before any technical text.
    QVERIFY2(text.at(0).script() == QChar::Script_Arabic, qPrintable(text));
    // This phrase must appear in the not-found summary and in no other kind's summary.
    QCOMPARE(opened.Summary().contains(QStringLiteral("لم يُعثر")), kind == int(StoreError::Kind::NotFound));
    if (made == QStringLiteral("name")) {
        // Its name is not text: the temporary folder cannot remove it by itself.
        const QByteArray folder = QFile::encodeName(m_folder->path()) + "/donn\xE9es";
        ::unlink((folder + "/Data.db").constData());
        ::rmdir(folder.constData());
    }
}

// Here the file keeps its own write permission and only its folder loses it; CheckWritable and
// Update must both still report ReadOnly.
void TestDamagedFiles::readOnlyFolderIsToldBeforeAnyEdit()
{
    // Root may write anywhere: a folder without write permission counts as
    // read-only all the same, as it does for any other user.
    Execute(m_path, GoodTable);
    const QString folder = m_folder->path();
    // The owner keeps read and search permission on the folder, so the store can still open and
    // read the file.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const QByteArray before = Bytes(m_path);
    QLineEdit name;
    {
        TableStore store(QStringLiteral("read-only folder"));
        QVERIFY(!store.Open(m_path, Table).Failed());
        QCOMPARE(store.CheckWritable().kind, StoreError::Kind::ReadOnly);
        // Column 0 is the first field; toFirst loads the first row, 'first', into the line edit.
        store.Mapper()->addMapping(&name, 0);
        store.Mapper()->toFirst();
        name.setText(QStringLiteral("edited"));
        QCOMPARE(store.Update().kind, StoreError::Kind::ReadOnly);
        // Update is refused, but the edited text stays pending in the store instead of being
        // dropped.
        QVERIFY(store.HasPendingEdits());
        // The edits go whole into a copy in a folder that takes them.
        QTemporaryDir elsewhere;
        const QString copy = elsewhere.filePath(QStringLiteral("Copy.db"));
        // The copy holds the whole table with the pending edit applied: the first row edited and
        // the second untouched.
        QVERIFY(!store.SavePendingTo(copy).Failed());
        QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copy reader"));
        reader.setDatabaseName(copy);
        QVERIFY(reader.open());
        QSqlQuery names(QStringLiteral("SELECT \"الإسم\" FROM \"بيانات\" ORDER BY id"), reader);
        QStringList stored;
        while (names.next())
            stored << names.value(0).toString();
        QCOMPARE(stored, (QStringList { "edited", "second" }));
        // The query and connection are released, and the braces drop the reader handle, before the
        // connection is removed by name.
        names.finish();
        reader.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("copy reader"));
    // Write permission comes back before the comparison, and so that QTemporaryDir can delete the
    // folder.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The original is unchanged even though an edit was pending and was saved elsewhere.
    QCOMPARE(Bytes(m_path), before);

    // The same file in a folder that takes writes is writable.
    TableStore store(QStringLiteral("writable"));
    QVERIFY(!store.Open(m_path, Table).Failed());
    QVERIFY(!store.CheckWritable().Failed());
}

void TestDamagedFiles::readOnlyFileRefusesEditsWithAMessage()
{
    Execute(m_path, GoodTable);
    // Read-only for everyone while the folder stays writable, the reverse of the previous test.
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
        // Moving off the edited row is where the write is attempted, so the ReadOnly failure is
        // returned by Next itself, not by an explicit Update.
        const StoreError moved = store.Next();
        QCOMPARE(moved.kind, StoreError::Kind::ReadOnly);
        QVERIFY2(moved.Text().contains(QStringLiteral("للقراءة فقط")), qPrintable(moved.Text()));
        // The edit is still there for the user to copy elsewhere.
        store.Previous();
        // The line edit still shows 'edited' after coming back, so the refusal did not reload the
        // row from disk.
        QCOMPARE(name.text(), QStringLiteral("edited"));
    }
    // Owner write is restored so the temporary folder can be removed; the bytes are compared
    // afterwards.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(Bytes(m_path), before);
}

void TestDamagedFiles::fileLockedByAnotherCopyWaitsThenSaysSo()
{
    Execute(m_path, GoodTable);
    // A second, independent connection stands for another running copy of the program.
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other copy"));
    other.setDatabaseName(m_path);
    QVERIFY(other.open());
    QSqlQuery lock(other);
    // BEGIN EXCLUSIVE takes SQLite's exclusive lock at once, so other connections can neither read
    // nor write the file until COMMIT.
    QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));

    QLineEdit name;
    {
        TableStore store(QStringLiteral("locked"));
        // Opening reads nothing while the other copy writes: the first read waits too.
        StoreError failure = store.Open(m_path, Table);
        // Open may already fail on the lock, or succeed and fail only when the edit is written;
        // either way the failure must be InUse.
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
        // If the first open failed there is no row or mapping yet, so the same edit is set up
        // again after a fresh open.
        if (!opened) {
            QVERIFY(!store.Open(m_path, Table).Failed());
            store.Mapper()->addMapping(&name, 0);
            store.Mapper()->toFirst();
            name.setText(QStringLiteral("edited"));
        }
        // Its result is not checked; the row read back below is what shows the edit arrived.
        store.Update();
    }
    // The lock query is released before the same connection is used again to read the row back.
    lock.finish();
    QSqlQuery check(QStringLiteral("SELECT \"الإسم\" FROM \"بيانات\" ORDER BY id"), other);
    QVERIFY(check.next());
    QCOMPARE(check.value(0).toString(), QStringLiteral("edited"));
    check.finish();
    other.close();
    // The last handle is dropped before removeDatabase, which warns when a connection is still in
    // use.
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("other copy"));
}

// QTEST_MAIN creates a QApplication, which the QLineEdit widgets need.
QTEST_MAIN(TestDamagedFiles)
#include "TestDamagedFiles.moc"
