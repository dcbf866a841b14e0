# nocturne_library(<name> SOURCES ... [DEPS ...] [SYSTEM_DEPS ...])
# A static library of our own code, with our warnings (errors when
# NOCTURNE_WARNINGS_AS_ERRORS is on) and the repository
# root on the include path (includes read "engine/core/world.h").
function(nocturne_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;SYSTEM_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM_DEPS} PRIVATE nocturne_warnings)
endfunction()

# nocturne_test(<name> SOURCES ... [DEPS ...] [LABELS ...])
# One GoogleTest executable; each test becomes a CTest test. Parameterised cases
# are named with a generator (tests/support/case_names.h), never by their bytes.
function(nocturne_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main nocturne_warnings)
  # Test names are the suites' own: no value dumps, which change from one build to the next.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES LABELS "${ARG_LABELS}")
endfunction()
