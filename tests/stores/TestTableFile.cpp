// A table file on its own. Damaged or unusable table files: each is answered
// with the store's message, never a crash, and nothing of a good file is lost.
#include "stores/TableFile.h"
#include "support/ArabicText.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Table names the table each test opens, and Fields holds the two fields that SetRequiredFields
// demands; GoodTable below creates both of them plus an id key.
const QString Table = QStringLiteral("بيانات");
const QStringList Fields = { QStringLiteral("الإسم"), QStringLiteral("القيمة") };

// Runs statements on a file through a connection of their own.
void Execute(const QString& path, const QStringList& statements)
{
    {
        // A connection of its own name leaves the default connection alone, and the inner block
        // destroys the database and query before removeDatabase runs. Failures of open and exec
        // are ignored here, because the tests judge the file only through TableFile.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        database.setDatabaseName(path);
        database.open();
        QSqlQuery query(database);
        for (const QString& statement : statements)
            query.exec(statement);
    }
    // The connection is removed only once nothing refers to it, so the next Execute can add the
    // name "fixture" again.
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

// INTEGER PRIMARY KEY gives the rows ids 1 and 2 in insertion order, so ORDER BY id reads "first"
// then "second"; the value field is left NULL.
const QStringList GoodTable = {
    QStringLiteral("CREATE TABLE \"بيانات\" (\"الإسم\" TEXT, \"القيمة\" TEXT, id INTEGER PRIMARY KEY)"),
    QStringLiteral("INSERT INTO \"بيانات\" (\"الإسم\") VALUES ('first')"),
    QStringLiteral("INSERT INTO \"بيانات\" (\"الإسم\") VALUES ('second')"),
};

// Returns an empty array when the file cannot be opened. Comparing the result before and after a
// test shows that nothing was written.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Edits the first field of `row`, as a form's box does through its mapper.
void EditName(TableFile& file, int row, const QString& name)
{
    // The edit reaches only the model, and Write(row) must still be called to store it. A failing
    // QVERIFY returns from this helper alone, though the failure is still recorded.
    QVERIFY(file.Model()->setData(file.Model()->index(row, 0), name));
}

// Reads the model's value, which can be an edit not yet written to the file.
QString NameIn(const TableFile& file, int row) { return file.Model()->index(row, 0).data().toString(); }

} // namespace

class TestTableFile : public QObject {
    Q_OBJECT

private slots:
    // init runs before every test and every data row, so each gets a new empty folder; replacing
    // the pointer deletes the previous folder. m_path names a file that is not created yet.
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

// The content is written first and the statements are run on it afterwards. In the last two rows
// the empty file becomes an SQLite database holding either the wrong table or the right table
// without the value field. The missing-field row also holds a record, whose bytes must survive.
void TestTableFile::unusableFileIsReportedAndLeftAsItWas_data()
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

void TestTableFile::unusableFileIsReportedAndLeftAsItWas()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, statements);
    {
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Only rows with statements open the file through SQLite; the other rows keep exactly the
    // bytes written above.
    if (!statements.isEmpty())
        Execute(m_path, statements);
    // The snapshot is taken after setup, so only what TableFile does afterwards can change it.
    const QByteArray before = Bytes(m_path);

    {
        // The scope destroys the TableFile, with any closing work it does, before the bytes are
        // compared again at the end.
        TableFile file(QStringLiteral("damaged"));
        file.SetRequiredFields(Fields);
        const StoreError opened = file.Open(m_path, Table);
        QVERIFY(opened.Failed());
        QVERIFY(!opened.detail.isEmpty());
        QVERIFY(!file.IsOpen());
        // After a failed Open, every command answers with no failure instead of an error and does
        // nothing. Count stays 0 even after Insert(0), and nothing is pending.
        for (const StoreError& failure : { file.Insert(0), file.Write(0).error, file.Delete(0), file.Reread() })
            QVERIFY(!failure.Failed());
        QCOMPARE(file.Count(), 0);
        QVERIFY(!file.HasPendingEdits());
    }
    QCOMPARE(Bytes(m_path), before);
}

// kind is an int column, so StoreError::Kind needs no metatype declaration for QTest data.
void TestTableFile::unusablePlaceIsNamedForWhatItIs_data()
{
    // What is put where the table file should be, and the kind it is reported as.
    QTest::addColumn<QString>("made");
    QTest::addColumn<int>("kind");
    QTest::newRow("nothing") << "nothing" << int(StoreError::Kind::NotFound);
    QTest::newRow("random bytes") << "random" << int(StoreError::Kind::Damaged);
    QTest::newRow("a folder") << "folder" << int(StoreError::Kind::NotAFile);
    QTest::newRow("a named pipe") << "pipe" << int(StoreError::Kind::NotAFile);
    QTest::newRow("a link to a device") << "device" << int(StoreError::Kind::NotAFile);
    QTest::newRow("a folder whose name is not text") << "name" << int(StoreError::Kind::UnreadableName);
}

