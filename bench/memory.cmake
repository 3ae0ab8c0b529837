# memory_bench: the peak resident set of UTILITY's backup and claim report
# on generated catalogs of growing size.
add_executable(memory_bench ${CMAKE_CURRENT_SOURCE_DIR}/memory_bench.cpp)
target_link_libraries(memory_bench PRIVATE bb_catalog_generator)
add_dependencies(memory_bench utility)
