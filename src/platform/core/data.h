#pragma once
// A neutral tree of values, read from scene files, that field setters parse.
// Every value remembers the line it came from so errors can name it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

struct DataField;

struct DataValue {
    enum class Kind { Null, Bool, Int, Float, String, Array, Table };
    Kind kind = Kind::Null;
    bool boolean = false;
    std::int64_t integer = 0;
    double number = 0.0;
    std::string text;
    std::vector<DataValue> items;   // Array
    std::vector<DataField> fields;  // Table, in file order
    int line = 0;

    bool isNumber() const { return kind == Kind::Int || kind == Kind::Float; }
    double asDouble() const { return kind == Kind::Int ? static_cast<double>(integer) : number; }
    const DataValue* find(std::string_view key) const;
    static const char* kindName(Kind k);
};

// A table's entry is declared once DataValue is complete: a std::pair of a
// type still being defined sends libstdc++'s pair traits round in a circle
// (clang rejects it, and clang-tidy stops short in every file that includes
// this one).
struct DataField {
    std::string key;
    DataValue value;
};

inline const DataValue* DataValue::find(std::string_view key) const {
    for (auto& [k, v] : fields)
        if (k == key) return &v;
    return nullptr;
}

}  // namespace tb
