#pragma once
// A parameter named once and found by index after, for scripts that read or
// write one every frame: the by-name calls compare strings on each use.
//
// The handle remembers which controller it found the index in; used with an
// animator whose controller is another one (a new controller, or another
// animator), it looks the name up again. It keeps that controller's control
// block alive (a weak reference), so a controller freed and another made at
// the same address can never pass for the one remembered.
#include <memory>
#include <string>
#include <string_view>

namespace tb {

struct AnimatorController;

class AnimParam {
public:
    explicit AnimParam(std::string_view name) : name_(name) {}
    const std::string& name() const { return name_; }

private:
    friend class Animator;
    std::string name_;
    mutable std::weak_ptr<const AnimatorController> controller_;  // empty: found in no controller yet
    mutable int index_ = -1;
};

}  // namespace tb
