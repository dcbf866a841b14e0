# Runs a program and checks its exit code, its output and a file it should write.
#   cmake -DPROGRAM=... -DARGS="a;b" -DEXPECT_CODE=2 [-DEXPECT_OUTPUT=regex] [-DEXPECT_FILE=path]
#         [-DEXPECT_NO_PATH=path] -P run_and_check.cmake
if(DEFINED EXPECT_FILE)
  file(REMOVE "${EXPECT_FILE}")
endif()
execute_process(COMMAND "${PROGRAM}" ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code STREQUAL "${EXPECT_CODE}")
  message(FATAL_ERROR "expected exit code ${EXPECT_CODE}, got ${code}\nstdout: ${out}\nstderr: ${err}")
endif()
if(DEFINED EXPECT_OUTPUT AND NOT "${out}${err}" MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "expected the output to match '${EXPECT_OUTPUT}'\nstdout: ${out}\nstderr: ${err}")
endif()
if(DEFINED EXPECT_FILE AND NOT EXISTS "${EXPECT_FILE}")
  message(FATAL_ERROR "expected the file ${EXPECT_FILE} to be written\nstderr: ${err}")
endif()
if(DEFINED EXPECT_NO_PATH AND EXISTS "${EXPECT_NO_PATH}")
  message(FATAL_ERROR "expected nothing at ${EXPECT_NO_PATH}, but the program made it\nstderr: ${err}")
endif()
