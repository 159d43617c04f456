quorvelle_add_test(core_settings_backup_tests CORE
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/SettingsBackupSupportTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/SettingsBackupTest.cpp
    DEPENDS core_settings_backup platform_ui capture recorder)
target_compile_definitions(core_settings_backup_tests PRIVATE
    QUORVELLE_PYTHON="${Python3_EXECUTABLE}"
    QUORVELLE_RELAUNCH_WAITER="$<TARGET_FILE:quorvelle-relaunch>")
# The capture and recorder fixtures of what travels in a backup.
target_include_directories(core_settings_backup_tests PRIVATE
    ${PROJECT_SOURCE_DIR}/tests/capture ${PROJECT_SOURCE_DIR}/tests/recorder)
