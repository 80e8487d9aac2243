# Helpers shared by tests and benchmarks: tone fixtures encoded with
# libvorbisenc, tone measurements, temporary folders and packs, a hand-stepped
# tick clock.
include_guard(GLOBAL)

find_package(PkgConfig REQUIRED)
pkg_check_modules(CORVANE_VORBISENC REQUIRED IMPORTED_TARGET vorbisenc)

file(GLOB corvane_test_support_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
add_library(corvane_test_support STATIC ${corvane_test_support_sources})
target_include_directories(corvane_test_support PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(corvane_test_support PUBLIC PkgConfig::CORVANE_VORBISENC corvane_engine)

# Preloaded into the programs under Xvfb (see tests/support/Xvfb.cpp).
add_library(corvane_keep_loaded SHARED ${PROJECT_SOURCE_DIR}/tests/preload/KeepLibrariesLoaded.c)
target_compile_options(corvane_keep_loaded PRIVATE -fno-sanitize=all)
target_link_options(corvane_keep_loaded PRIVATE -fno-sanitize=all)
add_dependencies(corvane_test_support corvane_keep_loaded)
target_compile_definitions(corvane_test_support PRIVATE
                           CORVANE_KEEP_LOADED_LIBRARY="$<TARGET_FILE:corvane_keep_loaded>")

# The objects of the play scenes (tests/support/play/), shared by the tests,
# the benchmarks and the harness's scenes. They build on the whole game.
file(GLOB corvane_play_support_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/play/*.cpp)
add_library(corvane_play_support STATIC ${corvane_play_support_sources})
target_link_libraries(corvane_play_support PUBLIC corvane_test_support corvane_game)
