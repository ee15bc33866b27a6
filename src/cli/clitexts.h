#pragma once

#include <QCoreApplication>

// The translation context of the command line's own texts. Texts it shares with the window are
// translated in the window's context, Imprinta, so that one translation serves both.
class ImprintaCli {
    Q_DECLARE_TR_FUNCTIONS(ImprintaCli)
};

// The exit statuses, part of the program's interface: the manual page lists them.
namespace ExitStatus {
constexpr int everyImageWritten = 0;
constexpr int someImagesFailed = 1;
constexpr int runRefused = 2;
// As a shell reports a program that a signal ended: 128 and the signal's number.
constexpr int stoppedBySignalBase = 128;
} // namespace ExitStatus
