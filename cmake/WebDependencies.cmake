# The browser build's libraries: SDL2, SDL2_ttf (with FreeType), Bullet, SQLite and libmd built with
# emscripten from Debian's sources into the folder scripts/web-libs prints (RINGFALL_WEB_LIBS), and the
# header-only libraries (nlohmann-json, glm, fmt, spdlog, CLI11, stb) from the system's Debian packages.
# OpenAL and the GLES 3 headers of WebGL 2 come with emscripten itself.
if(NOT RINGFALL_WEB_LIBS OR NOT EXISTS "${RINGFALL_WEB_LIBS}/.complete")
  message(FATAL_ERROR "RINGFALL_WEB_LIBS must name the folder scripts/web-libs built (got '${RINGFALL_WEB_LIBS}')")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${RINGFALL_WEB_LIBS}")
list(APPEND CMAKE_PREFIX_PATH "${RINGFALL_WEB_LIBS}")

# emscripten's sysroot has CMake files of its own SDL2 port, which would download it: ours are named.
find_package(SDL2 REQUIRED CONFIG PATHS "${RINGFALL_WEB_LIBS}/lib/cmake/SDL2" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_package(SDL2_ttf REQUIRED CONFIG PATHS "${RINGFALL_WEB_LIBS}/lib/cmake/SDL2_ttf" NO_DEFAULT_PATH
  NO_CMAKE_FIND_ROOT_PATH)
find_package(Bullet REQUIRED MODULE)

# The system's header-only libraries, reached through a folder of links to them alone: the whole of
# /usr/include would put the host's C library in front of emscripten's.
set(RINGFALL_HOST_HEADERS "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${RINGFALL_HOST_HEADERS}")
foreach(folder nlohmann glm fmt spdlog CLI stb)
  if(NOT EXISTS "/usr/include/${folder}")
    message(FATAL_ERROR "/usr/include/${folder} is missing: scripts/deps installs it")
  endif()
  file(CREATE_LINK "/usr/include/${folder}" "${RINGFALL_HOST_HEADERS}/${folder}" SYMBOLIC)
endforeach()

add_library(ringfall_web_libraries INTERFACE)
target_include_directories(ringfall_web_libraries SYSTEM INTERFACE
  "${RINGFALL_WEB_LIBS}/include" ${BULLET_INCLUDE_DIRS} "${RINGFALL_HOST_HEADERS}"
  "${RINGFALL_HOST_HEADERS}/stb")
# fmt and spdlog as headers alone; stb's implementations are compiled in by the files that use them.
target_compile_definitions(ringfall_web_libraries INTERFACE FMT_HEADER_ONLY=1 SPDLOG_FMT_EXTERNAL=1)
target_link_libraries(ringfall_web_libraries INTERFACE
  SDL2_ttf::SDL2_ttf-static "${RINGFALL_WEB_LIBS}/lib/libfreetype.a" SDL2::SDL2-static ${BULLET_LIBRARIES}
  "${RINGFALL_WEB_LIBS}/lib/libsqlite3.a" "${RINGFALL_WEB_LIBS}/lib/libmd.a" openal)

set(RINGFALL_PLATFORM_LIBRARIES ringfall_web_libraries)
set(RINGFALL_PLATFORM_INCLUDES)
set(RINGFALL_TARGET web)
set(RINGFALL_CLI_LIBRARY)
set(RINGFALL_RESOURCES_AT /resources)
set(RINGFALL_TESTS OFF)
# C++ exceptions (the JSON readers catch theirs) as WebAssembly's own; emscripten ignores them otherwise.
# emscripten 3.1.6's C++ library lacks <coroutine> and floating-point to_chars: src/platform/compat/web.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/src/platform/compat/web)
# Its clang 14 warns that the experimental coroutine traits those headers map onto will go in LLVM 15;
# they are the only ones this toolchain has.
add_compile_options(-Wno-deprecated-experimental-coroutine)
