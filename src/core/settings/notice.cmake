# The notice that settings are not being saved.
list(APPEND core_settings_sources
    ${CMAKE_CURRENT_SOURCE_DIR}/SettingsSaveNotice.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/SettingsSaveNotice.h)
list(APPEND core_settings_depends core_localization platform_desktop)
