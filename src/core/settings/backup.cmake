# Export and import of all settings as a property-list backup, followed by a relaunch. Feature areas
# whose values name files of this machine register how those values travel (PortableSettings).
quorvelle_add_library(core_settings_backup
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/SettingsBackup.cpp ${CMAKE_CURRENT_LIST_DIR}/SettingsBackup.h
        ${CMAKE_CURRENT_LIST_DIR}/SettingsBackupActions.cpp ${CMAKE_CURRENT_LIST_DIR}/SettingsBackupActions.h
        ${CMAKE_CURRENT_LIST_DIR}/SettingsBackupSupport.cpp ${CMAKE_CURRENT_LIST_DIR}/SettingsBackupSupport.h
        ${CMAKE_CURRENT_LIST_DIR}/PortableSettings.cpp ${CMAKE_CURRENT_LIST_DIR}/PortableSettings.h
    DEPENDS core_settings core_features core_localization platform_settings platform_ui)
