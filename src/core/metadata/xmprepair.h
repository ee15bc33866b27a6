// An XMP packet that gives a property more than once, which the XMP toolkit refuses whole.
#pragma once

#include <string>

// The packet with each of its top-level properties given once, the last of those given more than
// once (in one description or in several) kept, as other readers take it. Empty when the packet is
// not well-formed XML or gives no property twice.
std::string xmpPacketWithoutRepeats(const std::string& packet);
