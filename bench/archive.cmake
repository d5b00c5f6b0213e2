# Archive benchmarks: throughput of the decoder and compressor on a mixed
# corpus, and a driver for ExtractToFile's peak memory on a 1 GB entry.
pivral_benchmark(archive_bench pivral_archive)
add_executable(archive_extract_memory archive_extract_memory.cpp)
target_link_libraries(archive_extract_memory PRIVATE pivral_archive)
