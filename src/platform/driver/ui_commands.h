#pragma once
// Driver commands for finding one's way on the reference screen:
//   ui rect TARGET   the element's rect: "rect TARGET x1 y1 x2 y2"
//   ui hit X Y       what a tap there would touch first: "hit X Y PATH" or
//                    "hit X Y nothing", and the button it would press
namespace tb {
class Driver;
void addUiCommands(Driver& driver);
}  // namespace tb
