# Archive benchmarks: throughput of the decoder and compressor on a mixed
# corpus, a driver for ExtractToFile's peak memory on a 1 GB entry, and the
# compressor's speed and working memory per kind of input against zlib -9.
pivral_benchmark(archive_bench pivral_archive_writer)
add_executable(archive_extract_memory archive_extract_memory.cpp)
target_link_libraries(archive_extract_memory PRIVATE pivral_archive_writer)
find_package(ZLIB)
if(ZLIB_FOUND)
  add_executable(compressor_bench compressor_bench.cpp)
  target_link_libraries(compressor_bench PRIVATE pivral_archive_writer ZLIB::ZLIB)
endif()
