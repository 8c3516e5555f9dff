/*
 * Reads and writes single keys of an INI file straight on disk: each call reads the whole file
 * with readLines, finds the section and key with locate, and a write rebuilds the line list and
 * saves it all again. Lines carries the file's encoding, byte order mark and line break from the
 * read to the write, so encode can give the file back in the form it was found. Reads turn any
 * failure into a missing value, while writes throw os::Error.
 */
#include "IniFile.h"

#include "Error.h"
#include "Windows1252.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

#include <limits>

namespace os {
namespace {

// What one read of the file yields: its lines without breaks, plus what encode needs to write them
// back the same way.
struct Lines {
    QStringList lines;
    // Stays "\n" for a new or missing file, so a file created by a write gets plain line feeds.
    QString lineBreak = QStringLiteral("\n");
    // How the file was written, kept by a write: a file from a Windows editor is not UTF-8.
    bool windows1252 = false;
    // True when the file began with the UTF-8 byte order mark; encode only writes it back for a
    // UTF-8 file.
    bool byteOrderMark = false;
};

constexpr char utf8ByteOrderMark[] = "\xEF\xBB\xBF";

// UTF-8 when the bytes are valid UTF-8, else the code page of Windows.
QString decode(const QByteArray& bytes, Lines& how) {
    // Stateless means the decoder keeps no state between calls, so hasError reflects this one
    // decode and the whole byte array is judged at once.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    // A single invalid UTF-8 sequence anywhere makes the whole file Windows-1252, for reading and
    // for every later write.
    how.windows1252 = utf8.hasError();
    return how.windows1252 ? fromWindows1252(bytes) : text;
}

QByteArray encode(const QString& text, const Lines& how, const QString& path) {
    if (!how.windows1252)
        return (how.byteOrderMark ? QByteArray(utf8ByteOrderMark) : QByteArray()) + text.toUtf8();
    // The exact conversion is used rather than the one that writes '?', so a value the code page
    // cannot hold fails loudly instead of being stored altered.
    const std::optional<QByteArray> bytes = toWindows1252Exactly(text);
    if (!bytes)
        throw Error(QStringLiteral("No se puede escribir el archivo \"%1\": está escrito en "
                                   "Windows-1252, que no tiene todos los caracteres del valor.")
                        .arg(path));
    return *bytes;
}

Lines readLines(const QString& path) {
    Lines result;
    QFile file(path);
    // A missing file gives empty lines and the defaults (UTF-8, no mark, "\n"), so readers see no
    // keys and the first write creates the file.
    if (!file.exists())
        return result;
    if (!file.open(QIODevice::ReadOnly))
        throw Error(
            QStringLiteral("No se puede leer el archivo \"%1\": %2").arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    // sizeof counts the literal's terminating zero, so the minus one removes exactly the three
    // mark bytes before decoding.
    result.byteOrderMark = bytes.startsWith(utf8ByteOrderMark);
    if (result.byteOrderMark)
        bytes.remove(0, qsizetype(sizeof utf8ByteOrderMark) - 1);
    const QString text = decode(bytes, result);
    // One CRLF anywhere makes every written line end in CRLF; the lines themselves are split on
    // '\n' and lose any trailing '\r'.
    if (text.contains(QLatin1String("\r\n")))
        result.lineBreak = QStringLiteral("\r\n");
    result.lines = text.split(QLatin1Char('\n'));
    for (QString& line : result.lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // "a\nb\n" splits into "a", "b" and an empty string; dropping the last one keeps a write from
    // adding a blank line each time.
    if (!result.lines.isEmpty() && result.lines.last().isEmpty())
        result.lines.removeLast(); // the break after the last line
    return result;
}

// The name of a "[section]" line, or a null string for any other line.
QString sectionName(const QString& line) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return {};
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return {};
    // "  [ Main ] ; note" gives "Main": text after the first ']' is ignored and spaces inside the
    // brackets are trimmed.
    return trimmed.mid(1, close - 1).trimmed();
}

bool isComment(const QString& line) {
    const QString trimmed = line.trimmed();
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

struct Location {
    qsizetype sectionLine = -1;       // the header line; -1 when the section is missing
    // Moves only on key lines, so a new key goes right after the section's last key, ahead of any
    // comments or blank lines that end the section.
    qsizetype lastLineOfSection = -1; // last key line of the section (or its header)
    qsizetype keyLine = -1;           // -1 when the key is missing
};

Location locate(const QStringList& lines, const QString& section, const QString& key) {
    Location where;
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = sectionName(lines[i]);
        if (!name.isNull()) {
            // Any header after the matching section ends the search, so keys in a later section of
            // the same name are never found or written.
            if (inSection)
                break; // only the first section of that name counts
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            if (inSection)
                where.sectionLine = where.lastLineOfSection = i;
            continue;
        }
        // Comment lines and lines without '=' never match a key and never move lastLineOfSection.
        if (!inSection || isComment(lines[i]))
            continue;
        const qsizetype equals = lines[i].indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        where.lastLineOfSection = i;
        if (lines[i].left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            where.keyLine = i;
            return where;
        }
    }
    return where;
}

std::optional<QString> valueOf(const QString& path, const QString& section, const QString& key) {
    QStringList lines;
    try {
        lines = readLines(path).lines;
    } catch (const Error&) {
        return std::nullopt; // an unreadable file reads as defaults, like a missing one
    }
    const Location where = locate(lines, section, key);
    if (where.keyLine < 0)
        return std::nullopt;
    const QString& line = lines[where.keyLine];
    // Everything after the first '=' is the value, trimmed: "Name = a=b " gives "a=b".
    return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
}

} // namespace

IniFile::IniFile(QString path)
    : m_path(std::move(path)) {}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    return valueOf(m_path, section, key).has_value();
}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    return valueOf(m_path, section, key).value_or(defaultValue);
}

