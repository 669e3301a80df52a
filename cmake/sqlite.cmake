# SQLite, built from the amalgamation that scripts/fetch-sqlite.sh keeps in
# its cache (pinned and checked there), as a static library: murvane_sqlite.
#   - SQLITE_SECURE_DELETE: deleted rows are overwritten, not left in free pages;
#   - no loadable extensions (nothing is ever loaded through dlopen/LoadLibrary);
#   - double-quoted strings are not taken as literals (a typo fails loudly).
set(MURVANE_SQLITE_DIR "" CACHE PATH "Folder with sqlite3.c and sqlite3.h (empty: fetch into the cache)")
if(NOT MURVANE_SQLITE_DIR OR NOT EXISTS ${MURVANE_SQLITE_DIR}/sqlite3.c)
  execute_process(COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/fetch-sqlite.sh
                  OUTPUT_VARIABLE _sqlite_dir OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE _sqlite_result)
  if(NOT _sqlite_result EQUAL 0 OR NOT EXISTS ${_sqlite_dir}/sqlite3.c)
    message(FATAL_ERROR "SQLite's sources are missing: run scripts/setup-debian.sh (it needs npm)")
  endif()
  set(MURVANE_SQLITE_DIR ${_sqlite_dir} CACHE PATH "Folder with sqlite3.c and sqlite3.h" FORCE)
endif()

add_library(murvane_sqlite STATIC ${MURVANE_SQLITE_DIR}/sqlite3.c)
target_include_directories(murvane_sqlite SYSTEM PUBLIC ${MURVANE_SQLITE_DIR})
target_compile_definitions(murvane_sqlite PRIVATE
  SQLITE_SECURE_DELETE=1
  SQLITE_OMIT_LOAD_EXTENSION=1
  SQLITE_DQS=0
  SQLITE_DEFAULT_MEMSTATUS=0
  SQLITE_OMIT_DEPRECATED=1)
# Third-party code: its warnings are not ours to fix.
target_compile_options(murvane_sqlite PRIVATE -w)
