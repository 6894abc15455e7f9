# deskcalc_wayland_protocols(<target> <xml>...): a static library <target> of the
# client code wayland-scanner makes from each protocol file at build time, with an
# include root holding the headers (`#include "xdg-shell-client-protocol.h"` for
# xdg-shell.xml). The protocol files come from the system's packages.
find_package(PkgConfig REQUIRED)
pkg_get_variable(wayland_scanner wayland-scanner wayland_scanner)
if(NOT wayland_scanner)
  message(FATAL_ERROR "the Wayland side needs wayland-scanner (libwayland-bin)")
endif()
# For every folder that makes protocols' code, the tests' too.
set(DESKCALC_WAYLAND_SCANNER ${wayland_scanner} CACHE INTERNAL "wayland-scanner")

function(deskcalc_wayland_protocols target)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target})
  file(MAKE_DIRECTORY ${out})
  set(sources)
  foreach(xml IN LISTS ARGN)
    if(NOT EXISTS ${xml})
      message(FATAL_ERROR "no Wayland protocol file ${xml}")
    endif()
    get_filename_component(stem ${xml} NAME_WE)
    add_custom_command(OUTPUT ${out}/${stem}-client-protocol.h
      COMMAND ${DESKCALC_WAYLAND_SCANNER} client-header ${xml} ${out}/${stem}-client-protocol.h
      DEPENDS ${xml} VERBATIM)
    add_custom_command(OUTPUT ${out}/${stem}-protocol.c
      COMMAND ${DESKCALC_WAYLAND_SCANNER} private-code ${xml} ${out}/${stem}-protocol.c
      DEPENDS ${xml} VERBATIM)
    list(APPEND sources ${out}/${stem}-client-protocol.h ${out}/${stem}-protocol.c)
  endforeach()
  add_library(${target} STATIC ${sources})
  # The scanner's code, not ours: built as it comes.
  set_target_properties(${target} PROPERTIES LINKER_LANGUAGE C COMPILE_WARNING_AS_ERROR OFF)
  target_compile_options(${target} PRIVATE -w)
  target_include_directories(${target} SYSTEM PUBLIC ${out})
endfunction()
