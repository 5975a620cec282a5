// The city form on copies of the shipped city table: the record commands, the
// activation, the zone proposal, the confirmation and its failure path, and the
// place button of the birth-data form.
#include "app/AppState.h"
#include "app/FrmMain.h"
#include "app/GlyphLabel.h"
#include "app/MessageBoxes.h"
#include "app/TableStore.h"
#include "cities/CityChecks.h"
#include "cities/CityTable.h"
#include "cities/FrmDataVille.h"
#include "cities/PlaceConfirmation.h"
#include "entry/FrmDate.h"
#include "synastry/TextCatalogue.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

const QDateTime FixedClock(QDate(2026, 12, 12), QTime(14, 30, 59));
const QString East = QStringLiteral("شرق");
const QString West = QStringLiteral("غرب");
const QString North = QStringLiteral("شمال");
const QString South = QStringLiteral("جنوب");

// Writes the shipped city table into `folder`, statement by statement as the build does.
bool WriteShippedTable(const QString& folder)
{
    QFile sql(QStringLiteral(CITY_TABLE_SQL));
    if (!sql.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    bool ok = true;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        database.setDatabaseName(folder + QStringLiteral("/DataLocation.db"));
        ok = database.open() && database.transaction();
        QSqlQuery query(database);
        QString statement;
        for (const QString& line : QString::fromUtf8(sql.readAll()).split(u'\n')) {
            if (statement.isEmpty() && (line.trimmed().isEmpty() || line.trimmed().startsWith(QStringLiteral("--"))))
                continue;
            statement += line + u'\n';
            if (line.trimmed().endsWith(u';')) {
                ok = ok && query.exec(statement);
                statement.clear();
            }
        }
        ok = database.commit() && ok;
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return ok;
}

// The twelve fields of every stored record, in the order of the form, read
// through a connection of their own.
QList<QStringList> StoredRecords(const QString& folder)
{
    QList<QStringList> records;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
        database.setDatabaseName(folder + QStringLiteral("/DataLocation.db"));
        database.open();
        QSqlQuery query(QStringLiteral("SELECT * FROM \"DataCity\" ORDER BY \"id\""), database);
        const QSqlRecord shape = query.record();
        while (query.next()) {
            QStringList record;
            for (int i = 0; i < CityTable::TextFieldCount; ++i) {
                record << query.value(shape.indexOf(CityTable::TextField(i))).toString();
                if (i == 4 || i == 7)
                    record << query.value(shape.indexOf(CityTable::OrientField(i == 4 ? 0 : 1))).toString();
            }
            records << record;
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    return records;
}

QStringList StoredNames(const QString& folder)
{
    QStringList names;
    for (const QStringList& record : StoredRecords(folder))
        names << record[0];
    return names;
}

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

// A choice made by the user in a drop-down box.
void Choose(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

void ShowActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    QTRY_VERIFY(window.isActiveWindow());
}

} // namespace

class TestCityForm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void shippedTableStartsAtTheDefaultPlace();
    void loadingAndActivation();
    void movingAwayStoresEditsButNotAnUntouchedNewRecord();
    void updateStoresANewRecordAndKeepsIt();
    void deleteDownToOneRecordShowsTheFirst();
    void missingTableFile();
    void hemisphereChoiceProposesTheZone();
    void confirmationWritesThePlace();
    void warningsComeInOrderAndDoNotStopTheConfirmation();
    void failurePathResetsTheCoordinatesAndStaysOpen();
    void cancelKeepsTheHouseSystemAndWritesTheEdits();
    void browseButtonCutsTheGridOffAndBack();
    void gridClickMakesARecordCurrent();
    void focusSelectsTheWholeText();
    void placeButtonOpensTheFormModally();

private:
    std::unique_ptr<FrmDataVille> MakeForm() { return std::make_unique<FrmDataVille>(*m_date, m_state, m_folder.path()); }

    TextCatalogue m_catalogue;
    AppState m_state;
    QTemporaryDir m_folder;
    std::unique_ptr<FrmMain> m_main;
    FrmDate* m_date = nullptr;
    QList<ShownMessage> m_messages;
    QList<QStringList> m_shipped;
};

