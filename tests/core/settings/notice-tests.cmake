quorvelle_add_test(core_settings_notice_tests CORE
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/SettingsSaveNoticeTest.cpp
    DEPENDS core_settings)
