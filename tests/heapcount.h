// The heap's bytes in use, counted by the test program's own malloc and free over glibc's, so that a
// test can measure the most a piece of work holds at once.
#pragma once

#include <QtGlobal>

// Whether the program counts its heap: not under the sanitizers, which bring allocators of their own.
bool countsHeap();

// The bytes in use now, and the most in use since the last resetHeapPeak.
qint64 heapBytesInUse();
qint64 heapPeakBytes();
void resetHeapPeak();
