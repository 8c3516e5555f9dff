#pragma once

#include <QString>

#include <compare>

namespace os {

// A four-part program version (major.minor.release.build, each 0..65535). Versions compare
// part by part in that order.
struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int release = 0;
    int build = 0;

    auto operator<=>(const ProgramVersion&) const = default;

    // "1.2.0.0": every part in decimal.
    QString text() const;

    // Reads "major.minor.release.build"; any other text is 0.0.0.0, the version of a
    // program that carries none.
    static ProgramVersion parse(const QString& text);

    // The running program's own version: what the program declared as the application
    // version at start (QCoreApplication::applicationVersion), 0.0.0.0 when it declared none.
    static ProgramVersion running();
};

} // namespace os
