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
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void InsertText(const QString& text);
    // Each paragraph is laid out in the direction of its own first strong
    // letter; the box aligns them all to the side of the text's first strong
    // letter (the right for an Arabic or an empty text), as this box lays out
    // every paragraph with one alignment.
    void FollowTheTextsDirection();
};
