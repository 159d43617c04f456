quorvelle_add_test(core_settings_tests CORE
    SOURCES
        ${CMAKE_CURRENT_SOURCE_DIR}/DefaultsMigrationsTest.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/DefaultsSanitizersTest.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/SettingsBindingTest.cpp
    DEPENDS core_settings shortcuts)
