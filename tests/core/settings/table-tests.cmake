quorvelle_add_test(core_settings_table_tests CORE
    SOURCES DefaultsTableTest.cpp
    DEPENDS core_settings)

add_test(NAME core_settings_generator_tests
    COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/generate_defaults_test.py
        ${PROJECT_SOURCE_DIR}/src/core/settings/generate_defaults.py)
set_tests_properties(core_settings_generator_tests PROPERTIES LABELS core TIMEOUT 120)
