// MeshRenderer is data only; the window build's scene renderer draws it.
#include "platform/ui/mesh_renderer.h"
