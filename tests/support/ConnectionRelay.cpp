/*
 * Relays TCP connections between loopback clients and the tests' server so a test can break them.
 * The constructor binds a listener to a loopback port the kernel picks and starts one thread in
 * run(). That thread polls the listener, a wake pipe and both sockets of every relayed pair. It
 * pairs each accepted client with a new connection to serverPort and copies bytes both ways with
 * pump(). cut() and cutOnNextAnswer() only set atomic flags that the thread acts on, and m_mutex
 * guards m_pairs, which the thread and closeAll() both touch.
 */
#include "ConnectionRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

// The tests' server listens on this address (RemoteBindAddress of its firebird.conf).
constexpr quint16 serverPort = 3050;

// Returns the connected socket, or -1 when the server does not accept, so the caller can drop the
// client.
int connectToServer() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(serverPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Moves what from has to to; false once either side is gone.
bool pump(int from, int to) {
    char buffer[16384];
    // A return of 0 (orderly close) or less (error) both end the pair.
    const ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got <= 0)
        return false;
    // send may take only part of the chunk, so it loops until all of it is written. MSG_NOSIGNAL
    // turns a vanished peer into an error return instead of a SIGPIPE that would kill the test
    // program.
    for (ssize_t sent = 0; sent < got;) {
        const ssize_t n = ::send(to, buffer + sent, static_cast<size_t>(got - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

} // namespace

ConnectionRelay::ConnectionRelay() {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port 0 lets the kernel choose a free port; getsockname below reads back the one chosen.
    address.sin_port = 0;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 ||
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 16) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe(m_wake) != 0)
        throw std::runtime_error("the relay cannot listen on a loopback port");
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { run(); });
}

ConnectionRelay::~ConnectionRelay() {
    // The flag is set before the wake byte so the thread sees it as soon as poll returns. Joining
    // comes before any socket is closed, so the thread never polls a closed descriptor.
    m_stop = true;
    const char byte = 0;
    (void)::write(m_wake[1], &byte, 1);
    m_thread.join();
    closeAll();
    ::close(m_listener);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

QString ConnectionRelay::databaseName(const QString& file) const {
    return QStringLiteral("127.0.0.1/%1:%2").arg(m_port).arg(file);
}

void ConnectionRelay::cut() {
    m_cut = true;
    const char byte = 0;
    (void)::write(m_wake[1], &byte, 1);
    // Done once the relay's thread has closed every connection.
    while (m_cut)
        std::this_thread::yield();
}

void ConnectionRelay::cutOnNextAnswer() {
    // No wake byte is needed: the flag is only read when the server side has data, and that data
    // itself wakes the poll.
    m_cutOnAnswer = true;
}

void ConnectionRelay::closeAll() {
    const std::lock_guard lock(m_mutex);
    for (const Pair& pair : m_pairs) {
        ::shutdown(pair.client, SHUT_RDWR);
        ::close(pair.client);
        ::close(pair.server);
    }
    m_pairs.clear();
}

void ConnectionRelay::run() {
    while (!m_stop) {
        // Slots 0 and 1 are the listener and the pipe. From slot 2 on, each pair takes two
        // adjacent slots, client then server, which the loop below relies on.
        std::vector<pollfd> watched{{m_listener, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        {
            const std::lock_guard lock(m_mutex);
            for (const Pair& pair : m_pairs) {
                watched.push_back({pair.client, POLLIN, 0});
                watched.push_back({pair.server, POLLIN, 0});
            }
        }
        // A failed poll (such as one interrupted by a signal) simply retries. The 1000 ms timeout
        // lets m_stop be seen even without a wake.
        if (::poll(watched.data(), watched.size(), 1000) < 0)
            continue;
        // Draining the pipe keeps it from staying readable and making every later poll return at
        // once.
        if (watched[1].revents) {
            char drained[64];
            (void)::read(m_wake[0], drained, sizeof drained);
        }
        // m_cut is cleared only after closeAll() returns, which is what cut() spins on. The round
        // then restarts because the watched list names closed sockets.
        if (m_cut) {
            closeAll();
            m_cut = false;
            continue;
        }
        if (watched[0].revents & POLLIN) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            const int server = client >= 0 ? connectToServer() : -1;
            if (server < 0) {
                ::close(client);
            } else {
                const std::lock_guard lock(m_mutex);
                m_pairs.push_back({client, server});
            }
        }
        bool answerCut = false;
        {
            const std::lock_guard lock(m_mutex);
            // The i + 1 bound keeps both slots of a pair inside the list.
            for (size_t i = 2; i + 1 < watched.size(); i += 2) {
                const int client = watched[i].fd;
                const int server = watched[i + 1].fd;
                bool alive = true;
                if (watched[i].revents)
                    alive = pump(client, server);
                if (alive && watched[i + 1].revents) {
                    // The server's answer is left unread, so it is lost when the sockets close;
                    // the client never receives it.
                    if (m_cutOnAnswer) {
                        answerCut = true;
                        break;
                    }
                    alive = pump(server, client);
                }
                if (!alive) {
                    // The pair is found by its client descriptor, then both sockets are closed and
                    // the pair is removed.
                    for (auto it = m_pairs.begin(); it != m_pairs.end(); ++it)
                        if (it->client == client) {
                            ::close(it->client);
                            ::close(it->server);
                            m_pairs.erase(it);
                            break;
                        }
                    break; // the watched list no longer matches: poll again
                }
            }
        }
        // closeAll() runs outside the lock because it takes the non-recursive m_mutex itself.
        // Clearing the flag means only one answer is cut per call.
        if (answerCut) {
            m_cutOnAnswer = false;
            closeAll();
        }
    }
}
