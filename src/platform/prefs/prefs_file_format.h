#pragma once
// The preference file: a header line carrying the format version, the body's
// length and its CRC-32, then one entry a line, e.g.
//
//   tidebite-prefs 1 bytes=52 crc32=0c4f1a2b
//   audio.music = int 80
//   "player name" = text "Mo \"the\" Fish"
//
// A torn, truncated or zero-filled file fails the header or the checksum.
#include <cstddef>
#include <string>
#include <string_view>

namespace tb {

enum class PrefsFileCheck { Good, NoHeader, BadChecksum };

// The header line (with its newline) for a file whose body is `body`.
std::string prefsHeaderFor(std::string_view body);

// Verifies the header of `file`; when Good, `body` is everything after it.
PrefsFileCheck checkPrefsFile(std::string_view file, std::string_view& body);

// One body line as read. Lines that are well-formed but hold a value this
// build does not know keep their key and where the value starts, so the raw
// line can be kept.
struct PrefsLine {
    enum class Shape { Blank, Int, Text, OutOfRange, UnknownValue, NoKey };
    Shape shape = Shape::Blank;
    std::string key;
    int number = 0;
    std::string text;
    std::size_t valueAt = 0;
};

// Reuses `out`'s buffers, so a load does not allocate per line for them.
void parsePrefsLine(std::string_view line, PrefsLine& out);

void appendIntLine(std::string& out, std::string_view key, int value);
void appendTextLine(std::string& out, std::string_view key, std::string_view text);

}  // namespace tb
