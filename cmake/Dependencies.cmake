# Every outside library the project uses, found once; scripts/deps installs the Debian packages.
# The browser build finds its own (cmake/WebDependencies.cmake).
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(Fontconfig REQUIRED)
find_package(OpenAL REQUIRED)
find_package(Bullet REQUIRED MODULE)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(spdlog REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)
# The desktop's notification service is reached over the session bus.
pkg_check_modules(DBUS REQUIRED IMPORTED_TARGET dbus-1)
if(RINGFALL_TESTS)
  find_package(GTest REQUIRED)
  find_package(benchmark REQUIRED)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()

# What the desktop's engine layer links; the browser build links its own list. FFmpeg is linked by the
# video module alone (cmake/Targets.cmake), which the programs load with dlopen.
set(RINGFALL_PLATFORM_LIBRARIES
  SDL2::SDL2 SDL2_ttf::SDL2_ttf Fontconfig::Fontconfig OpenAL::OpenAL CURL::libcurl SQLite::SQLite3
  nlohmann_json::nlohmann_json spdlog::spdlog OpenSSL::Crypto glm::glm Threads::Threads
  PkgConfig::EPOXY PkgConfig::STB PkgConfig::SNDFILE PkgConfig::DBUS ${BULLET_LIBRARIES} ${CMAKE_DL_LIBS})
set(RINGFALL_PLATFORM_INCLUDES ${BULLET_INCLUDE_DIRS})
set(RINGFALL_TARGET desktop)
set(RINGFALL_CLI_LIBRARY CLI11::CLI11)
