# Configures, builds and runs tests/tsan: cmake -DSRC=<source> -DBIN=<build folder> -P run.cmake
foreach(step
    "${CMAKE_COMMAND};-S;${SRC}/tests/tsan;-B;${BIN};-G;Ninja;-DCMAKE_BUILD_TYPE=RelWithDebInfo"
    "${CMAKE_COMMAND};--build;${BIN}")
  execute_process(COMMAND ${step} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${out}")
  endif()
endforeach()
set(ENV{TSAN_OPTIONS} "halt_on_error=1 exitcode=66 second_deadlock_stack=1")
execute_process(COMMAND ${BIN}/sound_tsan RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the sound concurrency test failed under ThreadSanitizer (exit ${rc})")
endif()
