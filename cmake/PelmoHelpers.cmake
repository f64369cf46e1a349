# pelmo_part(<name> [SOURCES <glob>...] [EXCLUDE <regex>] [DEPENDS <parts>...] [LIBS <libs>...])
# Builds the .cpp files of the current folder (or those the globs name, less
# those matching EXCLUDE) into the static library pelmo_<name> and records it
# as a part of pelmo_core.
function(pelmo_part name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "SOURCES;DEPENDS;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    set(ARG_SOURCES *.cpp)
  endif()
  list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_SOURCES})
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  set(target pelmo_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} ${ARG_LIBS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS} ${ARG_LIBS})
  endif()
  set(PELMO_CORE_PARTS ${PELMO_CORE_PARTS} ${target} PARENT_SCOPE)
endfunction()

# pelmo_tests(<folder> LABEL <label> [LIBS <targets>...])
# One GoogleTest program per test folder; every test case becomes a CTest
# test carrying the folder's label.
function(pelmo_tests folder)
  cmake_parse_arguments(ARG "" "LABEL" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target ${folder}_tests)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} pelmo_test_support GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    PELMO_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    PELMO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${target}
    PROPERTIES LABELS ${ARG_LABEL}
    DISCOVERY_TIMEOUT 60)
endfunction()
