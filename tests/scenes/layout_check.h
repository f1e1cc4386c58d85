#pragma once
// The layout check: what the game's scripts need of each scene file (child
// indices, tags, names, components, fields, bound handlers), checked on the
// scene as loaded, before its first frame. Every requirement is a step; the
// first that fails ends the check and names itself, what it looked at and
// what it found.
#include "platform/core/object.h"
#include "platform/core/world.h"

#include <string>
#include <string_view>
#include <vector>

namespace tb::test {

class LayoutCheck {
public:
    LayoutCheck(World& world, std::string scene, std::string scenesDir)
        : world_(world), scene_(std::move(scene)), scenesDir_(std::move(scenesDir)) {}

    World& world() const { return world_; }
    const std::string& scenesDir() const { return scenesDir_; }

    bool ok() const { return mismatch_.empty(); }
    // "" while every step has held; else "Scene: what is wrong".
    const std::string& firstMismatch() const { return mismatch_; }

    // A failed step; later steps then do nothing.
    bool fail(const std::string& what);
    bool require(bool holds, const std::string& what) { return holds || fail(what); }

    // The object at a path of names and #N steps ("Canvas/#6/#0/#0").
    GameObject* at(const std::string& path, std::string_view role);
    // The one object carrying component T, or the first of several.
    template <class T>
    T* the(std::string_view role);
    template <class T>
    T* component(GameObject* o, std::string_view role);

    bool activeAtStart(GameObject* o, bool active, std::string_view role);
    bool tagged(GameObject* o, std::string_view tag, std::string_view role);
    bool hasTrigger(GameObject* o, std::string_view role);
    bool hasBody(GameObject* o, std::string_view role);  // a rigid body on it or above
    bool minChildren(GameObject* o, int n, std::string_view role);
    bool sameObject(GameObject* found, GameObject* expected, std::string_view role);
    bool under(GameObject* o, GameObject* ancestor, bool inside, std::string_view role);
    // A button of the scene (inside `within`, when given) bound to
    // Class.Method, with `arg` when it is 0 or more.
    bool bound(std::string_view cls, std::string_view method, int arg = -1, GameObject* within = nullptr);
    // No button of the scene, shown or hidden, reaches under a banner ad
    // along the bottom edge of the reference screen.
    bool buttonsClearOfBottomBanner();
    bool buttonsClearOfAdCloseButton();  // every button of the scene, shown or not
    // Count of objects named `name` anywhere in the scene, inactive included.
    int named(std::string_view name) const;

    static std::string pathOf(const GameObject* o);

private:
    World& world_;
    std::string scene_;
    std::string scenesDir_;  // where animation controller files are read
    std::string mismatch_;
};

template <class T>
T* LayoutCheck::the(std::string_view role) {
    if (!ok()) return nullptr;
    T* found = world_.findObjectOfType<T>(true);
    if (!found) fail(std::string(role) + ": no object carries a " + T::className());
    return found;
}

template <class T>
T* LayoutCheck::component(GameObject* o, std::string_view role) {
    if (!ok()) return nullptr;
    if (!o) {
        fail(std::string(role) + " is missing");
        return nullptr;
    }
    T* c = o->getComponent<T>();
    if (!c) fail(std::string(role) + " (" + pathOf(o) + ") has no " + T::className());
    return c;
}

// The requirements of each scene of the game; "" when it meets them all.
// Scenes without requirements only have to load.
std::string checkSceneLayout(const std::string& scene, World& world, const std::string& scenesDir);

// Parts of it, one screen each.
void checkStart(LayoutCheck& c);
void checkMainMenu(LayoutCheck& c);
void checkLevelSelection(LayoutCheck& c);
void checkGameOver(LayoutCheck& c);
void checkLevelBoard(LayoutCheck& c);
void checkPlayScene(LayoutCheck& c);

}  // namespace tb::test
