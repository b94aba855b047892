find_package(GTest REQUIRED)
include(GoogleTest)

# mapsmith_add_test(NAME [QT] SOURCES ... LIBS ...): one test program, its
# cases registered one by one with ctest. QT gives it the Qt main of
# tests/support, which puts the program on the offscreen platform with
# private config, data and runtime folders.
function(mapsmith_add_test name)
  cmake_parse_arguments(T "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(T_QT)
    set(main mapsmith_qt_test_main)
  else()
    set(main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock ${main})
  target_compile_definitions(${name} PRIVATE MAPSMITH_BUILD_DIR="${CMAKE_BINARY_DIR}")
  set(filter)
  if(MAPSMITH_TSAN_SKIP)
    list(JOIN MAPSMITH_TSAN_SKIP ":" skipped)
    set(filter TEST_FILTER "-${skipped}")
  endif()
  gtest_discover_tests(${name}
    ${filter}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60)
endfunction()
