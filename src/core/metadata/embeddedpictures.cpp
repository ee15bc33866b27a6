// The signatures and structures of the picture formats, looked for within metadata values and texts.
#include "embeddedpictures.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

using Byte = std::uint8_t;

std::uint32_t bigEndian16(const Byte* at) { return std::uint32_t(at[0]) << 8 | at[1]; }

std::uint32_t bigEndian32(const Byte* at) { return bigEndian16(at) << 16 | bigEndian16(at + 2); }

std::uint32_t littleEndian16(const Byte* at) { return std::uint32_t(at[1]) << 8 | at[0]; }

std::uint32_t littleEndian32(const Byte* at) { return littleEndian16(at + 2) << 16 | littleEndian16(at); }

// Whether the file of this size holds these bytes at this place.
bool holdsAt(const Byte* file, std::size_t size, std::size_t offset, const char* bytes, std::size_t length)
{
    return size >= offset + length && std::memcmp(file + offset, bytes, length) == 0;
}

// Beyond this many well-formed segments before a frame header the bytes count as a JPEG anyway,
// which keeps the walk from each candidate short.
constexpr int longestJpegWalk = 64;
// Any marker may follow fill bytes, but writers put none or a few, so a walk that meets more than
// this many in all is not taken for a JPEG. Else every candidate whose segments lead into one long
// run of 0xff would walk the whole run again, and the scan would no longer be linear.
constexpr std::size_t mostJpegFillBytes = 64;

bool isJpegFrameMarker(Byte marker)
{
    // Baseline, extended, progressive and lossless frames in their Huffman and arithmetic forms,
    // and JPEG-LS.
    return (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
        || marker == 0xf7;
}

// A JPEG's start of image, then marker segments up to a frame header, as a decoder walks them.
bool isJpeg(const Byte* file, std::size_t size)
{
    std::size_t at = 2;
    std::size_t fillBytes = 0;
    for (int segment = 0; segment < longestJpegWalk; ++segment) {
        if (at >= size || file[at] != 0xff)
            return false;
        for (++at; at < size && file[at] == 0xff; ++at) {
            if (++fillBytes > mostJpegFillBytes)
                return false;
        }
        if (at >= size)
            return false;
        const Byte marker = file[at++];
        if (isJpegFrameMarker(marker))
            return true;
        // Stuffing, restarts, a second start, the end or the scan: no frame came first.
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xda))
            return false;
        if (at + 2 > size)
            return false;
        const std::uint32_t length = bigEndian16(file + at);
        if (length < 2)
            return false;
        at += length;
    }
    return true;
}

bool isPng(const Byte* file, std::size_t size) { return holdsAt(file, size, 12, "IHDR", 4); }

// Only the first entries are looked at, in which writers put the picture's own tags.
constexpr std::uint32_t tiffEntriesLookedAt = 32;

// A TIFF header whose first directory lays out pixels: a width, a height, and strips, tiles or a
// JPEG stream. Maker notes written as TIFF structures hold none of these.
bool isTiff(const Byte* file, std::size_t size)
{
    const bool isLittleEndian = file[0] == 'I';
    const auto read16 = isLittleEndian ? littleEndian16 : bigEndian16;
    const auto read32 = isLittleEndian ? littleEndian32 : bigEndian32;
    if (size < 8)
        return false;
    const std::uint32_t directory = read32(file + 4);
    if (directory < 8 || directory > size - 2)
        return false;
    const std::uint32_t entries = std::min(read16(file + directory), tiffEntriesLookedAt);
    if (entries > (size - directory - 2) / 12)
        return false;
    bool hasWidth = false;
    bool hasHeight = false;
    bool hasPixels = false;
    for (std::uint32_t entry = 0; entry < entries; ++entry) {
        const std::uint32_t tag = read16(file + directory + 2 + 12 * entry);
        hasWidth = hasWidth || tag == 0x0100;
        hasHeight = hasHeight || tag == 0x0101;
        hasPixels = hasPixels || tag == 0x0111 || tag == 0x0144 || tag == 0x0201;
    }
    return hasWidth && hasHeight && hasPixels;
}

