#pragma once

#include <QByteArray>
#include <QObject>

#include <chrono>
#include <memory>
#include <thread>

class QSocketNotifier;

// Turns SIGINT and SIGTERM into a Qt signal on the thread that made this object. The handler
// itself only writes the signal's number into pipes, which is all a handler may safely do; the
// event loop reads one. One object at a time; the signals' default actions come back when it goes.
//
// A thread of its own reads the other: a program that has not ended within the grace after a
// signal (a read that blocks on a pipe or a hung network share, or work before the event loop
// turns) is ended there, with its last words on standard error and the status of a stop by that
// signal. Nothing half-written is left by it: a result gets its name only once it is whole, and
// the files still under a temporary name are removed first (removeUnfinishedFiles).
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    TerminationSignals(std::chrono::milliseconds grace, const QByteArray& lastWords, QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

signals:
    void received(int signalNumber);

private:
    void readSignals();
    void watch(std::chrono::milliseconds grace, const QByteArray& lastWords);

    std::unique_ptr<QSocketNotifier> notifier;
    std::thread watchdog;
};
