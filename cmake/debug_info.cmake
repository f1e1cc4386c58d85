# Debug sections are written compressed (zlib): a build with debug info and
# its sanitizer builds then take about half the disk, which is what a small CI
# machine runs out of first. gdb, valgrind and the sanitizers' symbolizer all
# read them. Emscripten has no such option and needs none.
if(NOT EMSCRIPTEN AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  include(CheckCXXCompilerFlag)
  include(CheckLinkerFlag)
  check_cxx_compiler_flag(-gz TIDEBITE_HAS_GZ)
  check_linker_flag(CXX -gz TIDEBITE_LINKER_HAS_GZ)
  if(TIDEBITE_HAS_GZ AND TIDEBITE_LINKER_HAS_GZ)
    add_compile_options(-gz)
    add_link_options(-gz)
  endif()
endif()
