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
# tinygltf (the model files) is one header beside its JSON library's folder.
foreach(lib tiny_gltf.h nlohmann)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "web build: /usr/include/${lib} is missing (run TIDEBITE_WEB=1 scripts/setup)")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${web_includes}/${lib} SYMBOLIC)
endforeach()

# Chromium and every current mobile browser run wasm's own exceptions, which
# are smaller and faster than emscripten's JavaScript ones.
set(TIDEBITE_WEB_EXCEPTIONS "-fwasm-exceptions" CACHE STRING "em++ exception flag (-fwasm-exceptions or -fexceptions)")

add_library(tidebite_deps INTERFACE)
target_include_directories(tidebite_deps SYSTEM INTERFACE ${web_includes})
target_compile_definitions(tidebite_deps INTERFACE TOML_HEADER_ONLY=1 FMT_HEADER_ONLY=1 GLM_FORCE_SILENT_WARNINGS=1)
target_compile_options(tidebite_deps INTERFACE ${TIDEBITE_WEB_EXCEPTIONS})
target_link_options(tidebite_deps INTERFACE ${TIDEBITE_WEB_EXCEPTIONS})
set(TIDEBITE_WINDOW OFF)
set(TIDEBITE_TESTS OFF)
set(TIDEBITE_BENCH OFF)

find_program(TIDEBITE_NODE NAMES node nodejs REQUIRED)

# The page: em++ writes index.html, .js, .wasm and .data (scenes, settings,
# assets/) to build/web/emitted; web/finish_site.mjs makes build/web/site of
# them with the manifest, the icons and the offline worker, all under one
# version. The store lives in IndexedDB, mounted at /save.
function(tidebite_web_site target)
  set(web ${CMAKE_SOURCE_DIR}/web)
  set(emitted ${CMAKE_BINARY_DIR}/emitted)
  set(site ${CMAKE_BINARY_DIR}/site)
  file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scenes/* ${CMAKE_SOURCE_DIR}/assets/*)
  set(page_files ${web}/shell.html ${web}/pre.js ${web}/library_tidebite.js ${CMAKE_SOURCE_DIR}/settings.toml ${data_files})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME index SUFFIX .html
    RUNTIME_OUTPUT_DIRECTORY ${emitted}
    LINK_DEPENDS "${page_files}")
  add_custom_command(OUTPUT ${site}/sw.js ${site}/index.html
    COMMAND ${TIDEBITE_NODE} ${web}/finish_site.mjs ${emitted} ${site}
    DEPENDS ${target} ${web}/finish_site.mjs ${web}/icons.mjs ${web}/sw.js ${web}/manifest.webmanifest
    COMMENT "Finishing the installable site in ${site}"
    VERBATIM)
  add_custom_target(${target}_site ALL DEPENDS ${site}/sw.js)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -lopenal
    -lidbfs.js -sFORCE_FILESYSTEM=1
    -sMINIFY_HTML=0
    "-sEXPORTED_FUNCTIONS=_main,_tb_web_query"
    "-sEXPORTED_RUNTIME_METHODS=ccall"
    "SHELL:--shell-file ${web}/shell.html"
    "SHELL:--pre-js ${web}/pre.js"
    "SHELL:--js-library ${web}/library_tidebite.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/scenes@/data/scenes"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/data/assets"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/settings.toml@/data/settings.toml")
endfunction()
