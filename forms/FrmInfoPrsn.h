#pragma once

#include "pairs/PairRecord.h"
#include "pairs/PhotoFile.h"

#include <QDialog>

#include <QVariantList>

#include <array>

class PhotoBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TableStore;
struct StoreError;

// The pair editor: saves the current pair (names, births, places, report, and
// a photo and notes for each person) in the pair table, and lets the user
// browse, complete and delete the stored pairs. At its first showing it opens
// on the record that already holds the pair it was given (the same names,
// births and places), completing the fields that record lacks; else it starts
// a new record and fills it. A second copy of a stored pair is made only by
// "حفظ نسخة جديدة". Closing the window with its close button stores the record
// being edited; Escape and the title bar's close control store only what the
// user changed: a fill left as it was is dropped, and the table stays as it was.
class FrmInfoPrsn : public QDialog {
    Q_OBJECT

public:
    // The largest photo file taken.
    static constexpr qint64 MaxPhotoBytes = MaxPhotoFileBytes;

    static constexpr int FieldBoxCount = 12;

    // `tablePath` is the pair table file; `fill` is the new record of the pair
    // last calculated.
    FrmInfoPrsn(QWidget* parent, const QString& tablePath, NewPairRecord fill);
    ~FrmInfoPrsn() override;

    // txtFields(i): a QLineEdit, or a hidden LongTextField for the long texts 4, 5 and 10.
    QWidget* TxtFields(int i) const { return m_fields[i]; }
    QString FieldText(int i) const;
    void SetFieldText(int i, const QString& text);
    PhotoBox* ImgPersn(int k) const { return m_photos[k]; }
    // PersonB's own place, shown read-only; empty while PersonB shares PersonA's.
    QLineEdit* TxtPlaceB() const { return m_placeB; }
    // Whether the window opened on the stored record of the pair it was given.
    bool OpenedOnStoredPair() const { return m_openedOnStored; }
    TableStore& Data1() const { return *m_store; }
    QTableView* DBGrid1() const { return m_grid; }
    // The store's navigation caption ("Enregistrement: " and the position).
    QString NavigationCaption() const { return m_navigationCaption; }

    // The field position (1 to 14) that box i is bound to.
    static int PositionOfBox(int i);
    static QString PhotoDialogTitle();
    // The file-dialog filter: picture files ending in ".jpg", ".jpeg" or ".png".
    static QString PhotoFilter();

    // Photo step for person k (0 PersonA, 1 PersonB).
    void ChoosePhoto(int k);
    // Long-text step for box 4, 5 or 10.
    void EditLongText(int box);

    void AddRecord();
    void DeleteRecord();
    void RefreshRecords();
    void UpdateRecord();
    // Stores the record on screen, with the changes made to it, as a new
    // record; the record it was taken from stays as it was stored.
    void SaveCopy();

signals:
    // A record of the pair table was written, on closing or by a command.
    void pairStored();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void BuildControls();
    QWidget* BuildPhoto(int person);
    void BindControls();
    // Opens on the stored record of the pair given, or starts the new record,
    // and fills it; gives what the fill has to tell the user, empty when nothing.
    QString StartNewRecord();
    // The row of the newest stored record that holds the pair given; -1 for none.
    int StoredRowOfFill() const;
    // The fill step: the record given into `row` (every field, or with
    // `onlyEmpty` only those the row holds no value in). Gives what was not
    // filled as told, empty when nothing.
    QString Fill(int row, bool onlyEmpty);
    // Every field of `row` as the model holds it.
    QVariantList RowValues(int row) const;
    // On Escape: drops the fill of the current record when it is as the fill left it.
    void DropUntouchedFill();
    void ShowPlaceB();
    void Report(const StoreError& failure);
    void Repositioned(int position);
    bool CheckBirthBox(int box);
    // The longitude, latitude, summer-time and zone boxes (2, 8, 9, 11): a
    // value the computation cannot take is refused and the stored one put back.
    bool CheckPlaceBox(int box);
    // Whether both birth boxes read as moments; for one that does not, asks
    // whether to retype it (the window stays on that box) or to drop the change.
    bool BirthBoxesRead();
    void PutBackBirth(int box);
    void MarkBox(QLineEdit* box, bool marked);
    // Asked when the record being written was deleted by another copy of the program.
    bool StoreGoneRecordAsNew();
    // When closing could not write the pair: saves it elsewhere, drops it, or
    // keeps the window open (false).
    bool KeepUnwrittenPair(const StoreError& failure);
    QLineEdit* LineBox(int i) const;

    NewPairRecord m_fill;
    // Why the table could not gain the birthplace fields; empty when it has them.
    QString m_missingFields;
    // Why the table cannot be written, said when the window shows; empty when it can.
    QString m_notWritable;
    TableStore* m_store = nullptr;
    QTableView* m_grid = nullptr;
    QLineEdit* m_placeB = nullptr;
    QLabel* m_storedNote = nullptr;
    QPushButton* m_saveCopy = nullptr;
    std::array<QWidget*, FieldBoxCount> m_fields {};
    std::array<PhotoBox*, 2> m_photos {};
    QString m_navigationCaption;

    // The new record this window started, -1 before or when the store could not add one.
    int m_newRow = -1;
    bool m_started = false;
    bool m_openedOnStored = false;
    // The record the fill went into, while it is current, and its fields as the
    // fill left them; -1 once the record was left.
    int m_fillRow = -1;
    QVariantList m_filledValues;
};
