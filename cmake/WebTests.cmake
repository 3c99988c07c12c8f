# The browser build's own tests: the code that differs in the page, the stand-ins for desktop libraries
# above all (digests on libmd, Base64 on the page's, the number texts of src/platform/compat/web, sound
# files on SDL and stb_vorbis, addresses on the page's URL parser), and the game's code that writes and
# reads numbers through them. The same test files run in the desktop
# suite, so both builds answer alike. GoogleTest is compiled from Debian's source package
# (/usr/src/googletest, which libgtest-dev brings); the tests run under node:
#   cmake --build --preset web --target ringfall_web_tests && node build/web/ringfall_web_tests.js
set(RINGFALL_GTEST_SOURCE /usr/src/googletest/googletest)
if(NOT EXISTS ${RINGFALL_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "${RINGFALL_GTEST_SOURCE} is missing: scripts/deps installs libgtest-dev")
endif()
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${RINGFALL_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

set(RINGFALL_WEB_TEST_SOURCES
  tests/crypto/DigestsTest.cpp
  tests/compat/NumberTextTest.cpp
  tests/audio/SoundFileTest.cpp
  tests/net/WebAddressTest.cpp
  tests/net/WebRouteTest.cpp
  tests/frame/UtilitiesTest.cpp
  tests/frame/TextFormatTest.cpp
  tests/reflect/CodecsTest.cpp
  tests/reflect/JsonTextTest.cpp)
list(TRANSFORM RINGFALL_WEB_TEST_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
add_executable(ringfall_web_tests EXCLUDE_FROM_ALL ${RINGFALL_WEB_TEST_SOURCES})
target_include_directories(ringfall_web_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(ringfall_web_tests PRIVATE ringfall_core ringfall_platform gtest gtest_main)
target_compile_definitions(ringfall_web_tests PRIVATE RINGFALL_SOURCE_RESOURCES="${PROJECT_SOURCE_DIR}/resources")
set_target_properties(ringfall_web_tests PROPERTIES SUFFIX ".js")
# The tests read the resource tree and write temporary files through node's own file system.
target_link_options(ringfall_web_tests PRIVATE
  -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sFETCH=1 -lidbfs.js -lopenal)
