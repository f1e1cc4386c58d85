#pragma once
// SDL looks for a Wayland session while it picks its video driver, and the
// Wayland library says so on stderr when the environment has no runtime
// folder to look in ("error: XDG_RUNTIME_DIR is invalid or not set in the
// environment."), even when SDL goes on to open an X11 window. That one line
// is noise in a player's terminal; the library's other messages are kept.
namespace tb {

// Call before SDL_Init. Does nothing where the Wayland library is absent.
void quietWaylandProbe();

}  // namespace tb