void TestCityForm::initTestCase()
{
    m_catalogue = TextCatalogue::LoadShipped();
    QVERIFY(m_folder.isValid());
    // The main window paints its artwork when it is made: one for the whole run.
    m_main = std::make_unique<FrmMain>(m_state, m_catalogue, FixedClock, m_folder.path());
    m_date = &m_main->DateForm();
}

void TestCityForm::init()
{
    // Every test starts from a fresh copy of the shipped table and the form's initial place.
    QFile::remove(m_folder.filePath(QStringLiteral("DataLocation.db")));
    QVERIFY(WriteShippedTable(m_folder.path()));
    m_shipped = StoredRecords(m_folder.path());
    m_state = AppState();
    m_date->LabVille()->setText(QStringLiteral("خنيفرة - المغرب"));
    m_date->LabLon()->setCaption(QStringLiteral("q40p5"));
    m_date->LabLat()->setCaption(QStringLiteral("q56p32"));
    m_date->LabNS()->setText(West);
    m_date->LabWE()->setText(North);
    m_messages.clear();
    SetMessageHandler([this](const ShownMessage& message) { m_messages << message; });
}

void TestCityForm::cleanup()
{
    m_date->hide();
    SetMessageHandler({});
}

void TestCityForm::cleanupTestCase()
{
    m_main.reset();
}

void TestCityForm::shippedTableStartsAtTheDefaultPlace()
{
    QVERIFY2(m_shipped.size() >= 30, qPrintable(QString::number(m_shipped.size())));
    QCOMPARE(m_shipped.first(), (QStringList { "خنيفرة", "المغرب", "5", "40", "00", West, "32", "56", "00", North,
                                              "0", "0" }));
    QSet<QString> places;
    for (const QStringList& record : m_shipped) {
        CityFields fields;
        for (int i = 0, k = 0; i < CityTable::TextFieldCount; ++i, ++k) {
            fields.text[i] = record[k];
            if (i == 4 || i == 7)
                fields.orient[i == 4 ? 0 : 1] = record[++k];
        }
        const QString place = record[0] + QStringLiteral(" - ") + record[1];
        QVERIFY2(CheckCityFields(fields).isEmpty(), qPrintable(place));
        AppState state;
        QVERIFY2(!ConfirmPlace(fields, state).failed, qPrintable(place));
        // A stored zone more than an hour and a half from its meridian is a typing slip.
        const double meridian = -state.Longitude / 15;
        QVERIFY2(qAbs(state.ZoneOffset - meridian) <= 1.5, qPrintable(place));
        QVERIFY2(!places.contains(place), qPrintable(place));
        places.insert(place);
    }
}

void TestCityForm::loadingAndActivation()
{
    m_state.HouseSystem = QStringLiteral("P");
    auto form = MakeForm();
    QCOMPARE(m_state.HouseSystem, QStringLiteral("B"));
    QCOMPARE(form->ComHsys()->currentText(), QStringLiteral("عربية"));
    QCOMPARE(form->windowTitle(), QStringLiteral(" جدول بيانات المدن"));
    // Opening makes the first record current.
    QCOMPARE(Shown(*form), m_shipped.first());
    QCOMPARE(form->Data1Caption(), QStringLiteral("Enregistrement: 1"));

    // The activation starts a new blank record with the focus in the place name.
    ShowActive(*form);
    QCOMPARE(form->Data1().Position(), m_shipped.size());
    QCOMPARE(Shown(*form), QStringList(12, QString()));
    QTRY_COMPARE(QApplication::focusWidget(), form->TxtFields(0));
    QCOMPARE(form->Data1Caption(), QStringLiteral("Enregistrement: 0"));
    // The window is active again after each of its message boxes: that starts no other record.
    form->TxtFields(0)->setText(QStringLiteral("أزرو"));
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(form.get(), &deactivate);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(form.get(), &activate);
    QCOMPARE(form->Data1().Position(), m_shipped.size());
    QCOMPARE(form->TxtFields(0)->text(), QStringLiteral("أزرو"));
    QCOMPARE(StoredRecords(m_folder.path()), m_shipped);
    // Closing drops the new record the user never typed in.
    form->TxtFields(0)->clear();
    form->CmdClose()->click();
    QCOMPARE(StoredRecords(m_folder.path()), m_shipped);
    QVERIFY(m_messages.isEmpty());
}

