#pragma once

#include <QString>

#include <optional>

namespace os {

// An INI profile file read and written key by key: every call goes to the file at once and
// nothing is cached, so several IniFile objects on the same file never overwrite one
// another's keys. Section and key names match without regard to case; the first match
// wins. A missing file reads as all defaults and is created by the first write.
// A file is read as UTF-8 when it is valid UTF-8 (a byte order mark allowed), else as
// Windows-1252, as a Windows editor saves it; a write keeps the file's encoding, its byte
// order mark and its line breaks.
class IniFile {
public:
    explicit IniFile(QString path);

    const QString& path() const { return m_path; }

    bool valueExists(const QString& section, const QString& key) const;
    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    // Decimal text, or hexadecimal after "0x"; anything else reads as the default.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // Any integer other than 0 is true; a value that is no integer reads as the default.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    // Storing the value the key holds already writes nothing, so a file that cannot be
    // written only fails a real change. Throws os::Error naming the file when it cannot be
    // written, or when a Windows-1252 file cannot hold the value.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value); // "1" or "0"

    // Every write is already on disk; kept so owners can say where their writes end.
    void flush() {}

    // The integer reading shared by readInteger and its callers; nullopt when text is no
    // integer.
    static std::optional<int> parseInteger(const QString& text);

private:
    QString m_path;
};

} // namespace os