void TestTableFile::unusablePlaceIsNamedForWhatItIs()
{
    QFETCH(QString, made);
    QFETCH(int, kind);
    // The path stays m_path in every case but "name", where the file is moved into another folder.
    // In the "nothing" case nothing is created at it.
    QString path = m_path;
    // The path as local 8-bit bytes, for the POSIX calls below.
    const QByteArray local = QFile::encodeName(m_path);
    if (made == QStringLiteral("random")) {
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, '\xA5'));
    } else if (made == QStringLiteral("folder")) {
        QVERIFY(QDir().mkdir(m_path));
    } else if (made == QStringLiteral("pipe")) {
        // Opening a FIFO for reading blocks until a writer appears, so if Open tried to read the
        // pipe this test would never end.
        QCOMPARE(::mkfifo(local.constData(), 0600), 0);
    } else if (made == QStringLiteral("device")) {
        // A symbolic link: reporting NotAFile here means the target is what gets checked, not the
        // link itself.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_path));
    } else if (made == QStringLiteral("name")) {
        // A folder named in Latin-1, as an older system wrote it, holding a good table file.
        const QByteArray folder = QFile::encodeName(m_folder->path()) + "/donn\xE9" "es";
        // The folder is made from raw bytes. The good table is created at m_path first and then
        // renamed into it by bytes, because a QString path could not be relied on to name it.
        QCOMPARE(::mkdir(folder.constData(), 0700), 0);
        Execute(m_path, GoodTable);
        QCOMPARE(::rename(local.constData(), (folder + "/Data.db").constData()), 0);
        // Open gets the name as decodeName turns it back into a QString. Even though the file
        // holds a good table, the expected kind is UnreadableName.
        path = QFile::decodeName(folder) + QStringLiteral("/Data.db");
    }

    // No required fields are set, so the kind depends only on what lies at the path.
    TableFile file(QStringLiteral("unusable"));
    const StoreError opened = file.Open(path, Table);
    QCOMPARE(int(opened.kind), kind);
    QVERIFY(!file.IsOpen());
    // A plain Arabic sentence, and behind it the store's own prefix and the technical text.
    const QString text = opened.Text();
    // Summary must start with an Arabic letter and hold no Latin one, so a library's English
    // wording can appear only in Technical. Technical must begin with the store's prefix and carry
    // more than the prefix alone.
    QVERIFY2(ArabicSentence(opened.Summary()), qPrintable(opened.Summary()));
    QVERIFY2(opened.Technical().startsWith(TableFile::ErrorPrefix()) && opened.Technical() != TableFile::ErrorPrefix(),
             qPrintable(opened.Technical()));
    QCOMPARE(text, opened.Summary() + u'\n' + opened.Technical());
    // The not-found wording appears in Summary for NotFound and for no other kind.
    QCOMPARE(opened.Summary().contains(QStringLiteral("لم يُعثر")), kind == int(StoreError::Kind::NotFound));
    if (made == QStringLiteral("name")) {
        // Its name is not text: the temporary folder cannot remove it by itself.
        const QByteArray folder = QFile::encodeName(m_folder->path()) + "/donn\xE9" "es";
        ::unlink((folder + "/Data.db").constData());
        ::rmdir(folder.constData());
    }
}

