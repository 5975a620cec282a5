// The city form on copies of the shipped city table, the world atlas: the record
// commands, the activation, the find box and the commands on the places it
// finds, the zone proposal, the confirmation and its failure path, and the place
// button of the birth-data form.
#include "CityFixture.h"

#include "core/PairCharts.h"
#include "core/WorkingPair.h"
#include "app/FrmMain.h"
#include "widgets/GlyphLabel.h"
#include "widgets/MessageBoxes.h"
#include "stores/TableStore.h"
#include "cities/CityChecks.h"
#include "cities/CityTable.h"
#include "cities/CityTableModel.h"
#include "forms/FrmDataVille.h"
#include "cities/PlaceConfirmation.h"
#include "entry/BirthOffset.h"
#include "forms/FrmDate.h"
#include "synastry/TextCatalogue.h"
#include "support/ArabicText.h"
#include "support/WindowTesting.h"
#include "wheel/WheelDrawing.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

const QString East = QStringLiteral("شرق");
const QString West = QStringLiteral("غرب");
const QString North = QStringLiteral("شمال");
const QString South = QStringLiteral("جنوب");

// A stored record as the form shows it: its twelve fields.
QStringList Twelve(const QStringList& record) { return record.mid(0, 12); }

// The boxes of the form in the stored order: text fields with the two words after the seconds.
QStringList Shown(const FrmDataVille& form)
{
    const CityFields fields = form.Fields();
    QStringList shown;
    for (int i = 0; i < CityTable::TextFieldCount; ++i) {
        shown << fields.text[i];
        if (i == 4 || i == 7)
            shown << fields.orient[i == 4 ? 0 : 1];
    }
    return shown;
}

// Coordinates, zone and summer time that pass the checks, typed into a new place.
void TypeCoordinates(FrmDataVille& form)
{
    const QStringList numbers { "4", "21", "0", "31", "9", "0", "0", "0" };
    for (int i = 2; i <= 9; ++i)
        form.TxtFields(i)->setText(numbers[i - 2]);
    form.CmbOrient(0)->setEditText(West);
    form.CmbOrient(1)->setEditText(North);
}

bool Marked(const QLineEdit* box) { return !box->styleSheet().isEmpty(); }

// A choice made by the user in a drop-down box.
void Choose(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

} // namespace

class TestCityForm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void loadingAndActivation();
    void movingAwayStoresEditsButNotAnUntouchedNewRecord();
    void updateStoresANewRecordAndKeepsIt();
    void deleteOfTheThirdShowsTheFirst_data();
    void deleteOfTheThirdShowsTheFirst();
    void deleteKeepsTheLastRecord();
    void missingTableFile();
    void findByArabicOrLatinName_data();
    void findByArabicOrLatinName();
    void findListsEveryPlaceFoundInKeyOrder_data();
    void findListsEveryPlaceFoundInKeyOrder();
    void commandsWorkOnAFindOfManyPlaces();
    void commandsWorkOnThePlacesFound();
    void findInATableOfAnEarlierVersion();
    void findInATableWithBareNamesOfAnEarlierVersion();
    void findListsWhatItListedBeforeTheOtherNames_data();
    void findListsWhatItListedBeforeTheOtherNames();
    void writtenNamesAreFoundHoweverTyped();
    void deleteOfTheOnlyPlaceFound();
    void enterInTheFindBoxChoosesThePlaceFound();
    void findTextIsNeverReadAsStatement_data();
    void findTextIsNeverReadAsStatement();
    void hemisphereChoiceProposesTheZone();
    void confirmationWritesThePlace();
    void typedCoordinatesMakeAPlaceWithoutTheAtlasZone_data();
    void typedCoordinatesMakeAPlaceWithoutTheAtlasZone();
    void aPlaceThirteenHoursEastIsConfirmedWithoutWarning();
    void warningsComeInOrderAndDoNotStopTheConfirmation();
    void failurePathResetsTheCoordinatesAndStaysOpen();
    void cancelKeepsTheHouseSystemAndWritesTheEdits();
    void browseButtonCutsTheGridOffAndBack();
    void gridClickMakesARecordCurrent();
    void focusSelectsTheWholeText();
    void placeButtonOpensTheFormModally();
    void confirmedPlaceGoesToTheBirthDataForm();
    void eachPersonAtTheirOwnPlaceFoundByName();
    void aPlaceWithoutCoordinatesIsNeitherConfirmedNorStored_data();
    void aPlaceWithoutCoordinatesIsNeitherConfirmedNorStored();
    void deleteAsksFirstNamingThePlace();
    void aPlaceDeletedByAnotherCopyIsOfferedAsANewOne();

private:
    std::unique_ptr<FrmDataVille> MakeForm() { return std::make_unique<FrmDataVille>(m_date, TableFile()); }
    QString TableFile() const { return m_folder.filePath(QStringLiteral("DataLocation.db")); }
    // Nothing was written to the table file.
    bool Unchanged() const { return SameBytes(TableFile(), m_shippedFile); }
    // The stored records that a find of `prefix` lists, read one by one apart from
    // the form: those whose name or Latin name begins with it, without regard to
    // the case of Latin letters; for an Arabic prefix in a table with bare names,
    // those of which one name in the bare names begins with its find key, with or
    // without the article, or whose bare name (of an earlier version) begins with
    // it folded with its blanks.
    QList<QStringList> StoredPlacesBeginningWith(const QString& prefix) const;
    // The keys of the places that the form lists for `typed`, all of them.
    QList<qint64> KeysFound(const QString& typed);

    TextCatalogue m_catalogue;
    QTemporaryDir m_folder;
    // The shipped table, written once; every test starts from a copy of it.
    QTemporaryDir m_shippedFolder;
    QString m_shippedFile;
    int m_shippedCount = 0;
    QList<QStringList> m_first;
    std::unique_ptr<FrmMain> m_main;
    FrmDate* m_date = nullptr;
    QList<ShownMessage> m_messages;
    // The questions asked, each answered with m_answer.
    QStringList m_asked;
    int m_answer = 0;
};

QList<QStringList> TestCityForm::StoredPlacesBeginningWith(const QString& prefix) const
{
    const QString article = QStringLiteral("ال");
    const QString& text = prefix;
    const QString key = ArabicFindKey(text);
    const QString folded = FoldArabic(text);
    const bool arabic = std::any_of(prefix.begin(), prefix.end(),
                                    [](QChar c) { return c.isLetter() && c.script() == QChar::Script_Arabic; });
    const auto begins = [&](const QString& name, const QString& beginning) {
        return name.startsWith(beginning) || (!beginning.startsWith(article) && name.startsWith(article + beginning));
    };
    QList<QStringList> found;
    ForEachStoredRecord(TableFile(), [&](const QStringList& record) {
        // The twelve fields, the Latin name, the zone id, the region, the bare name.
        const auto anyName = [&]() {
            const QStringList names = record[15].split(BareNameSeparator);
            return std::any_of(names.begin(), names.end(), [&](const QString& name) { return begins(name, key); })
                || begins(record[15], folded);
        };
        const bool match = arabic && record.size() > 15
            ? anyName()
            : record[0].startsWith(prefix, Qt::CaseInsensitive) || record.value(12).startsWith(prefix, Qt::CaseInsensitive);
        if (match)
            found << record;
    });
    return found;
}

void TestCityForm::initTestCase()
{
    m_catalogue = TextCatalogue::LoadShipped();
    QVERIFY(m_folder.isValid() && m_shippedFolder.isValid());
    m_shippedFile = m_shippedFolder.filePath(QStringLiteral("DataLocation.db"));
    QVERIFY(SeedShippedCityTable(m_shippedFile));
    m_shippedCount = StoredCount(m_shippedFile);
    m_first = StoredRecords(m_shippedFile, {}, {}, 5);
    QCOMPARE(m_first.size(), 5);
    // The main window paints its artwork when it is made: one for the whole run.
    m_main = std::make_unique<FrmMain>(m_catalogue, FixedClock, m_folder.path());
    m_date = &m_main->DateForm();
}

