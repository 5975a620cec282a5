#pragma once

#include <QDialog>

#include <array>

struct ReportSection;

class CaptionLabel;
class ClickableLabel;

// The report viewer: the report in one tall label that two arrow images move
// up and down in steps of 1000 twips; the mouse wheel and the keys (arrows,
// Page Up/Down, Home/End) move it too. The text never goes below its first
// line nor above its last, and can be selected and copied. Built afresh for
// every showing, so it always starts at the beginning of the text.
class FrmAnalyse : public QDialog {
    Q_OBJECT

public:
    static constexpr int TwipsPerPixel = 15;
    static constexpr int StartTopTwips = 90;
    static constexpr int ScrollStepTwips = 1000;

    explicit FrmAnalyse(QWidget* parent = nullptr);

    // Replaces the instruction text with the report.
    void SetReport(const QString& report);
    // Replaces it with the report of a calculated pair, each aspect named in a
    // smaller, quieter line under the heading of its text (`sections` from
    // ReportSections of the pair). The caption stays the report itself.
    void SetReport(const QString& report, const QList<ReportSection>& sections);
    int TopTwips() const { return m_topTwips; }
    // The caption of the text label: the instruction text or the report.
    const QString& Caption() const;

    // The two arrows: up shows later lines, down goes back toward the beginning.
    void ScrollUp();
    void ScrollDown();

    // Moves the text by `twips` (negative shows later lines), within its bounds.
    void ScrollBy(int twips);
    // The lowest top the text may take: its last line at the bottom of the
    // visible area, or the start when the whole text fits.
    int LowestTopTwips() const;

    static QString InstructionText();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceText();
    void ScrollTo(int twips);
    // Copy and select all, over the text.
    void ShowTextMenu(const QPoint& at);
    int TextHeight() const;

    QWidget* m_viewport = nullptr;

    CaptionLabel* m_text = nullptr;
    std::array<ClickableLabel*, 2> m_arrows {};
    int m_topTwips = StartTopTwips;
    // The length of the text shown, in characters, for selecting all of it.
    int m_shownLength = 0;
};
