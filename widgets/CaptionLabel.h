#pragma once

#include <QLabel>

// A label for texts held with CR LF line breaks (the catalogue's and the
// report's): it keeps the caption exactly as given and shows it with plain
// line breaks, since a carriage return would take room at the end of each
// right-to-left line and push its first letter out of the label.
class CaptionLabel : public QLabel {
    Q_OBJECT

public:
    explicit CaptionLabel(QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    const QString& caption() const { return m_caption; }

private:
    QString m_caption;
};
