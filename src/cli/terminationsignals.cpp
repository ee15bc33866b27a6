#include "terminationsignals.h"
#include "clitexts.h"
#include "unfinishedfile.h"

#include <QDeadlineTimer>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

int signalPipe[2] = { -1, -1 };
int watchdogPipe[2] = { -1, -1 };
constexpr int handledSignals[] = { SIGINT, SIGTERM };
// Written to the watchdog's pipe when the program ends by itself; no signal has this number.
constexpr unsigned char endedByItself = 0;

void writeNumber(int pipeEnd, int number)
{
    const unsigned char byte = static_cast<unsigned char>(number);
    // A full pipe already holds a signal for its reader, so a lost write loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnd, &byte, 1);
}

void writeToPipes(int signalNumber)
{
    const int savedErrno = errno;
    writeNumber(signalPipe[1], signalNumber);
    writeNumber(watchdogPipe[1], signalNumber);
    errno = savedErrno;
}

void setHandler(void (*handler)(int))
{
    struct sigaction action { };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : handledSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

// The next number of the watchdog's pipe, or -1 when none came before the deadline.
int nextNumber(const QDeadlineTimer& deadline)
{
    for (;;) {
        pollfd readable { watchdogPipe[0], POLLIN, 0 };
        const qint64 waitMilliseconds = deadline.isForever() ? -1 : qMax<qint64>(0, deadline.remainingTime());
        const int ready = ::poll(&readable, 1, int(waitMilliseconds));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return -1;
        unsigned char number = 0;
        if (::read(watchdogPipe[0], &number, 1) == 1)
            return number;
    }
}

bool makePipe(int (&ends)[2], int flags) { return ::pipe2(ends, O_CLOEXEC | flags) == 0; }

void closePipe(int (&ends)[2])
{
    ::close(ends[0]);
    ::close(ends[1]);
    ends[0] = ends[1] = -1;
}

} // namespace

TerminationSignals::TerminationSignals(
    std::chrono::milliseconds grace, const QByteArray& lastWords, QObject* parent)
    : QObject(parent)
{
    if (!makePipe(signalPipe, O_NONBLOCK))
        return;
    if (!makePipe(watchdogPipe, O_NONBLOCK)) {
        closePipe(signalPipe);
        return;
    }
    notifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    connect(notifier.get(), &QSocketNotifier::activated, this, &TerminationSignals::readSignals);
    watchdog = std::thread([this, grace, lastWords] { watch(grace, lastWords); });
    setHandler(writeToPipes);
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier)
        return;
    setHandler(SIG_DFL);
    writeNumber(watchdogPipe[1], endedByItself);
    watchdog.join();
    // The notifier goes before the pipe it watches.
    notifier.reset();
    closePipe(signalPipe);
    closePipe(watchdogPipe);
}

void TerminationSignals::readSignals()
{
    unsigned char number = 0;
    while (::read(signalPipe[0], &number, 1) == 1)
        emit received(number);
}

void TerminationSignals::watch(std::chrono::milliseconds grace, const QByteArray& lastWords)
{
    const int signalNumber = nextNumber(QDeadlineTimer(QDeadlineTimer::Forever));
    if (signalNumber <= 0)
        return;
    const QDeadlineTimer deadline(grace);
    for (;;) {
        const int number = nextNumber(deadline);
        if (number == endedByItself)
            return;
        if (number < 0)
            break;
    }
    removeUnfinishedFiles();
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, lastWords.constData(), size_t(lastWords.size()));
    ::_exit(ExitStatus::stoppedBySignalBase + signalNumber);
}
