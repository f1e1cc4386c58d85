/*
 * Reads a scene's TOML text into a flat SceneDesc, replacing every [[instance]] with the objects
 * of its template. readSceneFile fetches the text and hands it to readSceneText, which parses it
 * and lets one Reader walk the records in file order. The Reader recurses: readFile sends each
 * record to readObject or readInstance, and readInstance calls readFile again for the rest of its
 * template. All levels append to the same desc, so parents are looked up among the objects added
 * so far. Errors travel as ReadError exceptions and become a failed Result in readSceneText, so a
 * half-read scene never gets out.
 */
#include "platform/scene/scene_reader.h"

#include "platform/device/data_file.h"
#include "platform/device/toml_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace tb {

namespace {

struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

int lineOf(const toml::node& n) { return static_cast<int>(n.source().begin.line); }

// A scene or template file, read whole so the text can be checked before it
// is parsed: inside the scenes folder when it is named from there (as every
// template is), else where the path says; either way a regular file of at
// most a scene file's size.
Result<std::string> readText(const std::string& path, const std::string& baseDir) {
    // The slash belongs to the prefix, so that a folder whose name merely begins like baseDir's
    // does not match: "scenes2/a.toml" is not inside "scenes".
    const std::string prefix = baseDir + "/";
    if (path.compare(0, prefix.size(), prefix) == 0)
        return readDataFile(baseDir, std::string_view(path).substr(prefix.size()), DataKind::Scene);
    return readRegularFile(path, dataFileLimit(DataKind::Scene), "scene file");
}

// Turns a failed Result into a ReadError, so the recursive reading below need not hand errors up
// level by level.
toml::table parseToml(std::string_view text, const std::string& fileName) {
    Result<toml::table> root = parseTomlText(text, fileName);
    if (!root) throw ReadError(root.error());
    return std::move(root.value());
}

using Vars = std::map<std::string, std::string, std::less<>>;

// Replaces each {key} that vars holds, in one pass: a value put in is not searched for further
// keys. An unknown key or an unclosed brace stays as written. With name = "Fish", "{name}_{size}"
// becomes "Fish_{size}".
std::string substitute(std::string_view s, const Vars& vars) {
    if (vars.empty() || s.find('{') == std::string_view::npos) return std::string(s);
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == '{') {
            const std::size_t close = s.find('}', i);
            if (close != std::string_view::npos) {
                auto it = vars.find(s.substr(i + 1, close - i - 1));
                if (it != vars.end()) {
                    out += it->second;
                    i = close + 1;
                    continue;
                }
            }
        }
        // After a failed match only the brace itself is copied, so a key that starts inside the
        // unmatched text is still found: with name = "Fish", "{{name}" gives "{Fish".
        out += s[i++];
    }
    return out;
}

// Copies a TOML value and everything nested in it, each with its own source line for later errors.
// Variables are replaced in string values only, not in the keys of tables. A table's fields come
// out in key order, since toml++ keeps its tables sorted.
DataValue toData(const toml::node& n, const Vars& vars) {
    DataValue v;
    v.line = lineOf(n);
    if (auto b = n.as_boolean()) {
        v.kind = DataValue::Kind::Bool;
        v.boolean = b->get();
    } else if (auto i = n.as_integer()) {
        v.kind = DataValue::Kind::Int;
        v.integer = i->get();
    } else if (auto f = n.as_floating_point()) {
        v.kind = DataValue::Kind::Float;
        v.number = f->get();
    } else if (auto s = n.as_string()) {
        v.kind = DataValue::Kind::String;
        v.text = substitute(s->get(), vars);
    } else if (auto a = n.as_array()) {
        v.kind = DataValue::Kind::Array;
        v.items.reserve(a->size());
        for (auto& item : *a) v.items.push_back(toData(item, vars));
    } else if (auto t = n.as_table()) {
        v.kind = DataValue::Kind::Table;
        v.fields.reserve(t->size());
        for (auto&& [k, item] : *t) v.fields.push_back(DataField{std::string(k.str()), toData(item, vars)});
    } else {
        throw ReadError(fmt::format("line {}: dates and times are not scene values", v.line));
    }
    return v;
}

