#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

namespace os {

// The single-byte Western code page of Windows (Windows-1252): Latin-1 with the typographic
// signs at 0x80..0x9F.

// For the program's plain-text files: every character becomes one byte, so the length of
// the bytes is the length a padded column counts; a character the code page cannot hold
// (one outside it, or a byte it leaves undefined) is written as '?'. Text is composed
// first, so an accent stored as a separate mark still gives one letter.
QByteArray toWindows1252(QStringView text);

// For files kept in that code page, read and written back byte for byte: the five bytes the
// code page leaves undefined stand for the control characters of the same number, as
// Windows reads them.
QString fromWindows1252(const QByteArray& bytes);
// nullopt when text holds a character the code page cannot hold.
std::optional<QByteArray> toWindows1252Exactly(QStringView text);

} // namespace os
