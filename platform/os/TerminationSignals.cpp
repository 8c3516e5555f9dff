/*
 * Delivers termination signals through a non-blocking pipe: the handler writes the signal number
 * as one byte, and a QSocketNotifier on the read end wakes the event loop, which reads the bytes
 * and emits received. install builds the single instance, which opens the pipe, and only then sets
 * the handlers.
 */
#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace os {

namespace {

// Both ends stay -1 when pipe2 fails; install then sets no handlers, so signals keep their default
// action.
int pipeEnds[2] = {-1, -1};

// Only write() is called here, which may be used inside a signal handler; as the write end is
// non-blocking, a full pipe loses the byte instead of blocking the process.
extern "C" void onTerminationSignal(int signalNumber) {
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
}

} // namespace

TerminationSignals::TerminationSignals() {
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPending);
}

TerminationSignals* TerminationSignals::install() {
    static TerminationSignals* instance = new TerminationSignals;
    if (pipeEnds[1] < 0)
        return instance;
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by the signal resume rather than fail with EINTR.
    action.sa_flags = SA_RESTART;
    for (int number : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(number, &action, nullptr);
    return instance;
}

void TerminationSignals::readPending() {
    unsigned char byte = 0;
    // Reads until the non-blocking read finds the pipe empty, emitting one received per signal, in
    // arrival order.
    while (::read(pipeEnds[0], &byte, 1) == 1)
        emit received(byte);
}

void TerminationSignals::exitAfter(int milliseconds, int exitCode) {
    std::thread([milliseconds, exitCode] {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        // _Exit ends the process at once, running no atexit handlers or destructors, so a hung
        // shutdown cannot hold it up.
        std::_Exit(exitCode);
    }).detach();
}

} // namespace os
