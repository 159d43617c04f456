quorvelle_add_test(monitor_engine_tests CORE
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/DeviceServicesTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/FakeMonitorSources.h
        ${CMAKE_CURRENT_LIST_DIR}/LinuxMonitorSourcesTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/MonitorAlertTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/MonitorSamplingPolicyTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/MonitorWiringTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/NetworkAddressTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/PeripheralBatteryTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ProcessUsageTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/SpeedTestTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/SystemMonitorTest.cpp
    DEPENDS monitor)
