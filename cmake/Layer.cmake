# mr_add_layer(NAME DIR [DEPS ...]): one static library per architectural layer, built from every
# .cpp below DIR, so adding a file needs no edit here.
function(mr_add_layer name dir)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC ${L_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${L_DEPS})
  endif()
  # Headers are included from the repository root: #include "engine/store/PreferenceStore.h".
  if(srcs)
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_compile_definitions(${name} PUBLIC MR_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
  else()
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_compile_definitions(${name} INTERFACE MR_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
  endif()
endfunction()

# mr_add_test_suite(NAME DIR [DEPS ...]): one GoogleTest binary per layer's test folder.
function(mr_add_test_suite name dir)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  # Tests never touch the player's real save or cache folders.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300
    ENVIRONMENT "MERGE_RALLY_SAVE_DIR=${CMAKE_BINARY_DIR}/test-home/save;MERGE_RALLY_CACHE_DIR=${CMAKE_BINARY_DIR}/test-home/cache")
endfunction()
