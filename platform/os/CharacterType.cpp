/*
 * Makes sure the process's character type is UTF-8, switching LC_CTYPE alone to C.UTF-8 only when
 * the current one is not.
 */
#include "CharacterType.h"

#include <QByteArray>

#include <clocale>
#include <langinfo.h>

namespace os {
namespace {

bool characterTypeIsUtf8() {
    // Spellings like "utf-8" and "UTF8" both normalise to UTF8.
    const QByteArray codeset = QByteArray(nl_langinfo(CODESET)).toUpper().replace('-', "");
    return codeset == "UTF8";
}

} // namespace

bool ensureUtf8CharacterType() {
    if (characterTypeIsUtf8())
        return true;
    return std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr && characterTypeIsUtf8();
}

} // namespace os
