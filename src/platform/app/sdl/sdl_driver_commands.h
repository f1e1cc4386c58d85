#pragma once
// Driver commands that feed real SDL events into the window (pushed onto
// SDL's queue, so they take the same road as a person's input): taps, finger
// drags, keys, gamepad, focus. Positions are 1280x720 reference pixels.
//   window tap X Y                  mouse press and release
//   window click TARGET             a tap on the middle of a UI element
//   window ad close                 a tap on the ad card's close button, if a card is up
//   window finger down|move|up X Y  one finger, a frame each
//   window drag X1 Y1 X2 Y2 SECONDS a finger dragged (the on-screen joystick)
//   window key down|up|tap NAME     a key by the driver's key names
//   window pad back|stick X Y       the gamepad's B button, or its left stick
//   window focus lost|gained        the window losing or regaining focus
namespace tb {

class Driver;
class SdlBackend;

void addSdlCommands(Driver& driver, SdlBackend& backend);

}  // namespace tb
