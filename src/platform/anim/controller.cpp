/*
 * Turns TOML text into an AnimatorController and looks up names in one. Parameters are read first,
 * then states, then transitions, because the readers resolve names to indices in the lists already
 * filled on the controller being built. A reader rejects a bad entry by throwing ParseError;
 * parseAnimatorController catches it and returns a failed Result, so these errors do not reach the
 * caller as exceptions.
 */
#include "platform/anim/controller.h"

#include "platform/device/toml_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace tb {

namespace {

// Carries a message that starts at the line number; the catch in parseAnimatorController puts the
// source name in front. Other exception types pass through that catch.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

int lineOf(const toml::node& n) { return static_cast<int>(n.source().begin.line); }

// A key whose value is not text counts as absent: an error when required, otherwise an empty
// string. Text that is present but empty satisfies `required`.
std::string text(const toml::table& t, std::string_view key, bool required, const char* what) {
    if (auto v = t[key].value<std::string>()) return *v;
    if (required) throw ParseError(fmt::format("line {}: {} needs a text \"{}\"", lineOf(t), what, key));
    return {};
}

// Asking for a double also takes TOML integers, so `length = 1` works as well as `length = 1.0`.
float number(const toml::node& n, const char* what) {
    if (auto v = n.value<double>()) return static_cast<float>(*v);
    throw ParseError(fmt::format("line {}: {} must be a number", lineOf(n), what));
}

AnimParameter readParameter(const toml::table& t) {
    AnimParameter p;
    p.name = text(t, "name", true, "a parameter");
    const std::string type = text(t, "type", false, "a parameter");
    // An empty type means the key was left out, which makes the parameter a float.
    if (type.empty() || type == "float") {
        p.type = AnimParameter::Type::Float;
        if (const toml::node* d = t.get("default")) p.defaultFloat = number(*d, "a float default");
    } else if (type == "bool") {
        p.type = AnimParameter::Type::Bool;
        p.defaultBool = t["default"].value_or(false);
    } else if (type == "trigger") {
        p.type = AnimParameter::Type::Trigger;
    } else {
        throw ParseError(fmt::format("line {}: unknown parameter type \"{}\"", lineOf(t), type));
    }
    return p;
}

// A plain number becomes one key at time 0: Speed = 0.4 gives times {0} and values {0.4}, and
// AnimCurve::at returns a lone key's value for any time.
AnimCurve readCurve(const toml::node& n) {
    AnimCurve c;
    if (const toml::array* keys = n.as_array()) {
        for (const toml::node& k : *keys) {
            const toml::array* pair = k.as_array();
            if (!pair || pair->size() != 2)
                throw ParseError(fmt::format("line {}: a curve key is [time, value]", lineOf(k)));
            c.times.push_back(number(*pair->get(0), "a key time"));
            c.values.push_back(number(*pair->get(1), "a key value"));
        }
        // AnimCurve::at reads the first and last key without checking, so an empty list must be
        // refused here.
        if (c.times.empty()) throw ParseError(fmt::format("line {}: a curve needs a key", lineOf(n)));
        // Equal times pass and make a jump: with keys at 0, 0.5, 0.5 and 1, AnimCurve::at(0.5)
        // scans past both middle keys and returns the value of the second.
        if (!std::is_sorted(c.times.begin(), c.times.end()))
            throw ParseError(fmt::format("line {}: curve keys must be in time order", lineOf(n)));
    } else {
        c.times.push_back(0.0f);
        c.values.push_back(number(n, "a driven value"));
    }
    return c;
}

AnimState readState(const toml::table& t, const AnimatorController& ctl) {
    AnimState s;
    s.name = text(t, "name", true, "a state");
    if (const toml::node* len = t.get("length")) s.length = number(*len, "a state length");
    // Tested even when the key is absent, where the default of 1.0 passes. The remainder that
    // loopTime computes needs a length above 0.
    if (s.length <= 0.0f) throw ParseError(fmt::format("line {}: a state length must be above 0", lineOf(t)));
    s.loop = t["loop"].value_or(true);
    if (const toml::table* drive = t["drive"].as_table()) {
        for (const auto& [key, value] : *drive) {
            AnimDrive d;
            d.parameter = ctl.parameterIndex(key.str());
            // The test for -1 must come first, since it keeps an unknown name from being used as
            // an index.
            if (d.parameter < 0 || ctl.parameters[d.parameter].type != AnimParameter::Type::Float)
                throw ParseError(fmt::format("line {}: state \"{}\" drives \"{}\", which is no float parameter",
                                             lineOf(value), s.name, key.str()));
            d.curve = readCurve(value);
            s.drives.push_back(std::move(d));
        }
    }
    return s;
}

AnimTransition readTransition(const toml::table& t, const AnimatorController& ctl) {
    AnimTransition tr;
    const std::string from = text(t, "from", true, "a transition");
    const std::string to = text(t, "to", true, "a transition");
    std::string when = text(t, "when", true, "a transition");
    // Here -1 has two meanings: "*" stores it on purpose as any state, while stateIndex returns it
    // for an unknown name. The check below therefore looks at the text of `from` as well as the
    // index.
    tr.from = from == "*" ? -1 : ctl.stateIndex(from);
    tr.to = ctl.stateIndex(to);
    if ((from != "*" && tr.from < 0) || tr.to < 0)
        throw ParseError(fmt::format("line {}: a transition names an unknown state", lineOf(t)));
    // Compared before the parameter lookup, so a plain "end" means the state's end even if a
    // parameter has that name. The parameter index stays -1 for such a transition.
    if (when == "end") {
        tr.when = AnimTransition::When::End;
        return tr;
    }
    // "!Swim" becomes negated plus the name "Swim", which is then looked up like any other
    // parameter.
    const bool negated = !when.empty() && when.front() == '!';
    if (negated) when.erase(0, 1);
    tr.parameter = ctl.parameterIndex(when);
    if (tr.parameter < 0) throw ParseError(fmt::format("line {}: unknown parameter \"{}\"", lineOf(t), when));
    const AnimParameter::Type type = ctl.parameters[tr.parameter].type;
    // A negated trigger fails this test and the bool test after it, so it ends in the same error
    // as a float parameter.
    if (type == AnimParameter::Type::Trigger && !negated)
        tr.when = AnimTransition::When::Trigger;
    else if (type == AnimParameter::Type::Bool)
        tr.when = negated ? AnimTransition::When::BoolFalse : AnimTransition::When::BoolTrue;
    else
        throw ParseError(fmt::format("line {}: \"{}\" cannot drive a transition", lineOf(t), when));
    return tr;
}

// Calls fn for each [[key]] table in file order, so indices follow the order of the text. A
// missing key is an empty list, not an error; a single [key] table is refused, because it is not
// an array.
template <class F>
void eachTable(const toml::table& root, std::string_view key, F&& fn) {
    const toml::node* n = root.get(key);
    if (!n) return;
    const toml::array* arr = n->as_array();
    if (!arr) throw ParseError(fmt::format("line {}: \"{}\" must be a list of tables ([[{}]])", lineOf(*n), key, key));
    for (const toml::node& item : *arr) {
        const toml::table* t = item.as_table();
        if (!t) throw ParseError(fmt::format("line {}: \"{}\" entries must be tables", lineOf(item), key));
        fn(*t);
    }
}

}  // namespace

// Returns the first match, so with duplicate names the later entries cannot be reached by name.
// Callers must test for -1 before indexing.
int AnimatorController::parameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

Result<AnimatorController> parseAnimatorController(std::string_view source, const std::string& sourceName) {
    const Result<toml::table> parsed = parseTomlText(source, sourceName);
    if (!parsed) return Result<AnimatorController>::failure(parsed.error());
    try {
        const toml::table& root = parsed.value();
        AnimatorController ctl;
        eachTable(root, "parameter", [&](const toml::table& t) { ctl.parameters.push_back(readParameter(t)); });
        // States first (transitions name them), then drives need the parameters.
        eachTable(root, "state", [&](const toml::table& t) { ctl.states.push_back(readState(t, ctl)); });
        // Also reached when the file has no state key at all, as eachTable accepts that silently.
        // The first state is the entry state, so there must be one.
        if (ctl.states.empty()) throw ParseError("a controller needs at least one [[state]]");
        eachTable(root, "transition", [&](const toml::table& t) { ctl.transitions.push_back(readTransition(t, ctl)); });
        return ctl;
    } catch (const ParseError& e) {
        return Result<AnimatorController>::failure(fmt::format("{}: {}", sourceName, e.what()));
    }
}

}  // namespace tb