bool isGif(const Byte* file, std::size_t size)
{
    // The header and the logical screen's descriptor.
    return size >= 13 && (file[4] == '7' || file[4] == '9') && file[5] == 'a';
}

// "BM", the file's size, four reserved zero bytes, where the pixels start and an info header of
// one of the sizes Windows and OS/2 wrote.
bool isBmp(const Byte* file, std::size_t size)
{
    if (size < 26 || littleEndian32(file + 6) != 0)
        return false;
    const std::uint32_t infoSize = littleEndian32(file + 14);
    const std::array<std::uint32_t, 7> infoSizes { 12, 40, 52, 56, 64, 108, 124 };
    return std::find(infoSizes.begin(), infoSizes.end(), infoSize) != infoSizes.end()
        && littleEndian32(file + 10) >= 14 + infoSize;
}

bool isWebp(const Byte* file, std::size_t size)
{
    return holdsAt(file, size, 0, "RIFF", 4) && holdsAt(file, size, 12, "VP8", 3);
}

// An ISO media file's first box: its size, "ftyp", and a brand of four printable characters.
bool isIsoMedia(const Byte* file, std::size_t size)
{
    if (size < 16)
        return false;
    const std::uint32_t boxSize = bigEndian32(file);
    return boxSize >= 16 && boxSize <= 4096 && boxSize % 4 == 0
        && std::all_of(
            file + 8, file + 12, [](Byte character) { return character >= 0x20 && character < 0x7f; });
}

bool startsWithBoxOfTwelve(const Byte* file, std::size_t size)
{
    return holdsAt(file, size, 0, "\0\0\0\x0c", 4);
}

// The start of a JPEG 2000 codestream and its image size segment, which is at least 41 bytes.
bool isJpeg2000Codestream(const Byte* file, std::size_t size)
{
    return size >= 6 && bigEndian16(file + 4) >= 41;
}

bool isPhotoshop(const Byte* file, std::size_t size)
{
    return size >= 12 && (bigEndian16(file + 4) == 1 || bigEndian16(file + 4) == 2)
        && bigEndian32(file + 6) == 0 && bigEndian16(file + 10) == 0;
}

struct Signature {
    // Bytes that every file of the kind holds at this offset from its start.
    const char* pattern;
    std::size_t length;
    std::size_t offset;
    // Whether the file that would start there, with the bytes up to the end, is one of the kind.
    bool (*isPicture)(const Byte* file, std::size_t size);
};

const Signature signatures[] = {
    { "\xff\xd8\xff", 3, 0, isJpeg },
    { "\x89PNG\r\n\x1a\n", 8, 0, isPng },
    { "II*\0", 4, 0, isTiff },
    { "MM\0*", 4, 0, isTiff },
    { "GIF8", 4, 0, isGif },
    { "BM", 2, 0, isBmp },
    { "WEBP", 4, 8, isWebp },
    { "ftyp", 4, 4, isIsoMedia },
    { "jP  \r\n\x87\n", 8, 4, startsWithBoxOfTwelve },
    { "JXL \r\n\x87\n", 8, 4, startsWithBoxOfTwelve },
    { "\xff\x4f\xff\x51", 4, 0, isJpeg2000Codestream },
    { "8BPS", 4, 0, isPhotoshop },
};

// For each byte, the signatures whose pattern starts with it, one bit each.
std::array<std::uint16_t, 256> signaturesStartingWith()
{
    static_assert(std::size(signatures) <= 16, "one bit for each signature");
    std::array<std::uint16_t, 256> starting {};
    for (std::size_t index = 0; index < std::size(signatures); ++index)
        starting[Byte(signatures[index].pattern[0])] |= std::uint16_t(1u << index);
    return starting;
}

bool startsPictureAt(const Byte* bytes, std::size_t size, std::size_t at, const Signature& signature)
{
    if (at < signature.offset || size - at < signature.length || bytes[at + 1] != Byte(signature.pattern[1])
        || std::memcmp(bytes + at, signature.pattern, signature.length) != 0)
        return false;
    const std::size_t start = at - signature.offset;
    return signature.isPicture(bytes + start, size - start);
}

