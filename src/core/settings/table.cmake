# The key names and registered defaults are generated from the checked-in key table.

set(_defaults_table ${PROJECT_SOURCE_DIR}/data/settings/keys.tsv)
set(_defaults_generator ${CMAKE_CURRENT_SOURCE_DIR}/generate_defaults.py)
set(_defaults_output ${QUORVELLE_GENERATED_ROOT}/core/settings)

add_custom_command(
    OUTPUT ${_defaults_output}/DefaultsKey.h ${_defaults_output}/DefaultsTable.cpp
    COMMAND Python3::Interpreter ${_defaults_generator}
        --table ${_defaults_table} --output ${_defaults_output}
    DEPENDS ${_defaults_table} ${_defaults_generator} ${PROJECT_SOURCE_DIR}/cmake/codegen/codegen_common.py
    COMMENT "Generating the settings keys and registered defaults"
    VERBATIM)

list(APPEND core_settings_sources
    ${_defaults_output}/DefaultsKey.h
    ${_defaults_output}/DefaultsTable.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/DefaultsTable.h)
list(APPEND core_settings_depends core_features)
