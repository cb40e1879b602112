# A packager's install: every file under the prefix (and DESTDIR), in GNUInstallDirs' places.
foreach(dir PACKAGED_FOLDER PACKAGED_DATADIR)
  if(NOT IS_ABSOLUTE "${${dir}}")
    set(${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
  endif()
endforeach()
set(APP_DIR "$ENV{DESTDIR}${PACKAGED_FOLDER}")
include(${CMAKE_CURRENT_LIST_DIR}/fill_program_folder.cmake)
# What a package holds; the per-user install leaves the data out of its manifest, since the
# shop's data is never the install's to remove.
foreach(name ${DELIVERED})
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${PACKAGED_FOLDER}/${name}")
endforeach()
set(PROGRAM "${PACKAGED_FOLDER}/yanhe-sales")
set(DATA_HOME "${PACKAGED_DATADIR}")
include(${CMAKE_CURRENT_LIST_DIR}/install_desktop_entry.cmake)
