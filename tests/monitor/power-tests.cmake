quorvelle_add_test(monitor_power_tests CORE
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/PowerSamplerTest.cpp
    DEPENDS monitor)
