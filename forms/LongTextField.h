#pragma once

#include <QString>
#include <QWidget>

// A long text of the record being edited (notes, report), kept exactly as it
// was given, line breaks included, and changed only through the long-text
// editor; never shown itself.
class LongTextField : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ Text WRITE SetText USER true)

public:
    explicit LongTextField(QWidget* parent = nullptr);

    QString Text() const { return m_text; }
    void SetText(const QString& text) { m_text = text; }

private:
    QString m_text;
};