void TestTableFile::readOnlyFolderIsToldBeforeAnyEdit()
{
    // Root may write anywhere: a folder without write permission counts as
    // read-only all the same, as it does for any other user.
    Execute(m_path, GoodTable);
    const QString folder = m_folder->path();
    // The file keeps its own write permission, so the ReadOnly kind below can come only from the
    // folder. The permission is restored before the bytes are compared and before QTemporaryDir
    // removes the folder.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const QByteArray before = Bytes(m_path);
    {
        TableFile file(QStringLiteral("read-only folder"));
        QVERIFY(!file.Open(m_path, Table).Failed());
        // CheckWritable reports the folder before any edit is made.
        QCOMPARE(file.CheckWritable().kind, StoreError::Kind::ReadOnly);
        EditName(file, 0, QStringLiteral("edited"));
        // The refused Write leaves the edit pending rather than dropping it.
        QCOMPARE(file.Write(0).error.kind, StoreError::Kind::ReadOnly);
        QVERIFY(file.HasPendingEdits());
        // The edits go whole into a copy in a folder that takes them.
        QTemporaryDir elsewhere;
        const QString copy = elsewhere.filePath(QStringLiteral("Copy.db"));
        // The copy holds every row: the edited first row and the untouched second, in id order.
        QVERIFY(!file.SavePendingTo(copy).Failed());
        // The query is finished and the connection closed inside the scope, so removeDatabase
        // below finds no handle still in use.
        QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copy reader"));
        reader.setDatabaseName(copy);
        QVERIFY(reader.open());
        QSqlQuery names(QStringLiteral("SELECT \"الإسم\" FROM \"بيانات\" ORDER BY id"), reader);
        QStringList stored;
        while (names.next())
            stored << names.value(0).toString();
        QCOMPARE(stored, (QStringList { "edited", "second" }));
        names.finish();
        reader.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("copy reader"));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(Bytes(m_path), before);

    // The same file in a folder that takes writes is writable.
    TableFile file(QStringLiteral("writable"));
    QVERIFY(!file.Open(m_path, Table).Failed());
    QVERIFY(!file.CheckWritable().Failed());
}

void TestTableFile::readOnlyFileRefusesEditsWithAMessage()
{
    Execute(m_path, GoodTable);
    // Read permission only, for everyone. The file still passes Open and its field check; only the
    // write fails.
    QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray before = Bytes(m_path);

    {
        TableFile file(QStringLiteral("read-only"));
        file.SetRequiredFields(Fields);
        QVERIFY(!file.Open(m_path, Table).Failed());
        EditName(file, 0, QStringLiteral("edited"));
        // The kind is ReadOnly, and the Summary holds the Arabic read-only wording while SQLite's
        // text goes to the technical line.
        const StoreError refused = file.Write(0).error;
        QCOMPARE(refused.kind, StoreError::Kind::ReadOnly);
        QVERIFY2(refused.Summary().contains(QStringLiteral("للقراءة فقط")), qPrintable(refused.Summary()));
        QVERIFY2(ArabicSentence(refused.Summary()), qPrintable(refused.Summary()));
        // SQLite's own words stay in the technical line.
        QVERIFY2(refused.Technical().contains(QStringLiteral("readonly")), qPrintable(refused.Technical()));
        // The edit is still there for the user to copy elsewhere.
        QCOMPARE(NameIn(file, 0), QStringLiteral("edited"));
        QVERIFY(file.HasPendingEdits());
    }
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(Bytes(m_path), before);
}

// No timing is measured here. The test accepts either Open or the first Write as the step that
// meets the lock, and requires an InUse failure from whichever it is.
void TestTableFile::fileLockedByAnotherCopyWaitsThenSaysSo()
{
    Execute(m_path, GoodTable);
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other copy"));
    other.setDatabaseName(m_path);
    QVERIFY(other.open());
    QSqlQuery lock(other);
    // An exclusive transaction keeps every other connection from reading or writing the file until
    // COMMIT.
    QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));

    {
        TableFile file(QStringLiteral("locked"));
        // Opening reads nothing while the other copy writes: the first read waits too.
        StoreError failure = file.Open(m_path, Table);
        const bool opened = !failure.Failed();
        if (opened) {
            EditName(file, 0, QStringLiteral("edited"));
            failure = file.Write(0).error;
        }
        QCOMPARE(failure.kind, StoreError::Kind::InUse);
        QVERIFY2(failure.Text().contains(QStringLiteral("نسخة أخرى")), qPrintable(failure.Text()));

        // Once the other copy is done, the same edit is written.
        QVERIFY(lock.exec(QStringLiteral("COMMIT")));
        // When the locked Open failed, the file is opened and the edit repeated, so the same Write
        // is attempted after the lock is gone.
        if (!opened) {
            QVERIFY(!file.Open(m_path, Table).Failed());
            EditName(file, 0, QStringLiteral("edited"));
        }
        QVERIFY(!file.Write(0).error.Failed());
    }
    // The finished lock query frees the other connection, which then reads back the written name.
    lock.finish();
    QSqlQuery check(QStringLiteral("SELECT \"الإسم\" FROM \"بيانات\" ORDER BY id"), other);
    QVERIFY(check.next());
    QCOMPARE(check.value(0).toString(), QStringLiteral("edited"));
    check.finish();
    other.close();
    // Dropping the last handle before removeDatabase leaves no connection in use when it is
    // removed.
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("other copy"));
}

QTEST_GUILESS_MAIN(TestTableFile)
#include "TestTableFile.moc"
