#pragma once
// The one include of toml++. Its internal checks are off in every build, as
// they are in a release build: with them on, a debug build aborts on inputs
// that a release build reports as parse errors (found by fuzzing; see
// toml_guard.h for the faults that a release build does not survive).
#ifndef TOML_ASSERT
#define TOML_ASSERT(expr) static_cast<void>(0)
#endif
#include <toml++/toml.h>
