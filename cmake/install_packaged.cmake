# A system install's desktop entry and icons, under the prefix (and DESTDIR); the program, the
# templates and the metainfo are install() rules of their own.
foreach(dir PACKAGED_PROGRAM PACKAGED_DATADIR)
  if(NOT IS_ABSOLUTE "${${dir}}")
    set(${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
  endif()
endforeach()
set(PROGRAM "${PACKAGED_PROGRAM}")
set(DATA_HOME "${PACKAGED_DATADIR}")
include(${CMAKE_CURRENT_LIST_DIR}/install_desktop_entry.cmake)
