#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

// The keyed Arabic texts of the compatibility report: the introduction (100),
// one interpretation per pair of planets and kind of contact, and the closing
// text (301). Read-only once loaded.
class TextCatalogue {
public:
    static constexpr int IntroductionKey = 100;
    static constexpr int ClosingKey = 301;

    // The catalogue shipped inside the program. Loaded once by the caller and
    // handed to whoever needs it; a damaged resource is a build fault and aborts.
    static TextCatalogue LoadShipped();

    // Reads a JSON object that maps keys (decimal text) to texts. Gives no
    // catalogue, and the reason in `error`, when the data is not such an object.
    static std::optional<TextCatalogue> FromJson(const QByteArray& json, QString* error = nullptr);

    // The entry for `key`. Asking for a key without an entry is a programming
    // error of the caller and aborts with a message naming the key.
    const QString& CatalogueText(int key) const;

    bool Contains(int key) const { return m_entries.contains(key); }
    QList<int> Keys() const;

private:
    QHash<int, QString> m_entries;
};
