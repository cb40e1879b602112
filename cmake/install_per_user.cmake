# The per-user install (`make run`): the program folder is the install prefix; the desktop
# entry and icons go to the installing user's data folder, so no root is needed.
# The executable straight into the folder (install(TARGETS) would list it as "<folder>/./").
file(INSTALL "${PROGRAM_FILE}" DESTINATION "${CMAKE_INSTALL_PREFIX}" TYPE EXECUTABLE)
if(CMAKE_INSTALL_DO_STRIP) # --strip, as install(TARGETS) would do
  execute_process(COMMAND "${STRIP}" "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/yanhe-sales" COMMAND_ERROR_IS_FATAL ANY)
endif()
set(APP_DIR "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
include(${CMAKE_CURRENT_LIST_DIR}/fill_program_folder.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/desktop_entry.cmake)
user_data_home(DATA_HOME)
if(DATA_HOME STREQUAL "")
  message(STATUS "No HOME and no XDG_DATA_HOME: desktop entry and icon not installed")
  return()
endif()
set(PROGRAM "${CMAKE_INSTALL_PREFIX}/yanhe-sales")
include(${CMAKE_CURRENT_LIST_DIR}/install_desktop_entry.cmake)
