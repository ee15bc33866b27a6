// The name of a file being written under a temporary name, held where a program ended from another
// thread can find it and remove the file: a forced end leaves no half-written file behind.
#pragma once

#include <QByteArray>

// One writer's hold on a temporary name, from before the file is made until it is renamed or
// removed. The names live in a fixed table of atomic slots, so that removeUnfinishedFiles needs
// neither a lock nor memory. Safe to use from any thread, one object per write.
class UnfinishedFile {
public:
    UnfinishedFile() = default;
    ~UnfinishedFile();
    UnfinishedFile(const UnfinishedFile&) = delete;
    UnfinishedFile& operator=(const UnfinishedFile&) = delete;

    // Holds the name, before the file of that name is made. False, holding nothing, once the
    // program is ending (nothing may be made then) or when the name is longer than a path may be.
    bool hold(const QByteArray& name);
    // The file of the held name exists now.
    void markMade();
    // The file has its final name or is gone: its temporary name is nothing to remove any more.
    void release();

private:
    int slot = -1;
};

// Removes every file made under a held name and refuses holds from now on; a hold being taken or
// a file being made meanwhile is waited for, a tenth of a second at most. Only atomics and system
// calls that a signal handler may make, for a program about to end with _exit.
void removeUnfinishedFiles();
