/*
 * Converts parsed scene values into plain C++ values. Each parser checks the value's kind first
 * and then writes its output, or throws a FieldError carrying the value's line. Vectors and
 * rotations go through one helper that wants an exact count of numbers. The context argument is
 * unused here, since none of these kinds has to wait for other objects.
 */
#include "platform/core/fields.h"

#include "platform/core/object.h"

#include <fmt/format.h>

#include <limits>

namespace tb {

const char* DataValue::kindName(Kind k) {
    switch (k) {
        case Kind::Null: return "nothing";
        case Kind::Bool: return "a boolean";
        case Kind::Int: return "an integer";
        case Kind::Float: return "a number";
        case Kind::String: return "a string";
        case Kind::Array: return "an array";
        case Kind::Table: return "a table";
    }
    return "?";
}

void throwFieldType(const DataValue& v, const char* expected) {
    throw FieldError(v.line, fmt::format("expected {}, found {}", expected, DataValue::kindName(v.kind)));
}

void FieldCodec<int>::parse(int& out, const DataValue& v, FieldContext&) {
    if (v.kind != DataValue::Kind::Int) throwFieldType(v, "an integer");
    // Checked before the cast, which would otherwise turn 2147483648, one past the largest int,
    // into a different number.
    if (v.integer < std::numeric_limits<int>::min() || v.integer > std::numeric_limits<int>::max())
        throw FieldError(v.line, fmt::format("{} does not fit a 32-bit integer", v.integer));
    out = static_cast<int>(v.integer);
}

void FieldCodec<float>::parse(float& out, const DataValue& v, FieldContext&) {
    if (!v.isNumber()) throwFieldType(v, "a number");
    // Narrowing rounds to the nearest float: 16777217 is stored as 16777216.
    out = static_cast<float>(v.asDouble());
}

void FieldCodec<bool>::parse(bool& out, const DataValue& v, FieldContext&) {
    if (v.kind != DataValue::Kind::Bool) throwFieldType(v, "true or false");
    out = v.boolean;
}

void FieldCodec<std::string>::parse(std::string& out, const DataValue& v, FieldContext&) {
    if (v.kind != DataValue::Kind::String) throwFieldType(v, "a string");
    out = v.text;
}

// Writes N floats in a row from `out`, so callers pass the address of a vector's first member.
// Elements are written as they are checked: [1, "a", 3] stores the 1 and then throws, with the
// array's line rather than the element's.
template <int N>
static void parseFloats(float* out, const DataValue& v, const char* expected) {
    if (v.kind != DataValue::Kind::Array || v.items.size() != static_cast<std::size_t>(N))
        throw FieldError(v.line, fmt::format("expected {}", expected));
    for (int i = 0; i < N; ++i) {
        if (!v.items[static_cast<std::size_t>(i)].isNumber())
            throw FieldError(v.line, fmt::format("expected {}", expected));
        out[i] = static_cast<float>(v.items[static_cast<std::size_t>(i)].asDouble());
    }
}

void FieldCodec<glm::vec2>::parse(glm::vec2& out, const DataValue& v, FieldContext&) {
    parseFloats<2>(&out.x, v, "two numbers [x, y]");
}
void FieldCodec<glm::vec3>::parse(glm::vec3& out, const DataValue& v, FieldContext&) {
    parseFloats<3>(&out.x, v, "three numbers [x, y, z]");
}
void FieldCodec<glm::vec4>::parse(glm::vec4& out, const DataValue& v, FieldContext&) {
    // Three numbers mean an opaque colour: [1, 0.5, 0] becomes (1, 0.5, 0, 1). Other lengths but
    // four fail in the call below.
    if (v.kind == DataValue::Kind::Array && v.items.size() == 3) {
        parseFloats<3>(&out.x, v, "a colour [r, g, b] or [r, g, b, a]");
        out.w = 1.0f;
        return;
    }
    parseFloats<4>(&out.x, v, "a colour [r, g, b] or [r, g, b, a]");
}
void FieldCodec<glm::quat>::parse(glm::quat& out, const DataValue& v, FieldContext&) {
    // Read into a temporary, so a bad value throws before `out` is touched.
    glm::vec3 e;
    parseFloats<3>(&e.x, v, "euler angles in degrees [x, y, z]");
    out = quatFromEuler(e);
}

}  // namespace tb
