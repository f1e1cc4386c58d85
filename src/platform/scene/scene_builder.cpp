/*
 * Builds a scene in three steps: all objects, then their components and fields, then the
 * references between them. Each field's set() gets the Builder as its FieldContext, and references
 * are queued in fixups_ because their target component may not exist yet. current_, file_ and
 * fieldLabel_ say what is being built and feed the error texts, so they are set before each step
 * that can fail and restored inside each fixup. Errors end in a BuildError, which buildScene()
 * turns into a failed Result after removing the new objects.
 */
#include "platform/scene/scene_builder.h"

#include "platform/core/asset_checks.h"
#include "platform/core/engine_services.h"
#include "platform/device/log.h"
#include "platform/core/world.h"
#include "platform/core/fields.h"
#include "platform/core/object.h"
#include "platform/core/script_class.h"
#include "platform/device/log.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

namespace tb {

namespace {

// Carries the finished message, with file, line and object, out of the build; buildScene() catches
// this type alone.
struct BuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reference syntax: "@/path/to/object", "@/path:Type" (a component),
// "@/path:Type.Method" or "@/path:Type.Method(3)" (a handler binding).
struct RefText {
    // Keeps its leading slash, which SceneDesc::find() strips. An empty type or method means that
    // part was not written.
    std::string path;
    std::string type;
    std::string method;
    bool hasArg = false;
    int arg = 0;
};

// Cuts at the first colon, then at the first dot after it, then at the bracket:
// "@/Canvas/Play:Button.Press(3)" gives "/Canvas/Play", "Button", "Press" and 3. On failure `why`
// is filled in; on success it is left alone, which the callers use to tell bad syntax from the
// wrong kind of reference.
bool parseRef(const std::string& s, RefText& out, std::string& why) {
    if (s.rfind("@/", 0) != 0) {
        why = fmt::format("\"{}\" is not a reference (write \"@/path/to/object\")", s);
        return false;
    }
    std::string rest = s.substr(1);
    const auto colon = rest.find(':');
    out.path = rest.substr(0, colon);
    if (colon == std::string::npos) return true;
    std::string spec = rest.substr(colon + 1);
    const auto dot = spec.find('.');
    out.type = spec.substr(0, dot);
    if (dot == std::string::npos) return true;
    std::string m = spec.substr(dot + 1);
    const auto open = m.find('(');
    if (open != std::string::npos) {
        if (m.back() != ')') {
            why = fmt::format("\"{}\": a handler argument is written Method(N)", s);
            return false;
        }
        // Leaves out both brackets: "Press(3)" has 8 characters and its bracket at 5, so one
        // character is taken from 6.
        const std::string num = m.substr(open + 1, m.size() - open - 2);
        char* end = nullptr;
        const long v = std::strtol(num.c_str(), &end, 10);
        // Empty text needs its own test, since strtol would read "()" as a complete 0. The end
        // test turns down "3x".
        if (num.empty() || *end != '\0' || v < INT32_MIN || v > INT32_MAX) {
            why = fmt::format("\"{}\": the handler argument must be a 32-bit integer", s);
            return false;
        }
        out.hasArg = true;
        out.arg = static_cast<int>(v);
        m = m.substr(0, open);
    }
    out.method = m;
    return true;
}

// Serves one build: the lists below fill up as it runs and are not cleared. It keeps references to
// the engine and the description, so both must outlive it.
class Builder : public FieldContext {
public:
    Builder(EngineServices& e, const SceneDesc& d) : engine_(e), desc_(d) {}

    std::vector<ObjectId> build();
    void discard();

    void deferObject(const DataValue& v, ObjectRef& out) override;
    void deferComponent(const DataValue& v, AnyCompRef& out, const char* typeName,
                        bool (*isInstance)(const Component&)) override;
    void deferMethod(const DataValue& v, MethodBinding& out) override;
    void noteAsset(const char* kind, const std::string& name, int line) override;
    void checkAssets();

private:
    // Reads current_, so it may be called only once an object has been set there.
    [[noreturn]] void fail(int line, const std::string& what) {
        throw BuildError(fmt::format("{}:{}: object \"{}\": {}", file_, line, current_->path, what));
    }
    GameObject& targetObject(const RefText& r, int line);

