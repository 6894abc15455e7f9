# deskcalc_xlib_first_unit(<target> <folder>...): adds to <target> a generated
# source that includes <X11/Xlib.h> first and then every header of the folders
# (paths relative to DESKCALC_SOURCE_ROOT), so that a header whose names clash with
# Xlib's macros (None, Bool, Status, ...) fails to build instead of depending on
# the order of includes.
function(deskcalc_xlib_first_unit target)
  set(text "// Made by cmake/xlib_first.cmake: Xlib's macros first, then every header.\n#include <X11/Xlib.h>\n#include <X11/Xutil.h>\n\n")
  foreach(folder IN LISTS ARGN)
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${DESKCALC_SOURCE_ROOT} ${DESKCALC_SOURCE_ROOT}/${folder}/*.h)
    list(SORT headers)
    foreach(header IN LISTS headers)
      string(APPEND text "#include \"${header}\"\n")
    endforeach()
  endforeach()
  set(unit ${CMAKE_CURRENT_BINARY_DIR}/${target}_xlib_first.cpp)
  file(CONFIGURE OUTPUT ${unit} CONTENT "${text}")
  target_sources(${target} PRIVATE ${unit})
endfunction()
