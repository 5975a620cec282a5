#pragma once

#include <QDialog>

#include <array>

class CaptionLabel;
class ClickableLabel;

// The report viewer: the report in one tall label that two arrow images move
// up and down in steps of 1000 twips. Built afresh for every showing, so it
// always starts at the beginning of the text.
class FrmAnalyse : public QDialog {
    Q_OBJECT

public:
    static constexpr int TwipsPerPixel = 15;
    static constexpr int StartTopTwips = 90;
    static constexpr int ScrollStepTwips = 1000;

    explicit FrmAnalyse(QWidget* parent = nullptr);

    // Replaces the instruction text with the report.
    void SetReport(const QString& report);
    int TopTwips() const { return m_topTwips; }
    // The caption of the text label: the instruction text or the report.
    const QString& Caption() const;

    // The two arrows: up shows later lines, down goes back toward the beginning.
    void ScrollUp();
    void ScrollDown();

    static QString InstructionText();

private:
    void PlaceText();

    CaptionLabel* m_text = nullptr;
    std::array<ClickableLabel*, 2> m_arrows {};
    int m_topTwips = StartTopTwips;
};
