/*
 * Turns preference entries into file text and back. prefsHeaderFor() seals a finished body with
 * its size and CRC, and checkPrefsFile() accepts a file only if rebuilding that header gives the
 * same bytes. After that, parsePrefsLine() takes the body a line at a time, splitting off the key
 * and then trying the int and text tags. A line it cannot fully read gets a shape instead of an
 * error, so the caller can keep it.
 */
#include "platform/prefs/prefs_file_format.h"

#include "platform/prefs/crc32.h"
#include "platform/prefs/prefs_text.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <limits>

namespace tb {
namespace {

constexpr std::string_view kHeaderStart = "tidebite-prefs 1 bytes=";
constexpr std::string_view kAssign = " = ";
constexpr std::string_view kIntTag = "int ";
constexpr std::string_view kTextTag = "text ";

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Reads the key at the start of the line and the " = " after it; returns
// false when the line has no key this format can read.
bool readKey(std::string_view line, std::string& key, std::size_t& pos) {
    pos = 0;
    if (!line.empty() && line[0] == '"') {
        if (!readQuoted(line, pos, key)) return false;
    } else {
        std::size_t end = line.find(kAssign);
        if (end == std::string_view::npos || !isBareKey(line.substr(0, end))) return false;
        key.assign(line.substr(0, end));
        pos = end;
    }
    // For a quoted key, what follows the closing quote is still unchecked here; a bare key was cut
    // at this very separator.
    if (line.substr(pos, kAssign.size()) != kAssign) return false;
    pos += kAssign.size();
    return true;
}

PrefsLine::Shape readInt(std::string_view digits, int& number) {
    if (digits.empty()) return PrefsLine::Shape::UnknownValue;
    long long wide = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), wide);
    // Checked before the range: from_chars stops after the last digit even on overflow, so twenty
    // nines are OutOfRange, while twenty nines and a letter are UnknownValue.
    if (end != digits.data() + digits.size()) return PrefsLine::Shape::UnknownValue;
    if (ec == std::errc::result_out_of_range) return PrefsLine::Shape::OutOfRange;
    if (ec != std::errc{}) return PrefsLine::Shape::UnknownValue;
    if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max()) {
        return PrefsLine::Shape::OutOfRange;
    }
    number = static_cast<int>(wide);
    return PrefsLine::Shape::Int;
}

PrefsLine::Shape readText(std::string_view value, std::string& text) {
    std::size_t pos = 0;
    if (!readQuoted(value, pos, text) || pos != value.size()) return PrefsLine::Shape::UnknownValue;
    return PrefsLine::Shape::Text;
}

}  // namespace

std::string prefsHeaderFor(std::string_view body) {
    return fmt::format("{}{} crc32={:08x}\n", kHeaderStart, body.size(), crc32(body));
}

PrefsFileCheck checkPrefsFile(std::string_view file, std::string_view& body) {
    std::size_t newline = file.find('\n');
    if (!startsWith(file, kHeaderStart) || newline == std::string_view::npos) return PrefsFileCheck::NoHeader;
    std::string_view rest = file.substr(newline + 1);
    // Comparing the whole header line catches a wrong length, a wrong CRC and any stray character
    // at once; body is left untouched unless they match.
    if (file.substr(0, newline + 1) != prefsHeaderFor(rest)) return PrefsFileCheck::BadChecksum;
    body = rest;
    return PrefsFileCheck::Good;
}

void parsePrefsLine(std::string_view line, PrefsLine& out) {
    out.number = 0;
    out.text.clear();
    out.valueAt = 0;
    if (line.empty()) {
        out.shape = PrefsLine::Shape::Blank;
        return;
    }
    std::size_t pos = 0;
    if (!readKey(line, out.key, pos)) {
        out.shape = PrefsLine::Shape::NoKey;
        return;
    }
    // For "audio.music = int 80" the key is 11 characters and the separator 3, so valueAt is 14
    // and the value is "int 80".
    out.valueAt = pos;
    std::string_view value = line.substr(pos);
    if (startsWith(value, kIntTag)) {
        out.shape = readInt(value.substr(kIntTag.size()), out.number);
    } else if (startsWith(value, kTextTag)) {
        out.shape = readText(value.substr(kTextTag.size()), out.text);
    } else {
        out.shape = PrefsLine::Shape::UnknownValue;
    }
}

void appendIntLine(std::string& out, std::string_view key, int value) {
    appendKey(out, key);
    out += kAssign;
    out += kIntTag;
    fmt::format_to(std::back_inserter(out), "{}\n", value);
}

void appendTextLine(std::string& out, std::string_view key, std::string_view text) {
    appendKey(out, key);
    out += kAssign;
    out += kTextTag;
    appendQuoted(out, text);
    out += '\n';
}

}  // namespace tb
