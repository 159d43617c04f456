# One-shot machine readings: memory, uptime, battery summary, network and disk counters, volumes.
list(APPEND monitor_sources
    ${CMAKE_CURRENT_LIST_DIR}/DiskMenuBarStyle.cpp ${CMAKE_CURRENT_LIST_DIR}/DiskMenuBarStyle.h
    ${CMAKE_CURRENT_LIST_DIR}/DiskDriveHealth.cpp ${CMAKE_CURRENT_LIST_DIR}/DiskDriveHealth.h
    ${CMAKE_CURRENT_LIST_DIR}/DiskProtectionService.cpp ${CMAKE_CURRENT_LIST_DIR}/DiskProtectionService.h
    ${CMAKE_CURRENT_LIST_DIR}/DiskReadings.cpp ${CMAKE_CURRENT_LIST_DIR}/DiskReadings.h
    ${CMAKE_CURRENT_LIST_DIR}/DiskSampler.cpp ${CMAKE_CURRENT_LIST_DIR}/DiskSampler.h
    ${CMAKE_CURRENT_LIST_DIR}/MetricFormat.cpp ${CMAKE_CURRENT_LIST_DIR}/MetricFormat.h
    ${CMAKE_CURRENT_LIST_DIR}/NetworkProcessDeltaTracker.cpp ${CMAKE_CURRENT_LIST_DIR}/NetworkProcessDeltaTracker.h
    ${CMAKE_CURRENT_LIST_DIR}/NetworkProcessSample.h ${CMAKE_CURRENT_LIST_DIR}/NetworkProcessSamplingPolicy.h
    ${CMAKE_CURRENT_LIST_DIR}/NetworkProcessSupport.cpp ${CMAKE_CURRENT_LIST_DIR}/NetworkProcessSupport.h
    ${CMAKE_CURRENT_LIST_DIR}/NetworkReadings.h
    ${CMAKE_CURRENT_LIST_DIR}/NetworkSampler.cpp ${CMAKE_CURRENT_LIST_DIR}/NetworkSampler.h
    ${CMAKE_CURRENT_LIST_DIR}/SystemInfo.cpp ${CMAKE_CURRENT_LIST_DIR}/SystemInfo.h
    ${CMAKE_CURRENT_LIST_DIR}/VMStatistics.cpp ${CMAKE_CURRENT_LIST_DIR}/VMStatistics.h)
