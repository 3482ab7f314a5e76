find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(glm REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(date REQUIRED)
find_package(CLI11 REQUIRED)
pkg_check_modules(SYSTEM REQUIRED IMPORTED_TARGET
    sdl2 SDL2_image libpng glesv2 freetype2 bullet openal sqlite3 libcrypto libutf8proc)

# What the engine layer links privately.
add_library(qwyn_libraries INTERFACE)
target_link_libraries(qwyn_libraries INTERFACE PkgConfig::SYSTEM nlohmann_json::nlohmann_json date::date ${CMAKE_DL_LIBS})

find_path(QWYN_PACKAGED_FONTS Comfortaa-Bold.ttf REQUIRED
    PATHS /usr/share/fonts /usr/local/share/fonts PATH_SUFFIXES truetype/comfortaa comfortaa TTF
    DOC "The folder of the Comfortaa fonts")
set_source_files_properties(src/platform/canvas/font.cpp PROPERTIES
    COMPILE_DEFINITIONS QWYN_PACKAGED_FONTS="${QWYN_PACKAGED_FONTS}")