    EngineServices& engine_;
    const SceneDesc& desc_;
    // Runs parallel to desc_.objects: the same index means the same object, which parents and
    // references rely on.
    std::vector<GameObject*> made_;
    std::vector<ObjectId> roots_;
    // One closure for each reference field, run in the order the fields were read.
    std::vector<std::function<void()>> fixups_;
    const ObjectDesc* current_ = nullptr;
    std::string file_;  // where the line being built was written
    std::string fieldLabel_;
    // `where` is put into words when the asset is noted, because file_ and fieldLabel_ have moved
    // on by the time of the check.
    struct AssetUse {
        std::string kind, name, where;
    };
    std::vector<AssetUse> assets_;
};

std::vector<ObjectId> Builder::build() {
    World& world = engine_.world();
    made_.reserve(desc_.objects.size());
    for (const ObjectDesc& o : desc_.objects) {
        current_ = &o;
        file_ = o.file;
        // The parent's entry is already filled, since parents come before their children in the
        // description.
        GameObject* parent = o.parent >= 0 ? made_[static_cast<std::size_t>(o.parent)] : nullptr;
        GameObject& g = world.createObject(o.name, parent);
        made_.push_back(&g);
        if (!parent) roots_.push_back(g.id());
        g.setTag(o.tag);
        g.setActive(o.active);
        g.localPosition() = o.position;
        g.localRotation() = quatFromEuler(o.rotation);
        g.localScale() = o.scale;
    }
    // Components after every object exists, so a field may name any of them.
    for (std::size_t i = 0; i < desc_.objects.size(); ++i) {
        const ObjectDesc& o = desc_.objects[i];
        current_ = &o;
        for (const ComponentDesc& cd : o.components) {
            file_ = cd.file.empty() ? o.file : cd.file;
            const ClassInfo* cls = engine_.registry().find(cd.type);
            if (!cls) fail(cd.line, fmt::format("unknown component type \"{}\"", cd.type));
            Component& c = world.addComponent(*made_[i], *cls);
            for (const auto& [name, value] : cd.fields) {
                const bool setByInstance =
                    std::find(cd.setByInstance.begin(), cd.setByInstance.end(), name) != cd.setByInstance.end();
                // An instance's component can mix two files: a field its `set` wrote is reported
                // in the object's file, the others in the template's.
                file_ = setByInstance || cd.file.empty() ? o.file : cd.file;
                // Handled before the class's own fields are searched, as it is set on the
                // component itself.
                if (name == "enabled") {
                    if (value.kind != DataValue::Kind::Bool) fail(value.line, "\"enabled\" must be true or false");
                    c.setEnabled(value.boolean);
                    continue;
                }
                const FieldInfo* f = cls->field(name);
                if (!f) fail(value.line, fmt::format("{} has no field \"{}\"", cd.type, name));
                // Set before set() runs, because deferred references and noted assets copy it.
                fieldLabel_ = fmt::format("{}.{} of {}", cd.type, name, o.path);
                try {
                    f->set(c, value, *this);
                } catch (const FieldError& e) {
                    // Some field errors carry no line of their own (0); the value's line then
                    // stands in.
                    fail(e.line() ? e.line() : value.line, fmt::format("{}.{}: {}", cd.type, name, e.what()));
                }
            }
        }
    }
    // Every component exists by now, so a reference may point forwards or in a circle.
    for (auto& fix : fixups_) fix();
    checkAssets();
    return roots_;
}

void Builder::noteAsset(const char* kind, const std::string& name, int line) {
    assets_.push_back({kind, name, fmt::format("{}:{}: {}", file_, line, fieldLabel_)});
}

// A broken asset does not stop the load: one warning for each asset (at the
// first object that names it), and its kind's stand-in takes its place.
void Builder::checkAssets() {
    std::vector<std::string> told;
    for (const AssetUse& use : assets_) {
        // The line break keeps kind and name apart, so "a" with "bc" and "ab" with "c" stay
        // different keys.
        const std::string key = use.kind + "\n" + use.name;
        if (std::find(told.begin(), told.end(), key) != told.end()) continue;
        const std::string problem = engine_.assetChecks().problem(use.kind, use.name);
        if (problem.empty()) continue;
        // Only broken assets are remembered, so a good one is asked about again at each use.
        told.push_back(key);
        engine_.log().warningf("{}: {}", use.where, problem);
    }
}

void Builder::discard() {
    // Every other object made here hangs below one of these roots. A root whose id no longer
    // resolves is passed over.
    for (ObjectId id : roots_)
        if (GameObject* g = engine_.world().object(id)) engine_.world().destroy(*g);
    engine_.world().flushDestroyed();
}

GameObject& Builder::targetObject(const RefText& r, int line) {
    // The scene's own objects go first, so they win over an object elsewhere in the world with the
    // same path.
    const int index = desc_.find(r.path);
    if (index >= 0) return *made_[static_cast<std::size_t>(index)];
    // "#N" steps and objects that survive loads are looked up in the world.
    if (GameObject* g = engine_.world().findByPath(r.path)) return *g;
    fail(line, fmt::format("{}: \"@{}\" names no object", fieldLabel_, r.path));
}

// A malformed reference is reported at once, while a path that names nothing shows up only when
// the fixup runs. `out` is held by reference until then, so the field must not move in between.
void Builder::deferObject(const DataValue& v, ObjectRef& out) {
    if (v.kind != DataValue::Kind::String) throwFieldType(v, "a reference \"@/path\"");
    RefText r;
    std::string why;
    // An empty `why` here means the syntax was fine but a component was named.
    if (!parseRef(v.text, r, why) || !r.type.empty())
        throw FieldError(v.line,
                         why.empty() ? fmt::format("\"{}\" must name an object, not a component", v.text) : why);
    const ObjectDesc* at = current_;
    std::string label = fieldLabel_, file = file_;
    // Label, file and line are copied, as the members change with the next field. `at` may stay a
    // pointer, since the description outlives the build.
    fixups_.push_back([this, r, line = v.line, &out, at, label, file] {
        current_ = at;
        fieldLabel_ = label;
        file_ = file;
        out = targetObject(r, line).ref();
        out.setLabel(label);
    });
}

// Takes the first component that isInstance accepts. With a type written, its class name must
// match exactly too, so a derived class under another name is not found by its base's name.
void Builder::deferComponent(const DataValue& v, AnyCompRef& out, const char* typeName,
                             bool (*isInstance)(const Component&)) {
    if (v.kind != DataValue::Kind::String) throwFieldType(v, "a reference \"@/path\" or \"@/path:Type\"");
    RefText r;
    std::string why;
    if (!parseRef(v.text, r, why) || !r.method.empty())
        throw FieldError(v.line, why.empty() ? fmt::format("\"{}\" must name a component", v.text) : why);
    const ObjectDesc* at = current_;
    std::string label = fieldLabel_, file = file_;
    // Copied into a string, so the fixup does not depend on how long the caller's characters live.
    std::string wanted = typeName;
    fixups_.push_back([this, r, line = v.line, &out, at, label, file, wanted, isInstance] {
        current_ = at;
        fieldLabel_ = label;
        file_ = file;
        GameObject& g = targetObject(r, line);
        for (ComponentId id : g.componentIds()) {
            Component* c = engine_.world().component(id);
            if (c && isInstance(*c) && (r.type.empty() || c->classInfo().name == r.type)) {
                out = AnyCompRef(c);
                out.setLabel(label);
                return;
            }
        }
        fail(line, fmt::format("{}: \"@{}\" has no {} component", label, r.path, r.type.empty() ? wanted : r.type));
    });
}

// Needs type and method both, and matches the type by exact class name, with no check of what it
// derives from.
void Builder::deferMethod(const DataValue& v, MethodBinding& out) {
    if (v.kind != DataValue::Kind::String) throwFieldType(v, "a handler \"@/path:Type.Method\"");
    RefText r;
    std::string why;
    if (!parseRef(v.text, r, why)) throw FieldError(v.line, why);
    if (r.type.empty() || r.method.empty())
        throw FieldError(v.line, fmt::format("\"{}\" must name a handler: \"@/path:Type.Method\"", v.text));
    const ObjectDesc* at = current_;
    std::string label = fieldLabel_, file = file_;
    fixups_.push_back([this, r, line = v.line, &out, at, label, file] {
        current_ = at;
        fieldLabel_ = label;
        file_ = file;
        GameObject& g = targetObject(r, line);
        for (ComponentId id : g.componentIds()) {
            Component* c = engine_.world().component(id);
            if (!c || c->classInfo().name != r.type) continue;
            const MethodInfo* m = c->classInfo().method(r.method);
            // The first component of the type decides: if it lacks the handler the build fails,
            // without trying a second one.
            if (!m) fail(line, fmt::format("{}: {} has no handler \"{}\"", label, r.type, r.method));
            // The written form must fit the handler both ways: "Method" fails where an int is
            // taken, and "Method(3)" where none is.
            if (m->takesInt != r.hasArg)
                fail(line, fmt::format("{}: {}.{} {}", label, r.type, r.method,
                                       m->takesInt ? "takes an int argument: write Method(N)" : "takes no argument"));
            out.target = AnyCompRef(c);
            out.target.setLabel(label);
            out.method = m;
            out.arg = r.arg;
            return;
        }
        fail(line, fmt::format("{}: \"@{}\" has no {} component", label, r.path, r.type));
    });
}

}  // namespace

// On success construction is left open, and the caller must end it with the returned roots. On
// failure it is ended here.
Result<std::vector<ObjectId>> buildScene(EngineServices& engine, const SceneDesc& desc) {
    World& world = engine.world();
    world.beginConstruction();
    Builder b(engine, desc);
    try {
        auto roots = b.build();
        return roots;
    } catch (const BuildError& e) {
        // The new objects go before construction ends, and the empty list leaves nothing to wake.
        b.discard();
        world.endConstruction({});
        return Result<std::vector<ObjectId>>::failure(e.what());
    }
}

}  // namespace tb
