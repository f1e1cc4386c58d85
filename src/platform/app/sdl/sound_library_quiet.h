#pragma once
// The sound libraries print their own lines on stderr when a machine has no
// sound card: ALSA's library through its error handler, and OpenAL while it
// looks for a device. The game already says "no audio device" once in its
// log, so those lines are only noise.
namespace tb {

// Hands ALSA a handler that drops its messages (when the ALSA library is on
// the machine) and turns OpenAL's log off unless ALSOFT_LOGLEVEL asks for
// it. Call before the sound device is opened.
void quietSoundLibraryMessages();

}  // namespace tb
