#pragma once

#include <QString>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

// A TCP relay on a loopback port of its own in front of the tests' Firebird server, so a
// test breaks its own connections as a stopped server does, while the server itself runs
// on for everyone else. Connections made through it go to "127.0.0.1/PORT:file".
class ConnectionRelay {
public:
    ConnectionRelay();
    ~ConnectionRelay();
    ConnectionRelay(const ConnectionRelay&) = delete;
    ConnectionRelay& operator=(const ConnectionRelay&) = delete;

    // The database name that reaches file on the server through this relay.
    QString databaseName(const QString& file) const;

    // Closes every relayed connection at once, on both sides: the client meets a dead
    // socket, as when the server process is killed.
    void cut();
    // Requests still reach the server, but its next answer on any connection is dropped and
    // every connection is closed: a call whose answer never came back.
    void cutOnNextAnswer();

private:
    struct Pair {
        int client = -1;
        int server = -1;
    };
    void run();
    void closeAll();

    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_cut{false};
    std::atomic<bool> m_cutOnAnswer{false};
    std::mutex m_mutex;
    std::vector<Pair> m_pairs;
    std::thread m_thread;
};
