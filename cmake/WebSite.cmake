# The browser build's site, in build/<preset>/site: index.html (web/index.html), the game's script and
# wasm (ringfall.js, ringfall.wasm) and its data (ringfall.data: the resource store at /resources and
# the fonts at /fonts, since a browser has no fonts to look up). Any static web server can serve it.
set(RINGFALL_SITE ${CMAKE_BINARY_DIR}/site)
set(RINGFALL_RESOURCES_SOURCE ${PROJECT_SOURCE_DIR}/resources)
set(RINGFALL_WEB_FONTS /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSansMono.ttf)
  if(NOT EXISTS ${RINGFALL_WEB_FONTS}/${font})
    message(FATAL_ERROR "${RINGFALL_WEB_FONTS}/${font} is missing: scripts/deps installs fonts-dejavu-core")
  endif()
endforeach()
# Only the fonts the game uses go into the data.
set(RINGFALL_FONT_STAGE ${CMAKE_BINARY_DIR}/fonts)
file(MAKE_DIRECTORY ${RINGFALL_FONT_STAGE})
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSansMono.ttf)
  configure_file(${RINGFALL_WEB_FONTS}/${font} ${RINGFALL_FONT_STAGE}/${font} COPYONLY)
endforeach()

set_target_properties(ringfall PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${RINGFALL_SITE})
target_link_options(ringfall PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFETCH=1 -lidbfs.js -lopenal
  # The page starts the game once the saved data folder is loaded (web/index.html), and keeps it running
  # after main returns: the browser's frame callback drives the frames.
  -sEXIT_RUNTIME=0 -sINVOKE_RUN=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency','callMain']"
  "SHELL:--preload-file ${RINGFALL_RESOURCES_SOURCE}@/resources"
  "SHELL:--preload-file ${RINGFALL_FONT_STAGE}@/fonts")
set_property(TARGET ringfall APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/index.html)

# Every resource file is a link dependency, so a changed resource repackages the data.
file(GLOB_RECURSE RINGFALL_RESOURCE_FILES CONFIGURE_DEPENDS ${RINGFALL_RESOURCES_SOURCE}/*)
set_property(TARGET ringfall APPEND PROPERTY LINK_DEPENDS ${RINGFALL_RESOURCE_FILES})

add_custom_command(TARGET ringfall POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/index.html ${RINGFALL_SITE}/index.html
  VERBATIM)
