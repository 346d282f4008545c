# Runs one fuzz target for SECONDS over a corpus seeded from SEEDS (folders joined
# by '|'); fails on any crash, leak or time-out the fuzzer reports.
file(MAKE_DIRECTORY "${CORPUS}")
string(REPLACE "|" ";" seeds "${SEEDS}")
set(dirs "${CORPUS}")
foreach(s IN LISTS seeds)
  list(APPEND dirs "${s}")
endforeach()
execute_process(COMMAND "${TARGET}" -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 -max_len=65536
                        ${dirs} RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${TARGET} found a fault (exit ${code})")
endif()
