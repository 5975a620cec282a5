#pragma once

#include <QLabel>

// A label whose caption is written in symbol letters ("q56p32", "a"): it keeps
// the letters as its caption and shows the symbols they stand for, a coordinate
// in reading order (32° 56′ for "q56p32").
class GlyphLabel : public QLabel {
    Q_OBJECT

public:
    explicit GlyphLabel(QWidget* parent = nullptr);

    void setCaption(const QString& letters);
    const QString& caption() const { return m_letters; }

private:
    QString m_letters;
};
