list(APPEND monitor_sources
    ${CMAKE_CURRENT_SOURCE_DIR}/MenuBarAllowanceSupport.cpp ${CMAKE_CURRENT_SOURCE_DIR}/MenuBarAllowanceSupport.h
    ${CMAKE_CURRENT_SOURCE_DIR}/MenuBarMetric.cpp ${CMAKE_CURRENT_SOURCE_DIR}/MenuBarMetric.h
    ${CMAKE_CURRENT_SOURCE_DIR}/MenuBarPictures.cpp ${CMAKE_CURRENT_SOURCE_DIR}/MenuBarPictures.h
    ${CMAKE_CURRENT_SOURCE_DIR}/MenuBarRenderer.cpp ${CMAKE_CURRENT_SOURCE_DIR}/MenuBarRenderer.h
    ${CMAKE_CURRENT_SOURCE_DIR}/MenuBarSegment.h
    ${CMAKE_CURRENT_SOURCE_DIR}/MenuBarSpacingSupport.cpp ${CMAKE_CURRENT_SOURCE_DIR}/MenuBarSpacingSupport.h
    ${CMAKE_CURRENT_SOURCE_DIR}/MenuBarStyles.cpp ${CMAKE_CURRENT_SOURCE_DIR}/MenuBarStyles.h
    ${CMAKE_CURRENT_SOURCE_DIR}/MenuBarUsageBarSupport.cpp ${CMAKE_CURRENT_SOURCE_DIR}/MenuBarUsageBarSupport.h)
list(APPEND monitor_depends island platform_settings Qt6::Gui)