void TestCityForm::movingAwayStoresEditsButNotAnUntouchedNewRecord()
{
    auto form = MakeForm();
    form->TxtFields(1)->setText(QStringLiteral("المملكة المغربية"));
    form->CmdSuivant()->click();
    QCOMPARE(form->TxtFields(0)->text(), m_shipped[1][0]);
    QCOMPARE(StoredRecords(m_folder.path()).first()[1], QStringLiteral("المملكة المغربية"));

    form->CmdAdd()->click();
    const QStringList typed { "أزرو", "المغرب", "5", "12", "0", West, "33", "26", "0", North, "0", "0" };
    for (int i = 0, k = 0; i < CityTable::TextFieldCount; ++i, ++k) {
        form->TxtFields(i)->setText(typed[k]);
        if (i == 4 || i == 7)
            form->CmbOrient(i == 4 ? 0 : 1)->setEditText(typed[++k]);
    }
    form->CmdPrecedent()->click();
    QCOMPARE(StoredRecords(m_folder.path()).size(), m_shipped.size() + 1);
    QCOMPARE(StoredRecords(m_folder.path()).last(), typed);

    form->CmdAdd()->click();
    QCOMPARE(Shown(*form), QStringList(12, QString()));
    form->CmdPrecedent()->click();
    form.reset();
    QCOMPARE(StoredRecords(m_folder.path()).size(), m_shipped.size() + 1);
    QVERIFY(m_messages.isEmpty());
}

void TestCityForm::updateStoresANewRecordAndKeepsIt()
{
    auto form = MakeForm();
    form->CmdAdd()->click();
    form->TxtFields(0)->setText(QStringLiteral("إفران"));
    form->CmdUpdate()->click();
    QCOMPARE(StoredNames(m_folder.path()).last(), QStringLiteral("إفران"));
    QCOMPARE(form->TxtFields(0)->text(), QStringLiteral("إفران"));
    QCOMPARE(form->Data1Caption(), QStringLiteral("Enregistrement: %1").arg(m_shipped.size() + 1));
}

void TestCityForm::deleteDownToOneRecordShowsTheFirst()
{
    auto form = MakeForm();
    form->CmdSuivant()->click();
    form->CmdSuivant()->click();
    form->CmdDelete()->click();
    QStringList expected = StoredNames(m_folder.path());
    QCOMPARE(expected.size(), m_shipped.size() - 1);
    QVERIFY(!expected.contains(m_shipped[2][0]));
    QCOMPARE(form->TxtFields(0)->text(), m_shipped[0][0]);
    QCOMPARE(form->Data1Caption(), QStringLiteral("Enregistrement: 1"));

    for (int left = m_shipped.size() - 1; left > 1; --left)
        form->CmdDelete()->click();
    QCOMPARE(StoredNames(m_folder.path()), QStringList { m_shipped.last()[0] });
    form->CmdDelete()->click();
    QCOMPARE(StoredRecords(m_folder.path()), QList<QStringList> { m_shipped.last() });
    QCOMPARE(Shown(*form), m_shipped.last());
    QVERIFY(m_messages.isEmpty());
}

void TestCityForm::missingTableFile()
{
    QFile::remove(m_folder.filePath(QStringLiteral("DataLocation.db")));
    auto form = MakeForm();
    QCOMPARE(m_messages.size(), 1);
    const ShownMessage& message = m_messages.first();
    QVERIFY2(message.text.startsWith(QStringLiteral("Le gestionnaire d'erreurs des données a rencontré l'erreur:")),
             qPrintable(message.text));
    QVERIFY2(message.text.contains(QStringLiteral("DataLocation.db")), qPrintable(message.text));
    QCOMPARE(message.title, DefaultMessageTitle());

    ShowActive(*form);
    for (QPushButton* command : { form->CmdPrecedent(), form->CmdSuivant(), form->CmdAdd(), form->CmdDelete(),
                                  form->CmdUpdate(), form->CmdRefresh() })
        command->click();
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(!QFile::exists(m_folder.filePath(QStringLiteral("DataLocation.db"))));

    // The boxes still make a place.
    CityFields fields;
    const QStringList typed { "مدينة", "بلد", "31", "14", "0", "30", "2", "0", "-2", "0" };
    for (int i = 0; i < CityTable::TextFieldCount; ++i)
        form->TxtFields(i)->setText(typed[i]);
    form->CmbOrient(0)->setEditText(East);
    form->CmbOrient(1)->setEditText(North);
    form->CmdOK()->click();
    QCOMPARE(form->result(), int(QDialog::Accepted));
    QCOMPARE(m_date->LabVille()->text(), QStringLiteral("مدينة - بلد"));
    QVERIFY(!QFile::exists(m_folder.filePath(QStringLiteral("DataLocation.db"))));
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
    const QStringList stored = StoredRecords(m_folder.path()).first();
    QCOMPARE(stored.mid(2, 8), (QStringList { "31", "0", "00", East, "32", "56", "00", South }));
    QCOMPARE(stored[10], QStringLiteral("-2"));
}

