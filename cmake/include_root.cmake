# Include roots that hold one folder each, so that a library's users can include
# its headers and no others. deskcalc_include_root(<target> <scope> <folder>...)
# links each source folder (path relative to DESKCALC_SOURCE_ROOT) into a root of
# the target's own in the build tree and adds that root to the target's include
# path: `#include "engine/key.h"` builds only in targets that link the engine, and
# `#include "window/..."` from art/, engine/ or layout/ fails to build.
function(deskcalc_include_root target scope)
  set(root ${CMAKE_BINARY_DIR}/include_roots/${target})
  foreach(folder IN LISTS ARGN)
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    # A link an earlier layout made where a folder of links now goes (window/ before
    # it held model/ and x11/) is taken away, the link alone, never what it names.
    set(above ${parent})
    while(NOT above STREQUAL root AND NOT above STREQUAL "/")
      if(IS_SYMLINK ${above})
        file(REMOVE ${above})
      endif()
      get_filename_component(above ${above} DIRECTORY)
    endwhile()
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${DESKCALC_SOURCE_ROOT}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()
