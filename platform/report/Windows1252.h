#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace report {

// The single-byte Western code page of the program's plain-text files (Windows-1252):
// Latin-1 with the typographic signs at 0x80..0x9F. Every character becomes one byte, so
// the length of the bytes is the length a padded column counts; a character the code page
// cannot hold (one outside it, or a byte it leaves undefined) is written as '?'. Text is
// composed first, so an accent stored as a separate mark still gives one letter.
QByteArray toWindows1252(QStringView text);

} // namespace report
