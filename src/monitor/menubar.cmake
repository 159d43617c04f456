list(APPEND monitor_sources
    ${CMAKE_CURRENT_SOURCE_DIR}/MenuBarSpacingSupport.cpp ${CMAKE_CURRENT_SOURCE_DIR}/MenuBarSpacingSupport.h)
list(APPEND monitor_depends island)
