# The manifest of shipped files that only the build may vouch for: the
# SHA-256 of every font and OGG file under assets/, compiled into the game
# (platform/device/shipped_files.h says why). Run at build time as
#   cmake -DOUT=FILE -DLIST=FILE_OF_PATHS -P shipped_manifest.cmake
# so it follows whatever files assets/ holds; the list comes from a
# CONFIGURE_DEPENDS glob, so a file added or removed re-runs the configure.
if(CMAKE_SCRIPT_MODE_FILE)
  file(STRINGS "${LIST}" files)
  set(hashes)
  foreach(f IN LISTS files)
    file(SHA256 "${f}" h)
    list(APPEND hashes "${h}")
  endforeach()
  list(REMOVE_DUPLICATES hashes)
  list(SORT hashes)
  list(LENGTH hashes count)
  set(body "")
  foreach(h IN LISTS hashes)
    string(APPEND body "    \"${h}\",\n")
  endforeach()
  if(count EQUAL 0)
    set(body "    \"\",\n")
  endif()
  set(text "// Written by cmake/shipped_manifest.cmake from assets/: do not edit.\n#include <cstddef>\n\nnamespace tb {\n\nextern const char* const kShippedHashes[];\nextern const std::size_t kShippedHashCount;\nconst char* const kShippedHashes[] = {\n${body}};\nconst std::size_t kShippedHashCount = ${count};\n\n}  // namespace tb\n")
  set(old "")
  if(EXISTS "${OUT}")
    file(READ "${OUT}" old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE "${OUT}" "${text}")
  endif()
  return()
endif()

function(tidebite_shipped_manifest target)
  file(GLOB_RECURSE shipped CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/assets/*.ttf ${CMAKE_SOURCE_DIR}/assets/*.otf ${CMAKE_SOURCE_DIR}/assets/*.ogg)
  set(out ${CMAKE_BINARY_DIR}/generated/shipped_manifest.cpp)
  set(list ${CMAKE_BINARY_DIR}/generated/shipped_files.txt)
  string(REPLACE ";" "\n" lines "${shipped}")
  file(CONFIGURE OUTPUT ${list} CONTENT "${lines}\n")
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DLIST=${list} -P ${CMAKE_SOURCE_DIR}/cmake/shipped_manifest.cmake
    DEPENDS ${shipped} ${list} ${CMAKE_SOURCE_DIR}/cmake/shipped_manifest.cmake
    COMMENT "Hashing the shipped fonts and OGG files"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
