#include "Windows1252.h"

#include <array>

namespace os {

namespace {

// Unicode of the bytes 0x80..0x9F; 0 where the code page defines none.
constexpr std::array<char16_t, 32> upperControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of code; with undefinedAsControls the undefined bytes stand for the control
// characters of their number. nullopt when the code page holds no such character.
std::optional<char> byteOf(char32_t code, bool undefinedAsControls) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return char(code);
    for (std::size_t i = 0; i < upperControls.size(); ++i)
        if (upperControls[i] != 0 && upperControls[i] == code)
            return char(0x80 + i);
    if (undefinedAsControls && code >= 0x80 && code < 0xA0 && upperControls[code - 0x80] == 0)
        return char(code);
    return std::nullopt;
}

bool isPlainAscii(QStringView text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

} // namespace

QByteArray toWindows1252(QStringView text) {
    if (isPlainAscii(text))
        return text.toLatin1();
    const QString composed = text.toString().normalized(QString::NormalizationForm_C);
    QByteArray out;
    out.reserve(composed.size());
    for (qsizetype i = 0; i < composed.size(); ++i) {
        const QChar c = composed.at(i);
        // A character beyond the first plane is two units and one '?'.
        if (c.isHighSurrogate() && i + 1 < composed.size() && composed.at(i + 1).isLowSurrogate()) {
            out += '?';
            ++i;
        } else {
            out += byteOf(c.unicode(), false).value_or('?');
        }
    }
    return out;
}

QString fromWindows1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        const bool upper = code >= 0x80 && code < 0xA0 && upperControls[code - 0x80] != 0;
        text += QChar(upper ? upperControls[code - 0x80] : char16_t(code));
    }
    return text;
}

std::optional<QByteArray> toWindows1252Exactly(QStringView text) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const std::optional<char> byte = byteOf(c.unicode(), true);
        if (!byte)
            return std::nullopt; // a surrogate half too: no character beyond the first plane
        out += *byte;
    }
    return out;
}

} // namespace os
