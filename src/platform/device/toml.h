#pragma once
// The one include of toml++. Its internal checks are off in every build, as
// they are in a release build: with them on, a debug build aborts on inputs
// that a release build reports as parse errors (found by fuzzing; see
// toml_guard.h for the faults that a release build does not survive).
#ifndef TOML_ASSERT
#define TOML_ASSERT(expr) static_cast<void>(0)
#endif
// A release build turns those same checks into compiler assumptions
// (__builtin_assume under clang, and so under em++), and garbage such as
// `[=` or `n =[} t` makes some of them false: undefined behaviour where the
// parser would otherwise carry on to a parse error. The library defines both
// macros unconditionally, so they are replaced between its preprocessor
// header (include-guarded, so toml.h does not read it again) and the rest.
#include <toml++/impl/preprocessor.h>
#undef TOML_ASSUME
#define TOML_ASSUME(...) static_assert(true)
#undef TOML_ASSERT_ASSUME
#define TOML_ASSERT_ASSUME(...) static_assert(true)
#include <toml++/toml.h>
