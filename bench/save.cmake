# save_bench: one interactive save of a new entry on a large catalog with
# indexing on, through the catalog's redo log, beside a durable SQLite
# insert of an equal row.
find_package(SQLite3 REQUIRED)
add_executable(save_bench ${CMAKE_CURRENT_SOURCE_DIR}/save_bench.cpp)
target_link_libraries(save_bench PRIVATE bb_catalog_maintenance bb_catalog_generator SQLite::SQLite3)
