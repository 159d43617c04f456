quorvelle_add_test(monitor_menubar_tests CORE
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/MenuBarCatalogueTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/MenuBarRendererTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/RegisteredDefaults.h
    DEPENDS monitor)
quorvelle_add_test(monitor_menubar_gui_tests GUI
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/MenuBarPicturesTest.cpp
    DEPENDS monitor)
