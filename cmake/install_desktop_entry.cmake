# Installs the desktop entry and the icon for the user who installs, under $XDG_DATA_HOME
# (~/.local/share when unset), so no root is needed. The entry is made here from
# assets/yanhe-sales.desktop.in because its Exec names the program folder chosen at install time.
# In: PROGRAM (the installed executable), ASSETS (the source's assets folder).
set(data_home "$ENV{XDG_DATA_HOME}")
if(NOT IS_ABSOLUTE "${data_home}")
  if("$ENV{HOME}" STREQUAL "")
    message(STATUS "No HOME and no XDG_DATA_HOME: desktop entry and icon not installed")
    return()
  endif()
  set(data_home "$ENV{HOME}/.local/share")
endif()

set(icons ${data_home}/icons/hicolor)
file(INSTALL ${ASSETS}/icons/yanhe-sales.svg DESTINATION ${icons}/scalable/apps)
foreach(size 48 128 256)
  file(INSTALL ${ASSETS}/icons/yanhe-sales-${size}.png DESTINATION ${icons}/${size}x${size}/apps
       RENAME yanhe-sales.png)
endforeach()

# Exec takes a quoted argument: inside the quotes ", `, $ and \ are escaped with a backslash,
# a literal % is doubled, and then every backslash is doubled once more as the file's own escape.
string(REPLACE "\\" "\\\\" exec "${PROGRAM}")
string(REPLACE "\"" "\\\"" exec "${exec}")
string(REPLACE "`" "\\`" exec "${exec}")
string(REPLACE "$" "\\$" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")

set(entry ${data_home}/applications/yanhe-sales.desktop)
file(READ ${ASSETS}/yanhe-sales.desktop.in template)
string(CONFIGURE "${template}" text @ONLY)
file(WRITE ${entry} "${text}")
message(STATUS "Desktop entry: ${entry}")
