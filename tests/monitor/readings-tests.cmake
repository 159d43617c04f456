quorvelle_add_test(monitor_readings_tests CORE
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/DiskReadingsTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/DiskSamplerTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/MetricFormatTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/NetworkProcessTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/NetworkSamplerTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/SystemInfoTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/USBDeviceSamplerTest.cpp
    DEPENDS monitor)
