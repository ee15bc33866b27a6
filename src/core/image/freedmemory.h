// Giving the memory a codec freed back to the system, rather than leaving it in the C library's
// heap of the thread that freed it.
#pragma once

// Call after a codec's large buffers are freed, on the thread that freed them.
void giveFreedMemoryBack();
