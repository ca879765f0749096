# The browser build (Emscripten): the libraries come from the prefix that
# scripts/web-deps.sh builds from Debian's sources (JUROS_WEB_PREFIX). Each is
# linked by the path of its archive, so emcc never swaps in one of its
# downloadable "ports", and given the target name the desktop build uses, so the
# layers' CMake is the same for both.

set(JUROS_WEB_PREFIX "" CACHE PATH "Prefix of the WebAssembly libraries (scripts/web-deps.sh)")
if(NOT JUROS_WEB_PREFIX OR NOT EXISTS "${JUROS_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "JUROS_WEB_PREFIX must name the libraries built by scripts/web-deps.sh")
endif()

# C++ exceptions unwind through JavaScript: Debian's emscripten ships its C++
# runtime built that way. Without it the first throw would abort the game.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# What Emscripten's C++ library lacks (floating-point from_chars/to_chars,
# bit_cast), and the warning that its coroutine header is the experimental one.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_SOURCE_DIR}/web/compat/LibcxxCompat.h>")
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>")

function(juros_web_library target archive)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${JUROS_WEB_PREFIX}/include"
    INTERFACE_LINK_LIBRARIES "${JUROS_WEB_PREFIX}/lib/${archive};${ARGN}")
endfunction()

juros_web_library(SDL2::SDL2 libSDL2.a)
target_include_directories(SDL2::SDL2 INTERFACE "${JUROS_WEB_PREFIX}/include/SDL2")
juros_web_library(SDL2_image::SDL2_image libSDL2_image.a SDL2::SDL2)
# FreeType reads the colour emoji font's PNG glyphs with libpng (and zlib).
juros_web_library(zlib_web libz.a)
juros_web_library(png_web libpng16.a zlib_web)
juros_web_library(freetype_web libfreetype.a png_web)
juros_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a freetype_web SDL2::SDL2)
juros_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2::SDL2)
juros_web_library(box2d::box2d libbox2d.a)
juros_web_library(pugixml::pugixml libpugixml.a)
juros_web_library(OpenSSL::Crypto libcrypto.a)
juros_web_library(fmt::fmt libfmt.a)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${JUROS_WEB_PREFIX}/include")
# Web requests go through the browser's fetch and there are no threads: both
# names stand for nothing here.
add_library(CURL::libcurl INTERFACE IMPORTED GLOBAL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
