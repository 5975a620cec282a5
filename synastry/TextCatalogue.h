#pragma once

#include "core/Chart.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <array>
#include <optional>

// The voice the report speaks in: PersonA addressed in PersonA's gender,
// PersonB spoken of in PersonB's, by name where PersonB's gender is stated
// and a name given.
struct ReportVoice {
    Gender personA = Gender::Unspecified;
    Gender personB = Gender::Unspecified;
    QString nameB;

    // What the texts call PersonB: the name, or «المطلوب» («المطلوبة» for a woman).
    QString PersonBCalled() const;
    friend bool operator==(const ReportVoice&, const ReportVoice&) = default;
};
ReportVoice VoiceOf(const Chart& personA, const Chart& personB);

// The keyed Arabic texts of the compatibility report: the introduction (100),
// one interpretation per pair of planets and kind of contact, and the closing
// text (301). Read-only once loaded.
class TextCatalogue {
public:
    static constexpr int IntroductionKey = 100;
    static constexpr int ClosingKey = 301;

    // The catalogue shipped inside the program, with its forms. Loaded once by the caller and
    // handed to whoever needs it; a damaged resource is a build fault and aborts.
    static TextCatalogue LoadShipped();

    // Reads a JSON object that maps keys (decimal text) to texts. Gives no
    // catalogue, and the reason in `error`, when the data is not such an object.
    static std::optional<TextCatalogue> FromJson(const QByteArray& json, QString* error = nullptr);

    // Adds each entry's forms for the other combinations of genders: a JSON
    // object mapping keys to {"fm", "mf", "ff"} (PersonA feminine and PersonB
    // masculine, the other way round, both feminine), PersonB written «{B}».
    // False, with the reason, when the data is not such an object or names a
    // key without an entry; the catalogue is then unchanged.
    bool AddForms(const QByteArray& json, QString* error = nullptr);

    // The entry for `key`. Asking for a key without an entry is a programming
    // error of the caller and aborts with a message naming the key.
    const QString& CatalogueText(int key) const;
    // The entry for `key` in `voice`: the entry itself for two persons of no
    // stated or masculine gender (PersonB by name where stated masculine and
    // named), else its form for the genders with PersonB called as the voice
    // says; an entry without forms as it stands.
    QString VoicedText(int key, const ReportVoice& voice) const;
    bool HasForms(int key) const { return m_forms.contains(key); }

    bool Contains(int key) const { return m_entries.contains(key); }
    QList<int> Keys() const;

private:
    QHash<int, QString> m_entries;
    // fm, mf, ff.
    QHash<int, std::array<QString, 3>> m_forms;
};