// Holds what one scene's reading shares across nested templates. It serves for a single scene:
// desc is moved out at the end, and a throw leaves templateStack_ unpopped, which does no harm
// because the Reader is dropped with it.
class Reader {
public:
    Reader(std::string baseDir, std::size_t templateObjectLimit)
        : baseDir_(std::move(baseDir)), templateObjectLimit_(templateObjectLimit) {}

    SceneDesc desc;

    // skipFirstObject: a template's root object, already read as the instance.
    void readFile(const toml::table& root, const std::string& file, const Vars& vars, int instanceRoot,
                  const std::string& templateRootName, bool skipFirstObject = false);

private:
    // instanceRoot is the index in desc.objects of the template instance being filled, or -1
    // outside one. instanceParent counts only when isTemplateRoot is set; other objects find their
    // parent through their "parent" key.
    void readObject(const toml::table& t, const std::string& file, const Vars& vars, int instanceRoot,
                    const std::string& templateRootName, bool isTemplateRoot, int instanceParent);
    void readInstance(const toml::table& t, const std::string& file, const Vars& vars, int instanceRoot,
                      const std::string& templateRootName);
    int resolveParent(std::string_view parent, const std::string& file, int line, int instanceRoot,
                      const std::string& templateRootName);
    // Callers test a pointer, call this and then use the pointer without another check, so it must
    // never return.
    [[noreturn]] void fail(const std::string& file, int line, const std::string& what) {
        throw ReadError(fmt::format("{}:{}: {}", file, line, what));
    }
    const toml::table& parsedTemplate(const std::string& path, const std::string& tmpl, const std::string& file,
                                      int line);
    void countTemplateObject(const std::string& file, int line);
    std::string baseDir_;
    std::size_t templateObjectLimit_;
    // Runs over the whole scene and is never lowered when a template ends, so many small instances
    // reach the limit just as one deep chain does.
    std::size_t templateObjects_ = 0;
    // The templates being expanded at this moment, outermost first. It detects a template that
    // includes itself, supplies the chain for the limit's error, and when empty shows that the
    // object belongs to the scene file itself.
    std::vector<std::string> templateStack_;
    // Must stay a container whose elements do not move: readInstance holds a reference to one
    // table while nested templates add others, and std::map keeps such references valid.
    std::map<std::string, toml::table> parsed_;
};

// The value helpers take the node a key holds (nullptr when absent), so a
// caller that has already walked its table looks nothing up twice.
std::string str(const toml::node* n, const char* key, const std::string& def, const Vars& vars) {
    // The default is returned as it is, without replacing variables in it.
    if (!n) return def;
    if (auto s = n->as_string()) return substitute(s->get(), vars);
    throw ReadError(fmt::format("line {}: \"{}\" must be a string", lineOf(*n), key));
}

glm::vec3 vec3(const toml::node* n, const char* key, glm::vec3 def) {
    if (!n) return def;
    auto a = n->as_array();
    if (!a || a->size() != 3)
        throw ReadError(fmt::format("line {}: \"{}\" must be three numbers [x, y, z]", lineOf(*n), key));
    glm::vec3 v;
    for (std::size_t i = 0; i < 3; ++i) {
        // Whole numbers are taken too, as TOML gives 1 and 1.0 different types: [0, 1, 2.5] is
        // valid.
        auto& item = (*a)[i];
        if (auto f = item.as_floating_point())
            v[static_cast<int>(i)] = static_cast<float>(f->get());
        else if (auto in = item.as_integer())
            v[static_cast<int>(i)] = static_cast<float>(in->get());
        else
            throw ReadError(fmt::format("line {}: \"{}\" must be three numbers [x, y, z]", lineOf(*n), key));
    }
    return v;
}

