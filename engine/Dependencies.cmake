# Included by corvane_folder_library with `target` set to corvane_engine.
find_package(PkgConfig REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
pkg_check_modules(CORVANE_VORBIS REQUIRED IMPORTED_TARGET vorbisfile vorbis ogg)
find_package(Threads REQUIRED)
target_link_libraries(${target} PUBLIC ZLIB::ZLIB PNG::PNG PkgConfig::CORVANE_VORBIS Threads::Threads)
