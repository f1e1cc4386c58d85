#pragma once
// How long the window's frame lasted, as the game is told it.
//
// At most a quarter of a second, so a stall (a drag of the window, a debugger)
// never lands as one huge step. At least kShortestFrame: a browser's clock is
// coarse, and the frame right after the focus comes back reads the same time
// as the resume did. A frame of no time would also be recorded as one, and a
// recording must hold only frames its replay can run again.
namespace tb {

inline constexpr double kShortestFrame = 1.0e-4;
inline constexpr double kLongestFrame = 0.25;

inline float frameSeconds(double now, double lastFrame) {
    const double elapsed = now - lastFrame;
    if (!(elapsed >= kShortestFrame)) return static_cast<float>(kShortestFrame);  // NaN too
    return static_cast<float>(elapsed < kLongestFrame ? elapsed : kLongestFrame);
}

}  // namespace tb
