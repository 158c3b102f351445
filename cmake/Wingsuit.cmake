# wingsuit_library(NAME SOURCES... [DEPS ...]): one static library per module.
# Warnings are errors for our own code when WINGSUIT_WERROR is on (CI turns it on;
# a packager's newer compiler should not fail the build over a new warning).
option(WINGSUIT_WERROR "Treat warnings in our own code as errors" OFF)
function(wingsuit_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  # GCC 12 at -O3 reports -Wrestrict inside std::string wherever a literal is added to a temporary
  # string (a known false positive of that release); it has found nothing real in our code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(WINGSUIT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

function(wingsuit_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  target_compile_definitions(${name} PUBLIC GLM_FORCE_SILENT_WARNINGS)
  wingsuit_warnings(${name})
endfunction()

# wingsuit_test(NAME SOURCES... DEPS ...): a GoogleTest binary registered with CTest.
function(wingsuit_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    WINGSUIT_CONTENT_DIR="${WINGSUIT_CONTENT_DIR}"
    WINGSUIT_GENERATED_DIR="${WINGSUIT_GENERATED_DIR}")
  wingsuit_warnings(${name})
  include(GoogleTest)
  # scripts/test exports SDL_VIDEODRIVER=offscreen and SDL_AUDIODRIVER=dummy for every test.
  # Tests that open a window or a GL context carry the label "gl": the GL driver keeps
  # allocations of its own past exit, which the leak checker must not count as ours.
  set(labels unit)
  if("ws_platform" IN_LIST ARG_DEPS)
    set(labels gl)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS ${labels})
endfunction()

function(wingsuit_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE
    WINGSUIT_CONTENT_DIR="${WINGSUIT_CONTENT_DIR}"
    WINGSUIT_GENERATED_DIR="${WINGSUIT_GENERATED_DIR}")
  wingsuit_warnings(${name})
  # A smoke run, so no benchmark rots: every case once, briefly; no timing is checked.
  if(WINGSUIT_TESTS)
    add_test(NAME ${name}_smoke
      COMMAND ${CMAKE_COMMAND} -DBENCH=$<TARGET_FILE:${name}> -P ${CMAKE_SOURCE_DIR}/cmake/BenchSmoke.cmake)
    set(labels bench)
    if("ws_platform" IN_LIST ARG_DEPS)
      list(APPEND labels gl)
    endif()
    set_tests_properties(${name}_smoke PROPERTIES LABELS "${labels}")
  endif()
endfunction()

# Adds every child folder of the current one that has a CMakeLists.txt, in name
# order, leaving out the folders listed in WINGSUIT_SKIP_DIRS.
set(WINGSUIT_SKIP_DIRS "" CACHE STRING "Test and benchmark folders to leave out (a list)")
function(wingsuit_add_child_folders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child ${children})
    if(child IN_LIST WINGSUIT_SKIP_DIRS)
      continue()
    endif()
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Fails the configure step when a game library links one of a later layer (which
# would allow a cycle) or reaches a windowing, GL or sound-device library, even
# through an engine module. `layers` lists the subsystems lowest first.
function(wingsuit_check_game_layers)
  set(layers ${ARGN})
  set(backends SDL2::SDL2 SDL2::SDL2main SDL2_mixer::SDL2_mixer PkgConfig::EPOXY ws_platform ws_render_gl ws_audio_sdl)
  set(allowed "")
  foreach(layer ${layers})
    set(lib ws_game_${layer})
    if(NOT TARGET ${lib})
      continue()
    endif()
    set(queue ${lib})
    set(seen "")
    while(queue)
      list(POP_FRONT queue t)
      get_target_property(deps ${t} LINK_LIBRARIES)
      if(NOT deps)
        continue()
      endif()
      foreach(d ${deps})
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" d "${d}")
        if(d IN_LIST seen)
          continue()
        endif()
        list(APPEND seen ${d})
        if(d IN_LIST backends)
          message(FATAL_ERROR "${lib} reaches ${d} (through ${t}): game libraries stay headless; only app/ links backends")
        endif()
        if(t STREQUAL lib AND d MATCHES "^ws_game_" AND NOT d IN_LIST allowed)
          message(FATAL_ERROR "${lib} links ${d}, which is not a lower layer (${allowed}); break the edge with a call by name or a small interface")
        endif()
        if(TARGET ${d} AND d MATCHES "^ws_")
          list(APPEND queue ${d})
        endif()
      endforeach()
    endwhile()
    list(APPEND allowed ${lib})
  endforeach()
endfunction()
