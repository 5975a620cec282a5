// The catalogue loader on any bytes: either a catalogue whose every key can be
// looked up, or a reason.
#include "FuzzCheck.h"
#include "synastry/TextCatalogue.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QString error;
    const auto catalogue = TextCatalogue::FromJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), &error);
    if (!catalogue) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    for (int key : catalogue->Keys())
        FUZZ_CHECK(catalogue->Contains(key));
    return 0;
}
