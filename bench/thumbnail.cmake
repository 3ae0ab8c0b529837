# thumbnail_bench: the photos of a claim report, decoded at a reduced
# scale, turned upright, shrunk and painted into a PDF as JPEG.
add_executable(thumbnail_bench ${CMAKE_CURRENT_SOURCE_DIR}/thumbnail_bench.cpp)
target_link_libraries(thumbnail_bench PRIVATE bb_attachments_images)
