# Saved looks with their image overlays, and the anchor they share with captions and watermarks.
list(APPEND recorder_sources
    ${CMAKE_CURRENT_LIST_DIR}/RecorderEditPreset.cpp ${CMAKE_CURRENT_LIST_DIR}/RecorderEditPreset.h
    ${CMAKE_CURRENT_LIST_DIR}/RecorderImageOverlay.cpp ${CMAKE_CURRENT_LIST_DIR}/RecorderImageOverlay.h
    ${CMAKE_CURRENT_LIST_DIR}/RecorderTextOverlay.cpp ${CMAKE_CURRENT_LIST_DIR}/RecorderTextOverlay.h
    ${CMAKE_CURRENT_LIST_DIR}/RecorderModule.cpp ${CMAKE_CURRENT_LIST_DIR}/RecorderModule.h
    ${CMAKE_CURRENT_LIST_DIR}/RecorderSettingsPortability.cpp ${CMAKE_CURRENT_LIST_DIR}/RecorderSettingsPortability.h)
list(APPEND recorder_depends core_settings core_settingsbackup core_features)
