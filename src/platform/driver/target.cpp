// Resolving a driver TARGET to an object:
//   Canvas/Pause Button     names from a root object
//   Canvas/#6/#0/#0         #N is child N
//   @Class                  the object of the first component of that class
//   @Class.field            the object a reference field of it points at
//   @Class.Handler(N)       the button bound to that handler (and argument)
// each optionally followed by /Name or /#N steps. "First" is in scene order,
// preferring objects active in the hierarchy.
#include "platform/engine/engine.h"
#include "platform/core/script_class.h"
#include "platform/driver/driver.h"
#include "platform/ui/button.h"

#include <fmt/format.h>

namespace tb {

namespace {

template <class Pred>
Component* firstComponent(World& world, Pred pred) {
    Component* active = nullptr;
    Component* any = nullptr;
    world.forEachObject([&](GameObject& o) {
        if (active) return;
        for (ComponentId id : o.componentIds()) {
            Component* c = world.component(id);
            if (!c || !pred(*c)) continue;
            if (!any) any = c;
            if (o.activeInHierarchy()) {
                active = c;
                return;
            }
        }
    });
    return active ? active : any;
}

Result<GameObject*> resolveHead(World& world, std::string_view head) {
    using R = Result<GameObject*>;
    std::string_view cls = head, member;
    if (auto dot = head.find('.'); dot != std::string_view::npos) {
        cls = head.substr(0, dot);
        member = head.substr(dot + 1);
    }
    Component* c = firstComponent(world, [&](Component& k) { return k.classInfo().name == cls; });
    if (!c && member.empty()) return R::failure(fmt::format("no component of class {}", shownName(cls)));
    if (member.empty()) return &c->gameObject();
    if (c) {
        if (const FieldInfo* f = c->classInfo().field(member); f && f->objectOf) {
            GameObject* o = f->objectOf(*c);
            if (!o) return R::failure(fmt::format("{}.{} refers to nothing", shownName(cls), shownName(member)));
            return o;
        }
    }
    // A handler, with an optional argument.
    std::string_view handler = member;
    bool hasArg = false;
    long arg = 0;
    if (auto open = member.find('('); open != std::string_view::npos && member.back() == ')') {
        handler = member.substr(0, open);
        std::string num(member.substr(open + 1, member.size() - open - 2));
        char* end = nullptr;
        arg = std::strtol(num.c_str(), &end, 10);
        if (num.empty() || *end) return R::failure(fmt::format("bad handler argument in {}", shownName(head)));
        hasArg = true;
    }
    Component* b = firstComponent(world, [&](Component& k) {
        auto* button = dynamic_cast<Button*>(&k);
        if (!button || !button->onClick.bound()) return false;
        Component* target = button->onClick.target.tryGetAny();
        return target && target->classInfo().name == cls && button->onClick.method->name == handler &&
               (!hasArg || button->onClick.arg == arg);
    });
    if (!b) return R::failure(fmt::format("no field or button handler {}.{}", shownName(cls), shownName(member)));
    return &b->gameObject();
}

}  // namespace

Result<GameObject*> Driver::resolve(std::string_view target) const {
    using R = Result<GameObject*>;
    World& world = engine_.world();
    if (target.empty()) return R::failure("an empty target");
    if (target.front() != '@') {
        GameObject* o = world.findByPath(target);
        if (!o) return R::failure(fmt::format("no object at {}", shownName(target)));
        return o;
    }
    // The head may contain "/" only inside none of its parts; split at the first "/".
    const std::size_t slash = target.find('/');
    std::string_view head = target.substr(1, slash == std::string_view::npos ? std::string_view::npos : slash - 1);
    R r = resolveHead(world, head);
    if (!r || slash == std::string_view::npos) return r;
    GameObject* o = r.value();
    std::string_view rest = target.substr(slash + 1);
    while (!rest.empty()) {
        const std::size_t s = rest.find('/');
        std::string_view step = rest.substr(0, s);
        rest = s == std::string_view::npos ? std::string_view{} : rest.substr(s + 1);
        GameObject* next = nullptr;
        if (step.size() > 1 && step.front() == '#') {
            char* end = nullptr;
            std::string num(step.substr(1));
            long i = std::strtol(num.c_str(), &end, 10);
            if (!*end) next = o->tryChild(static_cast<int>(i));
        } else {
            next = o->findChild(step);
        }
        if (!next) return R::failure(fmt::format("{} has no child {}", shownName(o->path()), shownName(step)));
        o = next;
    }
    return o;
}

}  // namespace tb
