# pelmo_part(<name> [SOURCES <glob>...] [EXCLUDE <regex>] [DEPENDS <parts>...] [LIBS <libs>...])
# Builds the .cpp files of the current folder (or those the globs name, less
# those matching EXCLUDE) into the static library pelmo_<name> and records it
# as a part of pelmo_core. In a Windows build a file of the folder's windows/
# takes the place of the file of the same name beside it.
function(pelmo_part name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "SOURCES;DEPENDS;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    set(ARG_SOURCES *.cpp)
  endif()
  list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_SOURCES})
  if(WIN32)
    pelmo_windows_forms(sources ${ARG_SOURCES})
  endif()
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

# Windows build: the files of windows/ that the globs name, each in place of
# the file of the same name beside windows/ (a file without one is added).
function(pelmo_windows_forms sources_var)
  set(patterns ${ARGN})
  list(TRANSFORM patterns REPLACE "([^/]+)$" "windows/\\1")
  file(GLOB forms CONFIGURE_DEPENDS ${patterns})
  set(chosen ${${sources_var}})
  foreach(form IN LISTS forms)
    get_filename_component(file ${form} NAME)
    list(FILTER chosen EXCLUDE REGEX "/${file}$")
  endforeach()
  set(${sources_var} ${chosen} ${forms} PARENT_SCOPE)
endfunction()

# pelmo_tests(<folder> LABEL <label> [LIBS <targets>...] [ONE_AT_A_TIME <filter>])
# One GoogleTest program per test folder; every test case becomes a CTest
# test carrying the folder's label. The tests the GoogleTest filter of
# ONE_AT_A_TIME names share something of the whole machine (or wine prefix)
# and never run beside each other (nor beside those of another folder).
function(pelmo_tests folder)
  cmake_parse_arguments(ARG "" "LABEL;ONE_AT_A_TIME" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(WIN32)
    pelmo_drop_linux_only_tests(sources)
    # Tests of what only Windows has, and Windows forms of the folder's files.
    pelmo_windows_forms(sources ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  endif()
  if(NOT sources)
    return()
  endif()
  set(target ${folder}_tests)
  add_executable(${target} ${sources} ${PELMO_VERSION_RESOURCE})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} pelmo_test_support GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    PELMO_PROJECT_VERSION="${PROJECT_VERSION}"
    PELMO_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    PELMO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(CMAKE_CROSSCOMPILING)
    # Listed when ctest runs, inside the wine session of the test run.
    set(discovery DISCOVERY_MODE PRE_TEST)
  endif()
  if(ARG_ONE_AT_A_TIME)
    gtest_discover_tests(${target}
      TEST_FILTER "-${ARG_ONE_AT_A_TIME}"
      PROPERTIES LABELS ${ARG_LABEL}
      DISCOVERY_TIMEOUT 60 ${discovery})
    gtest_discover_tests(${target}
      TEST_FILTER "${ARG_ONE_AT_A_TIME}"
      PROPERTIES LABELS ${ARG_LABEL} RESOURCE_LOCK one_at_a_time
      DISCOVERY_TIMEOUT 60 ${discovery})
  else()
    gtest_discover_tests(${target}
      PROPERTIES LABELS ${ARG_LABEL}
      DISCOVERY_TIMEOUT 60 ${discovery})
  endif()
endfunction()

# Windows build: drops the test files that PELMO_LINUX_ONLY_TESTS names and
# those that include a helper PELMO_LINUX_ONLY_SUPPORT names, directly or
# through a header of their own folder.
function(pelmo_drop_linux_only_tests sources_var)
  set(helpers)
  foreach(helper IN LISTS PELMO_LINUX_ONLY_SUPPORT)
    list(APPEND helpers "tests/support/${helper}[.]h")
  endforeach()
  list(GET ${sources_var} 0 first)
  get_filename_component(folder ${first} DIRECTORY)
  file(GLOB headers ${folder}/*.h)
  foreach(header IN LISTS headers)
    pelmo_includes_any(${header} "${helpers}" uses)
    if(uses)
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
      string(REPLACE "." "[.]" relative ${relative})
      list(APPEND helpers ${relative})
    endif()
  endforeach()
  set(kept)
  foreach(source IN LISTS ${sources_var})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/tests ${source})
    pelmo_includes_any(${source} "${helpers}" uses)
    if(NOT uses AND NOT relative IN_LIST PELMO_LINUX_ONLY_TESTS)
      list(APPEND kept ${source})
    endif()
  endforeach()
  set(${sources_var} ${kept} PARENT_SCOPE)
endfunction()

# Whether the file includes one of the headers (regexes of their paths).
function(pelmo_includes_any file headers result_var)
  file(READ ${file} text)
  set(found FALSE)
  foreach(header IN LISTS headers)
    if(text MATCHES "#include \"${header}\"")
      set(found TRUE)
    endif()
  endforeach()
  set(${result_var} ${found} PARENT_SCOPE)
endfunction()

# The Python helpers that tests/gui/program_on_screen.cpp runs to look at the
# screen and to drag files onto it, for every program that drives windows.
function(pelmo_screen_scripts target)
  set(scripts ${PROJECT_SOURCE_DIR}/tests/gui)
  target_compile_definitions(${target} PRIVATE
    PELMO_SCREEN_COLOUR_SCRIPT="${scripts}/screen_colour.py"
    PELMO_SCREEN_PICTURE_SCRIPT="${scripts}/screen_picture.py"
    PELMO_DRAG_FILES_SCRIPT="${scripts}/drag_files.py")
endfunction()