void TestCityForm::init()
{
    // Every test starts from a fresh copy of the shipped table and the form's initial place.
    QFile::remove(TableFile());
    QVERIFY(QFile::copy(m_shippedFile, TableFile()));
    m_messages.clear();
    SetMessageHandler([this](const ShownMessage& message) { m_messages << message; });
    m_asked.clear();
    m_answer = 0;
    SetChoiceHandler([this](const ShownMessage& message, const QStringList&) {
        m_asked << message.text;
        return m_answer;
    });
}

void TestCityForm::cleanup()
{
    m_date->hide();
    SetMessageHandler({});
    SetChoiceHandler({});
}

void TestCityForm::cleanupTestCase()
{
    m_main.reset();
}

void TestCityForm::loadingAndActivation()
{
    auto form = MakeForm();
    QCOMPARE(form->HouseSystem(), QStringLiteral("B"));
    QCOMPARE(form->ComHsys()->currentText(), QStringLiteral("عربية"));
    QCOMPARE(form->windowTitle(), QStringLiteral(" جدول بيانات المدن"));
    // Opening makes the first record current, without reading the whole atlas.
    QCOMPARE(Shown(*form), Twelve(m_first[0]));
    QCOMPARE(form->Data1Caption(), QStringLiteral("Enregistrement: 1"));
    QVERIFY(form->Data1().Model()->canFetchMore());
    QCOMPARE(form->Data1().Count(), m_shippedCount);

    // The activation shows the current place with the focus in the find box;
    // no record is started.
    ShowActive(*form);
    QCOMPARE(form->Data1().Position(), 0);
    QCOMPARE(form->Data1().Count(), m_shippedCount);
    QCOMPARE(Shown(*form), Twelve(m_first[0]));
    QTRY_COMPARE(QApplication::focusWidget(), form->TxtRecherche());
    QCOMPARE(form->Data1Caption(), QStringLiteral("Enregistrement: 1"));
    // Typed there, a name is looked for.
    QTest::keyClicks(form->TxtRecherche(), QStringLiteral("Sydney"));
    QCOMPARE(form->TxtFields(0)->text(), QStringLiteral("سيدني"));
    form->CmdClose()->click();
    QVERIFY(Unchanged());
    QVERIFY(m_messages.isEmpty());
    QVERIFY(m_asked.isEmpty());
}

void TestCityForm::movingAwayStoresEditsButNotAnUntouchedNewRecord()
{
    const qint64 firstKey = StoredKeyAt(m_shippedFile, 0);
    auto form = MakeForm();
    form->TxtFields(1)->setText(QStringLiteral("المملكة المغربية"));
    form->CmdSuivant()->click();
    QCOMPARE(form->TxtFields(0)->text(), m_first[1][0]);
    QCOMPARE(StoredRecordWithKey(TableFile(), firstKey)[1], QStringLiteral("المملكة المغربية"));

    form->CmdAdd()->click();
    QCOMPARE(Shown(*form), QStringList(12, QString()));
    const QStringList typed { "أزرو", "المغرب", "5", "12", "0", West, "33", "26", "0", North, "0", "0" };
    for (int i = 0, k = 0; i < CityTable::TextFieldCount; ++i, ++k) {
        form->TxtFields(i)->setText(typed[k]);
        if (i == 4 || i == 7)
            form->CmbOrient(i == 4 ? 0 : 1)->setEditText(typed[++k]);
    }
    // The new record comes first; moving on from it writes it after the last
    // record, and the first place follows.
    form->CmdSuivant()->click();
    QCOMPARE(StoredCount(TableFile()), m_shippedCount + 1);
    QCOMPARE(Twelve(LastStoredRecord(TableFile())), typed);
    QCOMPARE(form->TxtFields(0)->text(), m_first[0][0]);
    QCOMPARE(form->Data1().Position(), 0);

    form->CmdAdd()->click();
    QCOMPARE(Shown(*form), QStringList(12, QString()));
    form->CmdSuivant()->click();
    QCOMPARE(form->TxtFields(0)->text(), m_first[0][0]);
    form.reset();
    QCOMPARE(StoredCount(TableFile()), m_shippedCount + 1);
    QVERIFY(m_messages.isEmpty());
}

void TestCityForm::updateStoresANewRecordAndKeepsIt()
{
    auto form = MakeForm();
    form->CmdAdd()->click();
    form->TxtFields(0)->setText(QStringLiteral("إفران"));
    TypeCoordinates(*form);
    form->CmdUpdate()->click();
    QCOMPARE(LastStoredRecord(TableFile()).value(0), QStringLiteral("إفران"));
    QCOMPARE(form->TxtFields(0)->text(), QStringLiteral("إفران"));
    QCOMPARE(form->Data1Caption(), QStringLiteral("Enregistrement: %1").arg(m_shippedCount + 1));
    QVERIFY(m_messages.isEmpty());
}

void TestCityForm::deleteOfTheThirdShowsTheFirst_data()
{
    QTest::addColumn<int>("records");
    // A table read whole, and the atlas, read as far as it is shown.
    QTest::newRow("five places") << 5;
    QTest::newRow("atlas") << 0;
}

void TestCityForm::deleteOfTheThirdShowsTheFirst()
{
    QFETCH(int, records);
    if (records > 0)
        KeepFirstRecords(TableFile(), records);
    const int before = StoredCount(TableFile());
    const qint64 thirdKey = StoredKeyAt(TableFile(), 2);
    auto form = MakeForm();
    form->CmdSuivant()->click();
    form->CmdSuivant()->click();
    QCOMPARE(form->TxtFields(0)->text(), m_first[2][0]);
    form->CmdDelete()->click();
    QCOMPARE(StoredCount(TableFile()), before - 1);
    QVERIFY(StoredRecordWithKey(TableFile(), thirdKey).isEmpty());
    QCOMPARE(Shown(*form), Twelve(m_first[0]));
    QCOMPARE(form->Data1Caption(), QStringLiteral("Enregistrement: 1"));
    QVERIFY(m_messages.isEmpty());
}

void TestCityForm::deleteKeepsTheLastRecord()
{
    KeepFirstRecords(TableFile(), 2);
    auto form = MakeForm();
    form->CmdDelete()->click();
    QCOMPARE(StoredRecords(TableFile()), QList<QStringList> { m_first[1] });
    QCOMPARE(Shown(*form), Twelve(m_first[1]));
    form->CmdDelete()->click();
    QCOMPARE(StoredRecords(TableFile()), QList<QStringList> { m_first[1] });
    QCOMPARE(Shown(*form), Twelve(m_first[1]));
    QVERIFY(m_messages.isEmpty());
}

void TestCityForm::missingTableFile()
{
    QFile::remove(TableFile());
    auto form = MakeForm();
    QCOMPARE(m_messages.size(), 1);
    const ShownMessage& message = m_messages.first();
    // The sentence the user reads is Arabic; the store's technical line is behind the details.
    QVERIFY2(ArabicSentence(message.text), qPrintable(message.text));
    QVERIFY2(message.detail.startsWith(QStringLiteral("Le gestionnaire d'erreurs des données a rencontré l'erreur:")),
             qPrintable(message.detail));
    QVERIFY2(message.detail.contains(QStringLiteral("DataLocation.db")), qPrintable(message.detail));
    QCOMPARE(message.title, DefaultMessageTitle());

    ShowActive(*form);
    for (QPushButton* command : { form->CmdPrecedent(), form->CmdSuivant(), form->CmdAdd(), form->CmdDelete(),
                                  form->CmdUpdate(), form->CmdRefresh() })
        command->click();
    form->TxtRecherche()->setText(QStringLiteral("القاهرة"));
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(!QFile::exists(TableFile()));

    // The boxes still make a place.
    const QStringList typed { "مدينة", "بلد", "31", "14", "0", "30", "2", "0", "-2", "0" };
    for (int i = 0; i < CityTable::TextFieldCount; ++i)
        form->TxtFields(i)->setText(typed[i]);
    form->CmbOrient(0)->setEditText(East);
    form->CmbOrient(1)->setEditText(North);
    form->CmdOK()->click();
    QCOMPARE(form->result(), int(QDialog::Accepted));
    QVERIFY(form->ChosenPlace());
    QCOMPARE(form->ChosenPlace()->label, QStringLiteral("مدينة - بلد"));
    QVERIFY(!QFile::exists(TableFile()));
}

