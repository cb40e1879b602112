# Installs the desktop entry and icons under DATA_HOME (the data folder: a user's
# ~/.local/share or a prefix's share/), under DESTDIR, and lists them in the install manifest.
# The entry is made at install time because its Exec names the program folder chosen then.
# In: PROGRAM (the installed executable, without DESTDIR), ASSETS, DATA_HOME.
include(${CMAKE_CURRENT_LIST_DIR}/desktop_entry.cmake)

foreach(icon ${DESKTOP_ICONS})
  string(REPLACE "|" ";" icon "${icon}")
  list(GET icon 0 source)
  list(GET icon 1 target)
  get_filename_component(folder "${DATA_HOME}/${target}" DIRECTORY)
  get_filename_component(name "${target}" NAME)
  file(INSTALL ${ASSETS}/${source} DESTINATION ${folder} RENAME ${name})
endforeach()

# Written rather than copied with file(INSTALL), which would take an entry of the same size
# made in the same second for the one already there; listed in the manifest all the same.
desktop_entry_text(text "${PROGRAM}" "${ASSETS}")
set(entry "$ENV{DESTDIR}${DATA_HOME}/${DESKTOP_ENTRY_PATH}")
message(STATUS "Installing: ${entry}")
file(WRITE "${entry}" "${text}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${DATA_HOME}/${DESKTOP_ENTRY_PATH}") # as file(INSTALL): without DESTDIR
