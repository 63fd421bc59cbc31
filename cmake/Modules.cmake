# The headers precompiled per target when SG_PCH is on: the standard library's most used, the JSON
# library, and for tests the test framework (what parsing a file here mostly costs).
set(SG_PCH_HEADERS <algorithm> <cmath> <cstdint> <cstdio> <filesystem> <functional> <map> <memory>
                   <string> <string_view> <vector> <nlohmann/json.hpp>)
function(sg_precompile target)
  if(SG_PCH)
    cmake_parse_arguments(ARG "TEST" "" "" ${ARGN})
    set(headers ${SG_PCH_HEADERS})
    if(ARG_TEST)
      list(APPEND headers <gtest/gtest.h>)
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
  endif()
endfunction()

# Files compiled on their own when SG_UNITY_BUILD is on: each defines a file-local helper (or a
# type used by a class member) that clashes with another file of its target inside one batch.
set(SG_UNITY_ALONE
  src/platform/json/SyntaxCheck.cpp src/platform/json/TreeBuilder.cpp
  src/platform/physics/PhysicsQueries.cpp src/platform/physics/PhysicsSimulation.cpp
  src/platform/physics/PhysicsWorld.cpp src/platform/animation/Animator.cpp
  src/platform/packages/ThirdPersonInput.cpp src/horror/MeleeAI.cpp
  src/app/LintCommand.cpp src/app/Session.cpp src/app/SoakCommand.cpp src/app/ScriptRunner.cpp
  src/view/UiLayout.cpp src/view/gl/ViewApp.cpp
  tests/platform/prefs/PrefsRobustFileTest.cpp tests/platform/core/RoutineTest.cpp
  tests/platform/core/SceneTest.cpp tests/platform/core/SteadyFrameTest.cpp
  tests/platform/physics/SteadyPhysicsTest.cpp tests/state/SceneMusicTest.cpp
  tests/app/ProgramTest.cpp tests/app/SchemaTest.cpp tests/app/SoakTest.cpp tests/app/TraceTest.cpp
  tests/view/SceneDrawablesTest.cpp tests/view/UiLayoutTest.cpp tests/view/UiDrawTest.cpp
  tests/app/SoakFallTest.cpp
  # These bring nlohmann::json in as `json`, which hides the engine's sg::json in a batch.
  src/app/DumpFields.cpp src/app/SchemaCommand.cpp tests/app/DumpFieldsTest.cpp
  # These replace the global allocation functions, which a batch then sees mismatched.
  tests/platform/core/AllocationCounter.cpp tests/platform/physics/AllocationCounter.cpp)
function(sg_unity_alone)
  foreach(src ${ARGN})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
    if(rel IN_LIST SG_UNITY_ALONE)
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# One static library per source folder; sources are picked up by glob so that adding a
# behaviour file needs no build edit.
function(sg_library target dir)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${dir}/*.h)
  if(srcs)
    sg_unity_alone(${srcs})
    add_library(${target} STATIC ${srcs} ${hdrs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
    sg_precompile(${target})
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
  sg_unity_alone(${srcs})
  add_executable(${target} ${srcs})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main)
  sg_precompile(${target} TEST)
  target_compile_definitions(${target} PRIVATE
    SG_SOURCE_DIR="${PROJECT_SOURCE_DIR}" SG_STORYGAME_EXE="$<TARGET_FILE:storygame>")
  # Tests that run the program need it built.
  if(TARGET storygame AND target MATCHES "^test_(app|game)$")
    add_dependencies(${target} storygame)
  endif()
  include(GoogleTest)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
