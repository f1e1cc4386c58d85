#pragma once
// How keys and texts are written in the preference file: between double quotes,
// with every byte that would break a line, confuse a reader or is not UTF-8
// escaped, so any byte string comes back exactly as it was given.
#include <cstddef>
#include <string>
#include <string_view>

namespace tb {

// Appends `bytes` quoted: \" \\ \n \r \t, \xHH for other control bytes and for
// each byte that is not part of a well-formed UTF-8 character.
void appendQuoted(std::string& out, std::string_view bytes);

// Keys made only of letters, digits and _ . - / are written bare; others quoted.
bool isBareKey(std::string_view key);
void appendKey(std::string& out, std::string_view key);

// Reads a quoted string whose opening quote is at text[pos]. On success `out`
// holds the bytes and `pos` is just past the closing quote.
bool readQuoted(std::string_view text, std::size_t& pos, std::string& out);

}  // namespace tb
