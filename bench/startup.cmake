# startup_bench: KARDO's and UTILITY's start to their first screen on a
# pseudo-terminal, in paired rounds, and the libraries each has loaded.
add_executable(startup_bench ${CMAKE_CURRENT_SOURCE_DIR}/startup_bench.cpp)
target_link_libraries(startup_bench PRIVATE bb_catalog_generator)
add_dependencies(startup_bench kardo utility)
