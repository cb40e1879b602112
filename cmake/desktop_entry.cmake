# The desktop entry's pieces shared by the install and `make uninstall`.

# Where a per-user install puts the entry and icons: $XDG_DATA_HOME, else ~/.local/share;
# empty when neither can be told.
function(user_data_home out)
  set(home "$ENV{XDG_DATA_HOME}")
  if(NOT IS_ABSOLUTE "${home}")
    set(home "")
    if(NOT "$ENV{HOME}" STREQUAL "")
      set(home "$ENV{HOME}/.local/share")
    endif()
  endif()
  set(${out} "${home}" PARENT_SCOPE)
endfunction()

# The entry that starts `program`, made from assets/yanhe-sales.desktop.in.
function(desktop_entry_text out program assets)
  # Exec takes a quoted argument: inside the quotes ", `, $ and \ are escaped with a backslash,
  # a literal % is doubled, and then every backslash is doubled once more as the file's own escape.
  string(REPLACE "\\" "\\\\" exec "${program}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  string(REPLACE "%" "%%" exec "${exec}")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  file(READ ${assets}/yanhe-sales.desktop.in template)
  string(CONFIGURE "${template}" text @ONLY)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The icon files under a data folder, each as "<source in assets>|<path under data home>".
set(DESKTOP_ICONS "icons/yanhe-sales.svg|icons/hicolor/scalable/apps/yanhe-sales.svg")
foreach(size 48 128 256)
  list(APPEND DESKTOP_ICONS "icons/yanhe-sales-${size}.png|icons/hicolor/${size}x${size}/apps/yanhe-sales.png")
endforeach()
set(DESKTOP_ENTRY_PATH applications/yanhe-sales.desktop)
