/*
 * Loads the report's keyed texts from JSON, attaches the gendered forms of each entry, and picks
 * the text to show for a given voice. FromJson builds the entries first; AddForms only runs after
 * it, because it refuses any key that has no entry, so LoadShipped calls them in that order.
 * VoicedText reads a form when either person is female and the entry has forms. Otherwise it reads
 * the plain entry and, for a named man, puts his name in place of the default word.
 */
#include "TextCatalogue.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// PersonB's place in a form; every occurrence is replaced by what ReportVoice::PersonBCalled
// gives.
const QString Placeholder = QStringLiteral("{B}");
// The JSON member names of the three forms, in the index order of m_forms and of the choice in
// VoicedText: 0 for fm, 1 for mf, 2 for ff.
const std::array<QString, 3> FormNames { QStringLiteral("fm"), QStringLiteral("mf"), QStringLiteral("ff") };

} // namespace

QString ReportVoice::PersonBCalled() const
{
    const QString name = nameB.trimmed();
    // The name is used only when PersonB's gender is stated. A name with Unspecified gender, or a
    // name of spaces only, gives the default word, which is masculine unless PersonB is Female.
    if (personB != Gender::Unspecified && !name.isEmpty())
        return name;
    return personB == Gender::Female ? QStringLiteral("المطلوبة") : QStringLiteral("المطلوب");
}

ReportVoice VoiceOf(const Chart& personA, const Chart& personB)
{
    // The name is kept as entered; PersonBCalled trims it each time it is read.
    return { personA.gender, personB.gender, personB.name };
}

TextCatalogue TextCatalogue::LoadShipped()
{
    QFile file(QStringLiteral(":/synastry/catalogue.json"));
    QFile forms(QStringLiteral(":/synastry/catalogue-forms.json"));
    // Both resources are opened before either is parsed, so a missing one aborts before any
    // parsing happens.
    if (!file.open(QIODevice::ReadOnly) || !forms.open(QIODevice::ReadOnly))
        qFatal("The interpretation catalogue is missing from the program's resources");
    QString error;
    auto catalogue = FromJson(file.readAll(), &error);
    // The forms can only be added once the entries exist. A failure in either step aborts with the
    // reason that step wrote into `error`.
    if (!catalogue || !catalogue->AddForms(forms.readAll(), &error))
        qFatal("The interpretation catalogue is damaged: %s", qPrintable(error));
    return std::move(*catalogue);
}

bool TextCatalogue::AddForms(const QByteArray& json, QString* error)
{
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(parseError.errorString());
    if (!document.isObject())
        return fail(QStringLiteral("the forms are not a JSON object"));
    // The forms are gathered apart and merged only at the end, so a failure part way through
    // leaves m_forms as it was.
    QHash<int, std::array<QString, 3>> added;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool isNumber = false;
        const int key = it.key().toInt(&isNumber);
        // A key that does not parse and a key with no entry get the same refusal.
        if (!isNumber || !m_entries.contains(key))
            return fail(QStringLiteral("the forms of \"%1\" have no entry").arg(it.key()));
        // A value that is not an object reads as an empty object, so it then fails on its first
        // missing form.
        const QJsonObject forms = it.value().toObject();
        std::array<QString, 3> texts;
        for (int form = 0; form < 3; ++form) {
            if (!forms.value(FormNames[form]).isString())
                return fail(QStringLiteral("the entry %1 lacks its form %2").arg(key).arg(FormNames[form]));
            texts[form] = forms.value(FormNames[form]).toString();
        }
        added.insert(key, texts);
    }
    // A key that already had forms gets the new three in their place.
    m_forms.insert(added);
    return true;
}

QString TextCatalogue::VoicedText(int key, const ReportVoice& voice) const
{
    const bool womanA = voice.personA == Gender::Female;
    const bool womanB = voice.personB == Gender::Female;
    const auto forms = m_forms.constFind(key);
    if ((womanA || womanB) && forms != m_forms.cend()) {
        // Both Female picks ff (2), only PersonA Female picks fm (0), only PersonB Female picks mf
        // (1). Unspecified counts as not feminine, so a Female PersonA with an Unspecified PersonB
        // takes fm.
        QString text = (*forms)[womanA && womanB ? 2 : womanA ? 0 : 1];
        return text.replace(Placeholder, voice.PersonBCalled());
    }
    // Reached when neither person is Female, or when the entry has no forms. In the second case a
    // Female PersonB reads the masculine entry with the default word left untouched.
    QString text = CatalogueText(key);
    // The texts as they stand, naming a man by his name where it is given.
    if (voice.personB == Gender::Male && !voice.nameB.trimmed().isEmpty()) {
        const QString name = voice.PersonBCalled();
        // With the attached ل the article loses its first letter, so the plain replacement below
        // would not match this spelling. The ب spelling keeps the article and becomes ب joined
        // straight to the name.
        text.replace(QStringLiteral("للمطلوب"), QStringLiteral("ل") + name);
        text.replace(QStringLiteral("بالمطلوب"), QStringLiteral("ب") + name);
        text.replace(QStringLiteral("المطلوب"), name);
    }
    return text;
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
        // Keys such as "7" and "07" both read as 7, and one entry replaces the other.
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
    // Returns a reference into the hash, which stays valid while the catalogue lives and its
    // entries are left unchanged.
    const auto it = m_entries.constFind(key);
    if (it == m_entries.cend())
        qFatal("The interpretation catalogue has no entry %d", key);
    return *it;
}

QList<int> TextCatalogue::Keys() const
{
    // QHash gives its keys in no set order, so they are sorted ascending.
    QList<int> keys = m_entries.keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}