void TestCityForm::findByArabicOrLatinName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byKeys");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("country");

    // The most populous place found comes first.
    QTest::newRow("Arabic name") << "القاهر" << false << "القاهرة" << "مصر";
    QTest::newRow("Arabic name without its article") << "دار البيضاء" << false << "الدار البيضاء" << "المغرب";
    QTest::newRow("Latin name typed key by key") << "casabl" << true << "الدار البيضاء" << "المغرب";
    QTest::newRow("Latin name of two words") << "New York" << false << "نيويورك" << "الولايات المتحدة";
    QTest::newRow("Latin name with its accent") << "Fès" << false << "فاس" << "المغرب";
    QTest::newRow("place known by its Latin name only") << "malmö" << false << "Malmö" << "السويد";
    QTest::newRow("blanks before the name") << "  الرباط" << false << "الرباط" << "المغرب";
    // Arabic names are found however their hamzas, vowels and endings are typed.
    QTest::newRow("alif typed without its hamza") << "الاسكندرية" << false << "الإسكندرية" << "مصر";
    QTest::newRow("beginning typed without its hamza") << "الاسكن" << false << "الإسكندرية" << "مصر";
    QTest::newRow("without the article and the hamza") << "اسكندرية" << false << "الإسكندرية" << "مصر";
    QTest::newRow("vowel marks typed") << "الرِّبَاط" << false << "الرباط" << "المغرب";
    QTest::newRow("taa marbuta typed as haa") << "القاهره" << false << "القاهرة" << "مصر";
    QTest::newRow("tatweel typed") << "مـراكش" << false << "مراكش" << "المغرب";
    QTest::newRow("alif maqsura typed as yaa") << "نزوي" << false << "نزوى" << "عمان";
    // However their words are parted, and by their other Arabic names; the name shown stays.
    QTest::newRow("name typed in two words") << "نيو يورك" << false << "نيويورك" << "الولايات المتحدة";
    QTest::newRow("name typed in two words, begun") << "نيو ي" << false << "نيويورك" << "الولايات المتحدة";
    QTest::newRow("two words typed as one") << "الدارالبيضاء" << false << "الدار البيضاء" << "المغرب";
    QTest::newRow("another Arabic name") << "كازابلانكا" << false << "الدار البيضاء" << "المغرب";
    QTest::newRow("another name, begun") << "كازاب" << false << "الدار البيضاء" << "المغرب";
}

void TestCityForm::findByArabicOrLatinName()
{
    QFETCH(QString, typed);
    QFETCH(bool, byKeys);
    QFETCH(QString, name);
    QFETCH(QString, country);

    auto form = MakeForm();
    ShowActive(*form);
    QLineEdit* find = form->TxtRecherche();
    QVERIFY(find->isVisible());
    if (byKeys)
        QTest::keyClicks(find, typed);
    else
        find->setText(typed);

    // The grid and the bound boxes follow the first place found.
    QCOMPARE(form->TxtFields(0)->text(), name);
    QCOMPARE(form->TxtFields(1)->text(), country);
    QCOMPARE(form->Data1().Position(), 0);
    QCOMPARE(form->Data1Caption(), QStringLiteral("Enregistrement: 1"));
    QTableView* grid = form->DBGrid1();
    QCOMPARE(grid->selectionModel()->currentIndex().row(), 0);
    QCOMPARE(grid->selectionModel()->currentIndex().data().toString(), name);
    // Finding writes nothing: the new record of the activation was never typed in.
    QCOMPARE(find->text(), typed);
    QVERIFY(Unchanged());
    QVERIFY(m_messages.isEmpty());
}

void TestCityForm::findListsEveryPlaceFoundInKeyOrder_data()
{
    QTest::addColumn<QString>("typed");
    // Texts that begin tens of thousands of names, whose places are read by going
    // through the table, and texts that begin fewer, read through the indexes.
    QTest::newRow("Latin letter") << "s";
    QTest::newRow("Latin letter in capitals") << "C";
    QTest::newRow("Latin letters") << "sai";
    QTest::newRow("Arabic letter") << "ا";
    QTest::newRow("Arabic letters without the article") << "دار";
    QTest::newRow("Arabic letters of other names") << "كاز";
    QTest::newRow("Arabic words") << "سان ج";
}

void TestCityForm::findListsEveryPlaceFoundInKeyOrder()
{
    QFETCH(QString, typed);
    const QList<QStringList> found = StoredPlacesBeginningWith(typed);
    QVERIFY(!found.isEmpty());
    auto form = MakeForm();
    form->TxtRecherche()->setText(typed);
    QCOMPARE(Shown(*form), Twelve(found.first()));
    QCOMPARE(form->Data1().Count(), found.size());

    // The grid lists them all as it is scrolled to its end, in the order of their keys.
    QSqlTableModel* model = form->Data1().Model();
    while (model->canFetchMore())
        model->fetchMore();
    QCOMPARE(model->rowCount(), found.size());
    const int name = model->fieldIndex(CityTable::TextField(0));
    const int latin = model->fieldIndex(CityTable::LatinNameField());
    for (int row = 0; row < found.size(); ++row) {
        const QSqlRecord listed = model->record(row);
        if (listed.value(name).toString() != found[row][0] || listed.value(latin).toString() != found[row][12])
            QFAIL(qPrintable(QStringLiteral("row %1: %2 in place of %3").arg(row).arg(listed.value(name).toString(), found[row][0])));
    }
    QVERIFY(m_messages.isEmpty());
}

void TestCityForm::commandsWorkOnAFindOfManyPlaces()
{
    const QList<QStringList> found = StoredPlacesBeginningWith(QStringLiteral("s"));
    QVERIFY2(found.size() > 10000, qPrintable(QString::number(found.size())));
    auto form = MakeForm();
    form->TxtRecherche()->setText(QStringLiteral("s"));
    QCOMPARE(Shown(*form), Twelve(found[0]));
    form->CmdSuivant()->click();
    QCOMPARE(Shown(*form), Twelve(found[1]));
    form->CmdPrecedent()->click();
    QCOMPARE(Shown(*form), Twelve(found[0]));

    // Delete takes the current place found; the next one shows.
    form->CmdDelete()->click();
    QCOMPARE(StoredCount(TableFile()), m_shippedCount - 1);
    QCOMPARE(Shown(*form), Twelve(found[1]));
    QCOMPARE(form->Data1().Count(), found.size() - 1);
    // Places beyond those read first are read as they are moved to.
    form->Data1().MoveTo(1000);
    QCOMPARE(Shown(*form), Twelve(found[1001]));
    form->CmdSuivant()->click();
    QCOMPARE(Shown(*form), Twelve(found[1002]));
    QCOMPARE(form->Data1Caption(), QStringLiteral("Enregistrement: 1002"));
    QVERIFY(m_messages.isEmpty());
}

