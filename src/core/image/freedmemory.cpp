// Giving the memory a codec freed back to the system.
#include "freedmemory.h"

#include <malloc.h>

// Under AddressSanitizer the heap is the sanitizer's own: glibc's trim would set up an arena for
// the calling thread that glibc then aborts on when the thread ends.
#if defined(__SANITIZE_ADDRESS__)
#define IMPRINTA_SANITIZER_OWNS_THE_HEAP
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define IMPRINTA_SANITIZER_OWNS_THE_HEAP
#endif
#endif

void giveFreedMemoryBack()
{
#ifndef IMPRINTA_SANITIZER_OWNS_THE_HEAP
    malloc_trim(0);
#endif
}
