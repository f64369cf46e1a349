# pelmo.exe on the static wxMSW of the Windows prefix: one GUI-subsystem
# program that needs only the system's DLLs. Its files of windows/ take the
# place of the GTK ones of the same name.
set(PELMO_WX_CONFIG ${PELMO_WINDOWS_PREFIX}/bin/wx-config)
if(NOT EXISTS ${PELMO_WX_CONFIG})
  message(FATAL_ERROR "no wxMSW in ${PELMO_WINDOWS_PREFIX}: run scripts/build-windows-deps")
endif()
function(pelmo_wx_config result_var)
  execute_process(COMMAND ${PELMO_WX_CONFIG} --host=${PELMO_MINGW_TRIPLE} --static=yes --unicode=yes ${ARGN}
    OUTPUT_VARIABLE answer OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(answer UNIX_COMMAND "${answer}")
  set(${result_var} ${answer} PARENT_SCOPE)
endfunction()
pelmo_wx_config(wx_cxx_flags --cxxflags core,base)
pelmo_wx_config(wx_libs --libs core,base)

add_library(pelmo_wxmsw INTERFACE)
# -I and -D as the system's: wx's headers are not ours to warn about.
foreach(flag IN LISTS wx_cxx_flags)
  if(flag MATCHES "^-I(.*)")
    target_include_directories(pelmo_wxmsw SYSTEM INTERFACE ${CMAKE_MATCH_1})
  elseif(flag MATCHES "^-D(.*)")
    target_compile_definitions(pelmo_wxmsw INTERFACE ${CMAKE_MATCH_1})
  else()
    target_compile_options(pelmo_wxmsw INTERFACE $<$<COMPILE_LANGUAGE:CXX>:${flag}>)
  endif()
endforeach()
target_link_libraries(pelmo_wxmsw INTERFACE ${wx_libs})

file(GLOB gui_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
list(FILTER gui_sources EXCLUDE REGEX "/pelmo_main\\.cpp$")
pelmo_windows_forms(gui_sources ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
add_library(pelmo_gui STATIC ${gui_sources})
target_include_directories(pelmo_gui PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(pelmo_gui PUBLIC pelmo_core pelmo_wxmsw)

add_executable(pelmo WIN32 pelmo_main.cpp ${PELMO_VERSION_RESOURCE})
target_link_libraries(pelmo PRIVATE pelmo_gui)

# The icon from the desktop's drawing, at the sizes Windows shows, the
# largest kept as PNG inside the .ico.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)
set(icon_svg ${PROJECT_SOURCE_DIR}/desktop/cz.pelmo.Pelmo.svg)
set(resources ${CMAKE_CURRENT_BINARY_DIR}/resources)
set(icon_pngs)
set(icon_arguments)
foreach(size 16 20 24 32 40 48 64 256)
  set(png ${resources}/icon${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${resources}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${icon_svg}
    DEPENDS ${icon_svg} VERBATIM)
  list(APPEND icon_pngs ${png})
  if(size EQUAL 256)
    list(APPEND icon_arguments -r ${png})
  else()
    list(APPEND icon_arguments ${png})
  endif()
endforeach()
add_custom_command(OUTPUT ${resources}/pelmo.ico
  COMMAND ${ICOTOOL} -c -o ${resources}/pelmo.ico ${icon_arguments}
  DEPENDS ${icon_pngs} VERBATIM)
configure_file(windows/pelmo.manifest.in ${resources}/pelmo.manifest @ONLY)
set_source_files_properties(windows/program.rc PROPERTIES
  OBJECT_DEPENDS "${resources}/pelmo.ico;${resources}/pelmo.manifest")
# The window tests show the windows with the program's resources too: its
# manifest (the system's controls, DPI awareness) and icon.
add_library(pelmo_program_resources OBJECT windows/program.rc)
target_link_libraries(pelmo_program_resources PRIVATE pelmo_wxmsw)
# windres finds the icon and the manifest beside it, and wx's resources.
target_include_directories(pelmo_program_resources PRIVATE ${resources})
target_link_libraries(pelmo PRIVATE pelmo_program_resources)
# The installer shows the program's icon too.
set_target_properties(pelmo PROPERTIES PELMO_ICON ${resources}/pelmo.ico)
