#pragma once

#include "cities/CityChecks.h"

#include "core/WorkingPair.h"

#include <QDialog>

#include <array>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TableStore;
struct StoreError;

// The city form: browses and edits the city table, proposes a zone from the
// longitude, picks the house system, and on confirmation makes the current
// record the chosen birthplace. It is made afresh for every showing and
// discarded when it closes; whoever opened it then takes the chosen place and
// the house system.
class FrmDataVille : public QDialog {
    Q_OBJECT

public:
    // `tablePath` is the city table file.
    FrmDataVille(QWidget* parent, const QString& tablePath);
    ~FrmDataVille() override;

    QLineEdit* TxtFields(int i) const { return m_fields[i]; }
    QComboBox* CmbOrient(int i) const { return m_orient[i]; }
    QComboBox* ComHsys() const { return m_houseSystem; }
    QTableView* DBGrid1() const { return m_grid; }
    // The find box above the grid.
    QLineEdit* TxtRecherche() const { return m_find; }
    QPushButton* CmdOK() const { return m_cmdOk; }
    QPushButton* CmdClose() const { return m_cmdClose; }
    QPushButton* CmdPrecedent() const { return m_cmdPrevious; }
    QPushButton* CmdSuivant() const { return m_cmdNext; }
    QPushButton* CmdAdd() const { return m_cmdAdd; }
    QPushButton* CmdDelete() const { return m_cmdDelete; }
    QPushButton* CmdUpdate() const { return m_cmdUpdate; }
    QPushButton* CmdRefresh() const { return m_cmdRefresh; }
    QPushButton* CmdParcourir() const { return m_cmdBrowse; }
    // Which rule gives the place's offset: its time zone ("المنطقة الزمنية:
    // Africa/Cairo") or the zone and summer time as typed; and beside those two
    // boxes, the offset that rule gives ("غرينتش+2"), for a time zone as it is now.
    QLabel* LabZoneRule() const { return m_zoneRule; }
    QLabel* LabZoneOffset() const { return m_zoneOffset; }
    TableStore& Data1() const { return *m_store; }
    // The caption of the table binding's navigation bar, which the form keeps hidden.
    const QString& Data1Caption() const { return m_data1Caption; }

    // The place of the last successful confirmation; none before.
    const std::optional<BirthPlace>& ChosenPlace() const { return m_chosen; }
    // The letter of the house system chosen (set at loading, and at every choice,
    // confirmed or not).
    const QString& HouseSystem() const { return m_houseSystemLetter; }

    // The fields of the current record as shown. Its time zone comes with them
    // only while the coordinates shown are those the record has it for: typed
    // over, they make another place, whose zone is the one typed.
    CityFields Fields() const;

    // The commands of the window.
    void Confirm();
    void ToggleGrid();
    // Lists the places whose Arabic or Latin name begins with `text` (all of them
    // when it is empty) and shows the first.
    void Find(const QString& text);
    // Shows `place`, the birthplace in use, when the table holds it: the find
    // box holds its name and the place is the current record. Otherwise the
    // table is shown from its first place.
    void ShowPlace(const BirthPlace& place);
    // Writes the proposed zone into the zone field.
    void ProposeZone();

    void done(int result) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildFields();
    void BuildCommands();
    void BuildGrid();
    void BindToTable();
    void Activated();
    void Report(const StoreError& failure);
    void Repositioned(int position);
    void SetFields(const CityFields& fields);
    // Shows which rule gives the offset of the place shown; the zone and summer
    // time boxes are disabled while its time zone gives it. A change of the
    // boxes or the record has it shown once the change is complete.
    void ShowZoneRule();
    void ZoneRuleChanged();
    void ShowNoPlaceWithoutRecord();
    void DeleteRecord();
    // Marks the boxes `fields` (txtFields indexes) as refused, and only them.
    void MarkFields(const QList<int>& fields);
    // Whether the current record may be written or left: one whose coordinates
    // fail is not, unless the user drops its edits.
    bool MayLeaveRecord();

    std::unique_ptr<TableStore> m_store;
    QString m_data1Caption;
    bool m_activated = false;
    std::optional<BirthPlace> m_chosen;
    QString m_houseSystemLetter;

    std::array<QLineEdit*, CityTable::TextFieldCount> m_fields {};
    std::array<QComboBox*, 2> m_orient {};
    QComboBox* m_houseSystem = nullptr;
    QLabel* m_zoneRule = nullptr;
    QLabel* m_zoneOffset = nullptr;
    bool m_zoneRulePending = false;
    QLineEdit* m_find = nullptr;
    QTableView* m_grid = nullptr;
    QPushButton* m_cmdOk = nullptr;
    QPushButton* m_cmdClose = nullptr;
    QPushButton* m_cmdPrevious = nullptr;
    QPushButton* m_cmdNext = nullptr;
    QPushButton* m_cmdAdd = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QPushButton* m_cmdUpdate = nullptr;
    QPushButton* m_cmdRefresh = nullptr;
    QPushButton* m_cmdBrowse = nullptr;
};
