# deskcalc_program_code(<target>...): the compile options of the code that goes
# into the program, and only of it (the tests, tools and benchmark that link the
# same libraries are built as they are). That code throws and catches nothing, so
# it is built without exceptions and without unwind tables; and, but in a Debug
# build, for size: every page of the program's own file that it maps is memory no
# other process shares, while its CPU time for a click goes to the kernel waking it
# and its system calls, not to its own instructions (bench/README.md).
function(deskcalc_program_code)
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE -fno-exceptions -fno-asynchronous-unwind-tables -fno-unwind-tables
                                             $<$<NOT:$<CONFIG:Debug>>:-Os>)
  endforeach()
endfunction()
