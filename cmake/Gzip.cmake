# Writes OUTPUT.gz compressed as Debian wants it (gzip -9n: best compression, no
# name or time stamp inside, so the same input gives the same bytes), from INPUT
# or from what PROGRAM ARGUMENT prints. Run with cmake -P.
if(DEFINED PROGRAM)
  execute_process(COMMAND "${PROGRAM}" ${ARGUMENT} OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${ARGUMENT} failed (${status})")
  endif()
else()
  configure_file("${INPUT}" "${OUTPUT}" COPYONLY)
endif()
execute_process(COMMAND gzip -9n --force --keep "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip -9n ${OUTPUT} failed (${status})")
endif()
