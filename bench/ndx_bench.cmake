# ndx_bench: the NDX index component side by side with SQLite on the same
# keys (adds one by one, prefix lookups, a walk in key order, a bulk build).
find_package(SQLite3 REQUIRED)
add_executable(ndx_bench
  ${CMAKE_CURRENT_SOURCE_DIR}/ndx_bench.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ndx_bench_sqlite.cpp)
target_link_libraries(ndx_bench PRIVATE bb_catalog_ndx bb_catalog_generator SQLite::SQLite3)
