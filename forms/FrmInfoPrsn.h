#pragma once

#include "pairs/PairRecord.h"
#include "pairs/PhotoFile.h"

#include <QDialog>

#include <array>

class PhotoBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TableStore;
struct StoreError;

// The pair editor: saves the current pair (names, births, place, report, and a
// photo and notes for each person) as a new record of the pair table, and lets
// the user browse, complete and delete the stored pairs. At its first showing
// it starts a new record and fills it from the record it was given; closing
// the window stores the record being edited.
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
    TableStore& Data1() const { return *m_store; }
    QTableView* DBGrid1() const { return m_grid; }
    // The store's navigation caption ("Enregistrement: " and the position).
    QString NavigationCaption() const { return m_navigationCaption; }

    // The field position (1 to 14) that box i is bound to.
    static int PositionOfBox(int i);
    static QString PhotoDialogTitle();
    // The file-dialog filter: picture files ending in ".jpg".
    static QString PhotoFilter();

    // Photo step for person k (0 PersonA, 1 PersonB).
    void ChoosePhoto(int k);
    // Long-text step for box 4, 5 or 10.
    void EditLongText(int box);

    void AddRecord();
    void DeleteRecord();
    void RefreshRecords();
    void UpdateRecord();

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
    // Starts the new record and fills it; gives what the fill has to tell the
    // user, empty when nothing.
    QString StartNewRecord();
    // The fill step: the record given into the new record, when this window
    // started it. Gives what was not filled as told, empty when nothing.
    QString Fill();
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
    std::array<QWidget*, FieldBoxCount> m_fields {};
    std::array<PhotoBox*, 2> m_photos {};
    QString m_navigationCaption;

    // The new record this window started, -1 before or when the store could not add one.
    int m_newRow = -1;
    bool m_started = false;
};
