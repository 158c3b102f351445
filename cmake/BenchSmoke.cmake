# cmake -DBENCH=path -P BenchSmoke.cmake: runs every benchmark of BENCH once,
# briefly, and fails if it exits badly or a benchmark reports an error (a
# skipped benchmark would otherwise pass unseen).
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${BENCH}" --benchmark_min_time=0.001
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${BENCH} exited with ${rc}:\n${err}")
endif()
if(out MATCHES "ERROR OCCURRED")
  message(FATAL_ERROR "a benchmark of ${BENCH} reported an error")
endif()