bool boolean(const toml::node* n, const char* key, bool def) {
    if (!n) return def;
    if (auto b = n->as_boolean()) return b->get();
    throw ReadError(fmt::format("line {}: \"{}\" must be true or false", lineOf(*n), key));
}

// An [[object]]'s keys, found in one walk of its table.
struct ObjectKeys {
    // The pointers lead into the parsed table and are good only while that table lives.
    const toml::node* name = nullptr;
    const toml::node* parent = nullptr;
    const toml::node* tag = nullptr;
    const toml::node* active = nullptr;
    const toml::node* position = nullptr;
    const toml::node* rotation = nullptr;
    const toml::node* scale = nullptr;
    const toml::node* components = nullptr;

    // The slot for a key, nullptr for a key an object may not have.
    const toml::node** slot(std::string_view key) {
        if (key == "name") return &name;
        if (key == "parent") return &parent;
        if (key == "tag") return &tag;
        if (key == "active") return &active;
        if (key == "position") return &position;
        if (key == "rotation") return &rotation;
        if (key == "scale") return &scale;
        if (key == "components") return &components;
        return nullptr;
    }
};

}  // namespace

int Reader::resolveParent(std::string_view parent, const std::string& file, int line, int instanceRoot,
                          const std::string& templateRootName) {
    // No parent makes a root of the scene, also for an object inside a template.
    if (parent.empty()) return -1;
    if (instanceRoot >= 0 && parent.front() != '/') {
        // Inside a template: the path starts at the template's root object.
        std::string_view first = parent.substr(0, parent.find('/'));
        if (first != templateRootName)
            fail(file, line,
                 fmt::format("parent \"{}\" must start with the template's root \"{}\" or with \"/\"", parent,
                             templateRootName));
        // Swaps the template's root name for the instance's real path. With the instance at
        // "Canvas/Fish1" and the template root "Fish", the parent "Fish/Body" gives rest "/Body"
        // and full "Canvas/Fish1/Body"; plain "Fish" gives an empty rest and so the instance
        // itself.
        std::string rest(parent.substr(first.size()));
        std::string full = desc.objects[static_cast<std::size_t>(instanceRoot)].path + rest;
        // Only objects already added can be found, which is what keeps every parent ahead of its
        // children in desc.objects.
        int p = desc.find(full);
        if (p < 0) fail(file, line, fmt::format("parent \"{}\" is not defined above", parent));
        return p;
    }
    int p = desc.find(parent);
    if (p < 0) fail(file, line, fmt::format("parent \"{}\" is not defined above this object", parent));
    return p;
}

// Templates that place each other several times over grow as a power of
// their depth: the load stops at the limit, long before memory runs out.
void Reader::countTemplateObject(const std::string& file, int line) {
    // The count goes up before the test, so a limit of 5 lets five objects through and fails on
    // the sixth, and a limit of 0 refuses the first template object.
    if (++templateObjects_ <= templateObjectLimit_) return;
    std::string chain;
    for (const std::string& tmpl : templateStack_) chain += (chain.empty() ? "" : " > ") + tmpl;
    fail(file, line,
         fmt::format("the templates make more than {} objects (setting \"template_object_limit\"); "
                     "the last chain: {}",
                     templateObjectLimit_, chain));
}

