# The power sampler: batteries and adapters, with the sensor client's power keys.
list(APPEND monitor_sources
    ${CMAKE_CURRENT_LIST_DIR}/BatteryTimeSupport.cpp ${CMAKE_CURRENT_LIST_DIR}/BatteryTimeSupport.h
    ${CMAKE_CURRENT_LIST_DIR}/MaxCapacityProbe.cpp ${CMAKE_CURRENT_LIST_DIR}/MaxCapacityProbe.h
    ${CMAKE_CURRENT_LIST_DIR}/PowerSampler.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PowerSampler.h)
list(APPEND monitor_depends fan)
