#pragma once

#include <QPlainTextEdit>

// The text box of the long-text editor, over a document laid out in blocks
// of a bounded size (LongTextDocument): a paragraph the user begins, typed or
// pasted, is a line of its own, and what is copied or dragged out is the text
// itself, without the cuts of the blocks.
class LongTextEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit LongTextEdit(QWidget* parent = nullptr);

    void SetText(const QString& text);
    QString Text() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void InsertText(const QString& text);
};