void Reader::readObject(const toml::table& t, const std::string& file, const Vars& vars, int instanceRoot,
                        const std::string& templateRootName, bool isTemplateRoot, int instanceParent) {
    const int line = lineOf(t);
    ObjectKeys keys;
    for (auto&& [k, n] : t) {
        const toml::node** slot = keys.slot(k.str());
        // An unknown key fails the load, so a misspelt one cannot silently leave a default in
        // place.
        if (!slot) fail(file, lineOf(n), fmt::format("unknown object key \"{}\"", k.str()));
        *slot = &n;
    }
    ObjectDesc o;
    o.file = file;
    o.line = line;
    // A template's root takes the instance's name, not the one written in the template. The lookup
    // needs no check because readInstance sets "name" before it calls here.
    o.name = isTemplateRoot ? vars.find("name")->second : str(keys.name, "name", "", vars);
    if (o.name.empty()) fail(file, line, "an object needs a name");
    // A slash in a name would read as two steps of a path. front() relies on the empty name having
    // been refused above.
    if (o.name.find('/') != std::string::npos || o.name.front() == '#')
        fail(file, line, fmt::format("object name \"{}\" may not contain '/' or start with '#'", o.name));
    if (isTemplateRoot) {
        o.parent = instanceParent;
    } else {
        o.parent = resolveParent(str(keys.parent, "parent", "", vars), file, line, instanceRoot, templateRootName);
    }
    o.path = o.parent < 0 ? o.name : desc.objects[static_cast<std::size_t>(o.parent)].path + "/" + o.name;
    // Must come before desc.add, which expects a path no object has yet. Two siblings therefore
    // cannot share a name, while objects under different parents can.
    if (desc.find(o.path) >= 0) fail(file, line, fmt::format("object \"{}\" is defined twice", o.path));
    o.tag = str(keys.tag, "tag", "Untagged", vars);
    o.active = boolean(keys.active, "active", true);
    o.position = vec3(keys.position, "position", glm::vec3(0.0f));
    o.rotation = vec3(keys.rotation, "rotation", glm::vec3(0.0f));
    o.scale = vec3(keys.scale, "scale", glm::vec3(1.0f));
    if (const toml::node* comps = keys.components) {
        auto arr = comps->as_array();
        if (!arr) fail(file, lineOf(*comps), "\"components\" must be an array of tables");
        o.components.reserve(arr->size());
        for (auto& c : *arr) {
            auto ct = c.as_table();
            if (!ct) fail(file, lineOf(c), "each component must be a table { type = \"...\", ... }");
            ComponentDesc cd;
            cd.line = lineOf(c);
            cd.type = str(ct->get("type"), "type", "", vars);
            if (cd.type.empty()) fail(file, cd.line, fmt::format("object \"{}\": a component needs a type", o.path));
            cd.fields.reserve(ct->size());
            for (auto&& [k, n] : *ct)
                if (k.str() != "type") cd.fields.emplace_back(std::string(k.str()), toData(n, vars));
            o.components.push_back(std::move(cd));
        }
    }
    // Objects written directly in the scene file are not counted; inside a template the root and
    // all its parts are.
    if (!templateStack_.empty()) countTemplateObject(file, line);
    desc.add(std::move(o));
}

