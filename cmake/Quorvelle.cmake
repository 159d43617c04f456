# Shared build rules: every library, executable and test goes through these functions so that
# warnings, include paths and the precompiled header stay the same everywhere.

include(GoogleTest)

# A development build may link the project's libraries as shared libraries, so that the application
# and each test link in a moment instead of copying every archive again; Release stays one static
# executable.
option(QUORVELLE_SHARED_LIBRARIES "Link the project's libraries as shared libraries (development builds)" OFF)
if(QUORVELLE_SHARED_LIBRARIES)
    set(QUORVELLE_LIBRARY_TYPE SHARED)
    # One folder for all of them keeps the run paths of the build tree short.
    set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
    # A library that changed inside relinks alone; what links it finds the new one when it starts.
    set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
else()
    set(QUORVELLE_LIBRARY_TYPE STATIC)
endif()

set(QUORVELLE_SOURCE_ROOT ${PROJECT_SOURCE_DIR}/src)
set(QUORVELLE_GENERATED_ROOT ${PROJECT_BINARY_DIR}/generated)

# One set of Qt modules for every target: identical compile definitions let all targets share
# a single precompiled header.
add_library(quorvelle_qt INTERFACE)
target_link_libraries(quorvelle_qt INTERFACE
    Qt6::Core Qt6::Gui Qt6::Widgets Qt6::DBus Qt6::Network Qt6::Qml Qt6::Quick Qt6::QuickControls2 Qt6::Svg)
target_include_directories(quorvelle_qt INTERFACE ${QUORVELLE_SOURCE_ROOT} ${QUORVELLE_GENERATED_ROOT})
target_compile_options(quorvelle_qt INTERFACE -Wall -Wextra $<$<BOOL:${QUORVELLE_WERROR}>:-Werror>)
target_compile_definitions(quorvelle_qt INTERFACE QT_NO_KEYWORDS QT_NO_CAST_FROM_BYTEARRAY)

add_library(quorvelle_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(quorvelle_pch PUBLIC quorvelle_qt)
target_precompile_headers(quorvelle_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)

function(_quorvelle_common target)
    target_link_libraries(${target} PUBLIC quorvelle_qt)
    target_precompile_headers(${target} REUSE_FROM quorvelle_pch)
endfunction()

# The feature areas a feature area builds on, as its area.json declares them ({"depends": ["panel",
# "settings/pages"]}): each one's library (the folder's path with "_" for "/"). scripts/check-layers
# reads the same file, so an include of another area is allowed exactly when it is linked.
function(quorvelle_declared_areas folder out)
    set(areas "")
    if(EXISTS ${folder}/area.json)
        file(READ ${folder}/area.json text)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${folder}/area.json)
        string(JSON count ERROR_VARIABLE error LENGTH "${text}" depends)
        if(error)
            message(FATAL_ERROR "${folder}/area.json: ${error}")
        endif()
        if(count GREATER 0)
            math(EXPR last "${count} - 1")
            foreach(index RANGE ${last})
                string(JSON area GET "${text}" depends ${index})
                string(REPLACE "/" "_" library ${area})
                list(APPEND areas ${library})
            endforeach()
        endif()
    endif()
    set(${out} ${areas} PARENT_SCOPE)
endfunction()

# quorvelle_add_library(<name> SOURCES ... [DEPENDS ...])
# DEPENDS names what lies below the areas (platform, core, the shell's services); the feature areas
# it builds on come from the folder's area.json.
function(quorvelle_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(${name} ${QUORVELLE_LIBRARY_TYPE} ${ARG_SOURCES})
    _quorvelle_common(${name})
    quorvelle_declared_areas(${CMAKE_CURRENT_SOURCE_DIR} areas)
    if(ARG_DEPENDS OR areas)
        target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} ${areas})
    endif()
endfunction()

# quorvelle_add_executable(<name> SOURCES ... [DEPENDS ...])
function(quorvelle_add_executable name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    _quorvelle_common(${name})
    if(ARG_DEPENDS)
        target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
    endif()
endfunction()

# quorvelle_add_qml_module(<library> URI <Quorvelle.Name> QML_FILES ...)
# The QML module of an area's views, on the library that holds their view models: resources under
# qrc:/qt/qml, the module's folder in the build tree for tooling, and its static plugin linked. The
# area's <Name>Views source imports the plugin (Q_IMPORT_QML_PLUGIN) so that its types register.
# Views kept in a subfolder (qml/Card.qml) are addressed beside the module's root (Card.qml).
function(quorvelle_add_qml_module target)
    cmake_parse_arguments(ARG "" "URI" "QML_FILES" ${ARGN})
    string(REPLACE "." "/" folder ${ARG_URI})
    foreach(file ${ARG_QML_FILES})
        get_filename_component(directory ${file} DIRECTORY)
        if(directory)
            get_filename_component(name ${file} NAME)
            set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${name})
        endif()
    endforeach()
    # With shared libraries the library is its own plugin, built as a static plugin so that the
    # Q_IMPORT_QML_PLUGIN of its views finds it there; its types register when the library loads.
    set(plugin ${target}plugin)
    if(QUORVELLE_SHARED_LIBRARIES)
        set(plugin ${target})
    endif()
    qt_add_qml_module(${target}
        URI ${ARG_URI}
        PLUGIN_TARGET ${plugin}
        VERSION 1.0
        RESOURCE_PREFIX /qt/qml
        OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/qml/${folder}
        DEPENDENCIES QtQuick
        QML_FILES ${ARG_QML_FILES})
    # Development builds keep only byte code in the QML caches: the generated C++ costs more to
    # compile than it saves there, and its order changes from run to run, which defeats the cache.
    if(NOT CMAKE_BUILD_TYPE STREQUAL "Release")
        set_property(TARGET ${target} APPEND PROPERTY QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
    endif()
    if(QUORVELLE_SHARED_LIBRARIES)
        get_target_property(class ${target} QT_PLUGIN_CLASS_NAME)
        set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_${class}.cpp
            PROPERTIES COMPILE_DEFINITIONS QT_STATICPLUGIN)
        # The plugin step moved the library into the module's folder; it belongs with the others.
        set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
    else()
        target_link_libraries(${target} PUBLIC ${target}plugin)
    endif()
endfunction()

# quorvelle_add_test(<name> CORE|GUI [X11] [NO_DISCOVERY] SOURCES ... [DEPENDS ...])
# CORE tests run under a QCoreApplication, GUI tests under an offscreen QGuiApplication; each
# test case runs in its own process with its own temporary HOME. X11 tests work on the real
# display (windows, focus, desktops): they hold the display lock, so no two of them meet there.
# NO_DISCOVERY builds the executable only, for a test the caller registers itself.
function(quorvelle_add_test name)
    cmake_parse_arguments(ARG "CORE;GUI;X11;NO_DISCOVERY" "" "SOURCES;DEPENDS" ${ARGN})
    set(display_lock "")
    if(ARG_X11)
        set(display_lock RESOURCE_LOCK display)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    _quorvelle_common(${name})
    if(ARG_GUI)
        target_link_libraries(${name} PRIVATE quorvelle_test_main_gui)
    else()
        target_link_libraries(${name} PRIVATE quorvelle_test_main_core)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gmock Qt6::Test)
    if(ARG_NO_DISCOVERY)
        return()
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT 120 LABELS "$<IF:$<BOOL:${ARG_GUI}>,gui,core>" ${display_lock})
endfunction()
