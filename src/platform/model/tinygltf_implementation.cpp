// The one place tinygltf is compiled. It is third-party code, so its warnings
// are not ours to fix; models carry no images, so no image decoder comes in.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wuseless-cast"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#endif
#define TINYGLTF_IMPLEMENTATION
#include "platform/model/tinygltf_config.h"
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
