# pr_module(NAME DIR <path under src> [DEPS targets...])
# Builds the static library NAME from src/<path>/**/*.cpp and, when
# tests/<path> holds sources, a GoogleTest executable test_NAME registered
# with CTest. New source files are picked up on the next build.
function(pr_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${M_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC pr_options ${M_DEPS})
    target_compile_definitions(${name} PUBLIC PR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  else()
    # Header-only (or not yet written) module.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE pr_options ${M_DEPS})
  endif()
  pr_tests(${name} DIR ${M_DIR} DEPS ${name} ${M_TEST_DEPS})
endfunction()

# pr_tests(NAME DIR <path under tests> DEPS targets...)
function(pr_tests name)
  cmake_parse_arguments(T "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE tsrcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${T_DIR}/*.cpp)
  if(tsrcs)
    add_executable(test_${name} ${tsrcs})
    target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(test_${name} PRIVATE ${T_DEPS} pr_testsupport GTest::gtest_main GTest::gmock)
    gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      PROPERTIES ENVIRONMENT "PR_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  endif()
endfunction()
