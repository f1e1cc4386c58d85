# Every dependency is a Debian package installed by scripts/setup.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/web-deps.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
pkg_check_modules(TOMLPP REQUIRED IMPORTED_TARGET tomlplusplus)

add_library(tidebite_deps INTERFACE)
# fmt's compiled library: header-only, every file that formats would build
# all of fmt again (seconds a file, most of the files). The web build, which
# has no prebuilt libraries, uses it header-only.
target_link_libraries(tidebite_deps INTERFACE glm::glm fmt::fmt CLI11::CLI11 Threads::Threads)
target_include_directories(tidebite_deps INTERFACE ${TOMLPP_INCLUDE_DIRS})
# toml++ header-only, with the checks toml.h sets (Debian's library is built
# without them).
target_compile_definitions(tidebite_deps INTERFACE TOML_HEADER_ONLY=1 GLM_FORCE_SILENT_WARNINGS=1)

if(TIDEBITE_WINDOW)
  find_package(SDL2 CONFIG)
  pkg_check_modules(OPENAL IMPORTED_TARGET openal)
  if(NOT SDL2_FOUND)
    message(STATUS "SDL2 not found: building the headless game only")
    set(TIDEBITE_WINDOW OFF)
  endif()
endif()

if(TIDEBITE_TESTS)
  find_package(GTest REQUIRED)
endif()
if(TIDEBITE_BENCH)
  find_package(benchmark CONFIG)
endif()
