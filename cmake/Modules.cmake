# One static library per source folder; sources are picked up by glob so that adding a
# behaviour file needs no build edit.
function(sg_library target dir)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${dir}/*.h)
  if(srcs)
    add_library(${target} STATIC ${srcs} ${hdrs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# A game subsystem: src/<name> is one library; tests/<name> (if any) is its test executable,
# linked to the subsystem and the test support only, so a test cannot reach past what the
# subsystem builds on.
function(sg_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  sg_library(${name} ${PROJECT_SOURCE_DIR}/src/${name} DEPENDS ${ARG_DEPENDS})
  set_property(GLOBAL APPEND PROPERTY SG_SUBSYSTEMS ${name})
endfunction()

# A test executable per test folder, linked to what it exercises.
function(sg_test_folder target dir)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${target} ${srcs})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    SG_SOURCE_DIR="${PROJECT_SOURCE_DIR}" SG_STORYGAME_EXE="$<TARGET_FILE:storygame>")
  # Tests that run the program need it built.
  if(TARGET storygame AND target MATCHES "^test_(app|game)$")
    add_dependencies(${target} storygame)
  endif()
  include(GoogleTest)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
