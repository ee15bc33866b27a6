// The image libraries' own messages, kept off standard error.
#pragma once

// libtiff writes its errors and warnings about a file to standard error itself, since Qt's TIFF
// reader gives it no handlers: lines of its own amid the command line's one line per image. What
// they say, the reader's failure says. Once for the process, before the first TIFF file is read;
// every reading function of this room calls it.
void quietImageLibraries();
