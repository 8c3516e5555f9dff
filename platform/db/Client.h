#pragma once

// The Firebird client library, loaded by name at run time. Only fb_get_master_interface
// is resolved; everything else comes through the OO API. Internal to platform/db.

#include "Error.h"

#include <firebird/Interface.h>

#include <QLibrary>
#include <QString>

#include <memory>

namespace db::detail {

// Turns every failed API call into a DatabaseError carrying the server's text and codes.
class ThrowingStatus : public Firebird::BaseStatusWrapper<ThrowingStatus> {
public:
    ThrowingStatus(Firebird::IStatus* status, Firebird::IUtil* util, bool* connectionLost)
        : BaseStatusWrapper(status)
        , m_util(util)
        , m_connectionLost(connectionLost) {}

    static void checkException(ThrowingStatus* status);

private:
    Firebird::IUtil* m_util;
    bool* m_connectionLost; // set once a call fails because the connection is gone
};

// One loaded client library and its master interface, shared by a connection and
// everything opened on it.
class Client {
public:
    explicit Client(const QString& libraryName);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    Firebird::IMaster* master() const { return m_master; }
    Firebird::IUtil* util() const { return m_util; }

    // A call through this client met a connection that is gone (see DatabaseError).
    bool connectionLost() const { return m_connectionLost; }
    void resetConnectionLost() { m_connectionLost = false; }

    // A fresh status object, released by the owner returned.
    class Status {
    public:
        explicit Status(const Client& client)
            : m_status(client.master()->getStatus())
            , m_wrapper(m_status, client.util(), &client.m_connectionLost) {}
        ~Status() { m_status->dispose(); }
        Status(const Status&) = delete;
        Status& operator=(const Status&) = delete;
        ThrowingStatus* operator->() { return &m_wrapper; }
        ThrowingStatus* get() { return &m_wrapper; }

    private:
        Firebird::IStatus* m_status;
        ThrowingStatus m_wrapper;
    };

    // For cleanup paths: a status that records failures and never throws.
    class QuietStatus {
    public:
        explicit QuietStatus(const Client& client)
            : m_status(client.master()->getStatus())
            , m_wrapper(m_status) {}
        ~QuietStatus() { m_status->dispose(); }
        QuietStatus(const QuietStatus&) = delete;
        QuietStatus& operator=(const QuietStatus&) = delete;
        Firebird::CheckStatusWrapper* get() { return &m_wrapper; }

    private:
        Firebird::IStatus* m_status;
        Firebird::CheckStatusWrapper m_wrapper;
    };

private:
    QLibrary m_library;
    Firebird::IMaster* m_master = nullptr;
    Firebird::IUtil* m_util = nullptr;
    mutable bool m_connectionLost = false;
};

// One attachment of a connection, shared by the connection and every statement prepared
// on it. A statement may outlive the connection (or see it closed and opened again): it
// frees its handle only while the attachment it was prepared on is still attached, and
// otherwise lets go of it, since detaching already freed it on the server.
struct Attachment {
    std::shared_ptr<Client> client;
    Firebird::IAttachment* handle = nullptr; // null once detached
};

// Releases (or disposes) an interface when it goes out of scope.
template <typename T> class Ref {
public:
    Ref() = default;
    explicit Ref(T* p)
        : m_p(p) {}
    ~Ref() { reset(); }
    Ref(Ref&& other) noexcept
        : m_p(std::exchange(other.m_p, nullptr)) {}
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            reset();
            m_p = std::exchange(other.m_p, nullptr);
        }
        return *this;
    }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void reset(T* p = nullptr) {
        if (m_p) {
            if constexpr (requires(T * t) { t->release(); })
                m_p->release();
            else
                m_p->dispose();
        }
        m_p = p;
    }
    T* release() { return std::exchange(m_p, nullptr); }
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};

} // namespace db::detail