// One pass for every signature, with a look at a candidate's pattern only where its first byte is.
bool holdsPictureAsBytes(const Byte* bytes, std::size_t size)
{
    static const std::array<std::uint16_t, 256> starting = signaturesStartingWith();
    for (std::size_t at = 0; at < size; ++at) {
        for (std::uint32_t candidates = starting[bytes[at]], index = 0; candidates != 0;
             candidates >>= 1, ++index) {
            if ((candidates & 1) != 0 && startsPictureAt(bytes, size, at, signatures[index]))
                return true;
        }
    }
    return false;
}

constexpr Byte notBase64 = 0xff;
constexpr Byte lineBreak = 0xfe;

// Each character's six bits; line breaks may cut a run of base64 into lines, as XMP writers do.
// Spaces end a run, or every sentence of a caption would be decoded.
std::array<Byte, 256> base64Digits()
{
    std::array<Byte, 256> digits {};
    digits.fill(notBase64);
    const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (Byte digit = 0; digit < 64; ++digit)
        digits[Byte(alphabet[digit])] = digit;
    digits['\r'] = lineBreak;
    digits['\n'] = lineBreak;
    return digits;
}

// Fewer characters than this decode to fewer bytes than the shortest picture's start.
constexpr std::size_t shortestBase64Run = 16;

// The run's digits, decoded from each of the four places where the encoded bytes may begin.
bool holdsPictureInRun(const Byte* run, std::size_t size, const std::array<Byte, 256>& digitOf)
{
    std::vector<Byte> digits;
    digits.reserve(size);
    for (std::size_t at = 0; at < size; ++at) {
        if (digitOf[run[at]] != lineBreak)
            digits.push_back(digitOf[run[at]]);
    }
    std::vector<Byte> decoded;
    decoded.reserve(digits.size() / 4 * 3 + 2);
    for (std::size_t first = 0; first < 4; ++first) {
        decoded.clear();
        std::size_t at = first;
        for (; at + 4 <= digits.size(); at += 4) {
            const std::uint32_t group = std::uint32_t(digits[at]) << 18 | std::uint32_t(digits[at + 1]) << 12
                | std::uint32_t(digits[at + 2]) << 6 | digits[at + 3];
            decoded.push_back(Byte(group >> 16));
            decoded.push_back(Byte(group >> 8));
            decoded.push_back(Byte(group));
        }
        if (at + 2 <= digits.size())
            decoded.push_back(Byte(digits[at] << 2 | digits[at + 1] >> 4));
        if (at + 3 <= digits.size())
            decoded.push_back(Byte(digits[at + 1] << 4 | digits[at + 2] >> 2));
        if (holdsPictureAsBytes(decoded.data(), decoded.size()))
            return true;
    }
    return false;
}

// Runs of base64 are found without a branch on each byte, which binary values would often
// mispredict; only a run long enough is decoded.
bool holdsPictureInBase64(const Byte* bytes, std::size_t size)
{
    static const std::array<Byte, 256> digitOf = base64Digits();
    std::size_t runStart = 0;
    std::size_t runDigits = 0;
    for (std::size_t at = 0; at < size; ++at) {
        const Byte digit = digitOf[bytes[at]];
        const bool endsRun = digit == notBase64;
        if (runDigits >= shortestBase64Run && endsRun
            && holdsPictureInRun(bytes + runStart, at - runStart, digitOf))
            return true;
        runDigits = endsRun ? 0 : runDigits + (digit != lineBreak);
        runStart = endsRun ? at + 1 : runStart;
    }
    return runDigits >= shortestBase64Run && holdsPictureInRun(bytes + runStart, size - runStart, digitOf);
}

} // namespace

bool holdsPicture(const std::uint8_t* bytes, std::size_t size) { return holdsPictureAsBytes(bytes, size); }

bool textHoldsPicture(const std::uint8_t* text, std::size_t size)
{
    return holdsPictureAsBytes(text, size) || holdsPictureInBase64(text, size);
}

bool textHoldsPicture(const std::string& text)
{
    return textHoldsPicture(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}