void TestCityForm::commandsWorkOnThePlacesFound()
{
    auto form = MakeForm();
    ShowActive(*form);
    const QString prefix = QStringLiteral("الر");
    const QList<QStringList> found = StoredPlacesBeginningWith(prefix);
    QVERIFY2(found.size() >= 3, qPrintable(QString::number(found.size())));
    form->TxtRecherche()->setText(prefix);
    QCOMPARE(form->Data1().Count(), found.size());
    QCOMPARE(form->DBGrid1()->model()->rowCount(), found.size());
    QCOMPARE(Shown(*form), Twelve(found[0]));

    form->CmdSuivant()->click();
    QCOMPARE(Shown(*form), Twelve(found[1]));
    form->CmdPrecedent()->click();
    QCOMPARE(Shown(*form), Twelve(found[0]));
    // Down and Up in the find box go through the places found too.
    QTest::keyClick(form->TxtRecherche(), Qt::Key_Down);
    QTest::keyClick(form->TxtRecherche(), Qt::Key_Down);
    QCOMPARE(Shown(*form), Twelve(found[2]));
    QTest::keyClick(form->TxtRecherche(), Qt::Key_Up);
    QCOMPARE(Shown(*form), Twelve(found[1]));
    QCOMPARE(form->TxtRecherche()->text(), prefix);

    // A new place goes after the places found, all read: moving back from it
    // writes it, and as its name begins with the text it is found after the others.
    form->CmdAdd()->click();
    QCOMPARE(form->Data1().Position(), found.size());
    QCOMPARE(Shown(*form), QStringList(12, QString()));
    form->TxtFields(0)->setText(QStringLiteral("الريصاني"));
    form->TxtFields(1)->setText(QStringLiteral("المغرب"));
    TypeCoordinates(*form);
    form->CmdPrecedent()->click();
    QCOMPARE(Shown(*form), Twelve(found.last()));
    QCOMPARE(StoredCount(TableFile()), m_shippedCount + 1);
    QCOMPARE(LastStoredRecord(TableFile()).value(0), QStringLiteral("الريصاني"));
    QCOMPARE(form->Data1().Count(), found.size() + 1);
    form->CmdSuivant()->click();
    QCOMPARE(form->TxtFields(0)->text(), QStringLiteral("الريصاني"));

    // Delete takes the current place found; the first of the others shows.
    form->CmdRefresh()->click();
    QCOMPARE(Shown(*form), Twelve(found[0]));
    form->CmdDelete()->click();
    QCOMPARE(StoredCount(TableFile()), m_shippedCount);
    QCOMPARE(Shown(*form), Twelve(found[1]));
    QCOMPARE(form->Data1().Count(), found.size());
    // Refresh re-reads the places found.
    form->CmdSuivant()->click();
    form->CmdRefresh()->click();
    QCOMPARE(Shown(*form), Twelve(found[1]));

    // An empty box lists every place again, the default place first.
    form->TxtRecherche()->clear();
    QCOMPARE(Shown(*form), Twelve(m_first[0]));
    QCOMPARE(form->Data1().Count(), m_shippedCount);
    QVERIFY(form->Data1().Model()->canFetchMore());
    QVERIFY(m_messages.isEmpty());
}

void TestCityForm::findInATableOfAnEarlierVersion()
{
    KeepFirstRecords(TableFile(), 60);
    DropAtlasColumns(TableFile());
    QCOMPARE(StoredRecords(TableFile(), {}, {}, 1).value(0), Twelve(m_first[0]));
    auto form = MakeForm();
    // Without Latin names, a Latin text is looked for in the place names.
    const QList<QStringList> latin = StoredPlacesBeginningWith(QStringLiteral("xi"));
    QCOMPARE(latin.size(), 1);
    form->TxtRecherche()->setText(QStringLiteral("xi"));
    QCOMPARE(form->Data1().Count(), 1);
    QCOMPARE(Shown(*form), latin.first());
    form->TxtRecherche()->setText(QStringLiteral("القاهر"));
    QCOMPARE(form->TxtFields(0)->text(), QStringLiteral("القاهرة"));
    QVERIFY(m_messages.isEmpty());
}

QList<qint64> TestCityForm::KeysFound(const QString& typed)
{
    auto form = MakeForm();
    form->TxtRecherche()->setText(typed);
    QSqlTableModel* model = form->Data1().Model();
    while (model->canFetchMore())
        model->fetchMore();
    const int key = model->fieldIndex(CityTable::KeyField());
    QList<qint64> keys;
    for (int row = 0; row < model->rowCount(); ++row)
        keys << model->record(row).value(key).toLongLong();
    return keys;
}

void TestCityForm::findInATableWithBareNamesOfAnEarlierVersion()
{
    // A table copied from an earlier atlas keeps its bare names: the name shown
    // alone, folded with its blanks. Its places are found by their names however
    // typed, as before, and now however their words are parted; not by other
    // names, which it does not have.
    KeepEarlierBareNames(TableFile());
    auto form = MakeForm();
    for (const QString& typed : { QStringLiteral("الدار البيضاء"), QStringLiteral("دار البيض"), QStringLiteral("الدار") }) {
        form->TxtRecherche()->setText(typed);
        QCOMPARE(form->TxtFields(0)->text(), QStringLiteral("الدار البيضاء"));
        QCOMPARE(form->Data1().Count(), StoredPlacesBeginningWith(typed).size());
    }
    form->TxtRecherche()->setText(QStringLiteral("نيو يورك"));
    QCOMPARE(form->TxtFields(0)->text(), QStringLiteral("نيويورك"));
    form->TxtRecherche()->setText(QStringLiteral("كازابلانكا"));
    QCOMPARE(form->Data1().Count(), 0);
    QVERIFY(m_messages.isEmpty());
}

void TestCityForm::findListsWhatItListedBeforeTheOtherNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("sameList");
    // Latin texts find as before; Arabic ones list the places they listed before,
    // in the same order, and among them those found by another name.
    QTest::newRow("Latin letter") << "s" << true;
    QTest::newRow("Latin name") << "casa" << true;
    QTest::newRow("Arabic letter") << "م" << false;
    QTest::newRow("Arabic letters") << "الر" << false;
    QTest::newRow("Arabic name") << "القاهرة" << false;
    QTest::newRow("Arabic words") << "الدار الب" << false;
}

void TestCityForm::findListsWhatItListedBeforeTheOtherNames()
{
    QFETCH(QString, typed);
    QFETCH(bool, sameList);
    const QList<qint64> found = KeysFound(typed);
    KeepEarlierBareNames(TableFile());
    const QList<qint64> before = KeysFound(typed);
    QVERIFY(!before.isEmpty());
    if (sameList) {
        QCOMPARE(found, before);
        return;
    }
    // Both lists are in key order: those of before are all found again.
    QVERIFY2(std::includes(found.begin(), found.end(), before.begin(), before.end()),
             qPrintable(QStringLiteral("%1 found, %2 before").arg(found.size()).arg(before.size())));
    QCOMPARE(found.first(), before.first());
    QVERIFY(m_messages.isEmpty());
}

void TestCityForm::writtenNamesAreFoundHoweverTyped()
{
    // The bare name follows the name the form writes, so that a new or edited
    // place is found as the atlas's places are.
    const qint64 firstKey = StoredKeyAt(m_shippedFile, 0);
    auto form = MakeForm();
    form->TxtFields(0)->setText(QStringLiteral("خَنِيفْرَة الأطلس"));
    form->CmdAdd()->click();
    form->TxtFields(0)->setText(QStringLiteral("إيموزار الجديدة"));
    form->TxtFields(1)->setText(QStringLiteral("المغرب"));
    TypeCoordinates(*form);
    form->CmdSuivant()->click();
    QCOMPARE(StoredRecordWithKey(TableFile(), firstKey).value(15), QStringLiteral("خنيفرهالاطلس"));
    QCOMPARE(LastStoredRecord(TableFile()).value(15), QStringLiteral("ايموزارالجديده"));

    form->TxtRecherche()->setText(QStringLiteral("ايموزار الجديده"));
    QCOMPARE(form->Data1().Count(), 1);
    QCOMPARE(form->TxtFields(0)->text(), QStringLiteral("إيموزار الجديدة"));
    // A name changed to Latin letters has no bare name; the Arabic find no longer lists it.
    form->TxtFields(0)->setText(QStringLiteral("Imouzzer"));
    form->CmdRefresh()->click();
    QCOMPARE(LastStoredRecord(TableFile()).value(15), QString());
    QCOMPARE(form->Data1().Count(), 0);
    form->TxtRecherche()->setText(QStringLiteral("خنيفره الا"));
    QCOMPARE(form->TxtFields(0)->text(), QStringLiteral("خَنِيفْرَة الأطلس"));

    // A place renamed is found by its new name only: the atlas's other names went with the old one.
    form->TxtRecherche()->setText(QStringLiteral("كازابلانكا"));
    QCOMPARE(form->TxtFields(0)->text(), QStringLiteral("الدار البيضاء"));
    form->TxtFields(0)->setText(QStringLiteral("كازا"));
    form->CmdRefresh()->click();
    QCOMPARE(form->Data1().Count(), 0);
    form->TxtRecherche()->setText(QStringLiteral("كاز"));
    QCOMPARE(form->TxtFields(0)->text(), QStringLiteral("كازا"));
    QVERIFY(m_messages.isEmpty());
}

