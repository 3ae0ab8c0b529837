# search_bench: KARDO's sequential search over large generated catalogs,
# driven through the program on a scripted terminal and on the curses
# backend over a pseudo-terminal, beside bulk reads, an in-process memmem
# and a plain write of the same bytes.
add_executable(search_bench ${CMAKE_CURRENT_SOURCE_DIR}/search_bench.cpp)
target_link_libraries(search_bench PRIVATE bb_kardo bb_catalog_generator)
