# The web build: em++ searches only its own sysroot, so Debian's header-only
# libraries are reached through a folder of links to just their folders
# (never the whole of /usr/include).
set(web_includes ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_includes})
foreach(lib glm toml++ fmt CLI stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "web build: /usr/include/${lib} is missing (run TIDEBITE_WEB=1 scripts/setup)")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${web_includes}/${lib} SYMBOLIC)
endforeach()

add_library(tidebite_deps INTERFACE)
target_include_directories(tidebite_deps SYSTEM INTERFACE ${web_includes})
target_compile_definitions(tidebite_deps INTERFACE TOML_HEADER_ONLY=1 FMT_HEADER_ONLY=1 GLM_FORCE_SILENT_WARNINGS=1)
target_compile_options(tidebite_deps INTERFACE -fexceptions)
target_link_options(tidebite_deps INTERFACE -fexceptions)
set(TIDEBITE_WINDOW OFF)
set(TIDEBITE_TESTS OFF)
set(TIDEBITE_BENCH OFF)