// Strings of the instance record itself are filled in from outerVars, those of the template from a
// new set. The outer variables are not inherited: a template passes one on to a nested instance by
// naming it, as in vars = { color = "{color}" }.
void Reader::readInstance(const toml::table& t, const std::string& file, const Vars& outerVars, int instanceRoot,
                          const std::string& templateRootName) {
    const int line = lineOf(t);
    const std::string tmpl = str(t.get("template"), "template", "", outerVars);
    if (tmpl.empty()) fail(file, line, "an instance needs a template");
    if (tmpl.find("..") != std::string::npos || tmpl.front() == '/')
        fail(file, line, fmt::format("template \"{}\" must be a path inside the scenes folder", tmpl));
    // Only templates still open count, so one template may be placed many times side by side,
    // while A placing B placing A stops here.
    for (const auto& open : templateStack_)
        if (open == tmpl) fail(file, line, fmt::format("template \"{}\" includes itself", tmpl));
    const std::string name = str(t.get("name"), "name", "", outerVars);
    if (name.empty()) fail(file, line, "an instance needs a name");
    const int parent =
        resolveParent(str(t.get("parent"), "parent", "", outerVars), file, line, instanceRoot, templateRootName);
    Vars vars;
    if (auto v = t.get("vars")) {
        auto vt = v->as_table();
        if (!vt) fail(file, lineOf(*v), "\"vars\" must be a table of strings");
        for (auto&& [k, n] : *vt) {
            auto s = n.as_string();
            if (!s) fail(file, lineOf(n), fmt::format("var \"{}\" must be a string", k.str()));
            vars[std::string(k.str())] = substitute(s->get(), outerVars);
        }
    }
    // Set after the instance's own vars, so these two values win over entries of the same name.
    // For "Fish1" under "Canvas", root is "/Canvas/Fish1".
    vars["name"] = name;
    vars["root"] = "/" + (parent < 0 ? name : desc.objects[static_cast<std::size_t>(parent)].path + "/" + name);

    const std::string path = baseDir_ + "/" + tmpl;
    const toml::table& root = parsedTemplate(path, tmpl, file, line);
    // The instance's root will get this index, since the readObject call below adds exactly one
    // object. Keep the index rather than a pointer, because desc.objects grows during the
    // expansion.
    const std::size_t firstIndex = desc.objects.size();
    templateStack_.push_back(tmpl);
    // The first object becomes the instance's root, named as the instance.
    auto objects = root.get("object");
    auto arr = objects ? objects->as_array() : nullptr;
    if (!arr || arr->empty() || !arr->get(0)->is_table()) fail(path, 1, "a template needs at least one [[object]]");
    const toml::table& rootObj = *arr->get(0)->as_table();
    const std::string templateRoot = str(rootObj.get("name"), "name", "", vars);
    readObject(rootObj, path, vars, -1, "", true, parent);
    // This reference holds only until readFile below appends more objects and may move the vector,
    // so everything written through it has to come first.
    ObjectDesc& inst = desc.objects[firstIndex];
    // Has to be noted here because the object's own file is changed to the instance's on the next
    // line. Other objects leave their components' file empty, as the object's file already tells
    // it.
    for (ComponentDesc& c : inst.components) c.file = path;
    inst.file = file;
    inst.line = line;
    // The template's value is the default, so a key the instance leaves out keeps what the
    // template says. A given value replaces it entirely: an instance's position is not added to
    // the template's.
    inst.tag = str(t.get("tag"), "tag", inst.tag, outerVars);
    inst.active = boolean(t.get("active"), "active", inst.active);
    inst.position = vec3(t.get("position"), "position", inst.position);
    inst.rotation = vec3(t.get("rotation"), "rotation", inst.rotation);
    inst.scale = vec3(t.get("scale"), "scale", inst.scale);
    readFile(root, path, vars, static_cast<int>(firstIndex), templateRoot, true);
    templateStack_.pop_back();

    // Reaches only components of the instance's root object, and of several with the same type
    // only the first. The key must be quoted: TOML reads an unquoted Image.color as a table
    // "Image" inside "set", whose key has no dot and fails below.
    if (auto s = t.get("set")) {
        auto st = s->as_table();
        if (!st) fail(file, lineOf(*s), "\"set\" must be a table of \"Type.field\" = value");
        for (auto&& [k, n] : *st) {
            const std::string key(k.str());
            const auto dot = key.find('.');
            if (dot == std::string::npos)
                fail(file, lineOf(n), fmt::format("set key \"{}\" must be \"Type.field\"", key));
            // Splits at the first dot, so "Image.color.x" means type "Image" and field "color.x".
            const std::string type = key.substr(0, dot), field = key.substr(dot + 1);
            // Fetched again by index, as reading the template's other objects may have moved the
            // vector's storage.
            ObjectDesc& r = desc.objects[firstIndex];
            ComponentDesc* target = nullptr;
            for (auto& c : r.components)
                if (c.type == type) {
                    target = &c;
                    break;
                }
            if (!target) fail(file, lineOf(n), fmt::format("instance \"{}\" has no {} component to set", r.path, type));
            DataValue v = toData(n, outerVars);
            bool replaced = false;
            for (auto& [fk, fv] : target->fields)
                if (fk == field) {
                    fv = v;
                    replaced = true;
                }
            if (!replaced) target->fields.emplace_back(field, v);
            target->setByInstance.push_back(field);
        }
    }
}