void TestCityForm::enterInTheFindBoxChoosesThePlaceFound()
{
    auto form = MakeForm();
    ShowActive(*form);
    // Nothing found: Enter does nothing.
    form->TxtRecherche()->setText(QStringLiteral("Zzqx"));
    QTest::keyClick(form->TxtRecherche(), Qt::Key_Return);
    QVERIFY(form->isVisible());
    QVERIFY(m_messages.isEmpty());

    form->TxtRecherche()->setText(QStringLiteral("Khenifra"));
    QCOMPARE(form->Data1().Count(), 1);
    QTest::keyClick(form->TxtRecherche(), Qt::Key_Enter);
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(form->result(), int(QDialog::Accepted));
    QVERIFY(!form->isVisible());
    QVERIFY(form->ChosenPlace());
    QVERIFY2(form->ChosenPlace()->label.startsWith(QStringLiteral("خنيفرة")), qPrintable(form->ChosenPlace()->label));
}

void TestCityForm::deleteOfTheOnlyPlaceFound()
{
    auto form = MakeForm();
    // Only the default place bears this Latin name.
    form->TxtRecherche()->setText(QStringLiteral("Khenifra"));
    QCOMPARE(form->Data1().Count(), 1);
    QCOMPARE(Shown(*form), Twelve(m_first[0]));
    // The last record of the table stays, not the last one found.
    form->CmdDelete()->click();
    QCOMPARE(StoredCount(TableFile()), m_shippedCount - 1);
    QVERIFY(StoredRecordWithKey(TableFile(), StoredKeyAt(m_shippedFile, 0)).isEmpty());
    QCOMPARE(form->Data1().Count(), 0);
    QCOMPARE(form->Data1().Position(), -1);
    // Nothing found: the boxes show no place, and the record commands do nothing.
    QCOMPARE(Shown(*form), QStringList(12, QString()));
    for (QPushButton* command : { form->CmdPrecedent(), form->CmdSuivant(), form->CmdDelete(), form->CmdRefresh() })
        command->click();
    QCOMPARE(StoredCount(TableFile()), m_shippedCount - 1);
    QCOMPARE(Shown(*form), QStringList(12, QString()));
    // Nor does a text found nowhere leave the place shown before in the boxes.
    form->TxtRecherche()->setText(QStringLiteral("Casablanca"));
    QCOMPARE(form->TxtFields(0)->text(), QStringLiteral("الدار البيضاء"));
    form->TxtRecherche()->setText(QStringLiteral("Casablancaq"));
    QCOMPARE(Shown(*form), QStringList(12, QString()));
    QVERIFY(m_messages.isEmpty());
}

void TestCityForm::findTextIsNeverReadAsStatement_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("quote") << "x' OR '1'='1";
    QTest::newRow("statement") << "'); DROP TABLE \"DataCity\"; --";
    QTest::newRow("double quote") << "\"";
    QTest::newRow("wildcard") << "%";
    QTest::newRow("one-letter wildcard") << "_";
}

void TestCityForm::findTextIsNeverReadAsStatement()
{
    QFETCH(QString, typed);
    auto form = MakeForm();
    form->TxtRecherche()->setText(typed);
    QCOMPARE(form->Data1().Count(), StoredPlacesBeginningWith(typed).size());
    QVERIFY(m_messages.isEmpty());
    form.reset();
    QVERIFY(Unchanged());
}

void TestCityForm::hemisphereChoiceProposesTheZone()
{
    auto form = MakeForm();
    form->TxtFields(2)->setText(QStringLiteral("74"));
    form->TxtFields(3)->setText(QStringLiteral("0"));
    Choose(form->CmbOrient(0), 1);
    QCOMPARE(form->CmbOrient(0)->currentText(), West);
    QCOMPARE(form->TxtFields(8)->text(), QStringLiteral("5"));

    // A choice in the latitude box proposes from the longitude too.
    form->CmbOrient(0)->setEditText(East);
    form->TxtFields(2)->setText(QStringLiteral("31"));
    Choose(form->CmbOrient(1), 1);
    QCOMPARE(form->CmbOrient(1)->currentText(), South);
    QCOMPARE(form->TxtFields(8)->text(), QStringLiteral("-2"));

    // The proposal is stored with the record like a typed value.
    form->CmdSuivant()->click();
    const QStringList stored = StoredRecordWithKey(TableFile(), StoredKeyAt(m_shippedFile, 0));
    QCOMPARE(stored.mid(2, 8), (QStringList { "31", "0", "00", East, "32", "56", "00", South }));
    QCOMPARE(stored[10], QStringLiteral("-2"));
}

void TestCityForm::confirmationWritesThePlace()
{
    const int cairo = StoredPosition(TableFile(), QStringLiteral("\"الإسم اللاتيني\" = ? AND \"البلد\" = ?"),
                                     { QStringLiteral("Cairo"), QStringLiteral("مصر") });
    QVERIFY(cairo > 0);
    auto form = MakeForm();
    form->Data1().MoveTo(cairo);
    QCOMPARE(form->TxtFields(0)->text(), QStringLiteral("القاهرة"));
    form->ComHsys()->setCurrentIndex(0);
    form->show();
    form->CmdOK()->click();

    // 31° 14′ 59″ east, 30° 03′ 45″ north.
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(form->result(), int(QDialog::Accepted));
    QVERIFY(!form->isVisible());
    const std::optional<BirthPlace>& place = form->ChosenPlace();
    QVERIFY(place);
    QVERIFY2(qAbs(place->longitude - 31.2497) < 1e-4, qPrintable(QString::number(place->longitude)));
    QVERIFY2(qAbs(place->latitude - 30.0625) < 1e-4, qPrintable(QString::number(place->latitude)));
    QCOMPARE(place->zone, -2.0f);
    QCOMPARE(int(place->summerTime), 0);
    QCOMPARE(form->HouseSystem(), QStringLiteral("P"));
    QCOMPARE(place->longitudeLetters, QStringLiteral("q14p31"));
    QCOMPARE(place->latitudeLetters, QStringLiteral("q3p30"));
    QCOMPARE(place->eastWest, East);
    QCOMPARE(place->northSouth, North);
    QCOMPARE(place->label, QStringLiteral("القاهرة - محافظة القاهرة - مصر"));
    // Chosen as the atlas has it, the place keeps its time zone.
    QCOMPARE(place->zoneId, QStringLiteral("Africa/Cairo"));
}

void TestCityForm::typedCoordinatesMakeAPlaceWithoutTheAtlasZone_data()
{
    QTest::addColumn<int>("box"); // txtFields index; -1 for the east/west word
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("keepsZone");
    QTest::newRow("longitude degrees") << 2 << "73" << false;
    QTest::newRow("latitude seconds") << 7 << "30" << false;
    QTest::newRow("east/west word") << -1 << West << false;
    QTest::newRow("the same degrees written otherwise") << 2 << "072" << true;
    QTest::newRow("the name only") << 0 << "بومباي" << true;
}

