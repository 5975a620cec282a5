#pragma once

#include <QDialog>

class LongTextEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The long-text editor of the pair editor: notes on either person and the
// stored report. "تفعيل النص" accepts the text, which the pair editor then
// writes back into the box it came from; closing the window writes nothing.
// A text of megabytes, in one paragraph or in many lines, shows at once and
// stays quick to type in: the text box holds it in blocks of a bounded size.
class FrmTxt : public QDialog {
    Q_OBJECT

public:
    explicit FrmTxt(QWidget* parent);

    QPlainTextEdit* TxtEdit() const;
    // The text to edit; written back unchanged, line breaks included, unless edited.
    void SetText(const QString& text);
    // The text to write back: the one given, line breaks included, unless it was edited.
    QString Text() const;
    QPushButton* CmdOK() const { return m_ok; }

private:
    LongTextEdit* m_text = nullptr;
    QPushButton* m_ok = nullptr;
    QString m_given;
};
