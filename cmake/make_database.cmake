# Builds a database file from the schema, seed, search index, log count and sale-line count
# scripts with the sqlite3 shell, and gives it the current version. The file gives its free
# pages back in bounded steps (auto_vacuum=INCREMENTAL, which must be set before the first
# table): a shop's file of gigabytes could otherwise only be compacted whole, for half a minute.
get_filename_component(out_dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${out_dir})
file(REMOVE ${OUT}.tmp)
execute_process(COMMAND sqlite3 -bail ${OUT}.tmp "PRAGMA auto_vacuum=INCREMENTAL;" ".read ${SCHEMA}" ".read ${SEED}" ".read ${SEARCH}"
                        ".read ${LOG_SEARCH}" ".read ${LOG_COUNT}" ".read ${SALE_LINE_COUNTS}" ".read ${VERSION}"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Could not build the database from ${SCHEMA}, ${SEED}, ${SEARCH}, ${LOG_SEARCH}, ${LOG_COUNT} and ${SALE_LINE_COUNTS}")
endif()
file(RENAME ${OUT}.tmp ${OUT})
