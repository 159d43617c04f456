# Export and import of all settings as a property-list backup, followed by a relaunch. A library of
# its own: it reaches up into the features whose stored values it makes portable.
quorvelle_add_library(core_settings_backup
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/SettingsBackup.cpp ${CMAKE_CURRENT_LIST_DIR}/SettingsBackup.h
        ${CMAKE_CURRENT_LIST_DIR}/SettingsBackupActions.cpp ${CMAKE_CURRENT_LIST_DIR}/SettingsBackupActions.h
        ${CMAKE_CURRENT_LIST_DIR}/SettingsBackupSupport.cpp ${CMAKE_CURRENT_LIST_DIR}/SettingsBackupSupport.h
        ${CMAKE_CURRENT_LIST_DIR}/SettingsBackupTexts.h
    DEPENDS core_settings core_features platform_settings platform_ui capture recorder)
