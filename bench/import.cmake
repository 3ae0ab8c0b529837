# import_bench: UTILITY's import of a CSV file into an empty catalog with
# indexing on, whole processes, beside the sqlite3 shell's .import of the
# same file with an index on each of the three indexed fields.
add_executable(import_bench ${CMAKE_CURRENT_SOURCE_DIR}/import_bench.cpp)
target_link_libraries(import_bench PRIVATE bb_catalog_generator)
add_dependencies(import_bench utility)