// Examples: " -12 " gives -12, "0x1F" gives 31, "-0x10" gives -16, "12abc" and "" give nullopt.
std::optional<int> IniFile::parseInteger(const QString& text) {
    QString digits = text.trimmed();
    bool negative = false;
    if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+'))) {
        negative = digits.startsWith(QLatin1Char('-'));
        digits.remove(0, 1);
    }
    int base = 10;
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        digits.remove(0, 2);
    }
    // Refuses a second sign such as "--5" or "0x-5", so one sign is allowed, and only before any
    // "0x".
    if (digits.isEmpty() || digits.startsWith(QLatin1Char('-')) ||
        digits.startsWith(QLatin1Char('+')))
        return std::nullopt;
    bool ok = false;
    // toLongLong fails on stray characters and on magnitudes beyond 64 bits, both giving nullopt.
    const qlonglong magnitude = digits.toLongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    const qlonglong value = negative ? -magnitude : magnitude;
    // Hexadecimal text names the bits of a 32-bit integer, as 0xFFFFFFFF for -1.
    if (base == 16 && !negative && value > std::numeric_limits<int>::max() &&
        value <= std::numeric_limits<quint32>::max())
        return static_cast<int>(static_cast<quint32>(value));
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    const auto text = valueOf(m_path, section, key);
    if (!text)
        return defaultValue;
    return parseInteger(*text).value_or(defaultValue);
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    // The default goes in as 1 or 0, so an absent or non-integer value comes back as defaultValue.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    // A value with a line break would become extra lines in the file, and could turn into keys or
    // sections of its own.
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        throw Error(QStringLiteral("El valor de %1 no puede tener más de una línea.").arg(key));
    Lines file = readLines(m_path);
    const Location where = locate(file.lines, section, key);
    if (where.keyLine >= 0) {
        const QString& line = file.lines[where.keyLine];
        if (line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed() == value)
            return; // what the file holds already: nothing to write, even where none can be
        // Keeps the key's spelling from the file, but trims spaces around the key and writes no
        // space after '='.
        file.lines[where.keyLine] =
            line.left(line.indexOf(QLatin1Char('='))).trimmed() + QLatin1Char('=') + value;
    } else if (where.sectionLine >= 0) {
        file.lines.insert(where.lastLineOfSection + 1, key + QLatin1Char('=') + value);
    } else {
        // Puts a blank line between the last non-blank line and the new section.
        if (!file.lines.isEmpty() && !file.lines.last().trimmed().isEmpty())
            file.lines.append(QString());
        file.lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        file.lines.append(key + QLatin1Char('=') + value);
    }

    // The join plus one final break ends every line, the last one included, with the file's own
    // break.
    const QByteArray bytes = encode(file.lines.join(file.lineBreak) + file.lineBreak, file, m_path);
    QSaveFile out(m_path);
    // QSaveFile normally writes a temporary file and renames it over the old one on commit; the
    // fallback writes straight into the file when no temporary can be made in its folder.
    out.setDirectWriteFallback(true);
    if (!out.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("No se puede escribir el archivo \"%1\": %2")
                        .arg(m_path, out.errorString()));
    out.write(bytes);
    // Nothing reaches the file under its name until commit succeeds, except when the direct-write
    // fallback was used.
    if (!out.commit())
        throw Error(QStringLiteral("No se puede escribir el archivo \"%1\": %2")
                        .arg(m_path, out.errorString()));
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    const auto text = valueOf(m_path, section, key);
    // "0x10" already stored and 16 asked for compare equal, so the file keeps its own spelling.
    if (text && parseInteger(*text) == value)
        return; // the same number, however it is written
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    const auto text = valueOf(m_path, section, key);
    const auto stored = text ? parseInteger(*text) : std::nullopt;
    // A stored "5" already reads as true, so writing true leaves it as it is.
    if (stored && (*stored != 0) == value)
        return; // read back as the same truth value
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace os
