# Builds a database file from the schema, seed and search index scripts with the sqlite3 shell.
get_filename_component(out_dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${out_dir})
file(REMOVE ${OUT}.tmp)
execute_process(COMMAND sqlite3 -bail ${OUT}.tmp ".read ${SCHEMA}" ".read ${SEED}" ".read ${SEARCH}"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Could not build the database from ${SCHEMA}, ${SEED} and ${SEARCH}")
endif()
file(RENAME ${OUT}.tmp ${OUT})
