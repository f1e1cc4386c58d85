/*
 * Picks, at compile time from a field's C++ type, the code that fills it from a scene value. Plain
 * kinds are converted on the spot, while references and method bindings are passed to a
 * FieldContext along with the field to fill. Asset, enum and array codecs build on the other
 * codecs, so an array of references needs no code of its own. A value of the wrong kind ends the
 * parse with a FieldError.
 */
#pragma once
// How each kind of public field is read from a scene file. References are
// resolved after every object of the scene exists (FieldContext defers them).
#include "platform/core/data.h"
#include "platform/core/method_binding.h"
#include "platform/core/ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace tb {

class World;

// Keeps the line apart from the message, so whoever catches it decides how to show the place.
class FieldError : public std::runtime_error {
public:
    FieldError(int line, const std::string& what) : std::runtime_error(what), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// What a codec needs from the scene being loaded. The defer calls take the field itself by
// reference, so a field must stay at its address until its reference has been resolved.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    virtual void deferObject(const DataValue& v, ObjectRef& out) = 0;
    // A virtual function cannot be a template, so the wanted component type travels as a name and
    // a test function.
    virtual void deferComponent(const DataValue& v, AnyCompRef& out, const char* typeName,
                                bool (*isInstance)(const Component&)) = 0;
    virtual void deferMethod(const DataValue& v, MethodBinding& out) = 0;
    // A named asset, checked once the scene is built (a broken one is
    // reported and stood in for; the scene still loads).
    virtual void noteAsset(const char* kind, const std::string& name, int line) {}
};

[[noreturn]] void throwFieldType(const DataValue& v, const char* expected);

// Declared but not defined: a field type without a specialization fails to compile instead of
// being skipped. `Enable` lets the partial specializations below select types by a trait.
template <class F, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<int> {
    static const char* typeName() { return "int"; }
    static void parse(int& out, const DataValue& v, FieldContext&);
};
template <>
struct FieldCodec<float> {
    static const char* typeName() { return "float"; }
    static void parse(float& out, const DataValue& v, FieldContext&);
};
template <>
struct FieldCodec<bool> {
    static const char* typeName() { return "bool"; }
    static void parse(bool& out, const DataValue& v, FieldContext&);
};
template <>
struct FieldCodec<std::string> {
    static const char* typeName() { return "string"; }
    static void parse(std::string& out, const DataValue& v, FieldContext&);
};
template <>
struct FieldCodec<glm::vec2> {
    static const char* typeName() { return "vec2"; }
    static void parse(glm::vec2& out, const DataValue& v, FieldContext&);
};
template <>
struct FieldCodec<glm::vec3> {
    static const char* typeName() { return "vec3"; }
    static void parse(glm::vec3& out, const DataValue& v, FieldContext&);
};
template <>
struct FieldCodec<glm::vec4> {
    static const char* typeName() { return "color"; }
    static void parse(glm::vec4& out, const DataValue& v, FieldContext&);
};
template <>
struct FieldCodec<glm::quat> {
    static const char* typeName() { return "rotation (euler degrees)"; }
    static void parse(glm::quat& out, const DataValue& v, FieldContext&);
};
template <>
struct FieldCodec<ObjectRef> {
    static const char* typeName() { return "object reference"; }
    static void parse(ObjectRef& out, const DataValue& v, FieldContext& ctx) { ctx.deferObject(v, out); }
};
template <class T>
struct FieldCodec<CompRef<T>> {
    static const char* typeName() { return T::className(); }
    static void parse(CompRef<T>& out, const DataValue& v, FieldContext& ctx) {
        // The lambda captures nothing, so it converts to the plain function pointer deferComponent
        // takes. The dynamic_cast also accepts classes derived from T.
        ctx.deferComponent(v, out, T::className(),
                           [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    }
};
template <>
struct FieldCodec<MethodBinding> {
    static const char* typeName() { return "method binding"; }
    static void parse(MethodBinding& out, const DataValue& v, FieldContext& ctx) { ctx.deferMethod(v, out); }
};

// Named assets (clips, sprites, meshes): a struct with a `name` member and a
// static assetKind().
template <class T>
struct FieldCodec<T, std::void_t<decltype(T::assetKind())>> {
    static const char* typeName() { return T::assetKind(); }
    static void parse(T& out, const DataValue& v, FieldContext& ctx) {
        // A value that is not a string throws here, before anything is noted.
        FieldCodec<std::string>::parse(out.name, v, ctx);
        // An empty name is stored but not noted, so a field may be left without an asset.
        if (!out.name.empty()) ctx.noteAsset(T::assetKind(), out.name, v.line);
    }
};

// Enumerations are written as their integer value.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const char* typeName() { return "enum (int)"; }
    static void parse(E& out, const DataValue& v, FieldContext& ctx) {
        int i = 0;
        // Goes through the int codec for its kind and range checks. The number is not compared
        // with the enumerators, so a value that names none of them is still stored.
        FieldCodec<int>::parse(i, v, ctx);
        out = static_cast<E>(i);
    }
};

// Works for any element type that has a codec, nested arrays included. An empty array gives an
// empty vector. If an element throws, the vector keeps its full new size with the later elements
// at their defaults.
template <class T>
struct FieldCodec<std::vector<T>> {
    static const char* typeName() { return "array"; }
    static void parse(std::vector<T>& out, const DataValue& v, FieldContext& ctx) {
        if (v.kind != DataValue::Kind::Array) throwFieldType(v, "an array");
        // Clearing first makes each element start from its default; resize alone would keep old
        // elements and whatever they held.
        out.clear();
        out.resize(v.items.size());  // stable addresses before deferred refs bind
        for (std::size_t i = 0; i < v.items.size(); ++i) FieldCodec<T>::parse(out[i], v.items[i], ctx);
    }
};

}  // namespace tb
