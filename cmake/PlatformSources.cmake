# The engine layer's files that exist once per platform: each implements, for the desktop or for the
# browser, an interface that the rest of src/platform declares once. Every other file serves both.
set(RINGFALL_DESKTOP_SOURCES
  app/FrameLoopDesktop.cpp app/ProcessStatsLinux.cpp render/gl/GlContextDesktop.cpp
  audio/AudioOutputSoft.cpp audio/SoundFileSndfile.cpp
  crypto/DigestsOpenSsl.cpp
  net/WebAddressCurl.cpp net/WebRequestCurl.cpp net/WebTransportCurl.cpp
  sdk/DbusNotifications.cpp sdk/NotificationsDesktop.cpp
  storage/StorageSyncDesktop.cpp
  ui/FontFilesFontconfig.cpp
  video/VideoCodecsModule.cpp)
set(RINGFALL_WEB_SOURCES
  app/FrameLoopBrowser.cpp app/ProcessStatsBrowser.cpp render/gl/GlContextWeb.cpp
  audio/AudioOutputWeb.cpp audio/SoundFileWeb.cpp render/StbImagesWeb.cpp
  crypto/DigestsLibmd.cpp
  net/WebAddressBrowser.cpp net/WebRequestFetch.cpp net/WebTransportFetch.cpp
  sdk/NotificationsBrowser.cpp
  storage/StorageSyncBrowser.cpp
  ui/FontFilesShipped.cpp
  video/VideoCodecsBrowser.cpp)

# Leaves in `list` the platform files of this build's target (desktop or web).
function(ringfall_platform_sources list)
  if(RINGFALL_TARGET STREQUAL "web")
    set(other ${RINGFALL_DESKTOP_SOURCES})
  else()
    set(other ${RINGFALL_WEB_SOURCES})
  endif()
  set(sources ${${list}})
  foreach(file ${other})
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/src/platform/${file})
  endforeach()
  set(${list} ${sources} PARENT_SCOPE)
  # The files that compile libraries' implementations in keep their macros to themselves.
  set_source_files_properties(${PROJECT_SOURCE_DIR}/src/platform/render/StbImagesWeb.cpp
    ${PROJECT_SOURCE_DIR}/src/platform/audio/SoundFileWeb.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
