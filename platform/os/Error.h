#pragma once

#include <QString>

#include <stdexcept>

namespace os {

// Base of every exception the programs raise: database, settings file, export file,
// bad input. The application shows what() of any of them in the standard error box.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message) {}

    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
};

} // namespace os
