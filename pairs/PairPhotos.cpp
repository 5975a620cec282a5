/*
 * Holds one name and photo for each of two persons in a single child of the owner, found or made
 * by Of; PhotoFor gives a photo back only for the name it was kept with.
 */
#include "PairPhotos.h"

PairPhotos::PairPhotos(QObject& owner)
    : QObject(&owner)
{
    setObjectName(QStringLiteral("PairPhotos"));
}

PairPhotos& PairPhotos::Of(QObject& owner)
{
    if (auto* holder = owner.findChild<PairPhotos*>(QString(), Qt::FindDirectChildrenOnly))
        return *holder;
    return *new PairPhotos(owner);
}

void PairPhotos::Keep(int person, const QString& name, const QByteArray& photo)
{
    m_names[person] = name;
    m_photos[person] = photo;
}

QByteArray PairPhotos::PhotoFor(int person, const QString& name) const
{
    return name == m_names[person] ? m_photos[person] : QByteArray();
}