void TestCityForm::confirmationWritesThePlace()
{
    auto form = MakeForm();
    int cairo = -1;
    for (int row = 0; row < m_shipped.size(); ++row)
        if (m_shipped[row][0] == QStringLiteral("القاهرة"))
            cairo = row;
    QVERIFY(cairo >= 0);
    form->Data1().MoveTo(cairo);
    form->ComHsys()->setCurrentIndex(0);
    form->show();
    form->CmdOK()->click();

    QVERIFY(m_messages.isEmpty());
    QCOMPARE(form->result(), int(QDialog::Accepted));
    QVERIFY(!form->isVisible());
    QVERIFY2(qAbs(m_state.Longitude - 31.2358) < 1e-4, qPrintable(QString::number(m_state.Longitude)));
    QVERIFY2(qAbs(m_state.Latitude - 30.0444) < 1e-4, qPrintable(QString::number(m_state.Latitude)));
    QCOMPARE(m_state.ZoneOffset, -2.0f);
    QCOMPARE(int(m_state.SummerTime), 0);
    QCOMPARE(m_state.HouseSystem, QStringLiteral("P"));
    QCOMPARE(m_date->LabLon()->caption(), QStringLiteral("q14p31"));
    QCOMPARE(m_date->LabLat()->caption(), QStringLiteral("q2p30"));
    QCOMPARE(m_date->LabNS()->text(), East);
    QCOMPARE(m_date->LabWE()->text(), North);
    QCOMPARE(m_date->LabVille()->text(), QStringLiteral("القاهرة - مصر"));
}

void TestCityForm::warningsComeInOrderAndDoNotStopTheConfirmation()
{
    auto form = MakeForm();
    form->show();
    form->TxtFields(4)->setText(QStringLiteral("abc"));
    form->TxtFields(4)->deselect();
    // The box is selected once its own message is closed, before the next one.
    QString selectedAtSecondMessage;
    SetMessageHandler([&](const ShownMessage& message) {
        if (m_messages.size() == 1)
            selectedAtSecondMessage = form->TxtFields(4)->selectedText();
        m_messages << message;
    });
    form->CmdOK()->click();
    SetMessageHandler([this](const ShownMessage& message) { m_messages << message; });
    QCOMPARE(m_messages.size(), 2);
    QCOMPARE(m_messages[0].text, QStringLiteral("المرجو إدخال رقم صحيح"));
    QCOMPARE(m_messages[0].title, DefaultMessageTitle());
    QCOMPARE(m_messages[0].icon, QMessageBox::NoIcon);
    QCOMPARE(m_messages[1].text, QStringLiteral("المرجو إدخال قيمة عددية صحيحة"));
    QCOMPARE(m_messages[1].title, QStringLiteral("تنبيه هام"));
    QCOMPARE(m_messages[1].icon, QMessageBox::Warning);
    QCOMPARE(selectedAtSecondMessage, QStringLiteral("abc"));
    QCOMPARE(form->result(), int(QDialog::Accepted));
    QCOMPARE(m_date->LabLon()->caption(), QStringLiteral("q40p5"));

    m_messages.clear();
    auto again = MakeForm();
    again->show();
    // The first form wrote its "abc" back into the record when it closed.
    QCOMPARE(again->TxtFields(4)->text(), QStringLiteral("abc"));
    again->TxtFields(4)->setText(QStringLiteral("00"));
    again->CmbOrient(0)->setEditText(QStringLiteral("west"));
    again->TxtFields(8)->setText(QStringLiteral("13"));
    again->CmdOK()->click();
    QCOMPARE(m_messages.size(), 2);
    QCOMPARE(m_messages[0].text, QStringLiteral("أعد ترتيب معطيات الجهة الجغرافية"));
    QCOMPARE(m_messages[0].title, DefaultMessageTitle());
    QCOMPARE(m_messages[1].title, QStringLiteral("تنبيه هام"));
    QCOMPARE(again->result(), int(QDialog::Accepted));
    QCOMPARE(m_date->LabNS()->text(), East);
    QCOMPARE(m_state.ZoneOffset, 13.0f);
}

