#pragma once
// What a recording needs from the command line: a replayed recording brings
// its own seed and settings, and a run that records fixes its seed so that
// the recording can say it.
#include "platform/device/result.h"

namespace tb {

struct AppOptions;

// A --script that is a recording: its seed (unless --seed says one) and its
// settings (before any --set) become the run's. Fails with one line for a
// recording this build cannot replay.
Status applyRecordingHeader(AppOptions& options);
// A run that records (--record, the last-session ring, or the web page's
// ring: `pageRing`) and has no seed draws one to say.
void drawSeedIfRecording(AppOptions& options, bool pageRing = false);
// The ring's file beside the log: `last-session` in the log file's folder.
std::string lastSessionPathBeside(const std::string& logPath);

}  // namespace tb
