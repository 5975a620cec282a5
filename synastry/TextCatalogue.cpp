#include "TextCatalogue.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

TextCatalogue TextCatalogue::LoadShipped()
{
    QFile file(QStringLiteral(":/synastry/catalogue.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The interpretation catalogue is missing from the program's resources");
    QString error;
    auto catalogue = FromJson(file.readAll(), &error);
    if (!catalogue)
        qFatal("The interpretation catalogue is damaged: %s", qPrintable(error));
    return std::move(*catalogue);
}

std::optional<TextCatalogue> TextCatalogue::FromJson(const QByteArray& json, QString* error)
{
    auto fail = [error](const QString& reason) -> std::optional<TextCatalogue> {
        if (error)
            *error = reason;
        return std::nullopt;
    };

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(parseError.errorString());
    if (!document.isObject())
        return fail(QStringLiteral("the catalogue is not a JSON object"));

    TextCatalogue catalogue;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool isNumber = false;
        const int key = it.key().toInt(&isNumber);
        if (!isNumber)
            return fail(QStringLiteral("the key \"%1\" is not a whole number").arg(it.key()));
        if (!it.value().isString())
            return fail(QStringLiteral("the entry %1 is not a text").arg(key));
        catalogue.m_entries.insert(key, it.value().toString());
    }
    return catalogue;
}

const QString& TextCatalogue::CatalogueText(int key) const
{
    const auto it = m_entries.constFind(key);
    if (it == m_entries.cend())
        qFatal("The interpretation catalogue has no entry %d", key);
    return *it;
}

QList<int> TextCatalogue::Keys() const
{
    QList<int> keys = m_entries.keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}
