# Unity builds (on in every preset) compile a folder's files together: one translation unit per source
# folder, which more than halves build time. Names at file scope must therefore be unique within a
# folder, anonymous namespaces included.
function(ringfall_unity_by_folder target)
  get_target_property(sources ${target} SOURCES)
  foreach(source ${sources})
    get_filename_component(folder ${source} DIRECTORY)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
    set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${folder}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()

# Libraries are OBJECT libraries so that every type's self-registration (components, assets,
# start-up hooks) is linked into each program without whole-archive tricks.

set(RINGFALL_PCH
  <algorithm> <cstdint> <functional> <memory> <string> <string_view> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp> <fmt/format.h> <nlohmann/json_fwd.hpp>)

include(${CMAKE_CURRENT_LIST_DIR}/PlatformSources.cmake)
# Where a run finds its resources unless told: the source tree, or the browser build's packaged data.
if(NOT RINGFALL_RESOURCES_AT)
  set(RINGFALL_RESOURCES_AT ${PROJECT_SOURCE_DIR}/resources)
endif()
file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/*.cpp)
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX "/src/platform/video/ffmpeg/")
ringfall_platform_sources(PLATFORM_SOURCES)
add_library(ringfall_platform OBJECT ${PLATFORM_SOURCES})
if(NOT RINGFALL_TARGET STREQUAL "web")
  # The video codecs on FFmpeg, a module beside the programs that they load with dlopen when the first
  # video opens (src/platform/video/VideoCodecs.h): linked in, FFmpeg's hundred libraries cost every
  # start some 25 MB of resident memory and tens of milliseconds. Every program on the engine may open
  # a video, so the module is built with them.
  file(GLOB VIDEO_MODULE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/video/ffmpeg/*.cpp)
  add_library(ringfall_video MODULE ${VIDEO_MODULE_SOURCES})
  target_include_directories(ringfall_video PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(ringfall_video PRIVATE SPDLOG_FMT_EXTERNAL=1)
  target_link_libraries(ringfall_video PRIVATE PkgConfig::FFMPEG fmt::fmt)
  set_target_properties(ringfall_video PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  add_dependencies(ringfall_platform ringfall_video)
endif()
# The GL header of the target (libepoxy's loader or WebGL 2's GLES 3) is found as "GlApi.h".
target_include_directories(ringfall_platform PUBLIC ${PROJECT_SOURCE_DIR}/src
  ${PROJECT_SOURCE_DIR}/src/platform/render/gl/${RINGFALL_TARGET})
target_compile_definitions(ringfall_platform PUBLIC GLM_ENABLE_EXPERIMENTAL GLM_FORCE_SILENT_WARNINGS RINGFALL_VERSION="${PROJECT_VERSION}" RINGFALL_DEFAULT_RESOURCES="${RINGFALL_RESOURCES_AT}"
  SPDLOG_FMT_EXTERNAL=1)
target_link_libraries(ringfall_platform PUBLIC ${RINGFALL_PLATFORM_LIBRARIES})
target_include_directories(ringfall_platform SYSTEM PUBLIC ${RINGFALL_PLATFORM_INCLUDES})
target_precompile_headers(ringfall_platform PRIVATE ${RINGFALL_PCH})
ringfall_unity_by_folder(ringfall_platform)

# The game's configuration and the framework it stands on: all of the game the fuzz targets need, so
# the fuzz build compiles no more of it.
file(GLOB_RECURSE CORE_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/frame/*.cpp ${PROJECT_SOURCE_DIR}/src/config/*.cpp)
add_library(ringfall_core OBJECT ${CORE_SOURCES})
target_link_libraries(ringfall_core PUBLIC ringfall_platform)
target_precompile_headers(ringfall_core REUSE_FROM ringfall_platform)
ringfall_unity_by_folder(ringfall_core)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/gameplay/*.cpp ${PROJECT_SOURCE_DIR}/src/screens/*.cpp
  ${PROJECT_SOURCE_DIR}/src/progress/*.cpp ${PROJECT_SOURCE_DIR}/src/services/*.cpp
  ${PROJECT_SOURCE_DIR}/src/devtools/*.cpp ${PROJECT_SOURCE_DIR}/src/showcase/*.cpp)
add_library(ringfall_game OBJECT ${GAME_SOURCES} ${PROJECT_SOURCE_DIR}/src/Empty.cpp)
target_link_libraries(ringfall_game PUBLIC ringfall_core ringfall_platform)
target_precompile_headers(ringfall_game REUSE_FROM ringfall_platform)
ringfall_unity_by_folder(ringfall_game)

add_executable(ringfall ${PROJECT_SOURCE_DIR}/src/main.cpp)
target_link_libraries(ringfall PRIVATE ringfall_game ringfall_core ringfall_platform ${RINGFALL_CLI_LIBRARY})
target_compile_definitions(ringfall PRIVATE RINGFALL_SOURCE_RESOURCES="${PROJECT_SOURCE_DIR}/resources")

# The browser build is the game alone: its page, script, wasm and data (cmake/WebSite.cmake).
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebSite.cmake)
  include(${CMAKE_CURRENT_LIST_DIR}/WebTests.cmake)
  return()
endif()

file(GLOB_RECURSE CLI_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/cli/*.cpp)
add_executable(ringfall-cli ${CLI_SOURCES})
target_link_libraries(ringfall-cli PRIVATE ringfall_game ringfall_core ringfall_platform CLI11::CLI11)
target_precompile_headers(ringfall-cli REUSE_FROM ringfall_platform)
ringfall_unity_by_folder(ringfall-cli)
target_compile_definitions(ringfall-cli PRIVATE RINGFALL_SOURCE_RESOURCES="${PROJECT_SOURCE_DIR}/resources")

if(RINGFALL_TESTS AND NOT RINGFALL_FUZZ)
  enable_testing()
  include(GoogleTest)
  # The headless app, the configuration, program-run and play helpers, which the benchmarks use too:
  # compiled once for both.
  set(TEST_APP_SOURCES ${PROJECT_SOURCE_DIR}/tests/support/TestApp.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/ConfigSupport.cpp ${PROJECT_SOURCE_DIR}/tests/support/ProgramRun.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/PlaySupport.cpp)
  add_library(ringfall_test_app OBJECT ${TEST_APP_SOURCES})
  target_include_directories(ringfall_test_app PUBLIC ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(ringfall_test_app PUBLIC ringfall_platform)
  target_compile_definitions(ringfall_test_app PRIVATE
    RINGFALL_SOURCE_RESOURCES="${PROJECT_SOURCE_DIR}/resources"
    RINGFALL_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    RINGFALL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  target_precompile_headers(ringfall_test_app REUSE_FROM ringfall_platform)
  ringfall_unity_by_folder(ringfall_test_app)

  file(GLOB_RECURSE TEST_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/*.cpp)
  list(REMOVE_ITEM TEST_SOURCES ${TEST_APP_SOURCES})
  add_executable(ringfall_tests ${TEST_SOURCES})
  target_include_directories(ringfall_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(ringfall_tests PRIVATE ringfall_test_app ringfall_game ringfall_core ringfall_platform
    GTest::gtest GTest::gmock PkgConfig::HTTPLIB OpenSSL::SSL)
  target_compile_definitions(ringfall_tests PRIVATE
    RINGFALL_SOURCE_RESOURCES="${PROJECT_SOURCE_DIR}/resources"
    RINGFALL_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    RINGFALL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  target_precompile_headers(ringfall_tests REUSE_FROM ringfall_platform)
  ringfall_unity_by_folder(ringfall_tests)
  # ctest starts the test program once a test, close to a thousand times a build: linked at a fixed
  # address it starts without relocating itself, a third of each start-up in the sanitizer build.
  # (ThreadSanitizer wants a position-independent program.)
  if(NOT RINGFALL_TSAN)
    target_link_options(ringfall_tests PRIVATE -no-pie)
  endif()
  # The time limits only catch a test that hangs: on one core shared with three other tests and a full
  # build, the longest window test (2000 frames) took five and a half minutes, so a limit near that
  # would fail it by chance.
  gtest_discover_tests(ringfall_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    PROPERTIES TIMEOUT 900)
  # ctest runs each test in a process of its own; the whole suite (the window tests aside) also runs one
  # test after another in one process, so state a launch leaves behind in statics that the end of its
  # engine does not forget (start-up hooks, the profile, the attempt) shows as a failure. The sanitizer
  # build, several times slower, runs the screen suites that way.
  if(RINGFALL_SANITIZE)
    add_test(NAME Harness.ScreenSuitesShareOneProcess COMMAND ringfall_tests
      --gtest_filter=ShopTest.*:*ShopPagingTest.*:AutoplayTest.*:WinScreenTest.*:MainScreenTest.*)
    set_tests_properties(Harness.ScreenSuitesShareOneProcess PROPERTIES TIMEOUT 900)
  else()
    add_test(NAME Harness.TheSuiteSharesOneProcess COMMAND ringfall_tests --gtest_filter=-Window*:*/Window*)
    set_tests_properties(Harness.TheSuiteSharesOneProcess PROPERTIES TIMEOUT 2400 COST 10000)
  endif()

  file(GLOB_RECURSE BENCH_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp)
  add_executable(ringfall_bench ${BENCH_SOURCES})
  target_include_directories(ringfall_bench PRIVATE ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(ringfall_bench PRIVATE ringfall_test_app ringfall_game ringfall_core ringfall_platform
    benchmark::benchmark_main PkgConfig::HTTPLIB OpenSSL::SSL)
  target_compile_definitions(ringfall_bench PRIVATE RINGFALL_SOURCE_RESOURCES="${PROJECT_SOURCE_DIR}/resources"
    RINGFALL_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures" RINGFALL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # Every benchmark once, briefly: the benchmarks keep building and running in every build, the
  # sanitizer build included. Figures come from the release build run by hand.
  add_test(NAME Benchmarks.EachRunsOnce COMMAND ringfall_bench --benchmark_min_time=0.001)
  # Google Benchmark exits 0 when it finds no benchmark to run; that must fail here.
  set_tests_properties(Benchmarks.EachRunsOnce PROPERTIES TIMEOUT 900
    FAIL_REGULAR_EXPRESSION "Failed to match any benchmarks")
endif()

# fuzz/NAME.cpp builds fuzz_NAME on the engine and the game's configuration; `fuzz` builds them all
# (the fuzz build preset builds only that).
if(RINGFALL_FUZZ)
  file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/*.cpp)
  add_custom_target(fuzz)
  foreach(src ${FUZZ_SOURCES})
    get_filename_component(name ${src} NAME_WE)
    add_executable(fuzz_${name} ${src})
    target_link_libraries(fuzz_${name} PRIVATE ringfall_core ringfall_platform)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzz fuzz_${name})
  endforeach()
endif()
