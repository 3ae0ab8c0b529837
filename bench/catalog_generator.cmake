# The generator of large catalogs the benchmarks run on, and make_catalog,
# its command-line form.
add_library(bb_catalog_generator STATIC ${CMAKE_CURRENT_SOURCE_DIR}/catalog_generator.cpp)
target_include_directories(bb_catalog_generator PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(bb_catalog_generator PUBLIC bb_catalog)

add_executable(make_catalog ${CMAKE_CURRENT_SOURCE_DIR}/make_catalog.cpp)
target_link_libraries(make_catalog PRIVATE bb_catalog_generator)
