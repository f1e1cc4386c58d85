#pragma once
// What the autopilot reads off the screen and does with its fingers: the
// scene on show, whether an object is visible, a text's content, and button
// presses and stick moves through the driver, as a player would make them.
#include "platform/driver/driver.h"

#include <string>
#include <string_view>

namespace tb {
class Engine;
class GameObject;
}  // namespace tb

namespace tb::autopilot {

class Screen {
public:
    Screen(Engine& engine, Driver& driver) : engine_(engine), driver_(driver) {}

    Engine& engine() const { return engine_; }
    const std::string& scene() const;
    double gameTime() const;

    GameObject* find(std::string_view target) const;  // a driver target, or nullptr
    bool visible(std::string_view target) const;
    std::string text(std::string_view target) const;  // "" when absent
    bool textShown(std::string_view target) const;    // its text component is on

    // A press on the button at `target`, when a player's press would land.
    bool press(std::string_view target);
    void stick(float horizontal, float vertical);
    void frames(int n) { driver_.frames(n); }
    // Frames until `scene` is on show with no full-screen ad over it; false
    // after `limitSeconds` of frames.
    bool waitForScene(std::string_view scene, float limitSeconds);
    Status command(const std::string& line) { return driver_.runLine(line); }

private:
    Engine& engine_;
    Driver& driver_;
};

}  // namespace tb::autopilot
