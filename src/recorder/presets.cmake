# Saved looks with their image overlays, and the anchor they share with captions and watermarks.
list(APPEND recorder_sources
    ${CMAKE_CURRENT_LIST_DIR}/RecorderEditPreset.cpp ${CMAKE_CURRENT_LIST_DIR}/RecorderEditPreset.h
    ${CMAKE_CURRENT_LIST_DIR}/RecorderImageOverlay.cpp ${CMAKE_CURRENT_LIST_DIR}/RecorderImageOverlay.h
    ${CMAKE_CURRENT_LIST_DIR}/RecorderTextOverlay.cpp ${CMAKE_CURRENT_LIST_DIR}/RecorderTextOverlay.h)