void TestCityForm::typedCoordinatesMakeAPlaceWithoutTheAtlasZone()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(bool, keepsZone);
    // Mumbai: 72° 52′ 57″ east, 19° 04′ 22″ north, in Asia/Kolkata (India keeps no summer time).
    const int mumbai = StoredPosition(TableFile(), QStringLiteral("\"الإسم اللاتيني\" = ? AND \"البلد\" = ?"),
                                      { QStringLiteral("Mumbai"), QStringLiteral("الهند") });
    QVERIFY(mumbai > 0);
    const qint64 key = StoredKeyAt(TableFile(), mumbai);
    const QString kolkata = QStringLiteral("Asia/Kolkata");
    const QString byZone = QStringLiteral("المنطقة الزمنية: \u202AAsia/Kolkata\u202C");
    const QString asTyped = QStringLiteral("النطاق الزمني كما كتب");
    auto form = MakeForm();
    form->Data1().MoveTo(mumbai);
    // The rule is shown once the boxes have taken their texts.
    QCoreApplication::processEvents();

    // The atlas place's time zone gives its offset: the typed zone and summer
    // time do not count, and the zone's offset stands beside them.
    QCOMPARE(form->Fields().zoneId, kolkata);
    QCOMPARE(form->LabZoneRule()->text(), byZone);
    QCOMPARE(form->LabZoneOffset()->text(), OffsetText(5 * 3600 + 30 * 60));
    QVERIFY(!form->TxtFields(8)->isEnabled() && !form->TxtFields(9)->isEnabled());

    QLineEdit* edited = box >= 0 ? form->TxtFields(box) : nullptr;
    const QString original = edited ? edited->text() : QString();
    if (edited)
        edited->setText(typed);
    else
        Choose(form->CmbOrient(0), 1);
    QCoreApplication::processEvents();
    QCOMPARE(form->Fields().zoneId, keepsZone ? kolkata : QString());
    QCOMPARE(form->LabZoneRule()->text(), keepsZone ? byZone : asTyped);
    QCOMPARE(form->TxtFields(8)->isEnabled(), !keepsZone);
    QCOMPARE(form->TxtFields(9)->isEnabled(), !keepsZone);
    if (keepsZone) {
        // Not counted, the boxes are not checked either.
        form->TxtFields(9)->setText(QStringLiteral("x"));
    } else {
        if (edited) {
            // The atlas's coordinates typed back are the atlas place again.
            edited->setText(original);
            QCOMPARE(form->Fields().zoneId, kolkata);
            edited->setText(typed);
        }
        // The typed zone counts now, and beside it the offset it gives.
        form->TxtFields(8)->setText(QStringLiteral("-6"));
        QCoreApplication::processEvents();
        QCOMPARE(form->LabZoneOffset()->text(), OffsetText(6 * 3600));
    }

    form->show();
    form->CmdOK()->click();
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.value(0).text));
    QCOMPARE(form->result(), int(QDialog::Accepted));
    QCOMPARE(form->ChosenPlace()->zoneId, keepsZone ? kolkata : QString());
    QCOMPARE(form->ChosenPlace()->zone, keepsZone ? -5.5f : -6.0f);
    form.reset();
    // Stored as confirmed: the place typed over the atlas's coordinates has no time zone.
    const QStringList stored = StoredRecordWithKey(TableFile(), key);
    QCOMPARE(stored.value(13), keepsZone ? kolkata : QString());
    if (edited)
        QCOMPARE(stored.value(box < 5 ? box : box + 1), typed);
}

void TestCityForm::aPlaceThirteenHoursEastIsConfirmedWithoutWarning()
{
    const int apia = StoredPosition(TableFile(), QStringLiteral("\"الإسم اللاتيني\" = ? AND \"البلد\" = ?"),
                                    { QStringLiteral("Apia"), QStringLiteral("ساموا") });
    QVERIFY(apia > 0);
    auto form = MakeForm();
    form->Data1().MoveTo(apia);
    QCOMPARE(form->TxtFields(8)->text(), QStringLiteral("-13"));
    form->show();
    form->CmdOK()->click();
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.value(0).text));
    QCOMPARE(form->result(), int(QDialog::Accepted));
    QCOMPARE(form->ChosenPlace()->zone, -13.0f);
}

void TestCityForm::warningsComeInOrderAndDoNotStopTheConfirmation()
{
    auto form = MakeForm();
    form->show();
    form->TxtFields(4)->setText(QStringLiteral("00"));
    form->CmbOrient(0)->setEditText(QStringLiteral("west"));
    form->TxtFields(8)->setText(QStringLiteral("15"));
    form->TxtFields(9)->setText(QStringLiteral("x"));
    form->TxtFields(9)->deselect();
    // The box is selected once its own message is closed, before the next one.
    QString selectedAtSecondMessage;
    SetMessageHandler([&](const ShownMessage& message) {
        if (m_messages.size() == 1)
            selectedAtSecondMessage = form->TxtFields(9)->selectedText();
        m_messages << message;
    });
    form->CmdOK()->click();
    SetMessageHandler([this](const ShownMessage& message) { m_messages << message; });
    QCOMPARE(m_messages.size(), 3);
    QCOMPARE(m_messages[0].text, QStringLiteral("المرجو إدخال رقم صحيح"));
    QCOMPARE(m_messages[0].title, DefaultMessageTitle());
    QCOMPARE(m_messages[0].icon, MessageIcon::None);
    QCOMPARE(selectedAtSecondMessage, QStringLiteral("x"));
    QCOMPARE(m_messages[1].text, QStringLiteral("أعد ترتيب معطيات الجهة الجغرافية"));
    QCOMPARE(m_messages[1].title, DefaultMessageTitle());
    QCOMPARE(m_messages[2].text, QStringLiteral("المرجو إدخال قيمة عددية صحيحة"));
    QCOMPARE(m_messages[2].title, QStringLiteral("تنبيه هام"));
    QCOMPARE(m_messages[2].icon, MessageIcon::Warning);
    QCOMPARE(form->result(), int(QDialog::Accepted));
    QCOMPARE(form->ChosenPlace()->eastWest, East);
    QCOMPARE(form->ChosenPlace()->zone, 15.0f);
}

void TestCityForm::failurePathResetsTheCoordinatesAndStaysOpen()
{
    auto form = MakeForm();
    ShowActive(*form);
    form->CmdAdd()->click();
    const QStringList typed { "مدينة", "بلد", "180", "30", "15", "شرق", "45", "10", "5", "جنوب", "3", "1" };
    for (int i = 0, k = 0; i < CityTable::TextFieldCount; ++i, ++k) {
        form->TxtFields(i)->setText(typed[k]);
        if (i == 4 || i == 7)
            form->CmbOrient(i == 4 ? 0 : 1)->setEditText(typed[++k]);
    }
    form->CmdOK()->click();

    // 180° 30′ is off the globe: one message, the longitude marked, what was typed kept.
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].text, CoordinateFailureMessage());
    QCOMPARE(m_messages[0].title, QStringLiteral("تنبيه هام"));
    QVERIFY(form->isVisible());
    QCOMPARE(Shown(*form), typed);
    for (int i = 2; i <= 7; ++i)
        QCOMPARE(Marked(form->TxtFields(i)), i <= 4);
    QVERIFY(!form->ChosenPlace());
    QCOMPARE(StoredCount(TableFile()), m_shippedCount);

    // Corrected, the place confirms and is stored.
    m_messages.clear();
    form->TxtFields(2)->setText(QStringLiteral("179"));
    form->CmdOK()->click();
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(form->result(), int(QDialog::Accepted));
    QCOMPARE(form->ChosenPlace()->label, QStringLiteral("مدينة - بلد"));
    QCOMPARE(form->ChosenPlace()->zone, 3.0f);
    QCOMPARE(StoredCount(TableFile()), m_shippedCount + 1);
}

