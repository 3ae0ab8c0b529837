# utility_rebuild_bench: UTILITY's rebuild of the three index files of a
# large catalog, side by side with SQLite's CREATE INDEX over the same keys
# and with sort(1) of the same key lines.
find_package(SQLite3 REQUIRED)
add_executable(utility_rebuild_bench ${CMAKE_CURRENT_SOURCE_DIR}/utility_rebuild_bench.cpp)
target_link_libraries(utility_rebuild_bench PRIVATE bb_catalog_maintenance bb_catalog_generator SQLite::SQLite3)
