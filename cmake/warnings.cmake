add_library(tidebite_warnings INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(tidebite_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wno-unused-parameter -Wno-missing-field-initializers)
endif()

# The presets that tests and CI build (default and those inheriting it)
# treat a warning as an error, so none creeps in; the play preset, which a
# player's scripts/play builds, and a plain configure only warn.
option(TIDEBITE_WERROR "Treat compiler warnings as errors" OFF)
if(TIDEBITE_WERROR AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(tidebite_warnings INTERFACE -Werror)
endif()