// Each template file is read and parsed once a scene, however many
// instances it has (a level has dozens of swimmers); the parsed table is
// only read, never copied, so its source lines stay for the errors.
const toml::table& Reader::parsedTemplate(const std::string& path, const std::string& tmpl, const std::string& file,
                                          int line) {
    if (auto it = parsed_.find(path); it != parsed_.end()) return it->second;
    const Result<std::string> text = readText(path, baseDir_);
    if (!text) fail(file, line, fmt::format("template \"{}\" cannot be read: it is {}", tmpl, text.error()));
    // Reached only on a file's first use, which keeps the list free of repeats. SceneFileCache
    // watches these files for changes, so a template read by another route would go unnoticed
    // there.
    desc.templateFiles.push_back(path);
    return parsed_.emplace(path, parseToml(text.value(), path)).first->second;
}

void Reader::readFile(const toml::table& root, const std::string& file, const Vars& vars, int instanceRoot,
                      const std::string& templateRootName, bool skipFirstObject) {
    for (auto&& [k, n] : root) {
        if (k.str() != "object" && k.str() != "instance" && k.str() != "scene")
            fail(file, lineOf(n), fmt::format("unknown record \"{}\" (expected [[object]] or [[instance]])", k.str()));
    }
    // Records keep file order across both kinds, so child order is file order.
    struct Rec {
        // table points into the parsed root, which has to outlive the list; parsed_ or
        // readSceneText keeps it alive.
        int line;
        const toml::table* table;
        bool instance;
    };
    std::vector<Rec> recs;
    for (const char* kind : {"object", "instance"}) {
        auto n = root.get(kind);
        if (!n) continue;
        auto arr = n->as_array();
        if (!arr) fail(file, lineOf(*n), fmt::format("\"{}\" must be written [[{}]]", kind, kind));
        for (auto& item : *arr) {
            // Recognises the first object by its address. The test on kind matters, because the
            // first [[instance]] of a template is still to be read.
            if (skipFirstObject && &item == &*arr->begin() && std::string_view(kind) == "object") continue;
            auto t = item.as_table();
            if (!t) fail(file, lineOf(item), fmt::format("\"{}\" entries must be tables", kind));
            recs.push_back({lineOf(item), t, std::string_view(kind) == "instance"});
        }
    }
    std::stable_sort(recs.begin(), recs.end(), [](const Rec& a, const Rec& b) { return a.line < b.line; });
    for (const Rec& r : recs) {
        if (r.instance)
            readInstance(*r.table, file, vars, instanceRoot, templateRootName);
        else
            readObject(*r.table, file, vars, instanceRoot, templateRootName, false, -1);
    }
}

Result<SceneDesc> readSceneText(std::string_view text, const std::string& fileName, const std::string& baseDir,
                                std::size_t templateObjectLimit) {
    try {
        toml::table root = parseToml(text, fileName);
        Reader reader(baseDir, templateObjectLimit);
        // The scene file has no variables, so braces in its own strings stay as they are.
        reader.readFile(root, fileName, {}, -1, "");
        // The move is needed: desc is a member, which a plain return would copy along with all its
        // objects.
        return std::move(reader.desc);
    } catch (const ReadError& e) {
        std::string what = e.what();
        if (what.rfind("line ", 0) == 0) what = fileName + ":" + what.substr(5);
        return Result<SceneDesc>::failure(what);
    }
}

Result<SceneDesc> readSceneFile(const std::string& path, const std::string& baseDir, std::size_t templateObjectLimit) {
    const Result<std::string> text = readText(path, baseDir);
    if (!text) return Result<SceneDesc>::failure(fmt::format("{}: the scene file is {}", path, text.error()));
    return readSceneText(text.value(), path, baseDir, templateObjectLimit);
}

}  // namespace tb
