#pragma once
// Driver commands that engine subsystems add beyond the built-in ones
// (the ad networks' `ad close`, the window's `screenshot`).
namespace tb {
class Driver;
void addSubsystemCommands(Driver& driver);
}  // namespace tb
