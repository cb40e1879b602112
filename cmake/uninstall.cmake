# `make uninstall`: removes what the per-user install put in place (the program, its desktop
# entry and icons) and keeps the shop's data: the database, config.ini, dyjz.grd, bak/ and
# any copy a restore set aside stay in the program folder.
# In: PROGRAM_DIR, ASSETS.
include(${CMAKE_CURRENT_LIST_DIR}/desktop_entry.cmake)
get_filename_component(PROGRAM_DIR "${PROGRAM_DIR}" ABSOLUTE)

set(removed "")
if(EXISTS "${PROGRAM_DIR}/yanhe-sales" OR IS_SYMLINK "${PROGRAM_DIR}/yanhe-sales")
  file(REMOVE "${PROGRAM_DIR}/yanhe-sales")
  list(APPEND removed "${PROGRAM_DIR}/yanhe-sales")
endif()

# The entry and icons are shared by every program folder of the user: they go only when the
# entry starts this folder's program, so another install's menu item keeps working.
user_data_home(data_home)
set(entry "${data_home}/${DESKTOP_ENTRY_PATH}")
if(NOT data_home STREQUAL "" AND EXISTS "${entry}")
  file(READ "${entry}" installed)
  desktop_entry_text(ours "${PROGRAM_DIR}/yanhe-sales" "${ASSETS}")
  string(REGEX MATCH "\nExec=[^\n]*" installed_exec "\n${installed}")
  string(REGEX MATCH "\nExec=[^\n]*" our_exec "\n${ours}")
  if(installed_exec STREQUAL our_exec)
    file(REMOVE "${entry}")
    list(APPEND removed "${entry}")
    foreach(icon ${DESKTOP_ICONS})
      string(REGEX REPLACE ".*\\|" "" icon "${icon}")
      if(EXISTS "${data_home}/${icon}")
        file(REMOVE "${data_home}/${icon}")
        list(APPEND removed "${data_home}/${icon}")
        # The size's folders, when nothing else is in them (rmdir removes only an empty one).
        get_filename_component(apps "${data_home}/${icon}" DIRECTORY)
        get_filename_component(size "${apps}" DIRECTORY)
        execute_process(COMMAND rmdir "${apps}" "${size}" ERROR_QUIET)
      endif()
    endforeach()
  else()
    message(NOTICE "Kept the desktop entry ${entry}: it starts another program folder.")
  endif()
endif()

if(removed STREQUAL "")
  message(NOTICE "Nothing to remove: no program in ${PROGRAM_DIR}.")
else()
  list(JOIN removed "\n  " removed)
  message(NOTICE "Removed:\n  ${removed}")
endif()

# What the shop keeps, named as it is found.
file(GLOB kept RELATIVE "${PROGRAM_DIR}" "${PROGRAM_DIR}/*")
list(SORT kept)
if(kept STREQUAL "")
  # Nothing left in it: the folder goes too (rmdir removes only an empty one).
  execute_process(COMMAND rmdir "${PROGRAM_DIR}" ERROR_QUIET)
  return()
endif()
set(named "")
foreach(name ${kept})
  if(IS_DIRECTORY "${PROGRAM_DIR}/${name}")
    set(name "${name}/")
  endif()
  list(APPEND named "${name}")
endforeach()
list(JOIN named ", " named)
message(NOTICE "Kept the shop's data in ${PROGRAM_DIR}: ${named}.\n"
               "Delete that folder yourself once you no longer need its data.")
