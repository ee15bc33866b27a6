// Decode buffers freed on a thread of their own, so that the caller does not wait for it.
#pragma once

class DecodeBuffer;

// Hands a decode buffer's memory to a thread of the process's own that frees it, and returns at
// once. Handing a few hundred megabytes back to the system takes tens of milliseconds, during
// which the caller (the window's thread, at the end of a run) would otherwise wait. The thread
// holds nothing but the memory handed to it, and is joined when the program exits.
void releaseInBackground(DecodeBuffer& buffer);
