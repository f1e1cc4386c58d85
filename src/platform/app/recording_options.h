#pragma once
// What a recording needs from the command line: a replayed recording brings
// its own seed and settings, and a run that records fixes its seed so that
// the recording can say it.
#include "platform/device/result.h"

namespace tb {

struct AppOptions;

// A --script that is a recording: its seed (unless --seed says one) and its
// settings (before any --set) become the run's. With --record and no seed,
// draws one. Fails with one line for a recording this build cannot replay.
Status applyRecordingHeader(AppOptions& options);

}  // namespace tb
