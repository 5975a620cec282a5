#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>

// The photos of the pair applied last from the open form, kept for the pair
// editor: when that pair is saved again, its new record starts with the same
// photos. A photo goes only to a person of the same name, so a pair typed in
// afterwards never receives a stranger's picture. The holder is owned by the
// window that outlives both forms (the main window), so that nothing is kept
// beyond it and no stored record has to be touched for the hand-over.
class PairPhotos : public QObject {
    Q_OBJECT

public:
    // The holder of `owner`, created at the first use.
    static PairPhotos& Of(QObject& owner);

    // Person 0 is PersonA, 1 PersonB.
    void Keep(int person, const QString& name, const QByteArray& photo);
    // The photo kept for `person` when the name is the one it was kept with.
    QByteArray PhotoFor(int person, const QString& name) const;

private:
    explicit PairPhotos(QObject& owner);

    std::array<QString, 2> m_names;
    std::array<QByteArray, 2> m_photos;
};