void TestCityForm::cancelKeepsTheHouseSystemAndWritesTheEdits()
{
    auto form = MakeForm();
    form->show();
    form->ComHsys()->setCurrentIndex(0);
    QCOMPARE(form->HouseSystem(), QStringLiteral("P"));
    form->ComHsys()->setCurrentIndex(1);
    QCOMPARE(form->HouseSystem(), QStringLiteral("C"));
    form->TxtFields(1)->setText(QStringLiteral("Maroc"));
    form->CmdClose()->click();
    QVERIFY(!form->isVisible());
    QCOMPARE(form->HouseSystem(), QStringLiteral("C"));
    QVERIFY(!form->ChosenPlace());
    QCOMPARE(StoredRecordWithKey(TableFile(), StoredKeyAt(m_shippedFile, 0))[1], QStringLiteral("Maroc"));

    form = MakeForm();
    QCOMPARE(form->HouseSystem(), QStringLiteral("B"));
}

void TestCityForm::browseButtonCutsTheGridOffAndBack()
{
    auto form = MakeForm();
    form->show();
    QTableView* grid = form->DBGrid1();
    QCOMPARE(form->width(), 9435 / 15);
    QCOMPARE(grid->x(), 5520 / 15);
    QCOMPARE(grid->width(), 3735 / 15);
    QVERIFY(grid->geometry().right() < form->width());
    QCOMPARE(form->CmdParcourir()->text(), QStringLiteral("<<<"));
    QCOMPARE(form->CmdParcourir()->toolTip(), QStringLiteral("إخفاء قائمة المدن"));
    // The house systems keep their captions and tell their usual names.
    auto* systems = form->findChild<QComboBox*>(QStringLiteral("ComHsys"));
    const QStringList usual { "Placidus", "Campanus", "Alcabitius" };
    for (int i = 0; i < 3; ++i)
        QVERIFY(systems->itemData(i, Qt::ToolTipRole).toString().contains(usual[i]));
    QVERIFY(systems->toolTip().contains(QStringLiteral("Alcabitius")));
    // The find box sits above the grid.
    QLineEdit* find = form->TxtRecherche();
    QCOMPARE(find->x(), grid->x());
    QCOMPARE(find->width(), grid->width());
    QVERIFY(find->geometry().bottom() < grid->y());

    form->CmdParcourir()->click();
    QCOMPARE(form->width(), 5460 / 15);
    QCOMPARE(form->CmdParcourir()->text(), QStringLiteral(">>>"));
    QCOMPARE(form->CmdParcourir()->toolTip(), QStringLiteral("عرض قائمة المدن"));
    QVERIFY(grid->x() >= form->width());
    QVERIFY(find->x() >= form->width());
    // Every other control stays whole inside the narrow window.
    for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != grid && child != find && child->isVisibleTo(form.get()))
            QVERIFY2(child->geometry().right() < form->width(), qPrintable(child->objectName()));

    form->CmdParcourir()->click();
    QCOMPARE(form->width(), 9435 / 15);
    QCOMPARE(form->CmdParcourir()->text(), QStringLiteral("<<<"));
}

void TestCityForm::gridClickMakesARecordCurrent()
{
    auto form = MakeForm();
    ShowActive(*form);
    QTableView* grid = form->DBGrid1();
    // Shows the place, its region and its country only.
    int shownColumns = 0;
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        shownColumns += grid->isColumnHidden(column) ? 0 : 1;
    QCOMPARE(shownColumns, 3);

    // A new record, added, is the first row: the third shows the second place.
    form->CmdAdd()->click();
    form->TxtFields(0)->setText(QStringLiteral("أزرو"));
    TypeCoordinates(*form);
    const QModelIndex third = grid->model()->index(2, 0);
    QCOMPARE(third.data().toString(), m_first[1][0]);
    grid->scrollTo(third);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(third).center());
    // The new record is written first and moves to the end; the place clicked stays current.
    QTRY_COMPARE(form->TxtFields(0)->text(), m_first[1][0]);
    QCOMPARE(grid->selectionModel()->currentIndex().data().toString(), m_first[1][0]);
    QCOMPARE(LastStoredRecord(TableFile()).value(0), QStringLiteral("أزرو"));
}

void TestCityForm::focusSelectsTheWholeText()
{
    auto form = MakeForm();
    ShowActive(*form);
    form->TxtFields(2)->setText(QStringLiteral("74.5"));
    form->TxtFields(2)->deselect();
    form->TxtFields(2)->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(form->TxtFields(2)->selectedText(), QStringLiteral("74.5"));
    // A click would place the cursor; the whole text is selected all the same.
    form->TxtFields(1)->setText(QStringLiteral("المغرب"));
    QTest::mouseClick(form->TxtFields(1), Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), form->TxtFields(1));
    QTRY_COMPARE(form->TxtFields(1)->selectedText(), QStringLiteral("المغرب"));
}

void TestCityForm::placeButtonOpensTheFormModally()
{
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<FrmDataVille*>(QApplication::activeModalWidget());
        QVERIFY2(form, "the city form is not shown modally");
        shown = true;
        QCOMPARE(form->parentWidget(), m_date);
        form->CmdClose()->click();
    });
    m_date->show();
    m_date->CmdData()->click();
    QVERIFY(shown);
    QVERIFY(m_date->findChildren<FrmDataVille*>().isEmpty());
    QVERIFY(Unchanged());
}

void TestCityForm::confirmedPlaceGoesToTheBirthDataForm()
{
    const int cairo = StoredPosition(TableFile(), QStringLiteral("\"الإسم اللاتيني\" = ? AND \"البلد\" = ?"),
                                     { QStringLiteral("Cairo"), QStringLiteral("مصر") });
    const WorkingPair before = m_date->Pair();
    // Cancelled: only the house system chosen counts.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<FrmDataVille*>(QApplication::activeModalWidget());
        QVERIFY(form);
        form->ComHsys()->setCurrentIndex(1);
        form->CmdClose()->click();
    });
    m_date->show();
    m_date->CmdData()->click();
    QCOMPARE(m_date->Pair().houseSystem, QStringLiteral("C"));
    QCOMPARE(m_date->Pair().place, before.place);

    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<FrmDataVille*>(QApplication::activeModalWidget());
        QVERIFY(form);
        form->Data1().MoveTo(cairo);
        form->ComHsys()->setCurrentIndex(0);
        form->CmdOK()->click();
    });
    m_date->CmdData()->click();
    QCOMPARE(m_date->Pair().houseSystem, QStringLiteral("P"));
    QCOMPARE(m_date->LabLon()->caption(), QStringLiteral("q14p31"));
    QCOMPARE(m_date->LabLat()->caption(), QStringLiteral("q3p30"));
    QCOMPARE(m_date->LabNS()->text(), East);
    QCOMPARE(m_date->LabWE()->text(), North);
    QCOMPARE(m_date->LabVille()->text(), QStringLiteral("القاهرة - محافظة القاهرة - مصر"));
    QVERIFY(qAbs(m_date->Pair().place.longitude - 31.2497) < 1e-4);
    QCOMPARE(m_date->Pair().place.zoneId, QStringLiteral("Africa/Cairo"));
    // Nothing is calculated before the birth-data form is confirmed.
    QVERIFY(!m_main->Charts());

    // Opened again, the form shows the place in use, its name in the find box
    // and the focus there.
    QStringList shown;
    QString found;
    bool focusInFind = false;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<FrmDataVille*>(QApplication::activeModalWidget());
        QVERIFY(form);
        QTest::qWait(50);
        shown = Shown(*form);
        found = form->TxtRecherche()->text();
        focusInFind = QApplication::focusWidget() == form->TxtRecherche();
        form->CmdClose()->click();
    });
    m_date->CmdData()->click();
    QCOMPARE(shown, Twelve(StoredRecords(TableFile(), {}, {}, cairo + 1).value(cairo)));
    QCOMPARE(found, QStringLiteral("القاهرة"));
    QVERIFY(focusInFind);
    QVERIFY(Unchanged());
    m_date->SetPair(before);
}

