# Start-up registration with its migrations, and the sanitizers of the fixed-choice settings.
list(APPEND core_settings_sources
    ${CMAKE_CURRENT_SOURCE_DIR}/Defaults.h
    ${CMAKE_CURRENT_SOURCE_DIR}/DefaultsMigrations.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/DefaultsSanitizers.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/DefaultsShortcutMigrations.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/SettingsBinding.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/SettingsBinding.h
    ${CMAKE_CURRENT_SOURCE_DIR}/StagedUserDefaults.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/StagedUserDefaults.h)
list(APPEND core_settings_depends core_apps core_features platform)
