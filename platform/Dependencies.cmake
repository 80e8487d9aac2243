# Included by corvane_folder_library with `target` set to corvane_platform.
find_package(PkgConfig REQUIRED)
pkg_check_modules(CORVANE_SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf fontconfig)
target_link_libraries(${target} PUBLIC PkgConfig::CORVANE_SDL2)