namespace {

// In the modal city form: types `name` into the find box, clicks the place
// found in `country` and confirms it.
void ChooseFoundPlace(const QString& name, const QString& country)
{
    auto* form = qobject_cast<FrmDataVille*>(QApplication::activeModalWidget());
    QVERIFY(form);
    QTest::keyClicks(form->TxtRecherche(), name);
    QTableView* grid = form->DBGrid1();
    const QAbstractItemModel* model = grid->model();
    int row = -1;
    for (int r = 0; r < model->rowCount() && row < 0; ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            if (!grid->isColumnHidden(c) && model->index(r, c).data().toString() == country)
                row = r;
    QVERIFY2(row >= 0, qPrintable(name));
    const QModelIndex cell = model->index(row, 0);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QTRY_COMPARE(form->TxtFields(1)->text(), country);
    form->CmdOK()->click();
}

} // namespace

void TestCityForm::eachPersonAtTheirOwnPlaceFoundByName()
{
    const WorkingPair before = m_date->Pair();
    m_date->show();
    const std::array<QStringList, 2> births { QStringList { "15", "7", "1990", "14", "30" },
                                              QStringList { "10", "1", "1995", "9", "0" } };
    for (int person = 0; person < 2; ++person) {
        QLineEdit* boxes[] = { m_date->TxtJour(person), m_date->TxtMois(person), m_date->TxtAnne(person),
                               m_date->TxtHour(person), m_date->TxtMin(person) };
        for (int f = 0; f < 5; ++f)
            boxes[f]->setText(births[person][f]);
    }
    QTimer::singleShot(0, [] { ChooseFoundPlace(QStringLiteral("Paris"), QStringLiteral("فرنسا")); });
    m_date->CmdData()->click();
    QTimer::singleShot(0, [] { ChooseFoundPlace(QStringLiteral("Sydney"), QStringLiteral("أستراليا")); });
    m_date->CmdDataB()->click();
    const QString paris = m_date->LabVille()->text();
    const QString sydney = m_date->LabVilleB()->text();
    QVERIFY2(paris.startsWith(QStringLiteral("باريس")), qPrintable(paris));
    QVERIFY2(sydney.startsWith(QStringLiteral("سيدني")), qPrintable(sydney));
    m_date->CmdOK()->click();
    QVERIFY(m_messages.isEmpty());

    // 12:30 UT in Paris, 22:00 UT the day before in Sydney:
    //   swetest -bj2448088.0208333335 -ut -p0 -fPl -head -eswe  (Sun 112.7660293)
    //   swetest -bj2449727.4166666665 -ut -p0 -fPl -head -eswe  (Sun 289.1804344)
    // The inner ring is PersonA's, the outer PersonB's, each with their place.
    const QString sunA = BodyName(0) + m_main->Charts()->personA.name + DegreeText(112.7660293) + QStringLiteral(" من  ")
        + SignName(112.7660293) + QStringLiteral("\nمكان الميلاد : ") + paris;
    const QString sunB = BodyName(0) + m_main->Charts()->personB.name + DegreeText(289.1804344) + QStringLiteral(" من  ")
        + SignName(289.1804344) + QStringLiteral("\nمكان الميلاد : ") + sydney;
    QCOMPARE(m_main->findChild<QLabel*>(QStringLiteral("LabPln_Nat(0)"))->toolTip(), sunA);
    QCOMPARE(m_main->findChild<QLabel*>(QStringLiteral("LabPln_Trs(0)"))->toolTip(), sunB);
    QCOMPARE(m_main->findChild<QLabel*>(QStringLiteral("LabData(12)"))->text(),
             QStringLiteral("التوقيت : غرينتش\u202A+2\u202C (صيفي)"));
    QCOMPARE(m_main->findChild<QLabel*>(QStringLiteral("LabData(13)"))->text(),
             QStringLiteral("بلد المطلوب : ") + sydney + QStringLiteral("، غرينتش\u202A+11\u202C (صيفي)"));
    m_date->SetPair(before);
}

void TestCityForm::aPlaceWithoutCoordinatesIsNeitherConfirmedNorStored_data()
{
    QTest::addColumn<int>("answer"); // to the question on cancelling: 0 correct, -1 Escape, 1 drop
    QTest::newRow("correct") << 0;
    QTest::newRow("Escape") << -1;
    QTest::newRow("drop") << 1;
}

void TestCityForm::aPlaceWithoutCoordinatesIsNeitherConfirmedNorStored()
{
    QFETCH(int, answer);
    auto form = MakeForm();
    ShowActive(*form);
    // A new record, with only a name typed: taken for a find, it is confirmed.
    form->CmdAdd()->click();
    form->TxtFields(0)->setText(QStringLiteral("سيدني"));
    form->CmdOK()->click();
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].text, CoordinateFailureMessage());
    QVERIFY(form->isVisible());
    QVERIFY(!form->ChosenPlace());
    for (int i = 2; i <= 7; ++i)
        QVERIFY(Marked(form->TxtFields(i)));
    QVERIFY(!Marked(form->TxtFields(0)));
    QTRY_COMPARE(QApplication::focusWidget(), form->TxtFields(2));

    m_answer = answer;
    form->CmdClose()->click();
    QCOMPARE(m_asked.size(), 1);
    QCOMPARE(form->isVisible(), answer != 1);
    QCOMPARE(form->TxtFields(0)->text(), answer != 1 ? QStringLiteral("سيدني") : m_first[0][0]);
    form.reset();
    QVERIFY(Unchanged());
}

void TestCityForm::deleteAsksFirstNamingThePlace()
{
    const int sydney = StoredPosition(TableFile(), QStringLiteral("\"الإسم اللاتيني\" = ? AND \"البلد\" = ?"),
                                      { QStringLiteral("Sydney"), QStringLiteral("أستراليا") });
    QVERIFY(sydney > 0);
    auto form = MakeForm();
    form->Data1().MoveTo(sydney);
    m_answer = -1;
    form->CmdDelete()->click();
    QCOMPARE(m_asked.size(), 1);
    QVERIFY2(m_asked[0].contains(QStringLiteral("سيدني")) && m_asked[0].contains(QStringLiteral("أستراليا")),
             qPrintable(m_asked[0]));
    QCOMPARE(StoredCount(TableFile()), m_shippedCount);
    QCOMPARE(form->TxtFields(0)->text(), QStringLiteral("سيدني"));
    m_answer = 0;
    form->CmdDelete()->click();
    QCOMPARE(StoredCount(TableFile()), m_shippedCount - 1);

    // A new record, not yet named, is asked about as a place without a name.
    form->CmdAdd()->click();
    m_answer = -1;
    form->CmdDelete()->click();
    QCOMPARE(m_asked.size(), 3);
    QCOMPARE(m_asked[2], QStringLiteral("هل تحذف «بلا اسم» من جدول المدن؟"));
    QCOMPARE(StoredCount(TableFile()), m_shippedCount - 1);
}

void TestCityForm::aPlaceDeletedByAnotherCopyIsOfferedAsANewOne()
{
    const qint64 firstKey = StoredKeyAt(m_shippedFile, 0);
    auto form = MakeForm();
    // A find read to its end: the form holds no read of the file open.
    form->TxtRecherche()->setText(QStringLiteral("Khenifra"));
    QCOMPARE(form->Data1().Count(), 1);
    form->TxtFields(1)->setText(QStringLiteral("المملكة المغربية"));
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other copy"));
        other.setDatabaseName(TableFile());
        QVERIFY(other.open());
        QSqlQuery remove(other);
        QVERIFY(remove.prepare(QStringLiteral("DELETE FROM \"DataCity\" WHERE id = ?")));
        remove.addBindValue(firstKey);
        QVERIFY(remove.exec());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other copy"));
    form->CmdUpdate()->click();
    QCOMPARE(m_asked.size(), 1);
    QVERIFY2(m_asked[0].contains(m_first[0][0]), qPrintable(m_asked[0]));
    QCOMPARE(StoredCount(TableFile()), m_shippedCount);
    QStringList kept = Twelve(m_first[0]);
    kept[1] = QStringLiteral("المملكة المغربية");
    QCOMPARE(Twelve(LastStoredRecord(TableFile())), kept);
    QVERIFY(m_messages.isEmpty());
}

QTEST_MAIN(TestCityForm)
#include "TestCityForm.moc"
