#pragma once

#include <QDialog>

struct AppState;
class FrmInfoPrsn;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The long-text editor of the pair editor: notes on either person and the
// stored report. "تفعيل النص" writes the text back into the pair editor's box
// named by AppState.InfoEditTarget; closing the window writes nothing.
class FrmTxt : public QDialog {
    Q_OBJECT

public:
    FrmTxt(FrmInfoPrsn& editor, AppState& state);

    QPlainTextEdit* TxtEdit() const { return m_text; }
    // The text to edit; written back unchanged, line breaks included, unless edited.
    void SetText(const QString& text);
    QPushButton* CmdOK() const { return m_ok; }

private:
    void WriteBack();

    FrmInfoPrsn& m_editor;
    AppState& m_state;
    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_ok = nullptr;
    QString m_given;
    QString m_givenAsShown;
};
