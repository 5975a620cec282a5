#pragma once

#include "entry/FieldChecks.h"

#include "core/WorkingPair.h"

#include <QDialog>
#include <QHash>

#include <array>
#include <functional>
#include <optional>

class GlyphLabel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The birth-data form: names, birth dates and times of PersonA (index 0) and
// PersonB (index 1), PersonA's birthplace and PersonB's own or shared one, and
// the confirmation that has the pair calculated. The form edits its own copy of
// the pair, which reaches the rest of the program only when it is confirmed.
// Confirming only hides the form, so its boxes keep their contents for the
// next showing.
class FrmDate : public QDialog {
    Q_OBJECT

public:
    // Calculates the pair; false when it could not be calculated (the form then stays open).
    using Calculate = std::function<bool(const WorkingPair& pair)>;

    // Shows `pair`; the place button opens the city table at `cityTablePath`;
    // the confirmation hands the pair to `calculate`.
    FrmDate(QWidget* parent, const WorkingPair& pair, const QString& cityTablePath, Calculate calculate);

    // The pair as the form holds it.
    const WorkingPair& Pair() const { return m_pair; }
    // Shows another pair in the form (a stored pair being applied); each box
    // checks its new text as if typed.
    void SetPair(const WorkingPair& pair);
    // Whether anything was typed or chosen since the form was made or given
    // its pair: the pair differs from the one it was given.
    bool Edited() const { return m_pair != m_given; }
    // Shows `typed`, what was typed in a form closed without confirming, over
    // the pair this form was given, which stays the one it was given.
    void TakeBack(const WorkingPair& typed);
    // Asks, at the next opening of the form, whether what was typed in a form
    // closed without confirming (`typed`) is taken back: «استعادة ما كتبته؟».
    // Cancelled, the form is not opened now and the question waits.
    enum class TakeBackAnswer { TakeBack, Drop, NotNow };
    static TakeBackAnswer AskTakeBack(QWidget* parent, const WorkingPair& typed);

    QLineEdit* TxtName(int i) const { return m_name[i]; }
    QLineEdit* TxtJour(int i) const { return m_day[i]; }
    QLineEdit* TxtMois(int i) const { return m_month[i]; }
    QLineEdit* TxtAnne(int i) const { return m_year[i]; }
    QLineEdit* TxtHour(int i) const { return m_hour[i]; }
    QLineEdit* TxtMin(int i) const { return m_minute[i]; }
    // The calendar each person's date is typed in (ميلادي، هجري أم القرى، هجري
    // حسابي); for a Hijri date, the list of month names that goes with the
    // month box, and beside it the civil date the typed one names, with its
    // weekday, or why it names none.
    QComboBox* CmbCalendar(int i) const { return m_calendar[i]; }
    // Each person's gender (غير محدد، ذكر، أنثى), beside the name: the report's
    // grammar follows it.
    QComboBox* CmbGender(int i) const { return m_gender[i]; }
    QComboBox* CmbMoisHijri(int i) const { return m_hijriMonth[i]; }
    QLabel* LabGregorian(int i) const { return m_labGregorian[i]; }
    QPushButton* CmdData() const { return m_cmdData; }
    // PersonB's own place: the button that chooses it, the label that shows it
    // ("نفس مكان الطالب" while PersonB shares PersonA's) and the button that
    // gives PersonB PersonA's place again.
    QPushButton* CmdDataB() const { return m_cmdDataB; }
    QLabel* LabVilleB() const { return m_labVilleB; }
    QPushButton* CmdSameB() const { return m_cmdSameB; }
    QPushButton* CmdOK() const { return m_cmdOk; }
    QLabel* LabVille() const { return m_labVille; }
    GlyphLabel* LabLat() const { return m_labLat; }
    GlyphLabel* LabLon() const { return m_labLon; }
    // The east/west word of the longitude and the north/south word of the
    // latitude, named the other way round since the first version of the form.
    QLabel* LabNS() const { return m_labNs; }
    QLabel* LabWE() const { return m_labWe; }

    // The confirmation: every box is checked as finished, both births must be
    // days of the calendar and both places computable; then the pair is
    // calculated and shown, and the form hides. A refusal names the box and
    // leaves the form open with the focus in it.
    void Confirm();

    // The place buttons: the choice of a person's birthplace (and of the house
    // system); person 0 is PersonA, whose place PersonB shares unless chosen apart.
    void ChoosePlace(int person = 0);
    void SharePersonAsPlace();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildPerson(int i, int top);
    void BuildPlace(int top);
    void BuildPlaceB(int top);
    void BoxChanged(QLineEdit* box, DateField field);
    // The refusal of a box: the message, the put-back text, the focus back in
    // the box with its text selected.
    void RefuseBox(QLineEdit* box, DateField field);
    // The check of a box being left: an unfinished text is refused now.
    void BoxLeft(QLineEdit* box, DateField field);
    // The field of a date or time box; no value for any other widget.
    std::optional<DateField> FieldOf(const QObject* box) const;
    // Asks about every birth moment that a time zone skipped or repeated; false
    // when the user cancelled a question.
    bool AnswerOffsetQuestions();
    // Asks, for each Hijri date typed with a time after the sunset, whether the
    // date counts from the evening; false when the user cancelled.
    bool AnswerMaghribQuestions();
    // The calendar row of a person: the month list shown for a Hijri date,
    // the civil date the typed one names.
    void ShowCalendar(int i);
    void CalendarChosen(int i, int index);
    // The answers that hold for a person's birth moment as it was.
    void DropAnswers(int i);
    void ShowPlace();
    QLineEdit* NextInRow(QLineEdit* box) const;
    // The person (0 or 1) of a date or time box; -1 for any other.
    int PersonOf(const QLineEdit* box) const;

    // Shows `pair` in the boxes and the place labels.
    void ShowPair(const WorkingPair& pair);

    WorkingPair m_pair;
    // The pair the form was made with or last given.
    WorkingPair m_given;
    QString m_cityTablePath;
    Calculate m_calculate;
    std::array<QLineEdit*, 2> m_name {};
    std::array<QLineEdit*, 2> m_day {};
    std::array<QLineEdit*, 2> m_month {};
    std::array<QLineEdit*, 2> m_year {};
    std::array<QLineEdit*, 2> m_hour {};
    std::array<QLineEdit*, 2> m_minute {};
    std::array<QComboBox*, 2> m_calendar {};
    std::array<QComboBox*, 2> m_gender {};
    std::array<QComboBox*, 2> m_hijriMonth {};
    std::array<QLabel*, 2> m_labGregorian {};
    QPushButton* m_cmdData = nullptr;
    QPushButton* m_cmdDataB = nullptr;
    QPushButton* m_cmdSameB = nullptr;
    QLabel* m_labVilleB = nullptr;
    QPushButton* m_cmdOk = nullptr;
    QLabel* m_labVille = nullptr;
    GlyphLabel* m_labLat = nullptr;
    GlyphLabel* m_labLon = nullptr;
    QLabel* m_labNs = nullptr;
    QLabel* m_labWe = nullptr;
    // The last text each date or time box held that its check accepted.
    QHash<const QLineEdit*, QString> m_accepted;
};
