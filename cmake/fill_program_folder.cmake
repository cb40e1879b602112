# Puts the delivered files into the program folder, never replacing one that is there:
# the database, the settings and the bill template hold the shop's own data.
# Out: DELIVERED, the files written (relative to the folder).
set(DELIVERED "")
file(MAKE_DIRECTORY ${APP_DIR}/data)
if(NOT EXISTS ${APP_DIR}/data/kq-yhdate.db)
  file(COPY_FILE ${PRISTINE} ${APP_DIR}/data/kq-yhdate.db)
  list(APPEND DELIVERED data/kq-yhdate.db)
  message(STATUS "Delivered database written to ${APP_DIR}/data/kq-yhdate.db")
endif()
foreach(name config.ini dyjz.grd)
  if(NOT EXISTS ${APP_DIR}/${name} AND EXISTS ${ASSETS}/${name})
    file(COPY_FILE ${ASSETS}/${name} ${APP_DIR}/${name})
    list(APPEND DELIVERED ${name})
  endif()
endforeach()