void TestCityForm::failurePathResetsTheCoordinatesAndStaysOpen()
{
    auto form = MakeForm();
    ShowActive(*form);
    m_date->LabVille()->setText(QStringLiteral("قبل"));
    const QStringList typed { "مدينة", "بلد", "180", "30", "15", "شرق", "45", "10", "5", "جنوب", "3", "1" };
    for (int i = 0, k = 0; i < CityTable::TextFieldCount; ++i, ++k) {
        form->TxtFields(i)->setText(typed[k]);
        if (i == 4 || i == 7)
            form->CmbOrient(i == 4 ? 0 : 1)->setEditText(typed[++k]);
    }
    form->CmdOK()->click();

    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].text, QStringLiteral("المرجو إدخال أرقام صحيحة"));
    QCOMPARE(m_messages[0].title, DefaultMessageTitle());
    QCOMPARE(m_messages[0].icon, QMessageBox::Critical);
    QVERIFY(form->isVisible());
    QCOMPARE(Shown(*form), (QStringList { "مدينة", "بلد", "5", "40", "00", West, "32", "56", "00", North, "3", "1" }));
    QCOMPARE(m_date->LabVille()->text(), QStringLiteral("قبل"));
    QCOMPARE(m_date->LabLon()->caption(), QStringLiteral("q40p5"));
    QVERIFY2(qAbs(m_state.Longitude - 180.50416667) < 1e-6, qPrintable(QString::number(m_state.Longitude)));

    // The default place now confirms.
    m_messages.clear();
    form->CmdOK()->click();
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(form->result(), int(QDialog::Accepted));
    QCOMPARE(m_date->LabVille()->text(), QStringLiteral("مدينة - بلد"));
    QCOMPARE(m_state.ZoneOffset, 3.0f);
}

void TestCityForm::cancelKeepsTheHouseSystemAndWritesTheEdits()
{
    auto form = MakeForm();
    form->show();
    form->ComHsys()->setCurrentIndex(0);
    QCOMPARE(m_state.HouseSystem, QStringLiteral("P"));
    form->ComHsys()->setCurrentIndex(1);
    QCOMPARE(m_state.HouseSystem, QStringLiteral("C"));
    form->TxtFields(1)->setText(QStringLiteral("Maroc"));
    form->CmdClose()->click();
    QVERIFY(!form->isVisible());
    QCOMPARE(m_state.HouseSystem, QStringLiteral("C"));
    QCOMPARE(StoredRecords(m_folder.path()).first()[1], QStringLiteral("Maroc"));
    QCOMPARE(m_date->LabVille()->text(), QStringLiteral("خنيفرة - المغرب"));

    form = MakeForm();
    QCOMPARE(m_state.HouseSystem, QStringLiteral("B"));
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

    form->CmdParcourir()->click();
    QCOMPARE(form->width(), 5460 / 15);
    QCOMPARE(form->CmdParcourir()->text(), QStringLiteral(">>>"));
    QVERIFY(grid->x() >= form->width());
    // Every other control stays whole inside the narrow window.
    for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != grid && child->isVisibleTo(form.get()))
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
    // Shows the place and its country only.
    int shownColumns = 0;
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        shownColumns += grid->isColumnHidden(column) ? 0 : 1;
    QCOMPARE(shownColumns, 2);

    form->TxtFields(0)->setText(QStringLiteral("أزرو"));
    const QModelIndex third = grid->model()->index(2, 0);
    grid->scrollTo(third);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(third).center());
    QTRY_COMPARE(form->TxtFields(0)->text(), m_shipped[2][0]);
    QCOMPARE(grid->selectionModel()->currentIndex().row(), 2);
    QCOMPARE(StoredNames(m_folder.path()).last(), QStringLiteral("أزرو"));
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
    QCOMPARE(StoredRecords(m_folder.path()), m_shipped);
}

QTEST_MAIN(TestCityForm)
#include "TestCityForm.moc"
